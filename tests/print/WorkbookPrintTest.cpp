// Workbooks as tessavo-print's data, and the records chosen: each label of
// the PDF holds its record's cells as the spreadsheet shows them, read back
// with pdftotext, and only the records chosen are printed, in their order.
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"
#include "support/Workbooks.h"

#include "catalogue/CatalogueStore.h"
#include "catalogue/LayoutFile.h"

#include <QFile>

#include <map>

namespace {

// The records of artikli.fods as the spreadsheet shows them: name, price,
// discount, the last day, the total of a formula, the group (merged over
// the first two).
const std::vector<QStringList> shown{
    {"Čokolada Šumska đžć", "1,99 €", "25%", "31.12.2026", "2.388,00", "Slatkiši"},
    {"Keks", "1.234,50 €", "8%", "05.01.2027", "3.703,50", "Slatkiši"},
    {"Sok od jabuke", "0,50 €", "0%", "01.02.2026", "5,00", "Pića"},
};
const QStringList fields{"Naziv", "Cijena", "Popust", "Vrijedi do", "Ukupno", "Grupa"};

class WorkbookPrintTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        // One text a field, one above another.
        TSticky *design = Design("3", size, [] {
            for (int k = 0; k < fields.size(); ++k) {
                auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
                text->Element().Lines = {QStringLiteral("${%1}").arg(fields[k])};
                text->Element().Font = TFontDef{QStringLiteral("DejaVu Sans"), 8, clBlack};
                placeExactly(*text, QRect(2000, 1000 + 5500 * k, 66000, 5000));
            }
        });
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        cells = SaveFilledSheet("4", design);
    }

    ProgramRun Print(const QStringList &arguments)
    {
        return RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4"} + arguments);
    }

    static QString Workbook(const char *name) { return QStringLiteral(TESSAVO_WORKBOOKS "/") + QLatin1String(name); }

    // The lines of each cell of the PDF's first page, top to bottom.
    std::map<int, QStringList> LinesByCell(const QString &pdf) const
    {
        std::map<int, std::vector<PdfWord>> words;
        const auto all = PdfWords(pdf, 1);
        EXPECT_TRUE(all) << "pdftotext failed";
        for (const PdfWord &w : all.value_or(std::vector<PdfWord>{})) {
            const QPointF mm = w.Box.center() * 25.4 / 72;
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i].contains(mm))
                    words[int(i)].push_back(w);
        }
        std::map<int, QStringList> lines;
        for (const auto &[cell, inCell] : words)
            lines[cell] = PdfLines(inCell);
        return lines;
    }

    // The PDF holds the records, one a cell from the first, and nothing
    // else.
    void ExpectRecords(const QString &pdf, const std::vector<QStringList> &records)
    {
        ASSERT_EQ(PdfPageCount(pdf), 1);
        const auto lines = LinesByCell(pdf);
        EXPECT_EQ(lines.size(), records.size());
        for (std::size_t k = 0; k < records.size(); ++k) {
            const auto it = lines.find(int(k));
            EXPECT_EQ(it == lines.end() ? QStringList() : it->second, records[k]) << "cell " << k + 1;
        }
    }

    std::vector<QRectF> cells;
};

// Made by LibreOffice from one hand-written sheet: the same labels from
// each kind of workbook, its second sheet by name.
TEST_F(WorkbookPrintTest, EachCellPrintsAsTheSpreadsheetShowsIt)
{
    for (const char *name : {"artikli.xlsx", "artikli.ods", "artikli.xls"}) {
        SCOPED_TRACE(name);
        const QString pdf = m_dir.File("artikli.pdf");
        QFile::remove(pdf);
        const ProgramRun run = Print({"--data", Workbook(name), "--pdf", pdf});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        ExpectRecords(pdf, shown);

        // The second sheet has its own columns, not all that the labels name.
        QFile::remove(pdf);
        const ProgramRun second = Print({"--data", Workbook(name), "--data-sheet", "Akcija", "--pdf", pdf});
        ASSERT_EQ(second.Status, 3) << second.Err.toStdString();
        EXPECT_TRUE(second.Err.contains(QStringLiteral("Stupca „Popust” nema u datoteci podataka %1 (stupci: Naziv, "
                                                       "Cijena)")
                                            .arg(Workbook(name))))
            << second.Err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// The records chosen by number and by filter, alone and together: exactly
// those print, in the file's order, from the first cell.
TEST_F(WorkbookPrintTest, OnlyTheRecordsChosenPrint)
{
    const struct {
        QStringList Choice;
        std::vector<int> Records;  // from 1
    } cases[] = {
        {{"--records", "1,3"}, {1, 3}},
        {{"--records", "2-"}, {2, 3}},
        {{"--records", "3, 1-1"}, {1, 3}},
        {{"--where", "Cijena>1"}, {1, 2}},
        {{"--where", "Cijena<=0,5"}, {3}},
        {{"--where", "Grupa=slatkiši"}, {1, 2}},
        {{"--where", "Grupa!=Slatkiši"}, {3}},
        {{"--where", "Naziv~SOK"}, {3}},
        {{"--where", "Popust>=8"}, {1, 2}},
        {{"--where", "Vrijedi do<1.1.2027"}, {1, 3}},
        {{"--where", "Vrijedi do>2026-12-31"}, {2}},
        {{"--records", "2-3", "--where", "Cijena>1"}, {2}},
    };
    for (const char *name : {"artikli.xlsx", "artikli.ods"}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.Choice.join(' ').toStdString());
            const QString pdf = m_dir.File("chosen.pdf");
            QFile::remove(pdf);
            const ProgramRun run = Print(QStringList{"--data", Workbook(name), "--pdf", pdf} + c.Choice);
            ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
            std::vector<QStringList> expected;
            for (const int k : c.Records)
                expected.push_back(shown[std::size_t(k - 1)]);
            ExpectRecords(pdf, expected);
        }
    }
}

