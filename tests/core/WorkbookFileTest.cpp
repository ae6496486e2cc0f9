// Workbooks as data files: what LibreOffice writes, read cell by cell as the
// spreadsheet shows them, and workbooks made by hand for what it does not
// write: inline and rich strings, formulas without their values, errors,
// hidden rows and sheets, damaged and hostile files.
#include "core/DataFile.h"
#include "core/NumberFormat.h"
#include "core/SheetTable.h"
#include "support/TempFolder.h"
#include "support/Workbooks.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Hands whole workbooks, held in memory, to ReadDataBytes and compares the table it gives with the
// columns, records, row numbers and values expected. The bytes come from stored files, read by
// fixture and fuzzInput, or from XML fragments that row and the local text helpers build and
// MakeXlsx, MakeOds or ZipOf pack. An empty sheet name leaves the choice of sheet to the reader.
// The last test goes the other way: its inputs must give no table, and an error that begins as
// stated. The tests share only constants, so they may run in any order.
QByteArray fixture(const QString &name)
{
    // TESSAVO_WORKBOOKS must be a string literal, because it is joined to the "/" at compile time.
    QFile file(QStringLiteral(TESSAVO_WORKBOOKS "/") + name);
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns bytes. If the file does not open, the test is marked failed and goes
    // on with an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// A number without a locale of its own follows the desktop's separators:
// "#" stands for the decimal one, "_" for the thousands.
QString decimals(const char *text)
{
    // Both marks are replaced wherever they stand, so a text given here cannot hold either as
    // itself. With a point for decimals and a comma for thousands, "1_234#50 €" becomes "1,234.50
    // €".
    QString shown = QString::fromUtf8(text);
    return shown.replace(QLatin1Char('#'), Numbers::Format().DecimalSeparator)
        .replace(QLatin1Char('_'), Numbers::Format().ThousandSeparator);
}

// The sheet Artikli of artikli.fods, as LibreOffice shows it: a price in
// euros, a percentage, a date, a whole number, a formula, a group merged
// over two rows; an empty row between the second record and the third.
const QStringList artikliColumns{"Naziv", "EAN", "Cijena", "Popust", "Vrijedi do", "Kom", "Ukupno", "Grupa"};
// The texts are rounded as shown, not as stored: the 8% of the second record is the value 0.075.
// Its total is 1234.5 times 3, or 3703.5. "Slatkiši" is expected in both of the first two records,
// though the merged cell holds it once.
const std::vector<QStringList> artikliRecords{
    {"Čokolada Šumska đžć", "3850123456789", "1,99 €", "25%", "31.12.2026", "1200", "2.388,00", "Slatkiši"},
    {"Keks", "3850000000017", "1.234,50 €", "8%", "05.01.2027", "3", "3.703,50", "Slatkiši"},
    {"Sok od jabuke", "3850000000024", "0,50 €", "0%", "01.02.2026", "10", "5,00", "Pića"},
};

// The same in the three kinds of workbook: an .xls shows its cells through
// the formats its records give beside FreeXL's values.
TEST(WorkbookFileTest, LibreOfficeWorkbooksShowEachCellAsTheSpreadsheetDoes)
{
    for (const char *name : {"artikli.xlsx", "artikli.ods", "artikli.xls"}) {
        SCOPED_TRACE(name);
        QString error;
        const auto table = ReadDataBytes(fixture(QString::fromLatin1(name)), QString(), &error);
        // This has to come before the lines that go through the pointer. A failed ASSERT leaves
        // the whole test, so the workbooks after this one are then not tried.
        ASSERT_TRUE(table) << error.toStdString();
        EXPECT_EQ(table->Columns(), artikliColumns);
        ASSERT_EQ(table->RecordCount(), 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(table->Fields(k), artikliRecords[std::size_t(k)]) << "record " << k + 1;
        // Lines are the sheet's own rows, counted from 1 with the header as the first. The records
        // stand in rows 2, 3 and 5, because row 4 is empty.
        EXPECT_EQ(table->Line(0), 2);
        EXPECT_EQ(table->Line(2), 5);
        EXPECT_EQ(table->EmptyRows, 1);
        EXPECT_EQ(table->SheetName, QStringLiteral("Artikli"));
        EXPECT_EQ(table->SheetNames, QStringList({"Artikli", "Akcija"}));
        EXPECT_EQ(table->RecordPlace(2), QStringLiteral("list Artikli, redak 5"));
        EXPECT_TRUE(table->FieldProblems().empty());
        // Beside what it shows, each cell keeps its value.
        const struct {
            // Both count from 0 and leave the header out, so record 1, column 6 is the total in
            // row 3 of the sheet.
            int Record, Column;
            TValueKind Kind;
            // A date is a serial day number: 46023 is 1 January 2026, and 364 days later 46387 is
            // 31 December 2026. For a text the number is expected to be 0.
            double Number;
        } values[] = {
            {0, 0, TValueKind::Text, 0},     {0, 2, TValueKind::Number, 1.99},   {1, 3, TValueKind::Number, 0.075},
            {0, 4, TValueKind::Date, 46387}, {1, 6, TValueKind::Number, 3703.5},
        };
        for (const auto &v : values) {
            const TFieldValue value = table->Value(v.Record, v.Column);
            EXPECT_EQ(value.Kind, v.Kind) << v.Record << ", " << v.Column;
            // Compared within a few units of the last binary place, as 1.99 and 0.075 have no
            // exact binary form.
            EXPECT_DOUBLE_EQ(value.Number, v.Number) << v.Record << ", " << v.Column;
        }
    }
}

TEST(WorkbookFileTest, ASheetIsChosenByName)
{
    for (const char *name : {"artikli.xlsx", "artikli.ods", "artikli.xls"}) {
        SCOPED_TRACE(name);
        // Read once, as the same bytes serve both the sheet that exists and the one that does not.
        const QByteArray bytes = fixture(QString::fromLatin1(name));
        QString error;
        const auto table = ReadDataBytes(bytes, QStringLiteral("Akcija"), &error);
        ASSERT_TRUE(table) << error.toStdString();
        EXPECT_EQ(table->Columns(), QStringList({"Naziv", "Cijena"}));
        ASSERT_EQ(table->RecordCount(), 1);
        EXPECT_EQ(table->Field(0, 0), QStringLiteral("Med bagremov"));
        EXPECT_EQ(table->SheetName, QStringLiteral("Akcija"));
        // An unknown name is refused and no other sheet takes its place. The message lists the
        // sheets there are, so that the user can correct the name.
        EXPECT_FALSE(ReadDataBytes(bytes, QStringLiteral("Zaliha"), &error));
        EXPECT_EQ(error, QStringLiteral("radna knjiga nema lista „Zaliha” (listovi: Artikli, Akcija)"));
    }
    // A text has no sheets to choose.
    QString error;
    // A sheet name given with plain text is an error too, not something to pass over in silence.
    EXPECT_FALSE(ReadDataBytes("Naziv\nMed\n", QStringLiteral("Akcija"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nije radna knjiga"))) << error.toStdString();
}

// The name may hold a subfolder, as in "xls/...". As with fixture, a file that does not open fails
// the test and gives empty bytes.
QByteArray fuzzInput(const QString &name)
{
    QFile file(QStringLiteral(TESSAVO_FUZZ_REGRESSIONS "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Both fuzzing cases expect this one reason. It holds letters beyond ASCII, so it has to be
// decoded as UTF-8 before it is compared.
const char legacyRecordsApart[] =
    "datoteka nije ispravna radna knjiga .xls: njezini sektori, imenik ili zapisi ne drže se zajedno";

// A row of a hand-made sheet: cells given as (reference, attributes, inside).
QByteArray row(int r, const QByteArray &cells, const QByteArray &attributes = {})
{
    // The attributes follow the closing quote of r directly, so they must begin with a space: "
    // hidden=\"1\"" for row 4 gives <row r="4" hidden="1">. Nothing is escaped here, so the cells
    // must already be well-formed XML, unless a test wants them broken.
    return "<row r=\"" + QByteArray::number(r) + "\"" + attributes + ">" + cells + "</row>";
}

TEST(WorkbookFileTest, HandMadeXlsxCellsShowAsExcelShowsThem)
{
    // Cells of type "s" name these strings by position from 0, so a string put in before the
    // others shifts every number used in the cells. String 3 is made of two runs, which are
    // expected joined as "Med bagremov" without the phonetic reading.
    const QByteArray strings = "<si><t>Naziv</t></si><si><t>Cijena</t></si><si><t>Akcija</t></si>"
                               "<si><r><rPr><b/></rPr><t>Med </t></r><r><t>bagremov</t></r>"
                               "<rPh><t>fonetski</t></rPh></si>";
    // Custom formats take numbers from 164 on, as the lower ones belong to the built-in formats
    // such as 10 and 14. A backslash makes the next character literal, and so do the quotes around
    // the euro sign.
    const QByteArray formats = "<numFmt numFmtId=\"164\" formatCode=\"#,##0.00\\ &quot;€&quot;\"/>"
                               "<numFmt numFmtId=\"165\" formatCode=\"d\\.m\\.yyyy\"/>"
                               "<numFmt numFmtId=\"166\" formatCode=\"yyyy\\-mm\\-dd\"/>";
    // Styles 1 to 6: the euro price, d.m.yyyy, yyyy-mm-dd, 0.00 %, text,
    // the built-in short date.
    const std::vector<int> styles{164, 165, 166, 10, 49, 14};
    // A cell's s picks from the styles counting from 1: s="4" is format 10, which shows 0.125 as
    // 12.50%. The dates 46387 and 46392 are 31 December 2026 and 5 January 2027. The .75 of
    // 46388.75 is 18:00, which the short date does not show. The formula in the second cell of row
    // 3 has no stored value, so there is nothing to show for it.
    const QByteArray cells =
        row(1,
            "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
            "<c r=\"D1\" t=\"inlineStr\"><is><t>Od</t></is></c><c r=\"E1\" t=\"inlineStr\"><is><t>Do</t></is></c>"
            "<c r=\"F1\" t=\"inlineStr\"><is><t>Posto</t></is></c>"
            // An empty text after the last name names no column.
            "<c r=\"H1\" t=\"inlineStr\"><is><t></t></is></c>")
        + row(2,
              "<c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\" s=\"1\"><v>1234.5</v></c><c r=\"C2\" t=\"b\"><v>1</v></c>"
              "<c r=\"D2\" s=\"2\"><v>46387</v></c><c r=\"E2\" s=\"3\"><v>46392</v></c>"
              "<c r=\"F2\" s=\"4\"><v>0.125</v></c>")
        // Cells without references follow one another.
        + row(3,
              "<c t=\"inlineStr\"><is><t>Keks</t></is></c><c s=\"1\"><f>B2*2</f></c><c t=\"e\"><v>#DIV/0!</v></c>"
              "<c s=\"6\"><v>46388.75</v></c><c t=\"str\"><f>A3</f><v>Keks</v></c>")
        // Hidden rows are left out; the empty row 5 is counted.
        + row(4, "<c r=\"A4\" t=\"inlineStr\"><is><t>Skriveno</t></is></c>", " hidden=\"1\"")
        + row(6, "<c r=\"A6\" t=\"inlineStr\"><is><t>Sok</t></is></c><c r=\"B6\" s=\"1\"><v>-0.5</v></c>");
    QString error;
    // The hidden sheet stands first, so a reader that simply took the first one would return the
    // sheet with the lone 1.
    const auto table = ReadDataBytes(
        MakeXlsx({{"!Skriveni", row(1, "<c r=\"A1\"><v>1</v></c>")}, {"Artikli", cells}}, strings, formats, styles),
        QString(), &error);
    ASSERT_TRUE(table) << error.toStdString();
    // The first sheet not hidden.
    EXPECT_EQ(table->SheetName, QStringLiteral("Artikli"));
    // Six names, though the header reaches to H1: G1 is not there and H1 is empty, and neither
    // adds a column.
    EXPECT_EQ(table->Columns(), QStringList({"Naziv", "Cijena", "Akcija", "Od", "Do", "Posto"}));
    ASSERT_EQ(table->RecordCount(), 3);
    EXPECT_EQ(
        table->Fields(0),
        QStringList({"Med bagremov", decimals("1_234#50 €"), "TOČNO", "31.12.2026", "2027-01-05", decimals("12#50%")}));
    // Row 3 ends with its fifth cell, so the record has five fields for six columns: a short row
    // is not filled up. The formula without a value and the error read as empty texts but keep
    // their places, so that the date stays in the fourth column.
    EXPECT_EQ(table->Fields(1), QStringList({"Keks", "", "", "01.01.2027", "Keks"}));
    EXPECT_EQ(table->Fields(2), QStringList({"Sok", decimals("-0#50 €")}));
    // Row 4 counts as hidden only. Row 5 does not appear in the XML at all and is known from the
    // step from 4 to 6.
    EXPECT_EQ(table->HiddenRows, 1);
    EXPECT_EQ(table->EmptyRows, 1);
    // "TOČNO" is only how the cell shows; its kind stays Boolean and does not become Text.
    EXPECT_EQ(table->Value(0, 2).Kind, TValueKind::Boolean);
    // A cell that cannot be shown does not refuse the table. It is listed as a problem, here in
    // the order of the cells, with its column counted from 0.
    ASSERT_EQ(table->FieldProblems().size(), 2u);
    EXPECT_EQ(table->FieldProblems()[0].Column, 1);
    // Only the beginning is compared, as the message goes on after these words.
    EXPECT_TRUE(table->FieldProblems()[0].Problem.startsWith(
        QStringLiteral("list Artikli, redak 3, stupac Cijena: formula =B2*2 nema spremljenu vrijednost")))
        << table->FieldProblems()[0].Problem.toStdString();
    EXPECT_EQ(table->FieldProblems()[1].Problem,
              QStringLiteral("list Artikli, redak 3, stupac Akcija: ćelija pokazuje pogrešku #DIV/0!"));
}

// A group merged down over its articles belongs to each of them, hidden ones
// left out; a merged area names in the header only its first column, and
// across columns its value is the first column's.
TEST(WorkbookFileTest, MergedCellsBelongToEveryRowTheySpan)
{
    // Inline strings keep each text beside its reference, so this sheet needs no shared strings.
    // The text goes in as it is, so "&" or "<" would break the XML.
    const auto text = [](const char *ref, const char *t) {
        return "<c r=\"" + QByteArray(ref) + "\" t=\"inlineStr\"><is><t>" + QByteArray(t) + "</t></is></c>";
    };
    // The fragment closes sheetData itself, because in a sheet's XML mergeCells stands after that
    // element and not inside it.
    const QByteArray cells = row(1, text("A1", "Grupa") + text("B1", "Naziv") + text("C1", "Opis"))
        + row(2, text("A2", "Slatkiši") + text("B2", "Keks")) + row(3, text("B3", "Čokolada"))
        + row(4, text("B4", "Bombon"), " hidden=\"1\"") + row(5, text("B5", "Lizalica"))
        + row(6, text("A6", "Pića") + text("B6", "Sok") + text("C6", "jabuka"))
        + "</sheetData><mergeCells><mergeCell ref=\"A2:A5\"/><mergeCell ref=\"B6:C6\"/>"
          "<mergeCell ref=\"C1:D1\"/></mergeCells>";
    QString error;
    const auto table = ReadDataBytes(MakeXlsx({{"Artikli", cells}}), QString(), &error);
    ASSERT_TRUE(table) << error.toStdString();
    // C1:D1 covers two columns, yet the table has no fourth one: D gets neither the name "Opis"
    // nor an empty name.
    EXPECT_EQ(table->Columns(), QStringList({"Grupa", "Naziv", "Opis"}));
    // The records come from rows 2, 3, 5 and 6. A3 and A5 are not in the XML, so their "Slatkiši"
    // can come only from the area A2:A5. The hidden row 4 lies inside that area without ending it.
    ASSERT_EQ(table->RecordCount(), 4);
    EXPECT_EQ(table->Fields(0), QStringList({"Slatkiši", "Keks"}));
    EXPECT_EQ(table->Fields(1), QStringList({"Slatkiši", "Čokolada"}));
    EXPECT_EQ(table->Fields(2), QStringList({"Slatkiši", "Lizalica"}));
    // C6 lies inside B6:C6 but holds a text of its own, and the record keeps it: "Sok" is not
    // copied across.
    EXPECT_EQ(table->Fields(3), QStringList({"Pića", "Sok", "jabuka"}));
    EXPECT_EQ(table->HiddenRows, 1);
}

TEST(WorkbookFileTest, HandMadeOdsCellsWithoutTheirTextsShowThroughTheirStyles)
{
    // A cell reaches its format in two steps: the cell names a cell style, and that names a data
    // style. So cE leads to E, the euro format, and a break in either step would leave the value
    // without its format. The style tHidden is for a sheet and not a cell: it hides the first
    // table.
    const QByteArray styles =
        "<number:number-style style:name=\"N2\"><number:number number:decimal-places=\"2\" "
        "number:min-integer-digits=\"1\" number:grouping=\"true\"/></number:number-style>"
        "<number:currency-style style:name=\"E\" number:language=\"hr\" number:country=\"HR\"><number:number "
        "number:decimal-places=\"2\" number:min-integer-digits=\"1\" number:grouping=\"true\"/><number:text> "
        "</number:text><number:currency-symbol>€</number:currency-symbol></number:currency-style>"
        "<number:date-style style:name=\"D\"><number:day number:style=\"long\"/><number:text>.</number:text>"
        "<number:month number:style=\"long\"/><number:text>.</number:text><number:year number:style=\"long\"/>"
        "</number:date-style>"
        "<number:percentage-style style:name=\"P\"><number:number number:decimal-places=\"1\" "
        "number:min-integer-digits=\"1\"/><number:text>%</number:text></number:percentage-style>"
        "<style:style style:name=\"c2\" style:family=\"table-cell\" style:data-style-name=\"N2\"/>"
        "<style:style style:name=\"cE\" style:family=\"table-cell\" style:data-style-name=\"E\"/>"
        "<style:style style:name=\"cD\" style:family=\"table-cell\" style:data-style-name=\"D\"/>"
        "<style:style style:name=\"cP\" style:family=\"table-cell\" style:data-style-name=\"P\"/>"
        "<style:style style:name=\"tHidden\" style:family=\"table\"><style:table-properties "
        "table:display=\"false\"/></style:style>";
    // Makes a cell that carries its shown text. The number and date cells of the second row have
    // only a value attribute, so their texts must be worked out from their styles.
    const auto text = [](const char *t) {
        return "<table:table-cell office:value-type=\"string\"><text:p>" + QByteArray(t)
            + "</text:p></table:table-cell>";
    };
    // The rows of Cjenik are the header in 1, the same record in 2 and 3, a collapsed row in 4,
    // empty rows in 5 to 7 and "Sok" in 8. The 1048570 blank rows after it would end at row
    // 1048578, past the 1048576 a sheet may have. They must neither cause a refusal nor be
    // counted, so EmptyRows stays 3.
    const QByteArray tables = "<table:table table:name=\"Skriveni\" table:style-name=\"tHidden\"><table:table-row>"
        + text("X")
        + "</table:table-row></table:table>"
          "<table:table table:name=\"Cjenik\">"
          "<table:table-column table:number-columns-repeated=\"5\"/><table:table-row>"
        + text("Naziv") + text("Kom") + text("Cijena") + text("Od") + text("Posto")
        + "</table:table-row><table:table-row table:number-rows-repeated=\"2\">"
          "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>bilješka</text:p>"
          "</office:annotation><text:p>Med<text:s text:c=\"2\"/>bagremov</text:p><text:p>500 g</text:p>"
          "</table:table-cell>"
          "<table:table-cell table:style-name=\"c2\" office:value-type=\"float\" office:value=\"1234.5\"/>"
          "<table:table-cell table:style-name=\"cE\" office:value-type=\"currency\" office:value=\"7.5\"/>"
          "<table:table-cell table:style-name=\"cD\" office:value-type=\"date\" office:date-value=\"2026-12-31\"/>"
          "<table:table-cell table:style-name=\"cP\" office:value-type=\"percentage\" office:value=\"0.125\"/>"
          "</table:table-row>"
          "<table:table-row table:visibility=\"collapse\">"
        + text("Skriveno")
        + "</table:table-row><table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
          "table:number-columns-repeated=\"1024\"/></table:table-row><table:table-row>"
        + text("Sok")
        + "<table:table-cell table:formula=\"of:=[.B2]*2\"/>"
          "<table:table-cell table:formula=\"of:=1/0\" office:value-type=\"float\" office:value=\"0\" "
          "calcext:value-type=\"error\"><text:p>#DIV/0!</text:p></table:table-cell>"
          "</table:table-row><table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
          "table:number-columns-repeated=\"16384\"/></table:table-row></table:table>";
    QString error;
    const auto table = ReadDataBytes(MakeOds(styles, tables), QString(), &error);
    ASSERT_TRUE(table) << error.toStdString();
    EXPECT_EQ(table->SheetName, QStringLiteral("Cjenik"));
    // A hidden sheet is passed over when the reader chooses, but it is still listed among the
    // names.
    EXPECT_EQ(table->SheetNames, QStringList({"Skriveni", "Cjenik"}));
    EXPECT_EQ(table->Columns(), QStringList({"Naziv", "Kom", "Cijena", "Od", "Posto"}));
    ASSERT_EQ(table->RecordCount(), 3);
    // The note in the annotation is no part of the cell's text, text:s with a count of 2 gives two
    // spaces, and two paragraphs are joined by a line break. The price has a fixed comma because
    // its style names Croatian as its language; the other two numbers follow the desktop and so go
    // through decimals.
    const QStringList repeated{"Med  bagremov\n500 g", decimals("1_234#50"), "7,50 €", "31.12.2026", decimals("12#5%")};
    EXPECT_EQ(table->Fields(0), repeated);
    EXPECT_EQ(table->Fields(1), repeated);
    // A repeated row gives a record for each repetition, each with a line of its own.
    EXPECT_EQ(table->Line(1), 3);
    // The two cells with problems give empty texts and are not dropped, although they end the row.
    EXPECT_EQ(table->Fields(2), QStringList({"Sok", "", ""}));
    EXPECT_EQ(table->Line(2), 8);
    EXPECT_EQ(table->HiddenRows, 1);
    EXPECT_EQ(table->EmptyRows, 3);
    ASSERT_EQ(table->FieldProblems().size(), 2u);
    // The formula is quoted without the "of:" that stands before it in the file.
    EXPECT_TRUE(table->FieldProblems()[0].Problem.startsWith(
        QStringLiteral("list Cjenik, redak 8, stupac Kom: formula =[.B2]*2 nema")))
        << table->FieldProblems()[0].Problem.toStdString();
    // This cell also holds the value 0 as a float. The error type has to win over it, or a failed
    // division would be taken for a real zero.
    EXPECT_EQ(table->FieldProblems()[1].Problem,
              QStringLiteral("list Cjenik, redak 8, stupac Cijena: ćelija pokazuje pogrešku #DIV/0!"));
}

// What a user's file may be beyond what it should: damaged, a zip bomb,
// entities that grow, a sheet too large. Each is refused with its reason,
// soon: the bomb after a megabyte or two of its gigabyte.
TEST(WorkbookFileTest, DamagedAndHostileWorkbooksAreRefusedWithTheirReason)
{
    // The damaged .xlsx cases are made from a workbook that the first test reads whole, so it is
    // the damage that gets them refused.
    const QByteArray good = fixture(QStringLiteral("artikli.xlsx"));
    // A valid header row, so that the cases built on it fail at the fault they are meant to show.
    const QByteArray header = row(1, "<c r=\"A1\" t=\"inlineStr\"><is><t>Naziv</t></is></c>");
    // 64 MiB of the digit "0", not of zero bytes. One repeated character packs far below a
    // two-hundredth of its size, which takes the part past the limit of 200 times.
    const QByteArray zeros(64 * 1024 * 1024, '0');
    // The cases on size stand just past or well past their limits. Column NTQ is 14*676 + 20*26 +
    // 17 = 10001, one more than 10000, and row 1048577 is one more than 1048576. A field of 70000
    // letters is longer than 64 KB, which is 65536. With 100 cells a row, rows 2 to 160001 hold
    // 16000000 cells, so row 160002 is the one refused.
    const struct {
        const char *Name;
        QByteArray Bytes;
        // The beginning of the expected message, in UTF-8. It must not be empty, as every error
        // begins with an empty text and the case would then prove nothing about the reason.
        const char *Says;
    } cases[] = {
        {"cut short", good.left(good.size() / 2),
         "datoteka nije ispravna radna knjiga .xlsx: datoteka nije ispravna "
         "zip-arhiva"},
        {"a byte changed in a packed part",
         [&] {
             QByteArray b = good;
             // XOR with a value other than zero changes the byte whatever it was, so the copy is
             // sure to differ from the good workbook.
             b[200] = char(b[200] ^ 0x55);
             return b;
         }(),
         "datoteka nije ispravna radna knjiga .xlsx"},
        {"a zip bomb", ZipOf({{"[Content_Types].xml", "<Types/>"}, {"xl/workbook.xml", "<workbook>" + zeros}}),
         "datoteka nije ispravna radna knjiga .xlsx: dio xl/workbook.xml raspakira se u više od 200 puta više "
         "podataka nego što zauzima: to je zip-bomba"},
        {"an entity never declared", MakeXlsx({{"List1", header}}, "<si><t>&a;</t></si>"),
         "datoteka nije ispravna radna knjiga .xlsx: dio xl/sharedStrings.xml nije ispravan XML"},
        {"entities declared to grow",
         MakeXlsx({{"List1", header}},
                  "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"hahahahahahahahahaha\">"
                  "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                  "<sst><si><t>&c;</t></si></sst>"),
         "datoteka nije ispravna radna knjiga .xlsx: dio xl/sharedStrings.xml ima definiciju tipa dokumenta (DTD)"},
        {"not XML", MakeXlsx({{"List1", "<row><c"}}),
         "datoteka nije ispravna radna knjiga .xlsx: dio xl/worksheets/sheet1.xml nije ispravan XML"},
        {"a column past the limit",
         MakeXlsx({{"List1", row(1, "<c r=\"NTQ1\" t=\"inlineStr\"><is><t>Daleko</t></is></c>")}}),
         "list List1, redak 1, stupac NTQ: redak ima više od 10000 stupaca"},
        {"a field too long",
         MakeXlsx(
             {{"List1",
               header + row(2, "<c r=\"A2\" t=\"inlineStr\"><is><t>" + QByteArray(70000, 'x') + "</t></is></c>")}}),
         "list List1, redak 2, stupac Naziv: polje je dulje od 64 KB"},
        {"a row past the last", MakeXlsx({{"List1", header + row(1048577, "<c r=\"A1048577\"><v>1</v></c>")}}),
         "list List1, redak 1048577: list ima više od 1048576 redaka"},
        {"rows repeated past the cells a sheet may hold",
         MakeOds({},
                 "<table:table table:name=\"List1\"><table:table-row><table:table-cell table:number-columns-"
                 "repeated=\"100\" office:value-type=\"string\"><text:p>S</text:p></table:table-cell>"
                 "</table:table-row><table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
                 "table:number-columns-repeated=\"100\" office:value-type=\"float\" office:value=\"1\"><text:p>1"
                 "</text:p></table:table-cell></table:table-row></table:table>"),
         "list List1, redak 160002: list ima više od 16000000 ćelija"},
        {"a damaged legacy workbook", fixture(QStringLiteral("artikli.xls")).left(3000),
         "datoteka nije ispravna radna knjiga .xls"},
        // What made FreeXL read past its buffers, found by fuzzing.
        {"a legacy workbook's directory entry named past its field",
         fuzzInput(QStringLiteral("xls/directory-name-longer-than-its-field")), legacyRecordsApart},
        {"a legacy workbook's number format longer than its record",
         fuzzInput(QStringLiteral("xls/format-text-longer-than-its-record")), legacyRecordsApart},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // New for each case, so that the reason of an earlier one cannot pass for this one's.
        QString error;
        EXPECT_FALSE(ReadDataBytes(c.Bytes, QString(), &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.Says))) << error.toStdString();
    }
}

}  // namespace
