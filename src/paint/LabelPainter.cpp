#include "paint/LabelPainter.h"

#include "core/Units.h"

#include <QHash>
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

namespace {

constexpr double MmPerInch = 25.4;

// How far a line may run past its box before it wraps: the designer lays
// its lines out in whole screen pixels, and a line it showed whole must not
// wrap on paper over a fraction of one.
constexpr double WrapToleranceMm = 0.15;

// Appends the line as it wraps to the width, in layout dots.
void wrapLine(const QString &text, const QFont &font, QPaintDevice &device, double width, QStringList &wrapped)
{
    if (text.isEmpty()) {
        wrapped << text;
        return;
    }
    QTextLayout layout(text, font, &device);
    QTextOption option = LabelTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        wrapped << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
}

// The lines up to the last that holds more than spaces.
qsizetype linesWithWords(const QStringList &lines)
{
    qsizetype count = lines.size();
    while (count > 0 && lines[count - 1].trimmed().isEmpty())
        --count;
    return count;
}

TFittedText layOut(const QStringList &lines, const TFontDef &font, const QSizeF &boxMm)
{
    QPaintDevice &device = MeasuringDevice(LayoutDpi);
    const QFont layoutFont = DeviceFont(font, LayoutDpi, &device);
    const double width = (boxMm.width() + WrapToleranceMm) / MmPerInch * LayoutDpi;
    TFittedText fitted{{}, font, true};
    for (const QString &line : lines)
        for (const QString &part : line.split(QLatin1Char('\n')))
            wrapLine(part, layoutFont, device, width, fitted.Lines);
    const double lineHeight = TextLineHeight(font, LayoutDpi);
    const double height = boxMm.height() / MmPerInch * LayoutDpi;
    const qsizetype room = lineHeight > 0 ? qsizetype(std::floor(height / lineHeight + 1e-9)) : 0;
    fitted.Fits = linesWithWords(fitted.Lines) <= room;
    return fitted;
}

TFittedText fitText(const QStringList &lines, const TFontDef &font, const QSizeF &boxMm, bool shrink)
{
    TFittedText fitted = layOut(lines, font, boxMm);
    for (TFontDef smaller = font; shrink && !fitted.Fits && smaller.Size - FontPointStep >= MinShrinkPoints;) {
        smaller.Size -= FontPointStep;
        fitted = layOut(lines, smaller, boxMm);
    }
    return fitted;
}

// A text to fit, exactly as asked: a box a hair wider may wrap otherwise.
struct TFitRequest {
    QStringList Lines;
    TFontDef Font;
    double Width;
    double Height;
    bool Shrink;
    bool operator==(const TFitRequest &) const = default;
};

size_t qHash(const TFitRequest &r, size_t seed = 0)
{
    return qHashMulti(seed, r.Lines, r.Font.Name, r.Font.Size, r.Font.Color, r.Font.Bold, r.Font.Italic,
                      r.Font.Underline, r.Font.Strikeout, r.Width, r.Height, r.Shrink);
}

// Laying a text out is what drawing it costs most, and a sheet repeats its
// texts: in every cell of one design, and in each cell once checked and once
// drawn. So the texts laid out last are kept, on each thread its own.
constexpr qsizetype KeptFits = 1024;

}  // namespace

TFittedText FitText(const QStringList &lines, const TFontDef &font, const QSizeF &boxMm, bool shrink)
{
    thread_local QHash<TFitRequest, TFittedText> kept;
    TFitRequest request{lines, font, boxMm.width(), boxMm.height(), shrink};
    if (const auto found = kept.constFind(request); found != kept.cend())
        return *found;
    TFittedText fitted = fitText(lines, font, boxMm, shrink);
    if (kept.size() >= KeptFits)
        kept.clear();
    kept.insert(std::move(request), fitted);
    return fitted;
}

bool PaintText(QPainter &painter, const QRectF &box, const QStringList &lines, const TFontDef &font, double dpi,
               TTextAlign align, bool shrink)
{
    const TFittedText fitted = FitText(lines, font, box.size() / dpi * MmPerInch, shrink);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(Colors::ToQColor(fitted.Font.Color));
    painter.translate(box.topLeft());
    const double scale = dpi / LayoutDpi;
    painter.scale(scale, scale);
    QPaintDevice &device = MeasuringDevice(LayoutDpi);
    const QFont layoutFont = DeviceFont(fitted.Font, LayoutDpi, &device);
    const double bottom = box.height() / scale;
    const double width = box.width() / scale;
    double y = 0;
    for (const QString &text : fitted.Lines) {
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
    return fitted.Fits;
}

bool IsObjectRotation(int degrees) { return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270; }

QSizeF UnrotatedSize(const QSizeF &size, int degrees)
{
    return degrees == 90 || degrees == 270 ? size.transposed() : size;
}

void PaintRotated(QPainter &painter, const QRectF &box, int degrees, const std::function<void(const QRectF &)> &paint,
                  double grain)
{
    if (degrees == 0 || !IsObjectRotation(degrees)) {
        paint(box);
        return;
    }
    painter.save();
    QTransform turn;
    const auto whole = [grain](double v) { return std::round(v / grain) * grain; };
    turn.translate(whole(box.center().x()), whole(box.center().y()));
    turn.rotate(degrees);
    painter.setTransform(turn, true);
    paint(turn.inverted().mapRect(box));
    painter.restore();
}

void PaintPicture(QPainter &painter, const QRectF &box, const TPicture &picture)
{
    if (picture.IsNull())
        return;
    painter.save();
    if (picture.Drawing()) {
        painter.setClipRect(box, Qt::IntersectClip);
        picture.Draw(painter, box);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box, picture.Image());
    }
    painter.restore();
}
