#pragma once

class QAction;
class QToolButton;
class QUndoStack;
class QWidget;

// A window's undo and redo: "Poništi" and "Ponovi" with the name of the
// step they take back or make again, Ctrl+Z and Ctrl+Y or Ctrl+Shift+Z, and
// their arrows. They are the window's own actions (actUndo, actRedo), so
// that their keys work wherever the focus is in it.
struct THistoryActions {
    QAction *Undo;
    QAction *Redo;
};
THistoryActions AddHistoryActions(QUndoStack &history, QWidget *window);

// A button showing the action's arrow, named after it (btnUndo for
// actUndo), with its text as the tip.
QToolButton *HistoryButton(QAction *action, QWidget *parent);
