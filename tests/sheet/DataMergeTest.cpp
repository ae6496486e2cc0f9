// Fields filled from a record, and where each record goes on the pages.
#include "sheet/DataMerge.h"
#include "core/CsvFile.h"
#include "label/StickyText.h"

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

// A field that the designer's box wrapped in its middle is the field as
// typed, not two halves of it.
TEST(DataMergeTest, AFieldWrappedInItsMiddleIsOneField)
{
    TStickyObjectList objects;
    auto &text = static_cast<TStickyText &>(*CreateStickyObject({}, TObjectKind::Text, objects));
    text.Element().Lines = {QStringLiteral("Neto ${Neto "), QStringLiteral("g} g, ${"), QStringLiteral("=Cijena}")};
    text.Element().SoftBreaks = {1, 2};
    EXPECT_EQ(ObjectFields(text), QStringList({QStringLiteral("Neto g"), QStringLiteral("Cijena")}));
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

// The labels of a run follow the quantities of the records, and each
// label's place in the run of copies is counted in the order they print:
// on paper copy after copy of the whole run, on a roll each page the
// copies times before the next. Five records over two filled cells from
// the second: pages of labels {0}, {1, 2}, {3, 4}.
TEST(DataMergeTest, LabelsFollowQuantitiesAndAreCountedOverTheCopies)
{
    TDataMerge data;
    data.Set(*ParseCsv(QStringLiteral("Naziv;Kom\nA;\nB;2\nC;0\nD;1\n")), QStringLiteral("a.csv"));
    data.SetFirstCell(2);
    EXPECT_EQ(data.LabelCount(2), 4);  // without the quantities
    data.SetQuantityColumn(QStringLiteral("Kom"));
    ASSERT_TRUE(data.Problems({}, {}).isEmpty()) << data.Problems({}, {}).join('\n').toStdString();
    ASSERT_EQ(data.LabelCount(2), 4);
    EXPECT_EQ(data.PageCount(2), 3);
    const int records[] = {0, 1, 1, 3};  // A, B twice, D
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(data.RecordOfLabel(k), records[k]) << "label " << k;
    data.SetQuantityColumn(QString());
    ASSERT_EQ(data.LabelCount(2), 4);
    const struct {
        int Label, Page, Copy;
        std::int64_t OnPaper, OnRoll;  // with two copies
    } cases[] = {
        {0, 0, 0, 0, 0}, {0, 0, 1, 4, 1}, {1, 1, 0, 1, 2}, {2, 1, 0, 2, 3},
        {1, 1, 1, 5, 4}, {2, 1, 1, 6, 5}, {3, 2, 0, 3, 6}, {3, 2, 1, 7, 7},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(data.LabelOfCopy(c.Label, c.Page, {c.Copy, 2}, 2, false), c.OnPaper) << c.Label << "/" << c.Copy;
        EXPECT_EQ(data.LabelOfCopy(c.Label, c.Page, {c.Copy, 2}, 2, true), c.OnRoll) << c.Label << "/" << c.Copy;
    }
}

}  // namespace
