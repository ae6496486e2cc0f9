// One program of several that change one catalogue at the same time, as
// two shop computers sharing the catalogue's folder do. It loads the
// catalogue once at its start and then, round after round, creates a
// design with a size of its own, a sheet placing it, edits the design it
// made a round earlier and deletes the one before that, through the same
// calls as the editors and the main window. Each change it made is printed
// as a line as soon as it is made, for the test to check against the
// catalogue afterwards, even when the worker is killed; a delete is
// announced before it starts:
//   design <id> <name>   sheet <id> <name> <design id>   deleting <id>
//   deleted <id>   size <caption>
//   usage: catalogue_worker FOLDER NAME ROUNDS
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntrySave.h"
#include "catalogue/LayoutFile.h"
#include "core/NumberFormat.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

using namespace Units::Literals;

namespace {

void report(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "catalogue_worker: %s\n", what.toUtf8().constData());
    std::exit(1);
}

// A definition file whose one text says who wrote it.
QString definition(const QString &mark)
{
    TStickyObjectList objects;
    auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, objects));
    text->Element().Lines = {mark};
    return StickyObjectsText({text});
}

// Saves a new design or sheet and answers its id.
QString saveNew(TCatalogue &Catalogue, TEntryKind kind, const std::function<TEntryContent(const QString &id)> &content)
{
    QString id;
    QString error;
    if (SaveEntry(Catalogue, kind, &id, content, std::nullopt, &error) != TSaveOutcome::Saved)
        fail(error);
    return id;
}

int stickyIndex(const TCatalogue &Catalogue, const QString &id)
{
    for (size_t i = 0; i < Catalogue.Stickies.size(); ++i)
        if (Catalogue.Stickies[i]->ID() == id)
            return int(i);
    return -1;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TCatalogue Catalogue;
    if (argc != 4)
        fail(QStringLiteral("usage: catalogue_worker FOLDER NAME ROUNDS"));
    Numbers::SetFormat(NumberFormat::FromLocale(QLocale::system()));
    const QString name = QString::fromLocal8Bit(argv[2]);
    const int rounds = QString::fromLocal8Bit(argv[3]).toInt();
    if (!LoadCatalogue(Catalogue, CataloguePaths::InFolder(QString::fromLocal8Bit(argv[1]))))
        fail(QStringLiteral("cannot load"));
    const int worker = name.at(0).unicode() % 16;
    QStringList mine;  // the designs this worker made and still has
    for (int round = 0; round < rounds; ++round) {
        // A size of its own: every worker's sizes differ.
        auto size = std::make_unique<TDimension>();
        size->SetWidth(TMillimetres(20 + worker + round / 100.0));
        size->SetHeight(10_mm);
        size->SetMaxCol(3);
        size->SetMaxRow(5);
        QString error;
        TDimension *dim = AddDimension(Catalogue, std::move(size), &error);
        if (!error.isEmpty())
            fail(error);
        report(QStringLiteral("size ") + dim->Caption(Catalogue.Format));

        TSticky design;
        design.SetName(QStringLiteral("%1 naljepnica %2 čćž").arg(name).arg(round));
        design.SetDim(dim);
        const QString id = saveNew(Catalogue, TEntryKind::Sticky, [&](const QString &given) {
            design.SetID(given);
            return TEntryContent{
                StickyLine(design, Catalogue.Format), definition(name + QStringLiteral(" ") + design.Name()), {}};
        });
        CommitEntry(Catalogue.Stickies, -1, design);
        mine << id;
        report(QStringLiteral("design %1 %2").arg(id, design.Name()));

        TQuire sheet;
        sheet.SetName(QStringLiteral("%1 arak %2").arg(name).arg(round));
        sheet.SetDim(dim);
        const QString sheetId = saveNew(Catalogue, TEntryKind::Quire, [&](const QString &given) {
            sheet.SetID(given);
            return TEntryContent{QuireLine(sheet, Catalogue.Format), LayoutFileText({TLayoutEntry{0, 0, id}}), {}};
        });
        CommitEntry(Catalogue.Quires, -1, sheet);
        report(QStringLiteral("sheet %1 %2 %3").arg(sheetId, sheet.Name(), id));

        if (mine.size() >= 2) {
            // The design of the round before, renamed as an editor would.
            const QString earlier = mine.at(mine.size() - 2);
            const int index = stickyIndex(Catalogue, earlier);
            TSticky edited = *Catalogue.Stickies[size_t(index)];
            edited.SetName(edited.Name() + QStringLiteral(" v2"));
            const auto opened = ReadEntryOnDisk(Catalogue, TEntryKind::Sticky, earlier);
            const auto editedContent = [&](const QString &) {
                return TEntryContent{
                    StickyLine(edited, Catalogue.Format), definition(name + QStringLiteral(" ") + edited.Name()), {}};
            };
            QString editedId = earlier;
            if (SaveEntry(Catalogue, TEntryKind::Sticky, &editedId, editedContent, opened, &error)
                != TSaveOutcome::Saved)
                fail(QStringLiteral("edit of %1: %2").arg(earlier, error));
            *Catalogue.Stickies[size_t(index)] = edited;
            report(QStringLiteral("design %1 %2").arg(earlier, edited.Name()));
        }
        if (mine.size() >= 3) {
            const QString oldest = mine.takeFirst();
            report(QStringLiteral("deleting ") + oldest);
            if (!DeleteSticky(Catalogue, stickyIndex(Catalogue, oldest), &error))
                fail(error);
            report(QStringLiteral("deleted ") + oldest);
        }
    }
    return 0;
}
