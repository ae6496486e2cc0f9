// A design's or a sheet's save touches several files: the catalogue line,
// the entry's own file and its pictures. Whatever stops it, and wherever,
// the entry loads afterwards as it was or as it was saved, never as a mix,
// and the save reports a failure exactly when the old version stays.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntrySave.h"
#include "core/TextFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

struct Killed {};

// One version of an entry: what its line, own file and picture say.
struct Version {
    QString Name;
    QString FileText;
    QByteArray Picture;  // designs only
};

struct Subject {
    const char *Name;
    TEntryKind Kind;
    bool Existing;  // saved once before the save that is stopped
    int Steps;      // the files a save replaces, the commit file first
};

const Version kOld{QStringLiteral("Stara čćž"), QStringLiteral("[1]\nType=0\nText_0='stara'\n"), "old picture"};
const Version kNew{QStringLiteral("Nova šđ"), QStringLiteral("[1]\nType=0\nText_0='nova'\n[2]\nType=3\n"),
                   "new picture"};

class EntrySaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path()))); }
    void TearDown() override
    {
        TextFile::SetWriteFault({});
        TextFile::SetSyncFault({});
        TextFile::SetRenameFault({});
        TextFile::SetBeforeReplace({});
    }

    TEntryContent content(const Subject &s, const Version &v, const QString &id) const
    {
        TEntryContent c;
        if (s.Kind == TEntryKind::Sticky) {
            TSticky design;
            design.SetID(id);
            design.SetName(v.Name);
            design.SetDim(Catalogue.Dimensions.front().get());
            c.Line = StickyLine(design, Catalogue.Format);
            c.Pictures = {TDataFile{QStringLiteral("IMG_%1_1.png").arg(id), v.Picture}};
        } else {
            TQuire sheet;
            sheet.SetID(id);
            sheet.SetName(v.Name);
            sheet.SetDim(Catalogue.Dimensions.front().get());
            c.Line = QuireLine(sheet, Catalogue.Format);
        }
        c.FileText = v.FileText;
        return c;
    }

    TSaveOutcome save(const Subject &s, const Version &v, QString *id, QString *error = nullptr)
    {
        const auto opened =
            id->isEmpty() ? std::nullopt : std::optional<TEntryOnDisk>(ReadEntryOnDisk(Catalogue, s.Kind, *id));
        return SaveEntry(
            Catalogue, s.Kind, id, [&](const QString &given) { return content(s, v, given); }, opened, error);
    }

    // Which version the catalogue loads for the entry, as a new start of
    // the program would: "old", "new", "none", or "mixed".
    std::string loaded(const Subject &s, const QString &id)
    {
        EXPECT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
        QString name;
        for (const auto &d : Catalogue.Stickies)
            if (s.Kind == TEntryKind::Sticky && d->ID() == id)
                name = d->Name();
        for (const auto &q : Catalogue.Quires)
            if (s.Kind == TEntryKind::Quire && q->ID() == id)
                name = q->Name();
        const TEntryOnDisk on = ReadEntryOnDisk(Catalogue, s.Kind, id);
        const QByteArray file = on.File.value_or(QByteArray());
        const QByteArray picture = m_dir.ReadBytes(QStringLiteral("Data/IMG_%1_1.png").arg(id));
        const auto is = [&](const Version &v) {
            return name == v.Name && file == v.FileText.toUtf8()
                && (s.Kind == TEntryKind::Quire || picture == v.Picture);
        };
        if (is(kOld))
            return "old";
        if (is(kNew))
            return "new";
        if (name.isEmpty() && !on.File && (s.Kind == TEntryKind::Quire || picture.isEmpty()))
            return "none";
        return "mixed: " + name.toStdString() + " / " + file.toStdString() + " / " + picture.toStdString();
    }

    TempFolder m_dir;
    TCatalogue Catalogue;
};

const Subject kSubjects[] = {
    {"existing design", TEntryKind::Sticky, true, 4},
    {"new design", TEntryKind::Sticky, false, 4},
    {"existing sheet", TEntryKind::Quire, true, 3},
    {"new sheet", TEntryKind::Quire, false, 3},
};

// Arms one fault for the step-th file that a save replaces.
using Arm = void (*)(int step, int *count);
struct Fault {
    const char *Name;
    Arm Set;
};
const Fault kFaults[] = {
    {"full disk",
     [](int step, int *count) { TextFile::SetWriteFault([=](const QString &) { return ++*count == step; }); }},
    {"failed sync",
     [](int step, int *count) { TextFile::SetSyncFault([=](const QString &) { return ++*count == step; }); }},
    {"failed rename",
     [](int step, int *count) { TextFile::SetRenameFault([=](const QString &) { return ++*count == step; }); }},
};

}  // namespace

