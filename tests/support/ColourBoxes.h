#pragma once

#include <QImage>
#include <QRectF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

// Whether a pixel is of the colour, as a page's rendering shows it: each
// channel within 60 of it.
inline bool NearColour(QRgb pixel, QRgb wanted)
{
    return std::abs(qRed(pixel) - qRed(wanted)) < 60 && std::abs(qGreen(pixel) - qGreen(wanted)) < 60
        && std::abs(qBlue(pixel) - qBlue(wanted)) < 60;
}

// The box, in mm, of the pixels of that colour inside the area (mm) of a
// page rendered at the resolution; empty when there are none.
inline QRectF ColourBoxMm(const QImage &page, double dpi, QRectF areaMm, QRgb colour)
{
    const auto px = [dpi](double mm) { return int(std::lround(mm * dpi / 25.4)); };
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = std::max(0, px(areaMm.top())); y < std::min(page.height(), px(areaMm.bottom())); ++y)
        for (int x = std::max(0, px(areaMm.left())); x < std::min(page.width(), px(areaMm.right())); ++x)
            if (NearColour(page.pixel(x, y), colour)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    if (right < 0)
        return {};
    const double mm = 25.4 / dpi;
    return QRectF(left * mm, top * mm, (right - left) * mm, (bottom - top) * mm);
}
