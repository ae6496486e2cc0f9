#pragma once

#include <QSize>

// The screen's pixels per inch, which label pixels are measured in. Read
// from the primary screen the first time it is asked for (96 when there is
// none); tests set their own.
namespace Screen {

double PixelsPerInch();
void SetPixelsPerInch(double ppi);

// The size a window opens at: the size it wants where that fits the room
// on the screen (the available area less the window's frame), otherwise as
// much as fits. Without a screen, the size wanted.
QSize FittedWindowSize(QSize wanted);
QSize FittedWindowSize(QSize wanted, QSize available);

}  // namespace Screen
