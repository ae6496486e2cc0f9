#include "catalogue/Quire.h"

#include "catalogue/Dimension.h"
#include "core/NumberFormat.h"
#include "core/Rounding.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

std::int32_t perLine(std::int32_t max, std::int32_t user, bool AMax)
{
    if (AMax)
        return max;
    return (user > 0 && user < max) ? user : max;
}

}  // namespace

void TQuire::SetDim(TDimension *value)
{
    m_dim = value;
    if (m_dim && !m_dim->IsCircle()) {
        m_leftMargin = m_dim->DefLeft();
        m_rightMargin = m_dim->DefRight();
        m_topMargin = m_dim->DefTop();
        m_bottomMargin = m_dim->DefBottom();
    }
}

bool TQuire::rectangle() const { return m_dim && !m_dim->IsCircle(); }

bool TQuire::coupled() const { return rectangle() && !IsRoll(); }

double TQuire::freeWidth(bool AMax, std::optional<double> paper) const
{
    return Rounding::RoundTo(
        paper.value_or(m_paper.Width) - static_cast<long double>(StickyPerColumn(AMax)) * m_dim->Width(), 2);
}

double TQuire::freeHeight(bool AMax, std::optional<double> paper) const
{
    return Rounding::RoundTo(
        paper.value_or(m_paper.Height) - static_cast<long double>(StickyPerRow(AMax)) * m_dim->Height(), 2);
}

// The original program knows A4 alone and reads the left and top margins
// from these with the size's full counts: on any other paper they are what
// A4 would leave, so that it puts the labels where this program does.
double TQuire::StoredRightMargin() const
{
    const bool a4 = m_paper == A4Paper();
    if (!rectangle() || (a4 && StickyPerColumn(false) == StickyPerColumn(true)))
        return m_rightMargin;
    return freeWidth(true, PaperWidth) - m_leftMargin;
}

double TQuire::StoredBottomMargin() const
{
    const bool a4 = m_paper == A4Paper();
    if (!rectangle() || (a4 && StickyPerRow(false) == StickyPerRow(true)))
        return m_bottomMargin;
    return freeHeight(true, PaperHeight) - m_topMargin;
}

double TQuire::rowWidth() const
{
    const std::int32_t columns = StickyPerColumn(false);
    return columns > 0 ? CalcLeft(columns - 1) + m_dim->Width() - m_leftMargin : 0;
}

double TQuire::rowHeight() const { return m_dim ? m_dim->Height() : 0; }

TPaper TQuire::Paper() const
{
    if (!IsRoll())
        return m_paper;
    return TPaper{m_paper.Id, Rounding::RoundTo(m_leftMargin + rowWidth() + m_rightMargin, 2),
                  Rounding::RoundTo(m_topMargin + rowHeight() + m_bottomMargin, 2)};
}

void TQuire::SetPaper(const TPaper &value)
{
    m_paper = value;
    if (IsRoll() && value.Width <= 0 && value.Height <= 0) {
        m_leftMargin = m_rightMargin = m_topMargin = m_bottomMargin = 0;
    } else if (IsRoll()) {
        m_rightMargin = Rounding::RoundTo(value.Width - m_leftMargin - rowWidth(), 2);
        m_bottomMargin = Rounding::RoundTo(value.Height - m_topMargin - rowHeight(), 2);
    } else if (coupled()) {
        m_rightMargin = freeWidth() - m_leftMargin;
        m_bottomMargin = freeHeight() - m_topMargin;
    }
}

void TQuire::SetLeftMargin(double value)
{
    m_leftMargin = value;
    if (coupled())
        m_rightMargin = freeWidth() - value;
}

void TQuire::SetRightMargin(double value)
{
    m_rightMargin = value;
    if (coupled())
        m_leftMargin = freeWidth() - value;
}

void TQuire::SetTopMargin(double value)
{
    m_topMargin = value;
    if (coupled())
        m_bottomMargin = freeHeight() - value;
}

