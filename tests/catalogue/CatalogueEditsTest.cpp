// Deleting and adding catalogue entries: ids are never given twice, and a
// deleted design leaves no sheet pointing at it.
#include "catalogue/CatalogueEdits.h"
#include "catalogue/LayoutFile.h"
#include "support/CatalogueFixture.h"
#include "support/Lengths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The fields after a sheet's size are left, right, top and bottom margin, rows, columns, row
// distance and column distance. Three columns of 70 mm fill 210 mm and eight rows of 37 mm leave 1
// mm of 297, hence the margins 0, 0, 0.5 and 0.5. Sheet 3 chooses one row of three columns, and
// its layout below has those three cells.
const char *const kCatalogue =
    "[DIM]\n1=70,00;37,00;3;8;\n"
    "[STICKY]\n2=Cijena;70,00 x 37,00;0;0;0;0;\n3=Akcija;70,00 x 37,00;0;0;0;0;\n"
    "[QUIRE]\n2=Cijene A4;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;\n3=Akcije;70,00 x 37,00;0;0;0,5;0,5;1;3;0;0;\n"
    "4=Prazan;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;\n";

// GoogleTest builds a new fixture for each test, so one test's deletions do not reach the next.
// The folder is declared before the catalogue and is therefore destroyed after it.
class CatalogueEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue has to be loaded first: WriteLayoutFile takes it as an argument to write
        // the layouts that follow.
        cat.Load(Catalogue, kCatalogue);
        // Sheet 2 places design 3 in its first row and design 2 below; sheet
        // 3 only design 3; sheet 4 has no layout file.
        writeLayout("2", {{0, 0, "3"}, {0, 1, "3"}, {0, 2, "3"}, {1, 0, "2"}, {1, 1, ""}});
        writeLayout("3", {{0, 0, "3"}, {0, 1, ""}, {0, 2, "3"}});
        // The designs get definition files so that a deletion has something to remove beside the
        // line in the catalogue.
        cat.Folder().Write("Data/STK_000002.def", "[1]\nType=0\n");
        cat.Folder().Write("Data/STK_000003.def", "[1]\nType=3\n");
    }
    void writeLayout(const QString &id, const std::vector<TLayoutEntry> &entries)
    {
        // ASSERT_TRUE leaves just this helper, not the test that called it; the failure is still
        // recorded.
        ASSERT_TRUE(WriteLayoutFile(Catalogue, id, entries));
    }
    // Returns the design ids of a sheet's cells in the order read from disk, so the tests see what
    // was written and not what is in memory. ASSERT macros need a void function, so a missing file
    // is reported by EXPECT and the loop condition then yields an empty list.
    QStringList stickyIds(const QString &quireId)
    {
        QStringList ids;
        const auto entries = ReadLayoutFile(Catalogue, quireId);
        EXPECT_TRUE(entries.has_value()) << quireId.toStdString();
        for (size_t i = 0; entries && i < entries->size(); ++i)
            ids << (*entries)[i].StickyId;
        return ids;
    }
    // DeleteSticky takes a position in the list, not an id. Positions move when entries are
    // removed, so the tests look them up just before use; -1 means that the id is gone.
    int indexOf(const QString &id)
    {
        for (size_t i = 0; i < Catalogue.Stickies.size(); ++i)
            if (Catalogue.Stickies[i]->ID() == id)
                return int(i);
        return -1;
    }
    CatalogueFolder cat;
    TCatalogue Catalogue;
};

