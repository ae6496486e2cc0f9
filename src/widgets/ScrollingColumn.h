#pragma once

class QScrollArea;
class QWidget;

// A fixed-width column of controls that scrolls on a low screen rather than
// crowding its fields: the column inside a frameless scroll area as wide as
// the column and its scroll bar.
QScrollArea *ScrollingColumn(QWidget *column, const char *name, QWidget *parent);
