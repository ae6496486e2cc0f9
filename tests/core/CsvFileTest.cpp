// CSV and TSV files as shops export them: the delimiter found from the
// header, quoted fields with delimiters, quotes and line breaks, the line
// each record starts on.
#include "core/CsvFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// One input and the whole table expected from it. Records and Lines are read with the same index,
// so they need the same number of entries.
struct CsvCase {
    const char *Name;
    const char *Text;
    char Delimiter;
    QStringList Columns;
    std::vector<QStringList> Records;
    std::vector<int> Lines;
    // Rows holding nothing but delimiters and spaces are skipped and counted here; blank lines are
    // skipped without being counted. In the last case ";;", " ; ;" and ";;" make 3, and the blank
    // line between them adds nothing.
    int EmptyRows = 0;  // rows of delimiters only
};

// Records keep the width they were written with: a short one is not padded and a long one is not
// cut. A quote has its special meaning at the start of a field; the one in 1/2" is an ordinary
// character, or it would swallow the rows up to the next inch mark. A quote left open takes the
// rest of the text, line break included. With no delimiter in the header, a comma is reported.
TEST(CsvFileTest, TablesAsTheyAreWritten)
{
    const CsvCase cases[] = {
        {"commas", "Naziv,EAN\nDžem,590\nMed,591\n", ',', {"Naziv", "EAN"}, {{"Džem", "590"}, {"Med", "591"}}, {2, 3}},
        {"semicolons with decimal commas",
         "Naziv;Cijena\nDžem;12,50\n",
         ';',
         {"Naziv", "Cijena"},
         {{"Džem", "12,50"}},
         {2}},
        {"tabs", "Naziv\tCijena\nDžem\t12,50\n", '\t', {"Naziv", "Cijena"}, {{"Džem", "12,50"}}, {2}},
        {"quoted delimiter and quotes", "a,b\n\"x, \"\"y\"\"\",2\n", ',', {"a", "b"}, {{"x, \"y\"", "2"}}, {2}},
        {"a line break inside quotes",
         "a,b\r\n\"prvi\r\ndrugi\",2\r\nc,3\r\n",
         ',',
         {"a", "b"},
         {{"prvi\r\ndrugi", "2"}, {"c", "3"}},
         {2, 4}},
        {"empty rows skipped, no final break", "a;b\n\n1;2\n\n3;4", ';', {"a", "b"}, {{"1", "2"}, {"3", "4"}}, {3, 5}},
        {"a short and a long record",
         "a,b,c\n1\n1,2,3,4\n",
         ',',
         {"a", "b", "c"},
         {{"1"}, {"1", "2", "3", "4"}},
         {2, 3}},
        {"one column", "Naziv\nDžem\n", ',', {"Naziv"}, {{"Džem"}}, {2}},
        {"header with quotes and spaces", "\" Naziv \",EAN\n1,2\n", ',', {"Naziv", "EAN"}, {{"1", "2"}}, {2}},
        {"a quote left open", "a,b\n\"x,1\n", ',', {"a", "b"}, {{"x,1\n"}}, {2}},
        {"empty", "", ',', {}, {}, {}},
        // As spreadsheets export them.
        {"inch marks inside fields",
         "Naziv;Kom\nCijev 1/2\" bakrena;3\nSpojnica;1\nCijev 3/4\" bakrena;4\n",
         ';',
         {"Naziv", "Kom"},
         {{"Cijev 1/2\" bakrena", "3"}, {"Spojnica", "1"}, {"Cijev 3/4\" bakrena", "4"}},
         {2, 3, 4}},
        {"an inch mark in the header", "Cijev 1/2\",Kom\nx,1\n", ',', {"Cijev 1/2\"", "Kom"}, {{"x", "1"}}, {2}},
        {"every field quoted, CRLF",
         "\"Naziv\";\"EAN\"\r\n\"D\u017eem\";\"590\"\r\n\"Med \"\"Bagrem\"\"\";\"591\"\r\n",
         ';',
         {"Naziv", "EAN"},
         {{"D\u017eem", "590"}, {"Med \"Bagrem\"", "591"}},
         {2, 3}},
        {"rows of delimiters only",
         "a;b;c\n;;\n1;2;3\n ; ;\n\n4;5;6\n;;\n",
         ';',
         {"a", "b", "c"},
         {{"1", "2", "3"}, {"4", "5", "6"}},
         {3, 6},
         3},
    };
    const TempFolder folder;
    for (const auto &c : cases) {
        // Read from a file, a line at a time, the table is the same.
        const auto read = ReadCsvFile(folder.Write(QStringLiteral("data.csv"), QByteArray(c.Text)));
        ASSERT_TRUE(read) << c.Name;
        const auto parsed = ParseCsv(QString::fromUtf8(c.Text));
        ASSERT_TRUE(parsed) << c.Name;
        // Both tables are copied into the list, which is why each optional is asserted first. One
        // set of expectations then holds the text parser and the file reader to the same result.
        for (const TDataTable &t : {*parsed, *read}) {
            EXPECT_EQ(t.Delimiter, QLatin1Char(c.Delimiter)) << c.Name;
            EXPECT_EQ(t.Columns(), c.Columns) << c.Name;
            EXPECT_EQ(t.EmptyRows, c.EmptyRows) << c.Name;
            // The loop indexes the expected vectors by the table's own count, so a wrong count
            // must stop the test before it reads past their end.
            ASSERT_EQ(std::size_t(t.RecordCount()), c.Records.size()) << c.Name;
            for (int i = 0; i < t.RecordCount(); ++i) {
                EXPECT_EQ(t.Fields(i), c.Records[std::size_t(i)]) << c.Name << " record " << i;
                EXPECT_EQ(t.Line(i), c.Lines[std::size_t(i)]) << c.Name << " record " << i;
            }
        }
    }
}

