// Saving onto a disk that fails: the previous file is always whole and
// loads, and the caller learns what the user is told.
#include "catalogue/CatalogueStore.h"
#include "support/SheetFixture.h"
#include "support/SystemError.h"

#include <QDir>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class FailingDiskTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        ASSERT_TRUE(LoadCatalogue(CataloguePaths::InFolder(m_dir.Path())));
        dim = FindDimension("70,00 x 37,00");
        design = Design("2", dim, [] {
            auto *text = static_cast<TStickyText *>(CreateStickyObject({}, sotText, TestObjects));
            text->Element().Lines = {"prvo"};
        });
        design->SetName("Prvo");
        ASSERT_TRUE(SaveSticky(*design, false));
        quire = &Sheet("2", dim);
        quire->SetName("Arak");
        ASSERT_TRUE(SaveQuire(*quire, false));
        sheet = std::make_unique<TQuireSheet>(*quire);
        sheet->BuildQuire();
        sheet->Fill(ChooseCells(sheet->Regions(), 1, 1, 0), design);
        ASSERT_TRUE(SaveQuireLayout("2", &sheet->Regions(), false));
        snapshot();
    }

    // Temporary files of the atomic writer in the catalogue folder and Data/.
    QStringList leftovers() const
    {
        QStringList found;
        for (const QString &folder : {m_dir.Path(), CatalogPaths.DataFolder})
            found << QDir(folder).entryList({"*.tessavo-*"}, QDir::Files | QDir::Hidden);
        return found;
    }

    // The three files as they stand now.
    void snapshot()
    {
        catalogue = m_dir.ReadBytes("tessavo.ini");
        definition = DataBytes("STK_000002.def");
        layout = DataBytes("QR_000002.def");
    }

    // Every change below is a second version of what was saved.
    struct Attempt {
        const char *Name;
        std::function<bool(FailingDiskTest &, QString *)> Save;
    };
    static std::vector<Attempt> attempts()
    {
        return {
            {"design line",
             [](FailingDiskTest &t, QString *) {
                 t.design->SetName("Drugo");
                 return SaveSticky(*t.design, false);
             }},
            {"sheet line",
             [](FailingDiskTest &t, QString *) {
                 t.quire->SetName("Drugi arak");
                 return SaveQuire(*t.quire, false);
             }},
            {"settings",
             [](FailingDiskTest &, QString *) {
                 AppSettings.FormWidth = 1234;
                 return SaveSettings();
             }},
            {"sizes",
             [](FailingDiskTest &, QString *) {
                 Dimensions[0]->SetMaxRow(3);
                 return SaveDimensions();
             }},
            {"definition file",
             [](FailingDiskTest &, QString *error) {
                 TestObjects.clear();
                 auto *text = static_cast<TStickyText *>(CreateStickyObject({}, sotText, TestObjects));
                 text->Element().Lines = {"drugo"};
                 const bool ok = SaveStickyObjects("2", TestObjects, false, error);
                 TestObjects.clear();
                 return ok;
             }},
            {"layout file",
             [](FailingDiskTest &t, QString *error) {
                 t.sheet->Clear(ChooseCells(t.sheet->Regions(), 0, 0, 0));
                 return SaveQuireLayout("2", &t.sheet->Regions(), false, error);
             }},
        };
    }

    // The saved files are the ones of the snapshot and load as before.
    void expectPreviousFilesWhole(const char *name)
    {
        EXPECT_EQ(m_dir.ReadBytes("tessavo.ini"), catalogue) << name;
        EXPECT_EQ(DataBytes("STK_000002.def"), definition) << name;
        EXPECT_EQ(DataBytes("QR_000002.def"), layout) << name;
        ASSERT_TRUE(LoadCatalogue(CataloguePaths::InFolder(m_dir.Path())));
        ASSERT_EQ(Stickies.size(), 1u) << name;
        EXPECT_EQ(Stickies[0]->Name(), QStringLiteral("Prvo")) << name;
        ASSERT_EQ(Quires.size(), 1u) << name;
        EXPECT_EQ(Quires[0]->Name(), QStringLiteral("Arak")) << name;
        TestObjects.clear();
        ASSERT_TRUE(LoadStickyObjects("2", {}, TestObjects));
        ASSERT_EQ(TestObjects.size(), 1u) << name;
        EXPECT_EQ(static_cast<TStickyText &>(*TestObjects[0]).Element().Lines, QStringList({"prvo"})) << name;
        TestObjects.clear();
        TQuireSheet reloaded(*Quires[0]);
        reloaded.BuildQuire();
        EXPECT_EQ(reloaded.Regions()[0]->Sticky, Stickies[0].get()) << name;
    }

    TDimension *dim = nullptr;
    TSticky *design = nullptr;
    TQuire *quire = nullptr;
    std::unique_ptr<TQuireSheet> sheet;
    QByteArray catalogue, definition, layout;
};

