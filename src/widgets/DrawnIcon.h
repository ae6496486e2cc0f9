#pragma once

#include <QColor>
#include <QIcon>

#include <functional>

class QPainter;

// The toolbars' icons, drawn on 24 x 24 pixels.
QIcon DrawnIcon(const std::function<void(QPainter &)> &draw);
// The ink of the one-colour icons: the look's button text, dark on a light
// look and light on the dark one.
QColor IconInk();
