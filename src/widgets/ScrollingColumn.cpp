/*
 * Puts a column of controls into a frameless area that scrolls up and down but not sideways.
 */
#include "widgets/ScrollingColumn.h"

#include <QScrollArea>
#include <QScrollBar>

QScrollArea *ScrollingColumn(QWidget *column, const char *name, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(column);
    // Read once, so the column must have its final width by now.
    scroll->setFixedWidth(column->width() + scroll->verticalScrollBar()->sizeHint().width());
    return scroll;
}
