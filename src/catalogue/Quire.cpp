/*
 * Works out where labels of one size fall on a page and how far they leave it or overlap. The
 * label counts, from the size's maxima and the user's choice, give the free width and height, and
 * on a coupled sheet these tie each margin to its opposite. On a roll it runs the other way: the
 * page follows from the margins and the row. Setting the size can overwrite margins set before it,
 * and changing a count moves no margin until a margin or the paper is set again.
 */
#include "catalogue/Quire.h"

#include "catalogue/Dimension.h"
#include "core/NumberFormat.h"
#include "core/Rounding.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// With a maximum of 5, a choice of 3 gives 3, while 0, 5 or 7 gives 5.
std::int32_t perLine(std::int32_t max, std::int32_t user, bool AMax)
{
    if (AMax)
        return max;
    return (user > 0 && user < max) ? user : max;
}

// Lengths in extended precision, as the sheet's geometry is worked out, and
// back in millimetres rounded to the given decimals.
long double extended(TMillimetres length) { return length.Value(); }

TMillimetres roundedMm(long double length, int decimals) { return TMillimetres(Rounding::RoundTo(length, decimals)); }

}  // namespace

// The margins are assigned directly because the setters would let each later margin overwrite its
// opposite. A circle, or no size at all, leaves the margins as they are.
void TQuire::SetDim(TDimension *value)
{
    m_dim = value;
    if (!rectangle())
        return;
    if (IsRoll()) {
        // The labels at the edges of the roll's page, as when the roll is
        // chosen after the size.
        m_leftMargin = m_rightMargin = m_topMargin = m_bottomMargin = TMillimetres();
        return;
    }
    m_leftMargin = m_dim->DefLeft();
    m_rightMargin = m_dim->DefRight();
    m_topMargin = m_dim->DefTop();
    m_bottomMargin = m_dim->DefBottom();
}

// False without a size, so code behind this test or coupled() may use m_dim without checking it.
bool TQuire::rectangle() const { return m_dim && !m_dim->IsCircle(); }

bool TQuire::coupled() const { return rectangle() && !IsRoll(); }

// Needs a size. The gaps between columns are not subtracted: three columns of 66 mm on 210 mm
// leave 12 mm whatever the gap, so a left margin of 5 gives a right one of 7.
TMillimetres TQuire::freeWidth(bool AMax, std::optional<TMillimetres> paper) const
{
    return roundedMm(extended(paper.value_or(m_paper.Width))
                         - static_cast<long double>(StickyPerColumn(AMax)) * extended(m_dim->Width()),
                     2);
}

TMillimetres TQuire::freeHeight(bool AMax, std::optional<TMillimetres> paper) const
{
    return roundedMm(extended(paper.value_or(m_paper.Height))
                         - static_cast<long double>(StickyPerRow(AMax)) * extended(m_dim->Height()),
                     2);
}

// The original program knows A4 alone and reads the left and top margins
// from these with the size's full counts: on any other paper they are what
// A4 would leave, so that it puts the labels where this program does.
TMillimetres TQuire::StoredRightMargin() const
{
    // With room for three columns of 66 mm on A4, two in use and a left margin of 5, the right
    // margin in use is 73 but the stored one is 12 - 5 = 7. A reader that takes 7 from the full
    // counts' 12 gets the left margin of 5 back.
    const bool a4 = m_paper == A4Paper();
    if (!rectangle() || (a4 && StickyPerColumn(false) == StickyPerColumn(true)))
        return m_rightMargin;
    return freeWidth(true, PaperWidth) - m_leftMargin;
}

TMillimetres TQuire::StoredBottomMargin() const
{
    const bool a4 = m_paper == A4Paper();
    if (!rectangle() || (a4 && StickyPerRow(false) == StickyPerRow(true)))
        return m_bottomMargin;
    return freeHeight(true, PaperHeight) - m_topMargin;
}

