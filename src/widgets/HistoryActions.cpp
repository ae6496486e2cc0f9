/*
 * Builds a window's undo and redo actions on a QUndoStack, and the buttons that show them. The
 * stack itself keeps the text and the enabled state of the actions in step with the history, so
 * nothing here updates them. The window owns the actions, and a button mirrors the one it is
 * given.
 */
#include "widgets/HistoryActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QUndoStack>

namespace {

// A bent arrow, pointing left for undo and right for redo.
QIcon arrowIcon(bool left)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x30, 0x60, 0xa0);
    p.setPen(QPen(ink, 2.5));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. Both arcs
    // start at the top (90) and sweep 200 degrees, clockwise for undo and counter-clockwise for
    // redo, away from the arrow's head.
    p.drawArc(QRectF(5, 6, 14, 12), 90 * 16, (left ? -200 : 200) * 16);
    p.setBrush(ink);
    const double tip = left ? 3 : 21;
    const double base = left ? 10 : 14;
    p.drawPolygon(QPolygonF({QPointF(tip, 7), QPointF(base, 2), QPointF(base, 11)}));
    return QIcon(pixmap);
}

}  // namespace

THistoryActions AddHistoryActions(QUndoStack &history, QWidget *window)
{
    QAction *undo = history.createUndoAction(window, QCoreApplication::translate("HistoryActions", "Poništi"));
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setShortcuts(QKeySequence::Undo);
    undo->setIcon(arrowIcon(true));
    QAction *redo = history.createRedoAction(window, QCoreApplication::translate("HistoryActions", "Ponovi"));
    redo->setObjectName(QStringLiteral("actRedo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo->setIcon(arrowIcon(false));
    window->addAction(undo);
    window->addAction(redo);
    return {undo, redo};
}

QToolButton *HistoryButton(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    // mid(3) drops the "act" of the action's name, so that name must be set, with a prefix of
    // three letters, before the button is made.
    button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}
