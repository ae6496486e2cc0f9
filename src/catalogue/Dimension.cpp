#include "catalogue/Dimension.h"

#include "core/NumberFormat.h"
#include "core/Rounding.h"

double TDimension::Width() const { return IsCircle() ? m_fi : m_width; }

double TDimension::Height() const { return IsCircle() ? m_fi : m_height; }

QString TDimension::Caption(const NumberFormat &format) const
{
    if (IsCircle())
        return QStringLiteral("fi ") + Numbers::FormatLength(m_fi, format);
    return Numbers::FormatLength(m_width, format) + QStringLiteral(" x ") + Numbers::FormatLength(m_height, format);
}

QString TDimension::AsString(const NumberFormat &format) const
{
    const QString counts = QString::number(m_maxCol) + QLatin1Char(';') + QString::number(m_maxRow) + QLatin1Char(';');
    if (IsCircle())
        return QStringLiteral("0;") + Numbers::FormatLength(m_fi, format) + QLatin1Char(';') + counts;
    return Numbers::FormatLength(m_width, format) + QLatin1Char(';') + Numbers::FormatLength(m_height, format)
        + QLatin1Char(';') + counts;
}

bool TDimension::IsValid() const
{
    switch (m_stickyType) {
    case stRectangle:
        return m_width >= 10 && m_width <= PaperWidth && m_height >= 10 && m_height <= PaperHeight;
    case stCircle:
        return m_fi >= 20 && m_fi <= 60;
    }
    return false;
}

double TDimension::DefLeft() const
{
    return Rounding::RoundTo((PaperWidth - static_cast<long double>(Width()) * m_maxCol) / 2.0L, 1);
}

double TDimension::DefRight() const
{
    return static_cast<double>(PaperWidth - static_cast<long double>(m_maxCol) * Width() - DefLeft());
}

double TDimension::DefTop() const
{
    return Rounding::RoundTo((PaperHeight - static_cast<long double>(Height()) * m_maxRow) / 2.0L, 1);
}

double TDimension::DefBottom() const
{
    return static_cast<double>(PaperHeight - static_cast<long double>(m_maxRow) * Height() - DefTop());
}
