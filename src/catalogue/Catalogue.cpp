#include "catalogue/Catalogue.h"

#include "catalogue/EntrySave.h"
#include "core/NumberFormat.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QHash>

TDimension *TCatalogue::FindDimension(const QString &caption) const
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

int TCatalogue::DimensionIndex(const TDimension *dimension) const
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

QString TCatalogue::NextStickyID() const { return NextFreeID(*this, TEntryKind::Sticky); }

QString TCatalogue::NextQuireID() const { return NextFreeID(*this, TEntryKind::Quire); }

void TCatalogue::SortDimensions()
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

QString TCatalogue::StickyDefFileName(const QString &stickyId) const
{
    return Paths.DataFolder + QStringLiteral("STK_") + PaddedID(stickyId) + QStringLiteral(".def");
}

QString TCatalogue::QuireDefFileName(const QString &quireId) const
{
    return Paths.DataFolder + QStringLiteral("QR_") + PaddedID(quireId) + QStringLiteral(".def");
}

namespace {

// Where each design of a catalogue's list stands, by id. The list changes
// in many places (loading, creating, deleting), so an entry is checked when
// used, and the index is built again when it is found out of date.
struct StickyIndex {
    const TOwningList<TSticky> *List = nullptr;
    QHash<QString, size_t> Positions;

    TSticky *Find(const TOwningList<TSticky> &list, const QString &id) const
    {
        if (List != &list)
            return nullptr;
        const auto it = Positions.constFind(id);
        if (it == Positions.constEnd() || *it >= list.size() || list[*it]->ID() != id)
            return nullptr;
        return list[*it].get();
    }
    void Build(const TOwningList<TSticky> &list)
    {
        List = &list;
        Positions.clear();
        Positions.reserve(qsizetype(list.size()));
        // The first design of an id wins, as a search from the front would.
        for (size_t i = list.size(); i-- > 0;)
            Positions.insert(list[i]->ID(), i);
    }
};

}  // namespace

// Each thread keeps its own index, of the catalogue it last looked in, so
// that the threads of a print read one catalogue without a lock.
TSticky *TCatalogue::FindStickyById(const QString &id) const
{
    thread_local StickyIndex index;
    if (TSticky *found = index.Find(Stickies, id))
        return found;
    index.Build(Stickies);
    return index.Find(Stickies, id);
}

TSticky *TCatalogue::FindStickyByDim(const TDimension *dimension) const
{
    for (const auto &s : Stickies)
        if (s->Dim() == dimension)
            return s.get();
    return nullptr;
}
