#include "paint/LabelPainter.h"

#include "core/Units.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

int logicalDpi(const QPaintDevice *device) { return device ? device->logicalDpiY() : 96; }

// Text is laid out at one resolution, fine enough that no glyph metric is
// rounded visibly, and scaled to the device: the same lines have the same
// widths and spacing on screen, on paper and in PDF.
constexpr double LayoutDpi = 1200;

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
    QPaintDevice &device = MeasuringDevice(LayoutDpi);
    const double height = LaidLine(QStringLiteral("a"), DeviceFont(font, LayoutDpi, &device), &device).Advance();
    return height * dpi / LayoutDpi;
}

void PaintTextLines(QPainter &painter, const QRectF &box, const QStringList &lines, const TFontDef &font, double dpi,
                    TTextAlign align)
{
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(Colors::ToQColor(font.Color));
    painter.translate(box.topLeft());
    const double scale = dpi / LayoutDpi;
    painter.scale(scale, scale);
    QPaintDevice &device = MeasuringDevice(LayoutDpi);
    const QFont layoutFont = DeviceFont(font, LayoutDpi, &device);
    const double bottom = box.height() / scale;
    const double width = box.width() / scale;
    double y = 0;
    for (const QString &text : lines) {
        const LaidLine line(text, layoutFont, &device);
        if (line.line.isValid()) {
            const double room = width - line.line.naturalTextWidth();
            const double x = align == TTextAlign::Center ? room / 2 : align == TTextAlign::Right ? room : 0;
            line.layout.draw(&painter, QPointF(x, y));
        }
        y += line.Advance();
        if (y > bottom)
            break;
    }
    painter.restore();
}

bool IsObjectRotation(int degrees) { return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270; }

QSizeF UnrotatedSize(const QSizeF &size, int degrees)
{
    return degrees == 90 || degrees == 270 ? size.transposed() : size;
}

void PaintRotated(QPainter &painter, const QRectF &box, int degrees, const std::function<void(const QRectF &)> &paint)
{
    if (degrees == 0 || !IsObjectRotation(degrees)) {
        paint(box);
        return;
    }
    painter.save();
    QTransform turn;
    turn.translate(std::round(box.center().x()), std::round(box.center().y()));
    turn.rotate(degrees);
    painter.setTransform(turn, true);
    paint(turn.inverted().mapRect(box));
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
