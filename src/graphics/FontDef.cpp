#include "graphics/FontDef.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>

double FontPointsNearest(double points)
{
    if (!std::isfinite(points))
        return MinFontPoints;
    // 10.3 gives 20.6 steps, rounded to 21, hence 10.5 points; clamping last turns 0 into 1.
    return std::clamp(std::round(points / FontPointStep) * FontPointStep, double(MinFontPoints), double(MaxFontPoints));
}

QFont TFontDef::ToQFont() const
{
    QFont font;
    if (!Name.isEmpty())
        font.setFamily(Name);
    font.setPointSizeF(Size > 0 ? Size : 1);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(Strikeout);
    return font;
}

QPaintDevice &MeasuringDevice(double ppi)
{
    // One small image per resolution, kept for the run, on each thread its
    // own: a text laid out on one thread measures on that thread's device.
    thread_local std::map<long, QImage> devices;
    const long key = std::lround(ppi * 100);
    auto it = devices.find(key);
    if (it == devices.end()) {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(std::lround(ppi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        it = devices.emplace(key, image).first;
    }
    return it->second;
}
