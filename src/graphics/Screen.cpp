/*
 * Keeps one pixels-per-inch value, taken from the screen at first use and replaceable afterwards,
 * and limits window sizes to the space available.
 */
#include "graphics/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace Screen {

namespace {

double &stored()
{
    static double ppi = [] {
        const QScreen *screen =
            qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
        const double dpi = screen ? screen->logicalDotsPerInch() : 0;
        return dpi > 0 ? dpi : 96.0;
    }();
    return ppi;
}

}  // namespace

double PixelsPerInch() { return stored(); }

void SetPixelsPerInch(double ppi) { stored() = ppi > 0 ? ppi : 96.0; }

QSize FittedWindowSize(QSize wanted, QSize available)
{
    // Room for a title bar and the frame's edges.
    const QSize frame(16, 40);
    // With 800 by 600 available, a wanted 1000 by 500 becomes 784 by 500; the last step keeps both
    // sides at least 1.
    return wanted.boundedTo(available - frame).expandedTo(QSize(1, 1));
}

QSize FittedWindowSize(QSize wanted)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? FittedWindowSize(wanted, screen->availableGeometry().size()) : wanted;
}

}  // namespace Screen
