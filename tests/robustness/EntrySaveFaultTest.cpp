// A design's or a sheet's save touches several files: the catalogue line,
// the entry's own file and its pictures. Whatever stops it, and wherever,
// the entry loads afterwards as it was or as it was saved, never as a mix,
// and the save reports a failure exactly when the old version stays.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntrySave.h"
#include "catalogue/LayoutFile.h"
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
        TextFile::SetFolderSyncFault({});
        TextFile::SetRemoveFault({});
        TextFile::SetBeforeReplace({});
    }

    // The commit files and the atomic writer's temporary files in the
    // catalogue's folder and in Data/.
    QStringList leftovers() const
    {
        QStringList found;
        for (const QString &folder : {m_dir.Path(), Catalogue.Paths.DataFolder})
            found << QDir(folder).entryList({QStringLiteral("*.commit"), QStringLiteral("*.tessavo-*")},
                                            QDir::Files | QDir::Hidden);
        return found;
    }

    // Deletes the entry as the main window does, with the catalogue's list
    // holding it as a load would.
    bool remove(const Subject &s, const QString &id, QString *error)
    {
        if (s.Kind == TEntryKind::Sticky) {
            auto design = std::make_unique<TSticky>();
            design->SetID(id);
            Catalogue.Stickies.push_back(std::move(design));
            return DeleteSticky(Catalogue, int(Catalogue.Stickies.size()) - 1, error);
        }
        auto sheet = std::make_unique<TQuire>();
        sheet->SetID(id);
        Catalogue.Quires.push_back(std::move(sheet));
        return DeleteQuire(Catalogue, int(Catalogue.Quires.size()) - 1, error);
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
    // the program would: "old", "new", "none", "deleted" (a design's line
    // and file gone, its picture left as a delete leaves it), or "mixed".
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
        if (name.isEmpty() && !on.File)
            return s.Kind == TEntryKind::Quire || picture.isEmpty() ? "none" : "deleted";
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

bool isCommit(const QString &path) { return path.endsWith(QStringLiteral(".commit")); }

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

// A save that cannot finish puts the old version back, and says so; so it
// does when its commit file cannot be removed afterwards either.
TEST_F(EntrySaveFaultTest, AFaultAtAnyStepLeavesTheOldVersionAndSaysSo)
{
    for (const Subject &s : kSubjects) {
        for (const Fault &f : kFaults) {
            for (int run = 0; run < 2 * s.Steps; ++run) {
                const int step = run % s.Steps + 1;
                const bool commitStays = run >= s.Steps;
                SCOPED_TRACE(std::string(s.Name) + ", " + f.Name + " at step " + std::to_string(step)
                             + (commitStays ? ", the commit file cannot be removed" : ""));
                QString id;
                if (s.Existing) {
                    ASSERT_EQ(save(s, kOld, &id), TSaveOutcome::Saved);
                }
                int count = 0;
                f.Set(step, &count);
                if (commitStays)
                    TextFile::SetRemoveFault(isCommit);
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
            // on the next start completes the save. The temporary file of
            // the write that was stopped is gone too.
            EXPECT_EQ(loaded(s, savedId), step == 1 ? (s.Existing ? "old" : "none") : "new");
            EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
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

namespace {

// What follows a save that a fault struck once its new version was in place.
enum class Then {
    Nothing,
    Delete,             // the main window deletes the entry
    DeleteUnknowingly,  // a program that knows no commit files deletes it
};

struct AfterSave {
    const char *Name;
    TextFile::WriteFault RemoveFault;      // removing a file fails
    TextFile::WriteFault FolderSyncFault;  // syncing a folder fails
    bool FaultLasts;                       // through what follows, else only during the save
    Then Next;
    const char *Says;  // in what the save tells
    bool Deleted;      // the entry is deleted, else the next load finds the new version
};

bool always(const QString &) { return true; }

const AfterSave kAfterSave[] = {
    {"a commit file that stays", isCommit, {}, false, Then::Nothing, "nije obrisana", false},
    {"a commit file that stays, then a delete", isCommit, {}, false, Then::Delete, "nije obrisana", true},
    {"a commit file that stays through the delete", isCommit, {}, true, Then::Delete, "nije obrisana", false},
    {"a commit file that stays, then a delete by a program that knows none",
     isCommit,
     {},
     false,
     Then::DeleteUnknowingly,
     "nije obrisana",
     true},
    {"a folder that cannot be synced", {}, always, false, Then::Nothing, "nestane li uskoro struje", false},
    {"a folder that cannot be synced, then a delete",
     {},
     always,
     false,
     Then::Delete,
     "nestane li uskoro struje",
     true},
};

}  // namespace

// A fault that strikes once the new version is in place keeps the save and
// says what the user must know. A commit file that stays is removed by a
// delete, or the delete says why it could not be; and however the entry is
// deleted, no load brings it back.
TEST_F(EntrySaveFaultTest, AFaultAfterTheSaveKeepsItAndADeleteStays)
{
    for (const Subject &s : kSubjects) {
        for (const AfterSave &c : kAfterSave) {
            SCOPED_TRACE(std::string(s.Name) + ", " + c.Name);
            QString id;
            if (s.Existing) {
                ASSERT_EQ(save(s, kOld, &id), TSaveOutcome::Saved);
            }
            TextFile::SetRemoveFault(c.RemoveFault);
            TextFile::SetFolderSyncFault(c.FolderSyncFault);
            QString message;
            ASSERT_EQ(save(s, kNew, &id, &message), TSaveOutcome::Saved);
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.Says))) << message.toStdString();
            if (!c.FaultLasts)
                TearDown();
            QString error;
            switch (c.Next) {
            case Then::Nothing:
                break;
            case Then::Delete:
                EXPECT_EQ(remove(s, id, &error), c.Deleted) << error.toStdString();
                if (!c.Deleted) {
                    EXPECT_EQ(error,
                              "Unable to write to " + Catalogue.Paths.DataFolder
                                  + QFileInfo(s.Kind == TEntryKind::Sticky ? Catalogue.StickyDefFileName(id)
                                                                           : Catalogue.QuireDefFileName(id))
                                        .fileName()
                                  + ".commit");
                }
                break;
            case Then::DeleteUnknowingly:
                ASSERT_TRUE(SaveEntryLine(Catalogue, s.Kind == TEntryKind::Sticky ? StickySection : QuireSection, id,
                                          std::nullopt));
                ASSERT_TRUE(QFile::remove(s.Kind == TEntryKind::Sticky ? Catalogue.StickyDefFileName(id)
                                                                       : Catalogue.QuireDefFileName(id)));
                break;
            }
            TearDown();
            const std::string loads = !c.Deleted ? "new" : s.Kind == TEntryKind::Sticky ? "deleted" : "none";
            EXPECT_EQ(loaded(s, id), loads);
            EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
            EXPECT_EQ(loaded(s, id), loads);
        }
    }
}

// A sheet's commit file that stayed holds the sheet's cells as they were:
// a design deleted since is not put back into them.
TEST_F(EntrySaveFaultTest, ADesignDeletedFromASheetStaysOutOfIt)
{
    const Subject &design = kSubjects[1];
    QString designId;
    ASSERT_EQ(save(design, kNew, &designId), TSaveOutcome::Saved);
    TQuire sheet;
    sheet.SetName(QStringLiteral("Arak"));
    sheet.SetDim(Catalogue.Dimensions.front().get());
    const auto placing = [&](const QString &given) {
        sheet.SetID(given);
        return TEntryContent{
            QuireLine(sheet, Catalogue.Format), LayoutFileText({TLayoutEntry{0, 0, designId}, {1, 0, QString()}}), {}};
    };
    TextFile::SetRemoveFault(isCommit);
    QString sheetId;
    QString message;
    ASSERT_EQ(SaveEntry(Catalogue, TEntryKind::Quire, &sheetId, placing, std::nullopt, &message), TSaveOutcome::Saved);
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    TearDown();
    ASSERT_TRUE(QFileInfo::exists(Catalogue.QuireDefFileName(sheetId) + QStringLiteral(".commit")));
    ASSERT_EQ(Catalogue.Stickies.size(), 1u);
    QString error;
    ASSERT_TRUE(DeleteSticky(Catalogue, 0, &error)) << error.toStdString();
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    EXPECT_TRUE(Catalogue.Stickies.empty());
    const auto cells = ReadLayoutFile(Catalogue, sheetId);
    ASSERT_TRUE(cells && cells->size() == 2u);
    EXPECT_EQ(cells->at(0).StickyId, QString());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

// A load takes away only what a stopped write of the catalogue left: the
// temporary files of our naming in Data/ and those of the catalogue file.
// A temporary file of another file beside the catalogue (a PDF that a
// program writes there now, without the catalogue's lock), a name that
// only looks like one and a folder so named stay.
TEST_F(EntrySaveFaultTest, ALoadRemovesOnlyTheTemporaryFilesOfTheCatalogue)
{
    const QStringList gone = {"tessavo.ini.tessavo-Ab12Cd", "Data/STK_000002.def.tessavo-x9Y8z7",
                              "Data/STK_000002.def.commit.tessavo-QQQQQQ", "Data/IMG_2_1.png.tessavo-a1b2c3"};
    const QStringList kept = {"cijene.pdf.tessavo-Ab12Cd", "Data/notes.tessavo-abc", "Data/notes.tessavo-abcdefg",
                              "Data/x.tessavo-ab_cde"};
    for (const QString &name : gone + kept)
        m_dir.Write(name, "stopped");
    QDir().mkpath(m_dir.File("Data/QR_000003.def.tessavo-Zz9Zz9"));
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path()), LoadMode::ReadOnly));
    for (const QString &name : gone)
        EXPECT_FALSE(QFileInfo::exists(m_dir.File(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_EQ(m_dir.ReadBytes(name), QByteArray("stopped")) << name.toStdString();
    EXPECT_TRUE(QFileInfo(m_dir.File("Data/QR_000003.def.tessavo-Zz9Zz9")).isDir());
    EXPECT_FALSE(QFileInfo::exists(Catalogue.Paths.CatalogFile + QStringLiteral(".lock")));
}