void TQuire::SetBottomMargin(double value)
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
    if (IsRoll() && !AMax)
        return m_dim ? 1 : 0;
    return m_dim ? perLine(m_dim->MaxRow(), m_rowUser, AMax) : 0;
}

std::int32_t TQuire::StickyCount() const { return StickyPerRow(false) * StickyPerColumn(false); }

double TQuire::CalcLeft(std::int32_t AColIx) const
{
    const double width = m_dim ? m_dim->Width() : 0;
    return static_cast<double>(static_cast<long double>(AColIx) * width + m_leftMargin
                               + static_cast<long double>(AColIx) * m_columnDistance);
}

double TQuire::CalcTop(std::int32_t ARowIx) const
{
    const double height = m_dim ? m_dim->Height() : 0;
    return static_cast<double>(static_cast<long double>(ARowIx) * height + m_topMargin
                               + static_cast<long double>(ARowIx) * m_rowDistance);
}

namespace {

// A length past a limit, in whole hundredths of a millimetre; 0 within it.
double beyond(long double amount) { return std::max(0.0, Rounding::RoundTo(amount, 2)); }

}  // namespace

bool TSheetFit::Fits() const
{
    return Left == 0 && Right == 0 && Top == 0 && Bottom == 0 && OverlapAcross == 0 && OverlapDown == 0;
}

QString TSheetFit::Describe() const
{
    QStringList off;
    const struct {
        double Amount;
        const char *Side;
    } sides[] = {{Left, QT_TRANSLATE_NOOP("Quire", "lijevo")},
                 {Right, QT_TRANSLATE_NOOP("Quire", "desno")},
                 {Top, QT_TRANSLATE_NOOP("Quire", "gore")},
                 {Bottom, QT_TRANSLATE_NOOP("Quire", "dolje")}};
    for (const auto &s : sides)
        if (s.Amount > 0)
            off << QCoreApplication::translate("Quire", "%1 %2 mm")
                       .arg(QCoreApplication::translate("Quire", s.Side), Numbers::FormatLength(s.Amount));
    QStringList overlap;
    if (OverlapAcross > 0)
        overlap << QCoreApplication::translate("Quire", "vodoravno %1 mm").arg(Numbers::FormatLength(OverlapAcross));
    if (OverlapDown > 0)
        overlap << QCoreApplication::translate("Quire", "okomito %1 mm").arg(Numbers::FormatLength(OverlapDown));
    QStringList parts;
    if (!off.isEmpty())
        parts << QCoreApplication::translate("Quire", "Naljepnice izlaze izvan stranice: ")
                + off.join(QStringLiteral(", ")) + QLatin1Char('.');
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
    if (!m_dim || columns <= 0 || rows <= 0)
        return fit;
    fit.Left = beyond(-static_cast<long double>(CalcLeft(0)));
    fit.Top = beyond(-static_cast<long double>(CalcTop(0)));
    const TPaper paper = Paper();
    fit.Right = beyond(static_cast<long double>(CalcLeft(columns - 1)) + m_dim->Width() - paper.Width);
    fit.Bottom = beyond(static_cast<long double>(CalcTop(rows - 1)) + m_dim->Height() - paper.Height);
    if (columns > 1)
        fit.OverlapAcross = beyond(-static_cast<long double>(m_columnDistance));
    if (rows > 1)
        fit.OverlapDown = beyond(-static_cast<long double>(m_rowDistance));
    return fit;
}

bool TQuire::CellFits(std::int32_t ARowIx, std::int32_t AColIx) const
{
    if (!m_dim)
        return true;
    const long double left = CalcLeft(AColIx);
    const long double top = CalcTop(ARowIx);
    const TPaper paper = Paper();
    const bool onPage = beyond(-left) == 0 && beyond(-top) == 0 && beyond(left + m_dim->Width() - paper.Width) == 0
        && beyond(top + m_dim->Height() - paper.Height) == 0;
    const TSheetFit fit = Fit();
    const bool apart = fit.OverlapAcross == 0 && fit.OverlapDown == 0;
    return onPage && apart;
}