// Windows-1250 lines among UTF-8 ones, a byte-order mark, and a quoted line
// break in the header: each line decoded for itself, as the whole file is.
TEST(CsvFileTest, FilesAreReadLineByLineAsTheyAreWritten)
{
    const TempFolder folder;
    // The byte 8A is Š in Windows-1250, and C5 A0 is the same letter in UTF-8, so records 0 and 1
    // must read alike although their bytes differ.
    const QByteArray bytes =
        "\xEF\xBB\xBF\"Naziv\r\nartikla\";EAN\r\n\x8Aljiva;1\r\n\xC5\xA0ljiva;2\r\n\"Dvoredni\r\nnaziv\";3\r\n";
    const auto t = ReadCsvFile(folder.Write(QStringLiteral("data.csv"), bytes));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Delimiter, QLatin1Char(';'));
    // The byte-order mark must go before quotes are looked for; otherwise the first field would
    // not start with its quote and the break would split the header.
    EXPECT_EQ(t->Columns(), QStringList({QStringLiteral("Naziv\r\nartikla"), QStringLiteral("EAN")}));
    ASSERT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(t->Fields(0), QStringList({QStringLiteral("Šljiva"), QStringLiteral("1")}));
    EXPECT_EQ(t->Fields(1), QStringList({QStringLiteral("Šljiva"), QStringLiteral("2")}));
    EXPECT_EQ(t->Fields(2), QStringList({QStringLiteral("Dvoredni\r\nnaziv"), QStringLiteral("3")}));
    EXPECT_EQ(t->Line(2), 5);
    EXPECT_EQ(t->Field(0, 2), QString());  // beyond the record's last field
}

