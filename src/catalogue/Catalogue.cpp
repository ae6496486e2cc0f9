#include "catalogue/Catalogue.h"

#include "core/NumberFormat.h"

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>

#include <QCoreApplication>

TOwningList<TDimension> Dimensions;
TOwningList<TSticky> Stickies;
TOwningList<TQuire> Quires;
TSettings AppSettings;
std::unique_ptr<IniFile> CatalogFile;
CataloguePaths CatalogPaths;
NumberFormat CatalogFormat;

TDimension *FindDimension(const QString &caption)
{
    for (const auto &d : Dimensions)
        if (d->Caption() == caption)
            return d.get();
    return nullptr;
}

QString CaptionKey(const QString &caption)
{
    QString key = caption;
    return key.replace(QLatin1Char(','), QLatin1Char('.'));
}

int DimensionIndex(const TDimension *dimension)
{
    for (size_t i = 0; i < Dimensions.size(); ++i)
        if (Dimensions[i].get() == dimension)
            return int(i);
    return -1;
}

namespace {

template <class T>
QString nextID(const TOwningList<T> &list, std::int64_t lastGiven)
{
    std::int64_t a = std::max<std::int64_t>(1, lastGiven);
    for (const auto &entry : list)
        a = std::max(a, Numbers::ParseInt64(entry->ID()).value_or(1));
    if (a < std::numeric_limits<std::int64_t>::max())
        return QString::number(a + 1);
    std::unordered_set<std::int64_t> used;
    for (const auto &entry : list)
        used.insert(Numbers::ParseInt64(entry->ID()).value_or(1));
    std::int64_t free = 2;
    while (used.count(free))
        ++free;
    return QString::number(free);
}

// True when a belongs strictly before b.
bool before(const TDimension &a, const TDimension &b)
{
    if (a.IsCircle() != b.IsCircle())
        return !a.IsCircle();
    if (a.IsCircle())
        return a.Fi() < b.Fi();
    if (a.Width() != b.Width())
        return a.Width() < b.Width();
    return a.Height() < b.Height();
}

}  // namespace

QString NextStickyID() { return nextID(Stickies, AppSettings.LastStickyID); }

QString NextQuireID() { return nextID(Quires, AppSettings.LastQuireID); }

void SortDimensions()
{
    // An exchange sort: the order that equal entries end up in is part of
    // what earlier versions did, so keep it rather than a stable sort.
    for (size_t i = 0; i < Dimensions.size(); ++i)
        for (size_t j = i + 1; j < Dimensions.size(); ++j)
            if (before(*Dimensions[j], *Dimensions[i]))
                std::swap(Dimensions[i], Dimensions[j]);
}

QString EntryProblem(const QString &name, bool hasSize)
{
    if (name.trimmed().isEmpty())
        return QCoreApplication::translate("Catalogue", "Ime je obavezno!");
    if (name.contains(QLatin1Char(';')))
        return QCoreApplication::translate("Catalogue", "Ime ne smije sadržavati znak ;");
    if (!hasSize)
        return QCoreApplication::translate("Catalogue", "Dimenzije naljepnice su obavezne!");
    return QString();
}

QString PaddedID(const QString &id) { return id.rightJustified(6, QLatin1Char('0')); }

QString StickyDefFileName(const QString &stickyId)
{
    return CatalogPaths.DataFolder + QStringLiteral("STK_") + PaddedID(stickyId) + QStringLiteral(".def");
}

QString QuireDefFileName(const QString &quireId)
{
    return CatalogPaths.DataFolder + QStringLiteral("QR_") + PaddedID(quireId) + QStringLiteral(".def");
}
