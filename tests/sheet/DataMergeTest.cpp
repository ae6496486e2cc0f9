// Fields filled from a record, and where each record goes on the pages.
#include "sheet/DataMerge.h"
#include "core/CsvFile.h"

#include <gtest/gtest.h>

namespace {

TEST(DataMergeTest, FieldsAreFilledFromTheRecord)
{
    const TDataTable table = *ParseCsv(QStringLiteral("Naziv,EAN,Cijena\nDžem,590123412345,\"12,50\"\nKratki\n"));
    const struct {
        const char *Text;
        QStringList Names;
        const char *Filled;  // from the first record
    } cases[] = {
        {"${Naziv}", {"Naziv"}, "Džem"},
        {"${Naziv} – ${Cijena} € (br. %x%)", {"Naziv", "Cijena"}, "Džem – 12,50 € (br. %x%)"},
        {"${ Naziv }${Naziv}", {"Naziv"}, "DžemDžem"},
        {"bez polja $ {x} ${", {}, "bez polja $ {x} ${"},
        {"${Nema}!", {"Nema"}, "!"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FieldNames(QString::fromUtf8(c.Text)), c.Names) << c.Text;
        EXPECT_EQ(FillFields(QString::fromUtf8(c.Text), table, 0), QString::fromUtf8(c.Filled)) << c.Text;
    }
    // A record too short for its column gives nothing, never the mark.
    EXPECT_EQ(FillFields(QStringLiteral("[${EAN}]"), table, 1), QStringLiteral("[]"));
    EXPECT_EQ(MergeProblems(table, QStringLiteral("a.csv"), {QStringLiteral("Naziv"), QStringLiteral("Nema")}),
              QStringList({QStringLiteral("Stupca „Nema” nema u datoteci podataka a.csv (stupci: Naziv, EAN, Cijena)."),
                           QStringLiteral("Zapis 2 (redak 3 datoteke a.csv) ima 1 polja, a zaglavlje 3.")}));
}

// 24 filled cells: 60 records take three pages; from the fifth cell, the
// first four stay empty and the last record moves to the third page.
TEST(DataMergeTest, RecordsGoToTheirPageAndCell)
{
    const struct {
        int Records, Filled, First, Pages;
        int Record;  // where this record goes
        int Page, Cell;
    } cases[] = {
        {60, 24, 1, 3, 0, 0, 0},  {60, 24, 1, 3, 23, 0, 23}, {60, 24, 1, 3, 24, 1, 0},  {60, 24, 1, 3, 59, 2, 11},
        {60, 24, 5, 3, 0, 0, 4},  {60, 24, 5, 3, 19, 0, 23}, {60, 24, 5, 3, 59, 2, 15}, {44, 24, 5, 2, 43, 1, 23},
        {1, 24, 24, 1, 0, 0, 23}, {1, 24, 25, 2, 0, 1, 0},   {0, 24, 1, 1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MergePageCount(c.Records, c.Filled, c.First), c.Pages) << c.Records << " from " << c.First;
        if (c.Records == 0)
            continue;
        const TMergeSlot slot = SlotOfRecord(c.Record, c.Filled, c.First);
        EXPECT_EQ(slot.Page, c.Page) << "record " << c.Record << " from " << c.First;
        EXPECT_EQ(slot.Filled, c.Cell) << "record " << c.Record << " from " << c.First;
        EXPECT_EQ(RecordOfSlot(c.Page, c.Cell, c.Filled, c.First), c.Record);
    }
    EXPECT_LT(RecordOfSlot(0, 3, 24, 5), 0);  // before the starting cell
}

}  // namespace