// The sheet's data file with its sheet, and the records chosen that the
// user asked the sheet to keep, print without being named again; the
// command line's choice goes before them.
TEST_F(WorkbookPrintTest, TheChoiceKeptWithTheSheetPrints)
{
    const auto entries = ReadLayoutFile(Catalogue, QStringLiteral("4"));
    ASSERT_TRUE(entries);
    TLayoutExtras extras;
    extras.DataFile = Workbook("artikli.ods");
    extras.DataSheet = QStringLiteral("Artikli");
    extras.Records = QStringLiteral("1, 3");
    extras.Where = QStringLiteral("Cijena<100");
    ASSERT_TRUE(WriteLayoutFile(Catalogue, QStringLiteral("4"), *entries, nullptr, extras));
    const QString pdf = m_dir.File("kept.pdf");
    ASSERT_EQ(Print({"--pdf", pdf}).Status, 0);
    ExpectRecords(pdf, {shown[0], shown[2]});
    ASSERT_EQ(Print({"--records", "2", "--pdf", pdf}).Status, 0);
    ExpectRecords(pdf, {shown[1]});
    // The same file named again keeps the choice; another sheet of it does not.
    ASSERT_EQ(Print({"--data", Workbook("artikli.ods"), "--pdf", pdf}).Status, 0);
    ExpectRecords(pdf, {shown[0], shown[2]});
}

// What the records chosen cannot be is a wrong argument, said before
// anything is printed.
TEST_F(WorkbookPrintTest, AChoiceThatCannotBeMadeIsAUsageError)
{
    const struct {
        QStringList Choice;
        const char *Says;
    } cases[] = {
        {{"--records", "3-1"}, "tessavo-print: --records takes record numbers and ranges such as 5-20,33"},
        {{"--records", "prvi"}, "tessavo-print: --records takes record numbers and ranges"},
        {{"--where", "Cijena"}, "tessavo-print: --where takes a column compared with a value"},
        {{"--where", "=5"}, "tessavo-print: --where takes a column compared with a value"},
        {{"--records", "2,9"}, "zapisa 9 nema: datoteka ima 3 zapisa"},
        {{"--where", "Nema>1"}, "stupca „Nema” nema u datoteci podataka (stupci: Naziv, EAN, Cijena"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Choice.join(' ').toStdString());
        const QString pdf = m_dir.File("wrong.pdf");
        const ProgramRun run = Print(QStringList{"--data", Workbook("artikli.xlsx"), "--pdf", pdf} + c.Choice);
        EXPECT_EQ(run.Status, 1);
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Says))) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// A workbook that cannot be read is refused with its reason; a formula
// saved without its value is named by its cell, and keeps its record from
// printing unless the record is left out.
TEST_F(WorkbookPrintTest, AWorkbookThatCannotFillTheLabelsPrintsNothing)
{
    // Every field the design names, under which records 1 to 3 have a
    // name and a price, the second's a formula without its value.
    QByteArray rows = "<row r=\"1\">";
    for (int k = 0; k < fields.size(); ++k)
        rows += "<c r=\"" + QByteArray(1, char('A' + k)) + "1\" t=\"inlineStr\"><is><t>" + fields[k].toUtf8()
            + "</t></is></c>";
    rows += "</row>";
    for (int r = 2; r <= 4; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r)
            + "\" t=\"inlineStr\"><is><t>Artikl</t></is></c><c r=\"B" + QByteArray::number(r) + "\">"
            + (r == 3 ? QByteArray("<f>B2*2</f>") : QByteArray("<v>2</v>")) + "</c></row>";
    const QString formula = m_dir.Write("formula.xlsx", MakeXlsx({{"Cjenik", rows}}));
    const ProgramRun run = Print({"--data", formula, "--pdf", m_dir.File("f.pdf")});
    EXPECT_EQ(run.Status, 3);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("list Cjenik, redak 3, stupac Cijena: formula =B2*2 nema spremljenu "
                                                "vrijednost")))
        << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("f.pdf")));
    const ProgramRun without = Print({"--data", formula, "--records", "1,3", "--pdf", m_dir.File("f.pdf")});
    EXPECT_EQ(without.Status, 0) << without.Err.toStdString();

    QFile good(Workbook("artikli.xlsx"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QByteArray damaged = good.readAll();
    damaged.truncate(damaged.size() - 100);
    const QString cut = m_dir.Write("cut.xlsx", damaged);
    const ProgramRun refused = Print({"--data", cut, "--pdf", m_dir.File("cut.pdf")});
    EXPECT_EQ(refused.Status, 3);
    EXPECT_TRUE(refused.Err.contains(QStringLiteral("Datoteka podataka %1 ne može se pročitati: datoteka nije "
                                                    "ispravna radna knjiga .xlsx")
                                         .arg(cut)))
        << refused.Err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("cut.pdf")));
}

}  // namespace
