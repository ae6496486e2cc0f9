#include "paint/LabelPainter.h"

#include "core/Units.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

int logicalDpi(const QPaintDevice *device) { return device ? device->logicalDpiY() : 96; }

// Lays out one line without wrapping, as the designer's text box lays out
// a line: leading included, a negative leading taken off.
struct LaidLine {
    explicit LaidLine(const QString &text, const QFont &font, QPaintDevice *device) : layout(text, font, device)
    {
        layout.setTextOption(LabelTextOption());
        layout.beginLayout();
        line = layout.createLine();
        if (line.isValid()) {
            line.setLeadingIncluded(true);
            line.setNumColumns(int(text.size()));
        }
        layout.endLayout();
    }

    double Advance() const
    {
        if (!line.isValid())
            return 0;
        return line.height() + (line.leading() < 0 ? std::ceil(line.leading()) : 0);
    }

    QTextLayout layout;
    QTextLine line;
};

}  // namespace

QFont DeviceFont(const TFontDef &font, double dpi, const QPaintDevice *device)
{
    QFont result = font.ToQFont();
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setPointSizeF(Units::DotsToPoints(Units::PointsToDots(result.pointSizeF(), dpi), logicalDpi(device)));
    return result;
}

QTextOption LabelTextOption()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    return option;
}

double TextLineHeight(const TFontDef &font, double dpi)
{
    QPaintDevice &device = MeasuringDevice(dpi);
    return LaidLine(QStringLiteral("a"), DeviceFont(font, dpi, &device), &device).Advance();
}

void PaintTextLines(QPainter &painter, const QRectF &box, const QStringList &lines, const TFontDef &font, double dpi)
{
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(Colors::ToQColor(font.Color));
    const QFont deviceFont = DeviceFont(font, dpi, painter.device());
    double y = box.top();
    for (const QString &text : lines) {
        const LaidLine line(text, deviceFont, painter.device());
        if (line.line.isValid())
            line.layout.draw(&painter, QPointF(box.left(), y));
        y += line.Advance();
        if (y > box.bottom())
            break;
    }
    painter.restore();
}

void PaintPicture(QPainter &painter, const QRectF &box, const QImage &picture)
{
    if (picture.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, picture);
    painter.restore();
}
