#include "paint/LabelPainter.h"

#include "core/Units.h"

#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QStringTokenizer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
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

namespace {

// What changes a font's glyphs and metrics: all but its colour.
struct TFontKey {
    QString Name;
    double Size;
    bool Bold, Italic, Underline, Strikeout;
    bool operator==(const TFontKey &) const = default;
};

size_t qHash(const TFontKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.Name, k.Size, k.Bold, k.Italic, k.Underline, k.Strikeout);
}

// Where the glyphs of a font's characters leave ink, each character found
// once: its glyph's outline from the glyph's origin, and its advance.
class TCharacterInk {
public:
    explicit TCharacterInk(const QFont &font) : m_font(QRawFont::fromFont(font)) {}

    struct TGlyph {
        QRectF Ink;
        double Advance;
    };
    // Nothing for a character that the font lacks (another font draws it),
    // a mark (placed over the character before it) or half of a pair.
    std::optional<TGlyph> Of(QChar c)
    {
        if (const auto found = m_known.constFind(c.unicode()); found != m_known.cend())
            return *found;
        if (c.isSurrogate() || c.isMark() || !m_font.isValid())
            return std::nullopt;
        const QList<quint32> glyph = m_font.glyphIndexesForString(QString(c));
        if (glyph.size() != 1 || glyph.front() == 0)
            return std::nullopt;
        const TGlyph known{m_font.boundingRect(glyph.front()), m_font.advancesForGlyphIndexes(glyph).value(0).x()};
        m_known.insert(c.unicode(), known);
        return known;
    }
    double Em() const { return m_font.pixelSize(); }

private:
    QRawFont m_font;
    QHash<char16_t, TGlyph> m_known;
};

// A font at the layout's resolution (and for its device, so that a layout
// takes it as it is) with the height of its lines there and the ink of its
// characters.
struct TLayoutFont {
    QFont Font;
    double LineHeight;  // layout dots
    std::shared_ptr<TCharacterInk> Ink;
};

// The fonts of the texts laid out last, on each thread its own: a font
// made anew looks its engines up again, and its line height is a layout.
constexpr qsizetype KeptFonts = 64;

TLayoutFont layoutFont(const TFontDef &font)
{
    thread_local QHash<TFontKey, TLayoutFont> kept;
    const TFontKey key{font.Name, font.Size, font.Bold, font.Italic, font.Underline, font.Strikeout};
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    if (kept.size() >= KeptFonts)
        kept.clear();
    QPaintDevice &device = MeasuringDevice(LayoutDpi);
    const QFont laid(DeviceFont(font, LayoutDpi, &device), &device);
    return *kept.insert(key,
                        TLayoutFont{laid, LaidLine(QStringLiteral("a"), laid, &device).Advance(),
                                    std::make_shared<TCharacterInk>(laid)});
}

}  // namespace

double TextLineHeight(const TFontDef &font, double dpi) { return layoutFont(font).LineHeight * dpi / LayoutDpi; }

namespace {

// A line of a fitted text as the layout of its paragraph laid it out; none
// for an empty line.
struct TLayoutLine {
    std::shared_ptr<QTextLayout> Layout;
    int Index = -1;

    QTextLine Line() const { return Layout ? Layout->lineAt(Index) : QTextLine(); }
};

}  // namespace

struct TLaidText {
    std::vector<TLayoutLine> Lines;
    // Where the ink of each line lies, from the line's top-left corner, in
    // layout dots; found when the text is first drawn.
    mutable std::vector<QRectF> Ink;
};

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
// A text no longer than this keeps its layouts for its drawing.
constexpr qsizetype LayoutPiece = 4096;
// At least this many lines of the paragraph's longest so far go to a piece.
constexpr qsizetype PieceLines = 32;

// The lines of a text as they are laid out, whether a line that holds more
// than spaces lies below the box's room, and the lines' layouts where they
// are kept.
struct TLaidLines {
    QStringList Lines;
    qsizetype Room;
    bool Overflows = false;
    std::vector<TLayoutLine> *Kept = nullptr;

