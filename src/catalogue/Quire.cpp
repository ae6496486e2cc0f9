#include "catalogue/Quire.h"

#include "catalogue/Dimension.h"
#include "core/Rounding.h"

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

bool TQuire::coupled() const { return FDim && !FDim->IsCircle(); }

double TQuire::freeWidth() const
{
    return Rounding::RoundTo(PaperWidth - static_cast<long double>(StickyPerColumn(false)) * FDim->Width(), 2);
}

double TQuire::freeHeight() const
{
    return Rounding::RoundTo(PaperHeight - static_cast<long double>(StickyPerRow(false)) * FDim->Height(), 2);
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

std::int32_t TQuire::StickyPerColumn(bool AMax) const
{
    return FDim ? perLine(FDim->MaxCol(), FColumnUser, AMax) : 0;
}

std::int32_t TQuire::StickyPerRow(bool AMax) const
{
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
