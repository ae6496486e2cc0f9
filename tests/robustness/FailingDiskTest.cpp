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

// Runs six kinds of save against injected write faults, a process stopped midway and a folder that
// is no folder, then compares what is on disk with the bytes held from before. SetUp saves a
// design, a sheet and its layout and takes the snapshot; attempts() supplies one change and save
// per entry; expectPreviousFilesWhole() compares the bytes and then reloads the catalogue. An
// attempt changes objects in memory and the reload refills Catalogue, so the loops call SetUp()
// again before the next attempt. The last two tests cover ID limits and a save repeated after a
// failure.
class FailingDiskTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
        dim = Catalogue.FindDimension("70,00 x 37,00");
        design = Design("2", dim, [] {
            auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
            text->Element().Lines = {"prvo"};
        });
        design->SetName("Prvo");
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        quire = &Sheet("2", dim);
        quire->SetName("Arak");
        ASSERT_TRUE(SaveQuire(Catalogue, *quire, false));
        sheet = std::make_unique<TQuireSheet>(Catalogue, *quire);
        sheet->BuildQuire();
        sheet->Fill(ChooseCells(sheet->Regions(), 1, 1, 0), design);
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "2", &sheet->Regions(), false));
        // Has to come last: the snapshot is only a valid reference once the catalogue line, the
        // definition and the layout have all been saved.
        snapshot();
    }

    // Temporary files of the atomic writer in the catalogue folder and Data/.
    QStringList leftovers() const
    {
        // Returns bare names without their folder. QDir::Hidden is needed for names that start
        // with a dot, which entryList would otherwise leave out.
        QStringList found;
        for (const QString &folder : {m_dir.Path(), Catalogue.Paths.DataFolder})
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
        // More than a label: AFailingDiskKeepsThePreviousFiles looks at its ending. A name ending
        // in "file" promises that Save fills the QString; with any other ending the error is read
        // from Catalogue.File.
        const char *Name;
        // The fixture is passed in because attempts() is static and its lambdas have no this. The
        // QString may be null, as in the fork test, and is ignored by the saves that go to
        // tessavo.ini.
        std::function<bool(FailingDiskTest &, QString *)> Save;
    };
    static std::vector<Attempt> attempts()
    {
        return {
            {"design line",
             [](FailingDiskTest &t, QString *) {
                 t.design->SetName("Drugo");
                 return SaveSticky(t.Catalogue, *t.design, false);
             }},
            {"sheet line",
             [](FailingDiskTest &t, QString *) {
                 t.quire->SetName("Drugi arak");
                 return SaveQuire(t.Catalogue, *t.quire, false);
             }},
            {"settings",
             [](FailingDiskTest &t, QString *) {
                 // The later reload checks names only, so for this change and the one to the sizes
                 // it is the byte comparison of tessavo.ini that would notice a partial save.
                 t.Catalogue.Settings.FormWidth = 1234;
                 return SaveSettings(t.Catalogue);
             }},
            {"sizes",
             [](FailingDiskTest &t, QString *) {
                 t.Catalogue.Dimensions[0]->SetMaxRow(3);
                 return SaveDimensions(t.Catalogue);
             }},
            {"definition file",
             [](FailingDiskTest &t, QString *error) {
                 TestObjects.clear();
                 auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
                 text->Element().Lines = {"drugo"};
                 // The result is held so that the shared TestObjects can be emptied before
                 // returning; expectPreviousFilesWhole() loads into the same list.
                 const bool ok = SaveStickyObjects(t.Catalogue, "2", TestObjects, false, error);
                 TestObjects.clear();
                 return ok;
             }},
            {"layout file",
             [](FailingDiskTest &t, QString *error) {
                 t.sheet->Clear(ChooseCells(t.sheet->Regions(), 0, 0, 0));
                 return SaveQuireLayout(t.Catalogue, "2", &t.sheet->Regions(), false, error);
             }},
        };
    }

    // The saved files are the ones of the snapshot and load as before.
    void expectPreviousFilesWhole(const char *name)
    {
        EXPECT_EQ(m_dir.ReadBytes("tessavo.ini"), catalogue) << name;
        EXPECT_EQ(DataBytes("STK_000002.def"), definition) << name;
        EXPECT_EQ(DataBytes("QR_000002.def"), layout) << name;
        // The bytes are compared before this reload. A failed ASSERT from here on leaves only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
        ASSERT_EQ(Catalogue.Stickies.size(), 1u) << name;
        EXPECT_EQ(Catalogue.Stickies[0]->Name(), QStringLiteral("Prvo")) << name;
        ASSERT_EQ(Catalogue.Quires.size(), 1u) << name;
        EXPECT_EQ(Catalogue.Quires[0]->Name(), QStringLiteral("Arak")) << name;
        TestObjects.clear();
        ASSERT_TRUE(LoadStickyObjects(Catalogue, "2", {}, TestObjects));
        ASSERT_EQ(TestObjects.size(), 1u) << name;
        EXPECT_EQ(static_cast<TStickyText &>(*TestObjects[0]).Element().Lines, QStringList({"prvo"})) << name;
        TestObjects.clear();
        // Built afresh from the reloaded catalogue, as the fixture's own sheet may carry the
        // attempt's change. There is no Fill() here, so the design in the first region has to come
        // from what was saved.
        TQuireSheet reloaded(Catalogue, *Catalogue.Quires[0]);
        reloaded.BuildQuire();
        EXPECT_EQ(reloaded.Regions()[0]->Sticky, Catalogue.Stickies[0].get()) << name;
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
    // Each row pairs the function that injects a fault with the errno whose text the save has to
    // report.
    const struct {
        const char *Name;
        void (*SetFault)(TextFile::WriteFault);
        int Error;
    } faults[] = {{"full disk", &TextFile::SetWriteFault, ENOSPC}, {"failed sync", &TextFile::SetSyncFault, EIO}};
    for (const auto &f : faults) {
        for (const Attempt &a : attempts()) {
            // Returning true for whatever path is passed makes the fault hit every file, so one
            // predicate serves all six attempts.
            f.SetFault([](const QString &) { return true; });
            QString error;
            EXPECT_FALSE(a.Save(*this, &error)) << f.Name << ", " << a.Name;
            // The fault must be lifted before SetUp() below, whose own saves would otherwise fail
            // their ASSERTs.
            f.SetFault({});
            if (QString(a.Name).endsWith("file"))
                EXPECT_TRUE(error.startsWith("Unable to write to ")) << f.Name << ", " << a.Name;
            else
                EXPECT_EQ(Catalogue.File->ErrorString(), SystemError(f.Error)) << f.Name << ", " << a.Name;
            expectPreviousFilesWhole(a.Name);
            SetUp();
        }
        EXPECT_TRUE(leftovers().isEmpty()) << f.Name << ": " << leftovers().join(", ").toStdString();
    }
}

