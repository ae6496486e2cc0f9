#include "catalogue/Catalogue.h"

#include "catalogue/EntrySave.h"
#include "core/NumberFormat.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QHash>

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

QString NextStickyID() { return NextFreeID(TEntryKind::Sticky); }

QString NextQuireID() { return NextFreeID(TEntryKind::Quire); }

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

namespace {

// Where each design stands in Stickies, by id. The list changes in many
// places (loading, creating, deleting), so an entry is checked when used,
// and the index is built again when it is found out of date.
struct StickyIndex {
    QHash<QString, size_t> Positions;

    TSticky *Find(const QString &id) const
    {
        const auto it = Positions.constFind(id);
        if (it == Positions.constEnd() || *it >= Stickies.size() || Stickies[*it]->ID() != id)
            return nullptr;
        return Stickies[*it].get();
    }
    void Build()
    {
        Positions.clear();
        Positions.reserve(qsizetype(Stickies.size()));
        // The first design of an id wins, as a search from the front would.
        for (size_t i = Stickies.size(); i-- > 0;)
            Positions.insert(Stickies[i]->ID(), i);
    }
};

}  // namespace

TSticky *FindStickyById(const QString &id)
{
    thread_local StickyIndex index;
    if (TSticky *found = index.Find(id))
        return found;
    index.Build();
    return index.Find(id);
}

TSticky *FindStickyByDim(const TDimension *dimension)
{
    for (const auto &s : Stickies)
        if (s->Dim() == dimension)
            return s.get();
    return nullptr;
}
