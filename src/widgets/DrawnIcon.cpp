/*
 * Makes an icon by running a drawing function with an antialiased painter on a transparent pixmap;
 * the application object must exist before either function is called.
 */
#include "widgets/DrawnIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

QIcon DrawnIcon(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

QColor IconInk() { return QApplication::palette().color(QPalette::ButtonText); }