    void Add(QString line, TLayoutLine layout = {})
    {
        Overflows = Overflows || (Lines.size() >= Room && !line.trimmed().isEmpty());
        Lines << std::move(line);
        if (Kept)
            Kept->push_back(std::move(layout));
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
        auto layout = std::make_shared<QTextLayout>(window, font, &device);
        layout->setTextOption(option);
        layout->beginLayout();
        std::vector<std::pair<int, int>> lines;  // start and length in the window
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            lines.emplace_back(line.textStart(), line.textLength());
        }
        layout->endLayout();
        if (!last && lines.size() < 2) {
            piece *= 2;  // a line longer than the piece
            continue;
        }
        const size_t kept = last ? lines.size() : lines.size() - 1;
        qsizetype longest = 0;
        for (size_t i = 0; i < kept; ++i) {
            // Each line as high as the line LaidLine measures.
            layout->lineAt(int(i)).setLeadingIncluded(true);
            laid.Add(window.mid(lines[i].first, lines[i].second), TLayoutLine{layout, int(i)});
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

qsizetype characters(const QStringList &lines)
{
    qsizetype length = 0;
    for (const QString &line : lines)
        length += line.size();
    return length;
}

TFittedText layOut(const QStringList &lines, const TFontDef &font, const QSizeF &boxMm)
{
    QPaintDevice &device = MeasuringDevice(LayoutDpi);
    const TLayoutFont laidFont = layoutFont(font);
    const double width = (boxMm.width() + WrapToleranceMm) / MmPerInch * LayoutDpi;
    const double lineHeight = laidFont.LineHeight;
    const double height = boxMm.height() / MmPerInch * LayoutDpi;
    // The text fits when its lines, up to the last that holds more than
    // spaces, are no more than the room.
    TLaidLines laid{{}, lineHeight > 0 ? qsizetype(std::floor(height / lineHeight + 1e-9)) : 0};
    // No line is drawn below the room, each line being at least as high as
    // one of the font alone: past it a long text that overflows is done.
    const bool stopOnOverflow = characters(lines) > LayoutPiece;
    // A short text keeps its layouts to be drawn from.
    auto kept = stopOnOverflow ? nullptr : std::make_shared<TLaidText>();
    laid.Kept = kept ? &kept->Lines : nullptr;
    for (const QString &line : lines) {
        for (const QStringView part : QStringTokenizer(line, u'\n')) {
            wrapParagraph(part, laidFont.Font, device, width, stopOnOverflow, laid);
            if (stopOnOverflow && laid.Overflows)
                return TFittedText{std::move(laid.Lines), font, false};
        }
    }
    return TFittedText{std::move(laid.Lines), font, !laid.Overflows, std::move(kept)};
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
// drawn. So the texts laid out last are kept with their layouts, on each
// thread its own: as many as the count allows while their characters stay
// within the budget (a layout holds a few dozen bytes for each).
constexpr qsizetype KeptFits = 1024;
constexpr qsizetype KeptCharacters = 65536;
// A thread that draws page after page of other texts keeps this many.
constexpr qsizetype FewKeptFits = 64;

// The most fits this thread keeps.
qsizetype &keptFitsHere()
{
    thread_local qsizetype most = KeptFits;
    return most;
}

// Where the ink of a laid line may lie, from its top-left corner: within
// what the glyphs of its characters reach left of their origins (none of
// which lies left of the line's start), right of their advances (with room
// for the kerning that moves the advances), above and below the baseline;
// for a character whose glyph is not known so, the outlines of the line's
// glyphs as placed.
QRectF lineInk(const QTextLine &line, QStringView text, TCharacterInk &font)
{
    double left = 0, right = 0, top = 0, bottom = 0;
    for (const QChar c : text) {
        const auto glyph = font.Of(c);
        if (!glyph) {
            QRectF ink;
            for (const QGlyphRun &run : line.glyphRuns()) {
                const QRawFont raw = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> at = run.positions();
                for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i)
                    ink |= raw.boundingRect(glyphs[i]).translated(at[i]);
            }
            return ink.translated(-line.position());
        }
        if (glyph->Ink.isNull())
            continue;
        left = std::min(left, glyph->Ink.left());
        right = std::max(right, glyph->Ink.right() - glyph->Advance);
        top = std::min(top, glyph->Ink.top());
        bottom = std::max(bottom, glyph->Ink.bottom());
    }
    if (top == 0 && bottom == 0)
        return QRectF();  // no ink
    const double kerning = font.Em() / 4;
    const double base = line.ascent() + std::max(0.0, line.leading());
    return QRectF(QPointF(left, base + top), QPointF(line.naturalTextWidth() + right + kerning, base + bottom));
}

// Where the ink of each line of the text may lie, from the line's top-left
// corner.
const std::vector<QRectF> &inkOf(const TLaidText &laid, const QStringList &lines, TCharacterInk &font)
{
    if (laid.Ink.size() == laid.Lines.size())
        return laid.Ink;
    laid.Ink.clear();
    for (size_t k = 0; k < laid.Lines.size(); ++k) {
        const QTextLine line = laid.Lines[k].Line();
        laid.Ink.push_back(line.isValid() ? lineInk(line, lines[qsizetype(k)], font) : QRectF());
    }
    return laid.Ink;
}

}  // namespace

TFittedText FitText(const QStringList &lines, const TFontDef &font, const QSizeF &boxMm, bool shrink)
{
    thread_local QHash<TFitRequest, TFittedText> kept;
    thread_local qsizetype keptCharacters = 0;
    TFitRequest request{lines, font, boxMm.width(), boxMm.height(), shrink};
    if (const auto found = kept.constFind(request); found != kept.cend())
        return *found;
    TFittedText fitted = fitText(lines, font, boxMm, shrink);
    const qsizetype size = characters(lines);
    if (kept.size() >= keptFitsHere() || keptCharacters + size > KeptCharacters) {
        kept.clear();
        keptCharacters = 0;
    }
    kept.insert(std::move(request), fitted);
    keptCharacters += size;
    return fitted;
}

void KeepFewTextFits() { keptFitsHere() = FewKeptFits; }

namespace {

// The lines of a fitted text to draw, each with the layout it is drawn
// from: the fit's own, or for a long text each line laid out again.
class TDrawnLines {
public:
    explicit TDrawnLines(const TFittedText &fitted, const TLayoutFont &font) : m_fitted(fitted), m_font(font)
    {
        if (fitted.Laid)
            return;
        QPaintDevice &device = MeasuringDevice(LayoutDpi);
        for (const QString &text : fitted.Lines)
            m_relaid.push_back(std::make_unique<LaidLine>(text, font.Font, &device));
    }