// CalcLeft includes the left margin, so it is taken off again: three labels of 50 mm with gaps of
// 3 give 156 whatever the margin. The count is 0 without a size, which guards the use of m_dim.
TMillimetres TQuire::rowWidth() const
{
    const std::int32_t columns = StickyPerColumn(false);
    return columns > 0 ? CalcLeft(columns - 1) + m_dim->Width() - m_leftMargin : TMillimetres();
}

TMillimetres TQuire::rowHeight() const { return m_dim ? m_dim->Height() : TMillimetres(); }

TPaper TQuire::Paper() const
{
    if (!IsRoll())
        return m_paper;
    // The width and height stored in m_paper play no part for a roll; just its Id is taken from
    // there.
    return TPaper{m_paper.Id, Units::RoundMm(m_leftMargin + rowWidth() + m_rightMargin, 2),
                  Units::RoundMm(m_topMargin + rowHeight() + m_bottomMargin, 2)};
}

void TQuire::SetPaper(const TPaper &value)
{
    // Stored first, because IsRoll, coupled and the free sizes below read it.
    m_paper = value;
    if (IsRoll() && value.Width <= TMillimetres() && value.Height <= TMillimetres()) {
        m_leftMargin = m_rightMargin = m_topMargin = m_bottomMargin = TMillimetres();
    } else if (IsRoll()) {
        // The left and top margins stay and the rest goes to the other side: a roll 60 mm wide
        // with a row of 57 and a left margin of 1 gets a right margin of 2. A row too wide gives a
        // negative margin, which Fit then reports as an overhang.
        m_rightMargin = Units::RoundMm(value.Width - m_leftMargin - rowWidth(), 2);
        m_bottomMargin = Units::RoundMm(value.Height - m_topMargin - rowHeight(), 2);
    } else if (coupled()) {
        m_rightMargin = freeWidth() - m_leftMargin;
        m_bottomMargin = freeHeight() - m_topMargin;
    }
}

void TQuire::SetLeftMargin(TMillimetres value)
{
    m_leftMargin = value;
    if (coupled())
        m_rightMargin = freeWidth() - value;
}

// The left margin gives way here, so of two opposite margins set in turn the last one holds.
void TQuire::SetRightMargin(TMillimetres value)
{
    m_rightMargin = value;
    if (coupled())
        m_leftMargin = freeWidth() - value;
}

void TQuire::SetTopMargin(TMillimetres value)
{
    m_topMargin = value;
    if (coupled())
        m_bottomMargin = freeHeight() - value;
}

void TQuire::SetBottomMargin(TMillimetres value)
{
    m_bottomMargin = value;
    if (coupled())
        m_topMargin = freeHeight() - value;
}

std::int32_t TQuire::StickyPerColumn(bool AMax) const
{
    return m_dim ? perLine(m_dim->MaxCol(), m_columnUser, AMax) : 0;
}

std::int32_t TQuire::StickyPerRow(bool AMax) const
{
    // The user's row count is passed over on a roll, but with AMax the size's own maximum is still
    // returned.
    if (IsRoll() && !AMax)
        return m_dim ? 1 : 0;
    return m_dim ? perLine(m_dim->MaxRow(), m_rowUser, AMax) : 0;
}

std::int32_t TQuire::StickyCount() const { return StickyPerRow(false) * StickyPerColumn(false); }

namespace {

// Where the cell at index begins: its margin, and as many labels and gaps
// before it.
TMillimetres cellStart(std::int32_t index, TMillimetres length, TMillimetres margin, TMillimetres gap)
{
    // The sum stays in extended precision until the end, so it is rounded to double once. The
    // third cell, index 2, with labels of 66, a margin of 5 and gaps of 2 begins at 132 + 5 + 4 =
    // 141.
    return TMillimetres(static_cast<double>(static_cast<long double>(index) * extended(length) + extended(margin)
                                            + static_cast<long double>(index) * extended(gap)));
}

}  // namespace

// Without a size the width counts as 0, so just the margin and the gaps remain.
TMillimetres TQuire::CalcLeft(std::int32_t AColIx) const
{
    return cellStart(AColIx, m_dim ? m_dim->Width() : TMillimetres(), m_leftMargin, m_columnDistance);
}

