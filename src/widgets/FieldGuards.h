#pragma once

#include <QList>

class QAction;
class QWidget;

// Guards of a form's fields against changes the user did not mean.

// The mouse wheel turns a list or number field only while that field has
// the focus; over any other field it scrolls the column that holds the
// field, so that scrolling a form past its fields changes none of them. Also
// a click, not the wheel, gives such a field the focus. Applies to the
// fields inside root when it is called.
void KeepWheelForFocusedFields(QWidget *root);

// The keys of the actions (a window's undo and redo) work while a text or
// number field inside root has the focus, instead of that field's own
// editing history; fields made inside root later too.
void LeaveShortcutsToWindow(QWidget *root, const QList<QAction *> &actions);
