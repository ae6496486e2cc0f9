#include "label/StickyText.h"

#include "fields/FieldText.h"

#include "core/ControlCharacters.h"
#include "graphics/Screen.h"
#include "label/ObjectKeys.h"
#include "label/StickyDefinitionFile.h"
#include "paint/LabelPainter.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace {

const QStringList AlignNames = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};

}  // namespace

QString TTextElement::Paragraphs() const
{
    QString text;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (i > 0 && !SoftBreaks.contains(int(i)))
            text += QLatin1Char('\n');
        text += Lines[i];
    }
    return text;
}

bool TTextElement::operator==(const TTextElement &other) const
{
    return static_cast<const TElementBox &>(*this) == other && Lines == other.Lines && Align == other.Align
        && std::equal(SoftBreaks.begin(), SoftBreaks.end(), other.SoftBreaks.begin(), other.SoftBreaks.end())
        && Font == other.Font && Shrink == other.Shrink;
}

TStickyText::TStickyText(const TObjectParent &parent) : TStickyText()
{
    m_element.Width = parent.Width;
    m_element.Height = parent.Height;
    m_element.Font.Name = parent.FontName;
    m_element.Font.Size = 12;
}

std::int32_t TStickyText::MaxLines() const
{
    // The height of "a" as a line of text, as the designer and paper lay it.
    const double lineHeight = TextLineHeight(m_element.Font, Screen::PixelsPerInch());
    // A turned text's lines run along its box's height.
    const double height = UnrotatedSize(QSizeF(m_element.PixelRect().size()), m_element.Rotation).height();
    return lineHeight > 0 ? std::int32_t(std::trunc(height / lineHeight)) : 0;
}

namespace {

// A numbered text's number in the cell: "Počni od" and a step of "Povećaj
// za" (at least 1) for each cell before it.
std::int64_t cellNumber(const TStickyText &text, int cellIndex)
{
    const std::int64_t step = std::max<std::int64_t>(1, text.AutoNumberStep());
    return std::int64_t(text.AutoNumberStart()) + std::int64_t(cellIndex) * step;
}

}  // namespace

bool TStickyText::PastTheEnd(int cellIndex) const
{
    return m_autoNumber && m_autoNumberEnd > 0 && cellNumber(*this, cellIndex) > m_autoNumberEnd;
}

QStringList TStickyText::NumberedLines(int cellIndex) const
{
    // Lines that the designer wrapped flow again: what is drawn wraps anew
    // to the box, for its own values and its own font size.
    QStringList lines = m_element.Paragraphs().split(QLatin1Char('\n'));
    if (!m_autoNumber || PastTheEnd(cellIndex))
        return lines;
    for (QString &line : lines)
        line.replace(RunningNumberMark, QString::number(cellNumber(*this, cellIndex)));
    return lines;
}

TLabelNumbering TStickyText::Numbering() const
{
    if (!m_autoNumber)
        return {};
    return {m_autoNumberStart, std::max<std::int64_t>(1, m_autoNumberStep)};
}

QStringList TStickyText::FilledLines(const TCellValues &cell) const
{
    QStringList lines = NumberedLines(cell.Index());
    const TLabelNumbering numbering = Numbering();
    for (QString &line : lines)
        line = cell.Filled(line, numbering).value_or(QString());
    return lines;
}

void TStickyText::WriteKeys(TKeyWriter &keys) const
{
    const TTextElement &e = m_element;
    for (qsizetype i = 0; i < e.Lines.size(); ++i)
        keys.String(QStringLiteral("Text_%1").arg(i), QuoteTextLine(e.Lines[i]));
    // Which lines continue a wrapped paragraph, so that the text can flow
    // again when its font or box changes.
    if (!e.SoftBreaks.isEmpty()) {
        QStringList breaks;
        for (int line : e.SoftBreaks)
            breaks << QString::number(line);
        keys.String(QStringLiteral("SoftBreaks"), breaks.join(QLatin1Char(',')));
    }
    if (e.Align != TTextAlign::Left)
        keys.String(QStringLiteral("Align"), AlignNames.value(int(e.Align)));
    keys.String(QStringLiteral("FontName"), e.Font.Name);
    // FontSize stays a whole number for older readers; a half point goes
    // into a key of its own beside it.
    const long wholePoints = std::lround(e.Font.Size);
    keys.Int(QStringLiteral("FontSize"), wholePoints);
    if (e.Font.Size != double(wholePoints))
        keys.Number(QStringLiteral("FontPoints"), e.Font.Size);
    if (e.Shrink)
        keys.Bool(QStringLiteral("ShrinkToFit"), true);
    keys.Color(QStringLiteral("FontColor"), e.Font.Color);
    keys.Bool(QStringLiteral("Bold"), e.Font.Bold);
    keys.Bool(QStringLiteral("Italic"), e.Font.Italic);
    keys.Bool(QStringLiteral("Underline"), e.Font.Underline);
    keys.Bool(QStringLiteral("Strikeout"), e.Font.Strikeout);
    keys.Bool(QStringLiteral("AutoNumber"), m_autoNumber);
    keys.Int(QStringLiteral("AutoNumberStart"), m_autoNumberStart);
    keys.Int(QStringLiteral("AutoNumberStep"), m_autoNumberStep);
    keys.Int(QStringLiteral("AutoNumberEnd"), m_autoNumberEnd);
}

