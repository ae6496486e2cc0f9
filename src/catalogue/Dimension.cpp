#include "catalogue/Dimension.h"

#include "core/NumberFormat.h"
#include "core/Rounding.h"

double TDimension::Width() const { return IsCircle() ? FFi : FWidth; }

double TDimension::Height() const { return IsCircle() ? FFi : FHeight; }

QString TDimension::Caption(const NumberFormat &format) const
{
    if (IsCircle())
        return QStringLiteral("fi ") + Numbers::FormatLength(FFi, format);
    return Numbers::FormatLength(FWidth, format) + QStringLiteral(" x ") + Numbers::FormatLength(FHeight, format);
}

QString TDimension::AsString(const NumberFormat &format) const
{
    const QString counts = QString::number(FMaxCol) + QLatin1Char(';') + QString::number(FMaxRow) + QLatin1Char(';');
    if (IsCircle())
        return QStringLiteral("0;") + Numbers::FormatLength(FFi, format) + QLatin1Char(';') + counts;
    return Numbers::FormatLength(FWidth, format) + QLatin1Char(';') + Numbers::FormatLength(FHeight, format)
        + QLatin1Char(';') + counts;
}

bool TDimension::IsValid() const
{
    switch (FStickyType) {
    case stRectangle:
        return FWidth >= 10 && FWidth <= PaperWidth && FHeight >= 10 && FHeight <= PaperHeight;
    case stCircle:
        return FFi >= 20 && FFi <= 60;
    }
    return false;
}

double TDimension::DefLeft() const
{
    return Rounding::RoundTo((PaperWidth - static_cast<long double>(Width()) * FMaxCol) / 2.0L, 1);
}

double TDimension::DefRight() const
{
    return static_cast<double>(PaperWidth - static_cast<long double>(FMaxCol) * Width() - DefLeft());
}

double TDimension::DefTop() const
{
    return Rounding::RoundTo((PaperHeight - static_cast<long double>(Height()) * FMaxRow) / 2.0L, 1);
}

double TDimension::DefBottom() const
{
    return static_cast<double>(PaperHeight - static_cast<long double>(FMaxRow) * Height() - DefTop());
}
