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
    FDim = value;
    if (FDim && !FDim->IsCircle()) {
        FLeftMargin = FDim->DefLeft();
        FRightMargin = FDim->DefRight();
        FTopMargin = FDim->DefTop();
        FBottomMargin = FDim->DefBottom();
    }
}

bool TQuire::rectangle() const { return FDim && !FDim->IsCircle(); }

bool TQuire::coupled() const { return rectangle() && !IsRoll(); }

double TQuire::freeWidth(bool AMax, std::optional<double> paper) const
{
    return Rounding::RoundTo(
        paper.value_or(FPaper.Width) - static_cast<long double>(StickyPerColumn(AMax)) * FDim->Width(), 2);
}

double TQuire::freeHeight(bool AMax, std::optional<double> paper) const
{
    return Rounding::RoundTo(
        paper.value_or(FPaper.Height) - static_cast<long double>(StickyPerRow(AMax)) * FDim->Height(), 2);
}

// The original program knows A4 alone and reads the left and top margins
// from these with the size's full counts: on any other paper they are what
// A4 would leave, so that it puts the labels where this program does.
double TQuire::StoredRightMargin() const
{
    const bool a4 = FPaper == A4Paper();
    if (!rectangle() || (a4 && StickyPerColumn(false) == StickyPerColumn(true)))
        return FRightMargin;
    return freeWidth(true, PaperWidth) - FLeftMargin;
}

double TQuire::StoredBottomMargin() const
{
    const bool a4 = FPaper == A4Paper();
    if (!rectangle() || (a4 && StickyPerRow(false) == StickyPerRow(true)))
        return FBottomMargin;
    return freeHeight(true, PaperHeight) - FTopMargin;
}

double TQuire::rowWidth() const
{
    const std::int32_t columns = StickyPerColumn(false);
    return columns > 0 ? CalcLeft(columns - 1) + FDim->Width() - FLeftMargin : 0;
}

double TQuire::rowHeight() const { return FDim ? FDim->Height() : 0; }

TPaper TQuire::Paper() const
{
    if (!IsRoll())
        return FPaper;
    return TPaper{FPaper.Id, Rounding::RoundTo(FLeftMargin + rowWidth() + FRightMargin, 2),
                  Rounding::RoundTo(FTopMargin + rowHeight() + FBottomMargin, 2)};
}

void TQuire::SetPaper(const TPaper &value)
{
    FPaper = value;
    if (IsRoll() && value.Width <= 0 && value.Height <= 0) {
        FLeftMargin = FRightMargin = FTopMargin = FBottomMargin = 0;
    } else if (IsRoll()) {
        FRightMargin = Rounding::RoundTo(value.Width - FLeftMargin - rowWidth(), 2);
        FBottomMargin = Rounding::RoundTo(value.Height - FTopMargin - rowHeight(), 2);
    } else if (coupled()) {
        FRightMargin = freeWidth() - FLeftMargin;
        FBottomMargin = freeHeight() - FTopMargin;
    }
}

void TQuire::SetLeftMargin(double value)
{
    FLeftMargin = value;
    if (coupled())
        FRightMargin = freeWidth() - value;
}

void TQuire::SetRightMargin(double value)
{
    FRightMargin = value;
    if (coupled())
        FLeftMargin = freeWidth() - value;
}

void TQuire::SetTopMargin(double value)
{
    FTopMargin = value;
    if (coupled())
        FBottomMargin = freeHeight() - value;
}

void TQuire::SetBottomMargin(double value)
{
    FBottomMargin = value;
    if (coupled())
        FTopMargin = freeHeight() - value;
}

std::int32_t TQuire::StickyPerColumn(bool AMax) const { return FDim ? perLine(FDim->MaxCol(), FColumnUser, AMax) : 0; }

std::int32_t TQuire::StickyPerRow(bool AMax) const
{
    if (IsRoll() && !AMax)
        return FDim ? 1 : 0;
    return FDim ? perLine(FDim->MaxRow(), FRowUser, AMax) : 0;
}

std::int32_t TQuire::StickyCount() const { return StickyPerRow(false) * StickyPerColumn(false); }

double TQuire::CalcLeft(std::int32_t AColIx) const
{
    const double width = FDim ? FDim->Width() : 0;
    return static_cast<double>(static_cast<long double>(AColIx) * width + FLeftMargin
                               + static_cast<long double>(AColIx) * FColumnDistance);
}

double TQuire::CalcTop(std::int32_t ARowIx) const
{
    const double height = FDim ? FDim->Height() : 0;
    return static_cast<double>(static_cast<long double>(ARowIx) * height + FTopMargin
                               + static_cast<long double>(ARowIx) * FRowDistance);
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
    if (!FDim || columns <= 0 || rows <= 0)
        return fit;
    fit.Left = beyond(-static_cast<long double>(CalcLeft(0)));
    fit.Top = beyond(-static_cast<long double>(CalcTop(0)));
    const TPaper paper = Paper();
    fit.Right = beyond(static_cast<long double>(CalcLeft(columns - 1)) + FDim->Width() - paper.Width);
    fit.Bottom = beyond(static_cast<long double>(CalcTop(rows - 1)) + FDim->Height() - paper.Height);
    if (columns > 1)
        fit.OverlapAcross = beyond(-static_cast<long double>(FColumnDistance));
    if (rows > 1)
        fit.OverlapDown = beyond(-static_cast<long double>(FRowDistance));
    return fit;
}

bool TQuire::CellFits(std::int32_t ARowIx, std::int32_t AColIx) const
{
    if (!FDim)
        return true;
    const long double left = CalcLeft(AColIx);
    const long double top = CalcTop(ARowIx);
    const TPaper paper = Paper();
    const bool onPage = beyond(-left) == 0 && beyond(-top) == 0 && beyond(left + FDim->Width() - paper.Width) == 0
        && beyond(top + FDim->Height() - paper.Height) == 0;
    const TSheetFit fit = Fit();
    const bool apart = fit.OverlapAcross == 0 && fit.OverlapDown == 0;
    return onPage && apart;
}