TEST_F(EntrySaveFaultTest, AFaultAtAnyStepLeavesTheOldVersionAndSaysSo)
{
    for (const Subject &s : kSubjects) {
        for (const Fault &f : kFaults) {
            for (int step = 1; step <= s.Steps; ++step) {
                SCOPED_TRACE(std::string(s.Name) + ", " + f.Name + " at step " + std::to_string(step));
                QString id;
                if (s.Existing) {
                    ASSERT_EQ(save(s, kOld, &id), TSaveOutcome::Saved);
                }
                int count = 0;
                f.Set(step, &count);
                QString error;
                QString savedId = id;
                const TSaveOutcome outcome = save(s, kNew, &savedId, &error);
                TearDown();
                EXPECT_EQ(outcome, TSaveOutcome::Failed);
                EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to write to "))) << error.toStdString();
                EXPECT_EQ(loaded(s, savedId), s.Existing ? "old" : "none");
                EXPECT_TRUE(QDir(Catalogue.Paths.DataFolder).entryList({QStringLiteral("*.commit")}).isEmpty());
            }
        }
    }
}

TEST_F(EntrySaveFaultTest, AProgramStoppedAtAnyStepLoadsOneVersionWhole)
{
    for (const Subject &s : kSubjects) {
        for (int step = 1; step <= s.Steps; ++step) {
            SCOPED_TRACE(std::string(s.Name) + ", stopped before replacing file " + std::to_string(step));
            QString id;
            if (s.Existing) {
                ASSERT_EQ(save(s, kOld, &id), TSaveOutcome::Saved);
            }
            int count = 0;
            TextFile::SetBeforeReplace([&](const QString &) {
                if (++count == step)
                    throw Killed{};
            });
            // Stopped as by a kill: nothing after that moment runs.
            QString savedId = id;
            EXPECT_THROW(save(s, kNew, &savedId), Killed);
            TearDown();
            // Until the commit file is whole nothing has changed; from then
            // on the next start completes the save.
            EXPECT_EQ(loaded(s, savedId), step == 1 ? (s.Existing ? "old" : "none") : "new");
            EXPECT_TRUE(QDir(Catalogue.Paths.DataFolder).entryList({QStringLiteral("*.commit")}).isEmpty());
            // A new save of the same entry works as ever.
            QString again = savedId;
            if (loaded(s, savedId) != "none") {
                EXPECT_EQ(save(s, kOld, &again), TSaveOutcome::Saved);
            }
        }
    }
}

TEST_F(EntrySaveFaultTest, AnEntryChangedOrDeletedElsewhereIsNotOverwritten)
{
    const Subject &s = kSubjects[0];
    QString id;
    ASSERT_EQ(save(s, kOld, &id), TSaveOutcome::Saved);
    const TEntryOnDisk opened = ReadEntryOnDisk(Catalogue, s.Kind, id);
    // Another program saves the design meanwhile.
    QString other = id;
    ASSERT_EQ(save(s, kNew, &other), TSaveOutcome::Saved);
    QString mine = id;
    const auto edit = [&](const QString &given) { return content(s, kOld, given); };
    EXPECT_EQ(SaveEntry(Catalogue, s.Kind, &mine, edit, opened, nullptr), TSaveOutcome::ChangedElsewhere);
    EXPECT_EQ(loaded(s, id), "new");
    // ... or deletes it.
    ASSERT_TRUE(SaveEntryLine(Catalogue, StickySection, id, std::nullopt));
    EXPECT_EQ(SaveEntry(Catalogue, s.Kind, &mine, edit, opened, nullptr), TSaveOutcome::DeletedElsewhere);
    EXPECT_FALSE(ReadEntryOnDisk(Catalogue, s.Kind, id).Line);
}

// A load completes the commit files it finds among thousands of files of
// Data/, whatever the case of their ending, and passes over what only looks
// like one: a folder so named, a name that goes on after ".commit".
TEST_F(EntrySaveFaultTest, ALoadFindsTheCommitFilesAmongTheOthers)
{
    const Subject &s = kSubjects[1];  // a new design
    for (int i = 0; i < 2000; ++i)
        m_dir.Write(QStringLiteral("Data/IMG_%1_1.png").arg(i + 100), "x");
    QDir().mkpath(Catalogue.Paths.DataFolder + QStringLiteral("STK_000090.def.commit"));
    m_dir.Write("Data/notes.commit.txt", "kept");
    int count = 0;
    TextFile::SetBeforeReplace([&](const QString &) {
        if (++count == 2)
            throw Killed{};
    });
    QString id;
    EXPECT_THROW(save(s, kNew, &id), Killed);
    TearDown();
    const QString commit = Catalogue.StickyDefFileName(id) + QStringLiteral(".commit");
    ASSERT_TRUE(QFile::rename(commit, Catalogue.StickyDefFileName(id) + QStringLiteral(".COMMIT")));

    EXPECT_EQ(loaded(s, id), "new");
    EXPECT_TRUE(QDir(Catalogue.Paths.DataFolder).entryList({QStringLiteral("*.commit")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo(Catalogue.Paths.DataFolder + QStringLiteral("STK_000090.def.commit")).isDir());
    EXPECT_EQ(m_dir.ReadBytes("Data/notes.commit.txt"), QByteArray("kept"));
}