// The lines are read up to the first missing number; lines after the gap
// are left out, and named in *leftOut.
void TStickyText::ReadKeys(const TKeyReader &r, QStringList *leftOut)
{
    TTextElement &e = m_element;
    for (int i = 0;; ++i) {
        const auto line = r.TextLine(i);
        if (!line)
            break;
        e.Lines << UnquoteTextLine(*line);
    }
    if (const QStringList after = r.TextLinesFrom(e.Lines.size() + 1); !after.isEmpty() && leftOut)
        *leftOut << QCoreApplication::translate("DefinitionFile",
                                                "objekt %1: nema retka Text_%2, pa su izostavljeni %3")
                        .arg(QString::number(e.Tag), QString::number(e.Lines.size()), after.join(QStringLiteral(", ")));
    for (const QString &item : r.String("SoftBreaks").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto line = Numbers::ParseInt64(item);
        if (line && *line >= 1 && *line < e.Lines.size() && !e.SoftBreaks.contains(int(*line)))
            e.SoftBreaks << int(*line);
    }
    e.Align = static_cast<TTextAlign>(r.Named("Align", AlignNames, 0));
    e.Font.Name = r.String("FontName");
    e.Font.Size = r.Int("FontSize", 12);
    // The exact size counts while it still rounds to the whole one beside
    // it; an older program that changed only FontSize made it stale.
    if (const auto points = r.Number("FontPoints"); points && std::lround(*points) == std::lround(e.Font.Size))
        e.Font.Size = FontPointsNearest(*points);
    e.Shrink = r.Bool("ShrinkToFit", false);
    // A missing or unreadable colour takes the colour of a new text, and the
    // rest of the file still loads.
    e.Font.Color = r.Color("FontColor", clWindowText);
    e.Font.Bold = r.Bool("Bold", false);
    e.Font.Italic = r.Bool("Italic", false);
    e.Font.Underline = r.Bool("Underline", false);
    e.Font.Strikeout = r.Bool("Strikeout", false);
    m_autoNumber = r.Bool("AutoNumber", false);
    m_autoNumberStart = r.Int("AutoNumberStart", 0);
    m_autoNumberStep = r.Int("AutoNumberStep", 0);
    m_autoNumberEnd = r.Int("AutoNumberEnd", 0);
}

QSizeF TStickyText::StartSize(const QSizeF &area) const
{
    // One line high, in whole pixels, so that the line fits the box as it
    // is stored; across the whole area.
    const double ppi = Screen::PixelsPerInch();
    const double line = std::ceil(TextLineHeight(m_element.Font, ppi) - 1e-9);
    const double lineMm = Units::PixelsToMm(TLabelPixels(int(line)), ppi).Value();
    return {area.width(), std::min(lineMm, area.height())};
}

QString TStickyText::PastTheEdge(const QString &sides) const
{
    return QCoreApplication::translate("StickyObject", "Tekst izlazi izvan naljepnice: %1.").arg(sides);
}

QStringList TStickyText::FieldTexts() const { return {m_element.Paragraphs()}; }

QString TStickyText::PrintProblem(const TCellValues &cell, TDotGrid) const
{
    const QStringList lines = FilledLines(cell);
    const TTextElement &e = m_element;
    if (FitText(lines, e.Font, UnrotatedSize(e.MmRect().size(), e.Rotation), e.Shrink).Fits)
        return QString();
    QString shown = lines.join(QLatin1Char(' ')).simplified();
    if (shown.size() > 40)
        shown = shown.left(39) + QStringLiteral("…");
    return QCoreApplication::translate("QuireSheet", "Tekst „%1” ne stane u svoj okvir.")
        .arg(EscapeControlCharacters(shown));
}

TReportElement *TStickyText::AddElement(TReport &report, TReportRegion *region, const TCellValues &cell) const
{
    auto *memo = report.Create<TReportMemo>(region);
    memo->Font = m_element.Font;
    memo->Align = m_element.Align;
    memo->Shrink = m_element.Shrink;
    memo->Lines = FilledLines(cell);
    return memo;
}

QString TStickyText::Show(QPainter &painter, const TShownBox &shown) const
{
    const TTextElement &e = m_element;
    bool fits = true;
    PaintRotated(painter, shown.Box, e.Rotation, [&](const QRectF &turned) {
        fits = PaintText(painter, turned, UnrotatedSize(e.MmRect().size(), e.Rotation), {e.Paragraphs()}, e.Font,
                         shown.Dpi, e.Align, e.Shrink);
    });
    if (fits)
        return QString();
    // Fields print their records' values, which the sheet judges record by
    // record; as typed (with a format or an expression) a text of fields
    // may be far longer than any value it prints, and is not framed.
    if (TFieldText(e.Paragraphs()).HasFields())
        return QCoreApplication::translate("StickyObject",
                                           "Tekst se puni iz podataka; kako je napisan ne stane u okvir, a "
                                           "provjerava se za svaki zapis kad se arak ispisuje.");
    // Words that paper would lose: the box is framed in red.
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    painter.drawRect(shown.Box.adjusted(0.5, 0.5, -0.5, -0.5));
    return QCoreApplication::translate(
        "StickyObject", "Tekst ne stane u okvir: povećajte okvir, smanjite slova ili uključite „Smanji da stane”.");
}
