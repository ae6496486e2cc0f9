// Several programs on one catalogue at the same time: each starts from what
// it loaded, then creates, edits and deletes designs, sheets and sizes.
// Afterwards every change of every program is in the catalogue, no id was
// given out twice, and every file holds what its own program wrote.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/LayoutFile.h"
#include "core/TextFile.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

struct Outcome {
    std::map<QString, QString> Designs;  // id -> last name, for those not deleted
    std::set<QString> Deleted;
    std::map<QString, std::pair<QString, QString>> Sheets;  // id -> name, design id
    QStringList Sizes;
};

// Starts the workers together and gathers what each says it did; an id
// that two of them report is a failure.
Outcome runWorkers(const QString &folder, const QStringList &names, int rounds)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (const QString &name : names) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(TESSAVO_CATALOGUE_WORKER), {folder, name, QString::number(rounds)});
        workers.push_back(std::move(p));
    }
    Outcome out;
    std::map<QString, QString> designOwner;
    std::map<QString, QString> sheetOwner;
    for (size_t w = 0; w < workers.size(); ++w) {
        QProcess &p = *workers[w];
        EXPECT_TRUE(p.waitForFinished(120000)) << names[w].toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        for (const QString &line :
             QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString kind = line.section(QLatin1Char(' '), 0, 0);
            const QString id = line.section(QLatin1Char(' '), 1, 1);
            if (kind == QLatin1String("design")) {
                const auto [it, added] = designOwner.emplace(id, names[w]);
                EXPECT_EQ(it->second, names[w]) << "design id " << id.toStdString() << " given out twice";
                out.Designs[id] = line.section(QLatin1Char(' '), 2);
            } else if (kind == QLatin1String("sheet")) {
                EXPECT_TRUE(sheetOwner.emplace(id, names[w]).second)
                    << "sheet id " << id.toStdString() << " given out twice";
                out.Sheets[id] = {line.section(QLatin1Char(' '), 2, -2), line.section(QLatin1Char(' '), -1)};
            } else if (kind == QLatin1String("deleted")) {
                out.Designs.erase(id);
                out.Deleted.insert(id);
            } else if (kind == QLatin1String("size")) {
                out.Sizes << line.section(QLatin1Char(' '), 1);
            }
        }
    }
    return out;
}

void expectCatalogueHolds(const QString &folder, const Outcome &out)
{
    TCatalogue Catalogue;
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(folder), LoadMode::ReadOnly));
    std::map<QString, QString> designs;
    for (const auto &s : Catalogue.Stickies)
        designs[s->ID()] = s->Name();
    EXPECT_EQ(designs, out.Designs);
    for (const auto &[id, name] : out.Designs) {
        // The file holds the text its own program wrote for this name.
        TStickyObjectList objects;
        QString error;
        ASSERT_TRUE(LoadStickyObjects(Catalogue, id, {}, objects, &error, MissingDefinition::Error))
            << error.toStdString();
        ASSERT_EQ(objects.size(), 1u);
        const QString text = static_cast<const TStickyText &>(*objects[0]).Element().Lines.join(QString());
        EXPECT_TRUE(text.endsWith(QLatin1Char(' ') + name)) << text.toStdString() << " for " << name.toStdString();
    }
    for (const QString &id : out.Deleted)
        EXPECT_FALSE(QFileInfo::exists(Catalogue.StickyDefFileName(id))) << id.toStdString();
    std::map<QString, std::pair<QString, QString>> sheets;
    for (const auto &q : Catalogue.Quires) {
        const auto layout = ReadLayoutFile(Catalogue, q->ID());
        ASSERT_TRUE(layout && layout->size() == 1) << q->ID().toStdString();
        sheets[q->ID()] = {q->Name(), layout->front().StickyId};
    }
    // A sheet whose design was deleted keeps its cell, emptied.
    auto expected = out.Sheets;
    for (auto &[id, sheet] : expected)
        if (out.Deleted.count(sheet.second))
            sheet.second.clear();
    EXPECT_EQ(sheets, expected);
    QSet<QString> captions;
    for (const auto &d : Catalogue.Dimensions)
        captions.insert(d->Caption(Catalogue.Format));
    for (const QString &caption : out.Sizes)
        EXPECT_TRUE(captions.contains(caption)) << caption.toStdString();
    EXPECT_EQ(Catalogue.Dimensions.size(), 86u + size_t(QSet<QString>(out.Sizes.begin(), out.Sizes.end()).size()));
    // Nothing was left half-done.
    EXPECT_TRUE(QDir(Catalogue.Paths.DataFolder)
                    .entryList({QStringLiteral("*.commit"), QStringLiteral("*.tessavo-*")}, QDir::Files)
                    .isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Catalogue.Paths.CatalogFile + QStringLiteral(".lock")));
}

}  // namespace

TEST(SharedCatalogueTest, ProgramsChangingOneCatalogueLoseNothing)
{
    TCatalogue Catalogue;
    struct Case {
        QStringList Workers;
        int Rounds;
        int Runs;
    } const cases[] = {{{QStringLiteral("A"), QStringLiteral("B")}, 12, 4},
                       {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 10, 4}};
    for (const Case &c : cases) {
        for (int run = 0; run < c.Runs; ++run) {
            SCOPED_TRACE(QStringLiteral("%1 workers, run %2").arg(c.Workers.size()).arg(run).toStdString());
            TempFolder dir;
            // A catalogue that every worker loads before any of them writes.
            ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(dir.Path())));
            const Outcome out = runWorkers(dir.Path(), c.Workers, c.Rounds);
            EXPECT_EQ(out.Sheets.size(), size_t(c.Workers.size() * c.Rounds));
            expectCatalogueHolds(dir.Path(), out);
        }
    }
}