TEST_F(FailingDiskTest, AProcessEndingBeforeTheRenameLosesNothing)
{
    for (const Attempt &a : attempts()) {
        // The child works on a copy of the memory but on the same files. Its changed names and the
        // replace hook therefore never reach the parent, which has nothing to reset.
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
        // False if a signal ended the child, in which case its exit status would mean nothing.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << a.Name;
        // Exactly one temporary file shows that the child stopped between writing the new content
        // and renaming it.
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
    QDir(Catalogue.Paths.DataFolder).removeRecursively();
    m_dir.Write("Data", "not a folder");
    QString error;
    TestObjects.clear();
    CreateStickyObject({}, TObjectKind::Shape, TestObjects);
    EXPECT_FALSE(SaveStickyObjects(Catalogue, "2", TestObjects, false, &error));
    EXPECT_EQ(error, "Unable to write to " + DataFile("STK_000002.def"));
    // The same string is passed again, so the next check holds only if this failure writes its own
    // message over the previous one.
    EXPECT_FALSE(SaveQuireLayout(Catalogue, "2", &sheet->Regions(), false, &error));
    EXPECT_EQ(error, "Unable to write to " + DataFile("QR_000002.def"));
    // This path runs through the plain file Data, so saving the settings must fail too.
    Catalogue.File = std::make_unique<IniFile>(m_dir.File("Data/tessavo.ini"));
    EXPECT_FALSE(SaveSettings(Catalogue));
    EXPECT_FALSE(Catalogue.File->ErrorString().isEmpty());
    EXPECT_EQ(m_dir.ReadBytes("Data"), QByteArray("not a folder"));
}

// Counters at the top of their range: what the program creates still loads.
TEST_F(FailingDiskTest, CountersAtTheirLimitsStillLoad)
{
    TestObjects.clear();
    // One below the largest signed 32-bit number, 2147483647. Two objects are added next, so
    // simply counting on would give 2147483647 and then overflow.
    WriteData("STK_000002.def", "[2147483646]\nType=3\nTop=0\nLeft=0\nHeight=10\nWidth=10\n");
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "2", {}, TestObjects));
    CreateStickyObject({}, TObjectKind::Text, TestObjects);
    CreateStickyObject({}, TObjectKind::Shape, TestObjects);
    ASSERT_TRUE(SaveStickyObjects(Catalogue, "2", TestObjects, false));
    TestObjects.clear();
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "2", {}, TestObjects));
    EXPECT_EQ(TestObjects.size(), 3u);
    TestObjects.clear();

    // The largest signed 64-bit number; adding one to find the next ID would overflow.
    design->SetID("9223372036854775807");
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    TSticky next;
    next.SetID(Catalogue.NextStickyID());
    next.SetName("Nova");
    next.SetDim(Catalogue.Dimensions[0].get());
    // An ID that does not parse becomes -1 and fails the same check as a negative or zero one.
    EXPECT_GT(Numbers::ParseInt64(next.ID()).value_or(-1), 0);
    ASSERT_TRUE(SaveSticky(Catalogue, next, false));
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    QStringList ids;
    for (const auto &s : Catalogue.Stickies)
        ids << s->ID();
    EXPECT_TRUE(ids.contains(next.ID())) << ids.join(",").toStdString();
    EXPECT_TRUE(ids.contains("9223372036854775807"));
}

TEST_F(FailingDiskTest, AWriteThatSucceedsAfterAFailureIsWhole)
{
    TextFile::SetWriteFault([](const QString &) { return true; });
    design->SetName("Drugo");
    EXPECT_FALSE(SaveSticky(Catalogue, *design, false));
    TextFile::SetWriteFault({});
    // The design is not touched between the two saves, so "Drugo" reaches the disk only if the
    // failed save did not count the change as already written.
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    ASSERT_EQ(Catalogue.Stickies.size(), 1u);
    EXPECT_EQ(Catalogue.Stickies[0]->Name(), QStringLiteral("Drugo"));
}

}  // namespace
