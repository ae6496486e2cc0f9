// A program killed (kill -9) at any moment while it saves: the next load
// finds every design and sheet that it said it saved, each whole, none that
// it said it deleted, and nothing left of the save that was stopped: no
// commit file, no temporary file. (The lock of the killed program stays
// until the next change takes it over.)
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/LayoutFile.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <csignal>

namespace {

// What the killed workers said they did, over every run.
struct Said {
    std::map<QString, QString> Designs;  // id -> last name
    std::set<QString> Deleting;          // a delete began; it may not have ended
    std::set<QString> Deleted;
    std::map<QString, std::pair<QString, QString>> Sheets;  // id -> name, design id

    void Read(const QString &output)
    {
        for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString kind = line.section(QLatin1Char(' '), 0, 0);
            const QString id = line.section(QLatin1Char(' '), 1, 1);
            if (kind == QLatin1String("design")) {
                Designs[id] = line.section(QLatin1Char(' '), 2);
            } else if (kind == QLatin1String("sheet")) {
                Sheets[id] = {line.section(QLatin1Char(' '), 2, -2), line.section(QLatin1Char(' '), -1)};
            } else if (kind == QLatin1String("deleting")) {
                Deleting.insert(id);
            } else if (kind == QLatin1String("deleted")) {
                Designs.erase(id);
                Deleted.insert(id);
            }
        }
    }
};

// What a stopped save can leave: commit files and temporary files of the
// atomic writer.
QStringList leftovers(const QString &folder)
{
    QStringList found;
    for (const QString &place : {folder, folder + QStringLiteral("/Data")})
        found << QDir(place).entryList({QStringLiteral("*.commit"), QStringLiteral("*.tessavo-*")},
                                       QDir::Files | QDir::Hidden);
    return found;
}

// The one text of a design's definition file, which its worker wrote as
// "<worker> <name>".
QString designText(const TCatalogue &catalogue, const QString &id)
{
    TStickyObjectList objects;
    QString error;
    if (!LoadStickyObjects(catalogue, id, {}, objects, &error, MissingDefinition::Error) || objects.size() != 1
        || objects[0]->Kind() != TObjectKind::Text)
        return QStringLiteral("(unreadable: %1)").arg(error);
    return static_cast<const TStickyText &>(*objects[0]).Element().Lines.join(QString());
}

// The catalogue as loaded after a kill against what the workers said.
void expectNothingLostOrMixed(const TCatalogue &catalogue, const Said &said)
{
    std::map<QString, QString> designs;
    for (const auto &s : catalogue.Stickies) {
        designs[s->ID()] = s->Name();
        // Whole: the line and the file of one version.
        EXPECT_EQ(designText(catalogue, s->ID()), s->Name().section(QLatin1Char(' '), 0, 0) + ' ' + s->Name())
            << "design " << s->ID().toStdString();
    }
    for (const auto &[id, name] : said.Designs) {
        const auto found = designs.find(id);
        if (found == designs.end()) {
            EXPECT_TRUE(said.Deleting.count(id)) << "design " << id.toStdString() << " lost";
            continue;
        }
        // A rename that was saved but not yet said counts.
        EXPECT_TRUE(found->second == name || found->second == name + QStringLiteral(" v2"))
            << id.toStdString() << ": " << found->second.toStdString() << " for " << name.toStdString();
    }
    for (const QString &id : said.Deleted) {
        EXPECT_FALSE(designs.count(id)) << "deleted design " << id.toStdString() << " is back";
        EXPECT_FALSE(QFileInfo::exists(catalogue.StickyDefFileName(id))) << id.toStdString();
    }
    std::map<QString, const TQuire *> sheets;
    for (const auto &q : catalogue.Quires) {
        sheets[q->ID()] = q.get();
        const auto layout = ReadLayoutFile(catalogue, q->ID());
        ASSERT_TRUE(layout && layout->size() == 1) << "sheet " << q->ID().toStdString();
        // A cell names a design of the catalogue, or none once it is deleted.
        const QString placed = layout->front().StickyId;
        EXPECT_TRUE(placed.isEmpty() || designs.count(placed))
            << "sheet " << q->ID().toStdString() << " places the missing design " << placed.toStdString();
    }
    for (const auto &[id, sheet] : said.Sheets) {
        const auto found = sheets.find(id);
        ASSERT_NE(found, sheets.end()) << "sheet " << id.toStdString() << " lost";
        EXPECT_EQ(found->second->Name(), sheet.first);
        const QString placed = ReadLayoutFile(catalogue, id)->front().StickyId;
        EXPECT_TRUE(placed == sheet.second || (placed.isEmpty() && said.Deleting.count(sheet.second)))
            << "sheet " << id.toStdString() << " places " << placed.toStdString();
    }
}

}  // namespace

TEST(KilledSavesTest, AKillAtAnyMomentLeavesNothingHalfDone)
{
    constexpr int kRuns = 40;
    TempFolder dir;
    TCatalogue Catalogue;
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(dir.Path())));
    // A fixed seed: a failing run comes again as it was.
    std::mt19937 random(43);
    std::uniform_int_distribution<int> delayMs(0, 150);
    Said said;
    int runsThatLeftFiles = 0;
    for (int run = 0; run < kRuns; ++run) {
        const int delay = delayMs(random);
        SCOPED_TRACE(QStringLiteral("run %1, killed %2 ms after its first change").arg(run).arg(delay).toStdString());
        QProcess worker;
        worker.start(QStringLiteral(TESSAVO_CATALOGUE_WORKER),
                     {dir.Path(), QStringLiteral("K%1").arg(run), QStringLiteral("1000")});
        ASSERT_TRUE(worker.waitForStarted());
        // Killed while it changes the catalogue, not while it starts.
        while (!worker.canReadLine())
            ASSERT_TRUE(worker.waitForReadyRead(60000)) << worker.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ASSERT_EQ(::kill(pid_t(worker.processId()), SIGKILL), 0);
        ASSERT_TRUE(worker.waitForFinished(60000));
        ASSERT_EQ(worker.exitStatus(), QProcess::CrashExit) << worker.readAllStandardError().toStdString();
        said.Read(QString::fromUtf8(worker.readAllStandardOutput()));
        runsThatLeftFiles += !leftovers(dir.Path()).isEmpty();

        ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(dir.Path())));
        EXPECT_TRUE(leftovers(dir.Path()).isEmpty()) << leftovers(dir.Path()).join(", ").toStdString();
        expectNothingLostOrMixed(Catalogue, said);
    }
    EXPECT_FALSE(said.Designs.empty());
    RecordProperty("RunsThatLeftFiles", runsThatLeftFiles);
    std::printf("%d of %d kills left a commit or temporary file for the next load\n", runsThatLeftFiles, kRuns);
}