TEST_F(CatalogueEditsTest, DeletingADesignEmptiesItsCellsAndItsIdIsNeverGivenAgain)
{
    // Design 3 stands in three cells of sheet 2, yet the sheet is expected once.
    std::vector<QString> users;
    for (const TQuire *q : SheetsUsingSticky(Catalogue, "3"))
        users.push_back(q->Name());
    EXPECT_EQ(users, std::vector<QString>({"Cijene A4", "Akcije"}));

    QString error;
    ASSERT_TRUE(DeleteSticky(Catalogue, indexOf("3"), &error)) << error.toStdString();
    EXPECT_EQ(indexOf("3"), -1);
    EXPECT_FALSE(QFile::exists(cat.Folder().File("Data/STK_000003.def")));
    EXPECT_FALSE(cat.FileText().contains("3=Akcija"));
    // Cells are emptied, not removed: five entries stay five, and design 2 keeps its place as the
    // fourth.
    EXPECT_EQ(stickyIds("2"), QStringList({"", "", "", "2", ""}));
    EXPECT_EQ(stickyIds("3"), QStringList({"", "", ""}));
    EXPECT_TRUE(SheetsUsingSticky(Catalogue, "3").empty());
    EXPECT_FALSE(QFile::exists(cat.Folder().File("Data/QR_000004.def")));  // untouched

    // The next design gets a new id, in this run and after a restart.
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("4"));
    // Only design 2 is left, so counting from the remaining entries would give 3 again. After a
    // reload the answer 4 has to come from what the deletion left in the file.
    LoadCatalogue(Catalogue, cat.Paths());
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("4"));
}

TEST_F(CatalogueEditsTest, DeletingASheetRemovesItsLayoutAndItsIdIsNeverGivenAgain)
{
    QString error;
    // The arguments are positions. Taking the last sheet first leaves position 0 pointing at
    // "Cijene A4". Sheet 4 has no layout file, and its deletion must succeed all the same.
    ASSERT_TRUE(DeleteQuire(Catalogue, 2, &error)) << error.toStdString();  // "Prazan", id 4, the largest
    ASSERT_TRUE(DeleteQuire(Catalogue, 0, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(cat.Folder().File("Data/QR_000002.def")));
    EXPECT_FALSE(cat.FileText().contains("2=Cijene A4"));
    ASSERT_EQ(Catalogue.Quires.size(), 1u);
    // The sheet that remains has id 3, so a count from the list would offer 4, the id of the
    // deleted "Prazan".
    EXPECT_EQ(Catalogue.NextQuireID(), QStringLiteral("5"));
    LoadCatalogue(Catalogue, cat.Paths());
    EXPECT_EQ(Catalogue.NextQuireID(), QStringLiteral("5"));
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("4"));  // the two lists count apart
}

TEST_F(CatalogueEditsTest, ADeleteThatCannotWriteLeavesTheDesign)
{
    // A folder where the layout file should be cannot be replaced.
    QFile::remove(cat.Folder().File("Data/QR_000003.def"));
    // The path makes a folder that is not empty under the layout file's name. The file from SetUp
    // had to go first, since a folder cannot be created where a file stands.
    QDir().mkpath(cat.Folder().File("Data/QR_000003.def/x"));
    writeLayout("2", {{0, 0, "3"}});
    // The catalogue's own file now lies in a folder that does not exist, so writing the list fails
    // as well.
    Catalogue.File = std::make_unique<IniFile>(cat.Folder().File("missing/tessavo.ini"));
    QString error;
    EXPECT_FALSE(DeleteSticky(Catalogue, indexOf("3"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The design must still be in memory: a refused deletion may not leave the list ahead of the
    // files.
    EXPECT_NE(indexOf("3"), -1);
}

TEST_F(CatalogueEditsTest, AddingASizeWritesTheListAndSortsIt)
{
    auto d = std::make_unique<TDimension>();
    d->SetWidth(52.5_mm);
    d->SetHeight(29.7_mm);
    d->SetMaxCol(4);
    d->SetMaxRow(10);
    QString error;
    // Ownership moves into the catalogue, and d is null afterwards. The returned pointer is the
    // way to find the size again once the list has been sorted.
    TDimension *added = AddDimension(Catalogue, std::move(d), &error);
    EXPECT_TRUE(error.isEmpty());
    // 52.5 mm is narrower than 70 mm, so the new size comes first in memory, although its key in
    // the file is 2.
    EXPECT_EQ(Catalogue.DimensionIndex(added), 0);
    // Written in the order of adding, sorted in memory afterwards.
    EXPECT_TRUE(cat.FileText().contains("[DIM]\n1=70,00;37,00;3;8;\n2=52,50;29,70;4;10;\n"));
    EXPECT_EQ(PictureCopyName("12", 3, "PNG"), QStringLiteral("IMG_12_3.PNG"));
}

}  // namespace
