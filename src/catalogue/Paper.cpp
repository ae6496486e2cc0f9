/*
 * Gives sheets their paper: looks up standard sizes, recognises one from its measurements, and
 * turns a paper into the short text kept in a layout file and back. All lookups run over one
 * static table, whose first entry is also the default. PaperFromKey accepts the keys PaperKey
 * makes as long as the size lies in its ranges.
 */
#include "catalogue/Paper.h"

#include "core/NumberFormat.h"

#include <QStringList>

using namespace Units::Literals;

const std::vector<TPaper> &StandardPapers()
{
    // A4 must stay first, because A4Paper takes the front entry.
    static const std::vector<TPaper> papers{{QStringLiteral("A4"), 210_mm, 297_mm},
                                            {QStringLiteral("A5"), 148_mm, 210_mm},
                                            {QStringLiteral("A3"), 297_mm, 420_mm},
                                            {QStringLiteral("Letter"), 215.9_mm, 279.4_mm},
                                            {QStringLiteral("Legal"), 215.9_mm, 355.6_mm}};
    return papers;
}

TPaper A4Paper() { return StandardPapers().front(); }

TPaper PaperOfSize(TMillimetres width, TMillimetres height)
{
    // Both sides must match in this order: 215.93 x 279.4 becomes Letter, while 297 x 210 stays
    // Custom.
    for (const TPaper &p : StandardPapers())
        if (Units::Abs(p.Width - width) < 0.05_mm && Units::Abs(p.Height - height) < 0.05_mm)
            return p;
    return TPaper{QStringLiteral("Custom"), width, height};
}

TPaper RollPaper() { return TPaper{QStringLiteral("Roll"), 0_mm, 0_mm}; }

QString PaperKey(const TPaper &paper)
{
    if (paper.Id == QLatin1String("A4"))
        return QString();
    if (!paper.IsCustom() && !paper.IsRoll())
        return paper.Id;
    // The semicolon separates the fields, so neither separator of the number format may be one.
    const NumberFormat point{QLatin1Char('.'), QLatin1Char(',')};
    return QStringLiteral("%1;%2;%3")
        .arg(paper.Id, Numbers::FormatGeneral(paper.Width.Value(), point),
             Numbers::FormatGeneral(paper.Height.Value(), point));
}

std::optional<TPaper> PaperFromKey(const QString &key)
{
    if (key.isEmpty())
        return A4Paper();
    for (const TPaper &p : StandardPapers())
        if (p.Id == key)
            return p;
    const QStringList parts = key.split(QLatin1Char(';'));
    if (parts.size() != 3 || (parts[0] != QLatin1String("Custom") && parts[0] != QLatin1String("Roll")))
        return std::nullopt;
    bool wide = false, high = false;
    const double width = parts[1].toDouble(&wide), height = parts[2].toDouble(&high);
    // Within what a printer takes: from a small label up to A0.
    const double least = parts[0] == QLatin1String("Roll") ? 5 : 10;
    // The comparisons are negated so that NaN fails as well. "Roll;8;50" passes, "Custom;8;50"
    // gives nullopt.
    if (!wide || !high || !(width >= least && width <= 841) || !(height >= least && height <= 1189))
        return std::nullopt;
    return TPaper{parts[0], TMillimetres(width), TMillimetres(height)};
}