// A full disk, and a disk that takes the bytes but fails to make them last:
// the save says so, the previous file stays, and nothing is left behind.
TEST_F(FailingDiskTest, AFailingDiskKeepsThePreviousFiles)
{
    const struct {
        const char *Name;
        void (*SetFault)(TextFile::WriteFault);
        int Error;
    } faults[] = {{"full disk", &TextFile::SetWriteFault, ENOSPC}, {"failed sync", &TextFile::SetSyncFault, EIO}};
    for (const auto &f : faults) {
        for (const Attempt &a : attempts()) {
            f.SetFault([](const QString &) { return true; });
            QString error;
            EXPECT_FALSE(a.Save(*this, &error)) << f.Name << ", " << a.Name;
            f.SetFault({});
            if (QString(a.Name).endsWith("file"))
                EXPECT_TRUE(error.startsWith("Unable to write to ")) << f.Name << ", " << a.Name;
            else
                EXPECT_EQ(CatalogFile->ErrorString(), SystemError(f.Error)) << f.Name << ", " << a.Name;
            expectPreviousFilesWhole(a.Name);
            SetUp();
        }
        EXPECT_TRUE(leftovers().isEmpty()) << f.Name << ": " << leftovers().join(", ").toStdString();
    }
}

TEST_F(FailingDiskTest, AProcessEndingBeforeTheRenameLosesNothing)
{
    for (const Attempt &a : attempts()) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The machine stops once the new content is on disk but before it
            // replaces the old file.
            TextFile::SetBeforeReplace([](const QString &) { _exit(0); });
            a.Save(*this, nullptr);
            _exit(3);  // the save never reached its rename
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << a.Name;
        EXPECT_EQ(leftovers().size(), 1) << a.Name;
        expectPreviousFilesWhole(a.Name);
        // The next save of each file removes what the stopped one left.
        SetUp();
        EXPECT_TRUE(leftovers().isEmpty()) << a.Name << ": " << leftovers().join(", ").toStdString();
    }
}

TEST_F(FailingDiskTest, AFolderThatCannotBeWrittenIsReported)
{
    // Data/ replaced by a plain file: nothing can be created in it, whoever
    // runs the program.
    QDir(CatalogPaths.DataFolder).removeRecursively();
    m_dir.Write("Data", "not a folder");
    QString error;
    TestObjects.clear();
    CreateStickyObject({}, sotShape, TestObjects);
    EXPECT_FALSE(SaveStickyObjects("2", TestObjects, false, &error));
    EXPECT_EQ(error, "Unable to write to " + DataFile("STK_000002.def"));
    EXPECT_FALSE(SaveQuireLayout("2", &sheet->Regions(), false, &error));
    EXPECT_EQ(error, "Unable to write to " + DataFile("QR_000002.def"));
    CatalogFile = std::make_unique<IniFile>(m_dir.File("Data/tessavo.ini"));
    EXPECT_FALSE(SaveSettings());
    EXPECT_FALSE(CatalogFile->ErrorString().isEmpty());
    EXPECT_EQ(m_dir.ReadBytes("Data"), QByteArray("not a folder"));
}

// Counters at the top of their range: what the program creates still loads.
TEST_F(FailingDiskTest, CountersAtTheirLimitsStillLoad)
{
    TestObjects.clear();
    WriteData("STK_000002.def", "[2147483646]\nType=3\nTop=0\nLeft=0\nHeight=10\nWidth=10\n");
    ASSERT_TRUE(LoadStickyObjects("2", {}, TestObjects));
    CreateStickyObject({}, sotText, TestObjects);
    CreateStickyObject({}, sotShape, TestObjects);
    ASSERT_TRUE(SaveStickyObjects("2", TestObjects, false));
    TestObjects.clear();
    ASSERT_TRUE(LoadStickyObjects("2", {}, TestObjects));
    EXPECT_EQ(TestObjects.size(), 3u);
    TestObjects.clear();

    design->SetID("9223372036854775807");
    ASSERT_TRUE(SaveSticky(*design, false));
    ASSERT_TRUE(LoadCatalogue(CataloguePaths::InFolder(m_dir.Path())));
    TSticky next;
    next.SetID(NextStickyID());
    next.SetName("Nova");
    next.SetDim(Dimensions[0].get());
    EXPECT_GT(Numbers::ParseInt64(next.ID()).value_or(-1), 0);
    ASSERT_TRUE(SaveSticky(next, false));
    ASSERT_TRUE(LoadCatalogue(CataloguePaths::InFolder(m_dir.Path())));
    QStringList ids;
    for (const auto &s : Stickies)
        ids << s->ID();
    EXPECT_TRUE(ids.contains(next.ID())) << ids.join(",").toStdString();
    EXPECT_TRUE(ids.contains("9223372036854775807"));
}

TEST_F(FailingDiskTest, AWriteThatSucceedsAfterAFailureIsWhole)
{
    TextFile::SetWriteFault([](const QString &) { return true; });
    design->SetName("Drugo");
    EXPECT_FALSE(SaveSticky(*design, false));
    TextFile::SetWriteFault({});
    ASSERT_TRUE(SaveSticky(*design, false));
    ASSERT_TRUE(LoadCatalogue(CataloguePaths::InFolder(m_dir.Path())));
    ASSERT_EQ(Stickies.size(), 1u);
    EXPECT_EQ(Stickies[0]->Name(), QStringLiteral("Drugo"));
}

}  // namespace