    qsizetype Count() const { return m_fitted.Lines.size(); }
    QTextLine Line(qsizetype k) const
    {
        return m_fitted.Laid ? m_fitted.Laid->Lines[size_t(k)].Line() : m_relaid[size_t(k)]->line;
    }
    // Where the ink of line k lies from its top-left corner; nullopt where
    // it is not known, and the line may reach anywhere.
    std::optional<QRectF> Ink(qsizetype k) const
    {
        if (!m_fitted.Laid || m_fitted.Font.Underline || m_fitted.Font.Strikeout)
            return std::nullopt;
        return inkOf(*m_fitted.Laid, m_fitted.Lines, *m_font.Ink)[size_t(k)];
    }

private:
    const TFittedText &m_fitted;
    const TLayoutFont &m_font;
    std::vector<std::unique_ptr<LaidLine>> m_relaid;
};

}  // namespace

bool PaintText(QPainter &painter, const QRectF &box, const QSizeF &boxMm, const QStringList &lines,
               const TFontDef &font, double dpi, TTextAlign align, bool shrink)
{
    const TFittedText fitted = FitText(lines, font, boxMm, shrink);
    const TLayoutFont laidFont = layoutFont(fitted.Font);
    const TDrawnLines drawn(fitted, laidFont);
    const double scale = dpi / LayoutDpi;
    const double bottom = box.height() / scale;
    const double width = box.width() / scale;
    // Every line as high as the check counts it, whatever glyphs it holds;
    // each placed by its top-left corner, in layout dots from the box's.
    const double advance = laidFont.LineHeight;
    std::vector<std::pair<QTextLine, QPointF>> placed;
    bool reachesOut = false;
    const QRectF room = QRectF(0, 0, width, bottom).adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
    double y = 0;
    for (qsizetype k = 0; k < drawn.Count() && y < bottom; ++k, y += advance) {
        const QTextLine line = drawn.Line(k);
        if (!line.isValid())
            continue;
        const double spare = width - line.naturalTextWidth();
        const QPointF at(align == TTextAlign::Center ? spare / 2 : align == TTextAlign::Right ? spare : 0, y);
        const auto ink = drawn.Ink(k);
        reachesOut = reachesOut || !ink || (!ink->isNull() && !room.contains(ink->translated(at)));
        placed.emplace_back(line, at);
    }
    painter.setPen(Colors::ToQColor(fitted.Font.Color));
    // A text whose ink stays in its box is drawn without a clip; at the
    // layout's own resolution without a transform.
    const bool scaled = std::abs(scale - 1) > 1e-12;
    if (reachesOut || scaled)
        painter.save();
    if (reachesOut)
        painter.setClipRect(box, Qt::IntersectClip);
    QPointF origin = box.topLeft();
    if (scaled) {
        painter.translate(origin);
        painter.scale(scale, scale);
        origin = QPointF();
    }
    for (const auto &[line, at] : placed)
        line.draw(&painter, origin + at - line.position());
    if (reachesOut || scaled)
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
