#include "paint/LabelPainter.h"

#include "core/Units.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QStringTokenizer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// A paragraph longer than this is laid out a piece at a time, and a text
// longer than this that does not fit is laid out only as far as its box
// shows it: far more than any label holds, and short enough that a piece
// costs the text layout a moment and little memory. Qt's layout holds
// about forty bytes for each character of what it lays out, and for a word
// wider than a line it measures the rest of the word again for every line.
constexpr qsizetype LayoutPiece = 4096;
// At least this many lines of the paragraph's longest so far go to a piece.
constexpr qsizetype PieceLines = 32;

// The lines of a text as they are laid out, and whether a line that holds
// more than spaces lies below the box's room.
struct TLaidLines {
    QStringList Lines;
    qsizetype Room;
    bool Overflows = false;

    void Add(QString line)
    {
        Overflows = Overflows || (Lines.size() >= Room && !line.trimmed().isEmpty());
        Lines << std::move(line);
    }
};

// Appends the paragraph (a line without line breaks) as it wraps to the
// width, in layout dots, until the lines overflow when stopOnOverflow. A
// long paragraph is laid out a piece at a time: of each piece but the last
// every line but its last, which the piece's end may have cut short; the
// next piece starts where that line starts.
void wrapParagraph(QStringView text, const QFont &font, QPaintDevice &device, double width, bool stopOnOverflow,
                   TLaidLines &laid)
{
    if (text.isEmpty()) {
        laid.Add(QString());
        return;
    }
    QTextOption option = LabelTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qsizetype start = 0;
    qsizetype piece = LayoutPiece;
    while (start < text.size()) {
        const QString window = text.sliced(start, std::min(piece, text.size() - start)).toString();
        const bool last = start + window.size() == text.size();
        QTextLayout layout(window, font, &device);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<std::pair<int, int>> lines;  // start and length in the window
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.emplace_back(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (!last && lines.size() < 2) {
            piece *= 2;  // a line longer than the piece
            continue;
        }
        const size_t kept = last ? lines.size() : lines.size() - 1;
        qsizetype longest = 0;
        for (size_t i = 0; i < kept; ++i) {
            laid.Add(window.mid(lines[i].first, lines[i].second));
            longest = std::max<qsizetype>(longest, lines[i].second);
            if (stopOnOverflow && laid.Overflows)
                return;
        }
        if (last)
            return;
        start += lines.back().first;
        // Many lines to a piece, so that the last line, laid out again with
        // the next piece, costs little.
        piece = std::max(LayoutPiece, PieceLines * longest);
    }
}

TFittedText layOut(const QStringList &lines, const TFontDef &font, const QSizeF &boxMm)
{
    QPaintDevice &device = MeasuringDevice(LayoutDpi);
    const QFont layoutFont = DeviceFont(font, LayoutDpi, &device);
    const double width = (boxMm.width() + WrapToleranceMm) / MmPerInch * LayoutDpi;
    const double lineHeight = TextLineHeight(font, LayoutDpi);
    const double height = boxMm.height() / MmPerInch * LayoutDpi;
    // The text fits when its lines, up to the last that holds more than
    // spaces, are no more than the room.
    TLaidLines laid{{}, lineHeight > 0 ? qsizetype(std::floor(height / lineHeight + 1e-9)) : 0};
    // No line is drawn below the room, each line being at least as high as
    // one of the font alone: past it a long text that overflows is done.
    qsizetype length = 0;
    for (const QString &line : lines)
        length += line.size();
    const bool stopOnOverflow = length > LayoutPiece;
    for (const QString &line : lines) {
        for (const QStringView part : QStringTokenizer(line, u'\n')) {
            wrapParagraph(part, layoutFont, device, width, stopOnOverflow, laid);
            if (stopOnOverflow && laid.Overflows)
                return TFittedText{std::move(laid.Lines), font, false};
        }
    }
    return TFittedText{std::move(laid.Lines), font, !laid.Overflows};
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

bool PaintText(QPainter &painter, const QRectF &box, const QSizeF &boxMm, const QStringList &lines,
               const TFontDef &font, double dpi, TTextAlign align, bool shrink)
{
    const TFittedText fitted = FitText(lines, font, boxMm, shrink);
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
    // Every line as high as the check counts it, whatever glyphs it holds.
    const double advance = TextLineHeight(fitted.Font, LayoutDpi);
    double y = 0;
    for (const QString &text : fitted.Lines) {
        if (y >= bottom)
            break;
        const LaidLine line(text, layoutFont, &device);
        if (line.line.isValid()) {
            const double room = width - line.line.naturalTextWidth();
            const double x = align == TTextAlign::Center ? room / 2 : align == TTextAlign::Right ? room : 0;
            line.layout.draw(&painter, QPointF(x, y));
        }
        y += advance;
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