TMillimetres TQuire::CalcTop(std::int32_t ARowIx) const
{
    return cellStart(ARowIx, m_dim ? m_dim->Height() : TMillimetres(), m_topMargin, m_rowDistance);
}

namespace {

// A length past a limit, in whole hundredths of a millimetre; 0 within it.
TMillimetres beyond(long double amount) { return std::max(TMillimetres(), roundedMm(amount, 2)); }

}  // namespace

bool TSheetFit::Fits() const
{
    // Comparing exactly with 0 works because Fit rounds each amount to hundredths and cuts
    // negative ones to 0: an excess of 0.004 mm counts as none.
    const TMillimetres none;
    return Left == none && Right == none && Top == none && Bottom == none && OverlapAcross == none
        && OverlapDown == none;
}

QString TSheetFit::Describe() const
{
    QStringList overlap;
    if (OverlapAcross > TMillimetres())
        overlap << QCoreApplication::translate("Quire", "vodoravno %1 mm").arg(Numbers::FormatLength(OverlapAcross));
    if (OverlapDown > TMillimetres())
        overlap << QCoreApplication::translate("Quire", "okomito %1 mm").arg(Numbers::FormatLength(OverlapDown));
    // The overhang and the overlap each make a sentence of their own, and one without anything to
    // report is left out, so a fitting sheet gives an empty text.
    QStringList parts;
    if (const QString off = TOverhang{Left, Right, Top, Bottom}.Sides(); !off.isEmpty())
        parts << QCoreApplication::translate("Quire", "Naljepnice izlaze izvan stranice: ") + off + QLatin1Char('.');
    if (!overlap.isEmpty())
        parts << QCoreApplication::translate("Quire", "Naljepnice se preklapaju: ") + overlap.join(QStringLiteral(", "))
                + QLatin1Char('.');
    return parts.join(QLatin1Char(' '));
}

TSheetFit TQuire::Fit() const
{
    TSheetFit fit;
    const std::int32_t columns = StickyPerColumn(false);
    const std::int32_t rows = StickyPerRow(false);
    // A sheet without labels has nothing to reach past the page and so counts as fitting.
    if (!m_dim || columns <= 0 || rows <= 0)
        return fit;
    // The first row and column decide the left and top, the last ones the right and bottom. A left
    // margin of -0.5 gives 0.5 here.
    fit.Left = beyond(-extended(CalcLeft(0)));
    fit.Top = beyond(-extended(CalcTop(0)));
    const TPaper paper = Paper();
    fit.Right = beyond(extended(CalcLeft(columns - 1)) + extended(m_dim->Width()) - extended(paper.Width));
    fit.Bottom = beyond(extended(CalcTop(rows - 1)) + extended(m_dim->Height()) - extended(paper.Height));
    // A negative gap is an overlap, -1 giving 1 mm, but a single column has no neighbour to
    // overlap.
    if (columns > 1)
        fit.OverlapAcross = beyond(-extended(m_columnDistance));
    if (rows > 1)
        fit.OverlapDown = beyond(-extended(m_rowDistance));
    return fit;
}

TOverhang TQuire::CellOffPage(std::int32_t ARowIx, std::int32_t AColIx) const
{
    // Without a size there is no cell to measure, so nothing reaches past the page. The indexes
    // are not checked against the counts in use.
    if (!m_dim)
        return {};
    const long double left = extended(CalcLeft(AColIx));
    const long double top = extended(CalcTop(ARowIx));
    const TPaper paper = Paper();
    return TOverhang::Of(left, top, left + extended(m_dim->Width()), top + extended(m_dim->Height()), 0, 0,
                         extended(paper.Width), extended(paper.Height));
}

bool TQuire::CellFits(std::int32_t ARowIx, std::int32_t AColIx) const
{
    // The page is tested for this cell alone, the overlap for the whole sheet: gaps are the same
    // throughout, so one negative gap between labels in use makes every cell fail.
    const TSheetFit fit = Fit();
    const bool apart = fit.OverlapAcross == TMillimetres() && fit.OverlapDown == TMillimetres();
    return CellOffPage(ARowIx, AColIx).None() && apart;
}
