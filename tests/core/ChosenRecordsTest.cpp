// The records a list of numbers and ranges, or a filter, chooses.
#include "core/CsvFile.h"
#include "core/RecordChoice.h"

#include <gtest/gtest.h>

namespace {

// Covers the two parsers without a table. Both return an optional, so text that cannot be read
// gives no value, while a blank list is accepted.
TEST(ChosenRecordsTest, ListsOfRecordsAreReadAndWritten)
{
    const struct {
        const char *Text;
        bool Reads;
    } lists[] = {
        {"5-20, 33", true}, {"7", true},    {"100-", true}, {"1;2 ; 3", true}, {" ", true},
        {"0", false},       {"3-1", false}, {"a", false},   {"-5", false},     {",", false},
    };
    for (const auto &l : lists)
        EXPECT_EQ(ParseRecordList(QString::fromUtf8(l.Text)).has_value(), l.Reads) << l.Text;
    // A single number becomes a range with equal ends. An end of 0 marks a range left open, which
    // cannot clash with a real number because records count from 1 and "0" is refused above.
    EXPECT_EQ(*ParseRecordList(QStringLiteral("5-20, 33, 100-")), (TRecordRanges{{5, 20}, {33, 33}, {100, 0}}));
    // The input holds indexes from 0 and the text holds numbers from 1: 0, 1, 2 become 1-3, the
    // lone 4 becomes 5, and 6, 7 become 7-8.
    EXPECT_EQ(RecordListText({0, 1, 2, 4, 6, 7}), QStringLiteral("1-3, 5, 7-8"));
    EXPECT_EQ(RecordListText({}), QString());

    // The first operator splits the text, so "Opis=a=b" keeps "a=b" as its value, and the longer
    // operators must be tried before their first character: "Kom<=3" is not "Kom" less than "=3".
    // Spaces around column and value are dropped unless quotes hold them, as in "med ".
    const struct {
        const char *Text;
        const char *Column;
        TRecordFilter::TOperator Operator;
        const char *Value;
    } filters[] = {
        {"Cijena>10", "Cijena", TRecordFilter::Greater, "10"},
        {" Akcija = da ", "Akcija", TRecordFilter::Equal, "da"},
        {"Naziv~\"med \"", "Naziv", TRecordFilter::Contains, "med "},
        {"Kom<=3", "Kom", TRecordFilter::LessOrEqual, "3"},
        {"Kom>=3", "Kom", TRecordFilter::GreaterOrEqual, "3"},
        {"Grupa!=Pića", "Grupa", TRecordFilter::NotEqual, "Pića"},
        {"Grupa≠Pića", "Grupa", TRecordFilter::NotEqual, "Pića"},
        {"Grupa<>Pića", "Grupa", TRecordFilter::NotEqual, "Pića"},
        {"Opis=a=b", "Opis", TRecordFilter::Equal, "a=b"},
        {"Akcija=", "Akcija", TRecordFilter::Equal, ""},
    };
    for (const auto &f : filters) {
        const auto filter = ParseRecordFilter(QString::fromUtf8(f.Text));
        // The filter is dereferenced below, so a failed parse has to end the test here.
        ASSERT_TRUE(filter) << f.Text;
        EXPECT_EQ(filter->Column, QString::fromUtf8(f.Column)) << f.Text;
        EXPECT_EQ(filter->Operator, f.Operator) << f.Text;
        EXPECT_EQ(filter->Value, QString::fromUtf8(f.Value)) << f.Text;
    }
    // A missing operator or a blank column name is refused, whereas an empty value, as in
    // "Akcija=", is accepted above.
    for (const char *wrong : {"Cijena", "=5", " >1", ""})
        EXPECT_FALSE(ParseRecordFilter(QString::fromUtf8(wrong))) << wrong;
}

// A CSV's fields compare as they show: numbers with either separator and
// units around them, dates, texts without regard to case in the Croatian
// alphabet's order ("Čaj" before "Med"); a field that is not a number
// ("-") passes no comparison with a number but "not equal".
TEST(ChosenRecordsTest, FiltersCompareWhatTheFieldsShow)
{
    const TDataTable table = *ParseCsv(QStringLiteral("Naziv;Cijena;Do;Akcija\n"
                                                      "Med;12,50 €;31.12.2026;DA\n"
                                                      "Džem;1.234,00;1.1.2027;ne\n"
                                                      "Čaj;9.5;2026-06-30;\n"
                                                      "Sok;-;5.5.2026;da\n"));
    // "Cijena>10" takes 12,50 € and 1.234,00 but neither 9.5 nor "-". "Akcija!=da" leaves out both
    // DA and da, and takes the record whose field is empty.
    const struct {
        const char *Where;
        std::vector<int> Chosen;  // from 0
    } cases[] = {
        {"Cijena>10", {0, 1}},   {"Cijena<10", {2}},    {"Cijena=12.5", {0}},   {"Do<1.1.2027", {0, 2, 3}},
        {"Do>=2027-01-01", {1}}, {"Akcija=da", {0, 3}}, {"Akcija!=da", {1, 2}}, {"Akcija=", {2}},
        {"Naziv~J", {2}},        {"Naziv>Med", {3}},
    };
    for (const auto &c : cases) {
        QString error;
        // The first member is the list of numbers and the second the filter; an empty one sets no
        // limit.
        const auto chosen = ChooseRecords(table, {QString(), QString::fromUtf8(c.Where)}, &error);
        ASSERT_TRUE(chosen) << c.Where << ": " << error.toStdString();
        EXPECT_EQ(*chosen, c.Chosen) << c.Where;
    }
    // A record must pass both: "2-" gives indexes 1 to 3, the filter gives 0 and 1, and 1 is left.
    EXPECT_EQ(*ChooseRecords(table, {QStringLiteral("2-"), QStringLiteral("Cijena>10")}), std::vector<int>({1}));
    QString error;
    // A number past the last record is an error and is not quietly dropped, though an open range
    // such as "2-" simply ends with the table.
    EXPECT_FALSE(ChooseRecords(table, {QStringLiteral("5"), QString()}, &error));
    EXPECT_EQ(error, QStringLiteral("zapisa 5 nema: datoteka ima 4 zapisa"));
    // An unknown column is an error too, not a filter that matches nothing, and the message lists
    // the columns there are.
    EXPECT_FALSE(ChooseRecords(table, {QString(), QStringLiteral("EAN=1")}, &error));
    EXPECT_EQ(error, QStringLiteral("stupca „EAN” nema u datoteci podataka (stupci: Naziv, Cijena, Do, Akcija)"));
}

}  // namespace
