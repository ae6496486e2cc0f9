#pragma once

class QWidget;

// The mouse wheel turns a list or number field only while that field has
// the focus; over any other field it scrolls the column that holds the
// field, so that scrolling a form past its fields changes none of them. Also
// a click, not the wheel, gives such a field the focus. Applies to the
// fields inside root when it is called.
void KeepWheelForFocusedFields(QWidget *root);