// A row of more than 10,000 fields, or a field longer than 64 KB in UTF-8,
// is refused, naming the line the field starts on and its column; a file
// at the limits is read whole.
TEST(CsvFileTest, RowsAndFieldsBeyondTheLimitsAreRefusedWithTheirPlace)
{
    // One delimiter fewer than the fields wanted. The leading 'a' keeps the row from being
    // delimiters only, which would be skipped as empty.
    const auto row = [](int fields) { return QByteArray(fields - 1, ';').prepend('a') + '\n'; };
    // Sizes count UTF-8 bytes, not characters: 32768 letters Č are 65536 bytes, and the line break
    // inside the quotes is the one byte too many. 16384 emoji of four bytes are exactly 65536 and
    // pass. The column limit is met from both sides as well, in the header and in a record.
    const struct {
        const char *Name;
        QByteArray Text;
        const char *Says;  // empty: read
    } cases[] = {
        {"a header of 10,000 columns", row(10000) + row(10000), ""},
        {"a header of 10,001 columns", row(10001) + row(2), "redak 1, stupac 10001: redak ima više od 10000 stupaca"},
        {"a record of 10,001 fields", "a;b\n1;2\n" + row(10001),
         "redak 3, stupac 10001: redak ima više od 10000 stupaca"},
        {"a field of 64 KB", "a;b\n1;" + QByteArray(65536, 'x') + "\n", ""},
        {"a field of 64 KB and a byte", "a;b\n1;" + QByteArray(65537, 'x') + "\n",
         "redak 2, stupac 2: polje je dulje od 64 KB"},
        {"two-byte letters, a quoted field from line 3", "a;b\n1;2\n\"" + QString(32768, u'Č').toUtf8() + "\n\";2\n",
         "redak 3, stupac 1: polje je dulje od 64 KB"},
        {"four-byte letters at the limit", "a\n" + QString::fromUtf8("😀").repeated(16384).toUtf8() + "\n", ""},
        {"four-byte letters past it", "a\n" + QString::fromUtf8("😀").repeated(16385).toUtf8() + "\n",
         "redak 2, stupac 1: polje je dulje od 64 KB"},
        {"a column name too long", "a;" + QByteArray(65537, 'b') + "\n1;2\n",
         "redak 1, stupac 2: polje je dulje od 64 KB"},
    };
    const TempFolder folder;
    for (const auto &c : cases) {
        // Declared inside the loop so that a message from one case cannot stand in for the next; a
        // table that is read must leave its string empty.
        QString parseError, readError;
        const auto parsed = ParseCsv(QString::fromUtf8(c.Text), &parseError);
        const auto read = ReadCsvFile(folder.Write(QStringLiteral("data.csv"), c.Text), &readError);
        const QString says = QString::fromUtf8(c.Says);
        EXPECT_EQ(parseError, says) << c.Name;
        EXPECT_EQ(readError, says) << c.Name;
        EXPECT_EQ(parsed.has_value(), says.isEmpty()) << c.Name;
        EXPECT_EQ(read.has_value(), says.isEmpty()) << c.Name;
        // Refused cases have no tables to compare. For the others the last record is the one that
        // matters, since the row or field at the limit is there.
        if (parsed && read) {
            EXPECT_GE(parsed->RecordCount(), 1) << c.Name;
            EXPECT_EQ(parsed->Fields(parsed->RecordCount() - 1), read->Fields(read->RecordCount() - 1)) << c.Name;
        }
    }
}

// Names match by exact case, so "ean" does not find "EAN", and a name that is not found gives -1.
TEST(CsvFileTest, ColumnsAreFoundByName)
{
    // If the mark stayed in the header, the first column's name would begin with it and the search
    // for "Naziv" would fail.
    const auto t = ParseCsv(QStringLiteral("\xfeffNaziv,EAN\n1,2\n"));  // with a byte-order mark
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ColumnIndex(QStringLiteral("Naziv")), 0);
    EXPECT_EQ(t->ColumnIndex(QStringLiteral("EAN")), 1);
    EXPECT_EQ(t->ColumnIndex(QStringLiteral("ean")), -1);
}

}  // namespace
