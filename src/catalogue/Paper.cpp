#include "catalogue/Paper.h"

#include "core/NumberFormat.h"

#include <QStringList>

#include <cmath>

const std::vector<TPaper> &StandardPapers()
{
    static const std::vector<TPaper> papers{{QStringLiteral("A4"), 210, 297},
                                            {QStringLiteral("A5"), 148, 210},
                                            {QStringLiteral("A3"), 297, 420},
                                            {QStringLiteral("Letter"), 215.9, 279.4},
                                            {QStringLiteral("Legal"), 215.9, 355.6}};
    return papers;
}

TPaper A4Paper() { return StandardPapers().front(); }

TPaper PaperOfSize(double width, double height)
{
    for (const TPaper &p : StandardPapers())
        if (std::abs(p.Width - width) < 0.05 && std::abs(p.Height - height) < 0.05)
            return p;
    return TPaper{QStringLiteral("Custom"), width, height};
}

TPaper RollPaper() { return TPaper{QStringLiteral("Roll"), 0, 0}; }

QString PaperKey(const TPaper &paper)
{
    if (paper.Id == QLatin1String("A4"))
        return QString();
    if (!paper.IsCustom() && !paper.IsRoll())
        return paper.Id;
    const NumberFormat point{QLatin1Char('.'), QLatin1Char(',')};
    return QStringLiteral("%1;%2;%3")
        .arg(paper.Id, Numbers::FormatGeneral(paper.Width, point), Numbers::FormatGeneral(paper.Height, point));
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
    if (!wide || !high || !(width >= least && width <= 841) || !(height >= least && height <= 1189))
        return std::nullopt;
    return TPaper{parts[0], width, height};
}
