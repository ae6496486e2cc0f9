// Price labels printed by tessavo-print with fields that format, compute and
// decide: read back from the PDF with pdftotext, its codes with zbar on the
// whole page and ZXing-cpp cell by cell.
#include "support/BarcodeCheck.h"
#include "support/OriginalProgram.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"
#include "sheet/SheetProblems.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace {

// The GS1 check digit, worked out here on its own.
QString withCheckDigit(const QString &digits)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(digits.size() - 1 - i).digitValue() * (i % 2 == 0 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

// A text object of one line in a box of thousandths of a millimetre, with
// its condition.
TStickyText &textAt(const QString &line, const QRect &box, double points, const QString &printIf = {})
{
    auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
    text->Element().Lines = {line};
    text->Element().Font = TFontDef{QStringLiteral("DejaVu Sans"), points, clBlack};
    text->SetPrintIf(printIf);
    text->Box().SetExactLeft(TThousandths(box.left()));
    text->Box().SetExactTop(TThousandths(box.top()));
    text->Box().SetExactWidth(TThousandths(box.width()));
    text->Box().SetExactHeight(TThousandths(box.height()));
    return *text;
}

class PriceLabelPrintTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
    }

    // A sheet of the design in every cell, saved with what the sheet keeps
    // of its data.
    void SaveSheet(TSticky *design, const std::function<void(TQuireSheet &)> &set = {})
    {
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        TQuire &q = Sheet("4", design->Dim());
        ASSERT_TRUE(SaveQuire(Catalogue, q, false));
        TQuireSheet sheet(Catalogue, q);
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
        if (set)
            set(sheet);
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "4", &sheet.Regions(), false, nullptr, sheet.LayoutExtras()));
        cells = CellRectsMm(sheet);
    }

    QString Write(const QString &name, const QByteArray &bytes)
    {
        m_dir.Write(name, bytes);
        return m_dir.File(name);
    }

    ProgramRun Print(const QStringList &arguments)
    {
        return RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4"} + arguments);
    }

    // The lines of text of each cell of the page, top to bottom, without
    // the words of digits alone (a code's digits under its bars).
    std::vector<QStringList> CellLines(const QString &pdf, int page) const
    {
        std::vector<std::vector<PdfWord>> words(cells.size());
        const auto all = PdfWords(pdf, page);
        EXPECT_TRUE(all) << "pdftotext failed";
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        for (const PdfWord &w : all.value_or(std::vector<PdfWord>{})) {
            const QPointF mm = w.Box.center() * 25.4 / 72;
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i].contains(mm) && !digits.match(w.Text).hasMatch())
                    words[i].push_back(w);
        }
        std::vector<QStringList> lines;
        for (const auto &cell : words)
            lines.push_back(PdfLines(cell));
        return lines;
    }

    std::vector<QRectF> cells;
};

// Formats and expressions against values in both conventions, rounded half
// away from zero to the format's decimals: each record a label, each field
// a line of it.
TEST_F(PriceLabelPrintTest, FormatsAndExpressionsPrintAsAShopWritesPrices)
{
    const char *const fields[] = {
        "${Zarez;0,00}",
        "${Tocka;0,00 €}",
        "${Zarez;#.##0,00}",
        "${Tocka;#,##0.00}",
        "${=Zarez*2;0,00}",
        "${=round(Tocka;1);0,0}",
        "${=Zarez/Tocka;0,0}",
        "${=if(Zarez > 1;\"veće\";\"manje\")}",
        "${=max(Zarez;Tocka)+1;0,000}",
        "${Zarez}",
    };
    const struct {
        const char *Zarez;
        const char *Tocka;
        QStringList Lines;  // as the fields above print them
    } records[] = {
        {"1,005", "1.005", {"1,01", "1,01 €", "1,01", "1.01", "2,01", "1,0", "1,0", "veće", "2,005", "1,005"}},
        {"2,675", "2.675", {"2,68", "2,68 €", "2,68", "2.68", "5,35", "2,7", "1,0", "veće", "3,675", "2,675"}},
        {"0,125", "0.125", {"0,13", "0,13 €", "0,13", "0.13", "0,25", "0,1", "1,0", "manje", "1,125", "0,125"}},
        {"1.234,56",
         "1,234.56",
         {"1234,56", "1234,56 €", "1.234,56", "1,234.56", "2469,12", "1234,6", "1,0", "veće", "1235,560", "1.234,56"}},
    };
    TSticky *design = Design("3", Catalogue.FindDimension("105,00 x 148,00"), [&] {
        int line = 0;
        for (const char *field : fields)
            textAt(QString::fromUtf8(field), QRect(5000, 5000 + 12000 * line++, 90000, 9000), 14);
    });
    SaveSheet(design);
    ASSERT_EQ(cells.size(), std::size(records));
    QByteArray csv = "Zarez;Tocka\n";
    for (const auto &r : records)
        csv += QByteArray("\"") + r.Zarez + "\";\"" + r.Tocka + "\"\n";
    const QString pdf = m_dir.File("formati.pdf");
    const ProgramRun run = Print({"--data", Write("iznosi.csv", csv), "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const auto lines = CellLines(pdf, 1);
    for (std::size_t k = 0; k < std::size(records); ++k)
        EXPECT_EQ(lines[k], records[k].Lines) << "record " << k + 1 << ": " << lines[k].join(" | ").toStdString();
}

// A shop's price list, exported from a spreadsheet as Windows-1250 with
// semicolons: the price, the unit price per kilogram, and the reduced-price
// block (the lowest price of the last 30 days, the discount from it, the old
// price) only where the record has it; each label's EAN-13 scans.
TEST_F(PriceLabelPrintTest, APriceListPrintsEveryLabelAsTheRulesWantIt)
{
    const struct {
        const char *Record;  // Naziv;Cijena;Neto_g;StaraCijena;Najniza30;EAN
        QStringList Lines;   // as the label prints them
    } list[] = {
        {"Kava Zlatna;4,99;250;5,99;5,49;590123400001",
         {"Kava Zlatna", "4,99 €", "19,96 €/kg", "Najniža cijena: 5,49 €", "-9 %", "Stara cijena: 5,99 €"}},
        {"Čokolada mliječna;1,29;100;;;590123400002", {"Čokolada mliječna", "1,29 €", "12,90 €/kg"}},
        {"Šećer;0,89;1000;;0,99;590123400003", {"Šećer", "0,89 €", "0,89 €/kg", "Najniža cijena: 0,99 €", "-10 %"}},
        {"Ulje suncokretovo;2,79;1000;3,19;2,79;590123400004",
         {"Ulje suncokretovo", "2,79 €", "2,79 €/kg", "Najniža cijena: 2,79 €", "Stara cijena: 3,19 €"}},
        {"Džem od šljiva;2,15;370;;;590123400005", {"Džem od šljiva", "2,15 €", "5,81 €/kg"}},
        {"Čaj;1,99;40;2,49;2,29;590123400006",
         {"Čaj", "1,99 €", "49,75 €/kg", "Najniža cijena: 2,29 €", "-13 %", "Stara cijena: 2,49 €"}},
    };
    TSticky *design = Design("3", Catalogue.FindDimension("70,00 x 37,00"), [] {
        textAt("${Naziv}", QRect(2000, 1000, 66000, 4000), 8);
        textAt("${Cijena;0,00 €}", QRect(2000, 5000, 66000, 5000), 11);
        textAt("${=Cijena/Neto_g*1000;0,00 €/kg}", QRect(2000, 10000, 66000, 3500), 6);
        textAt("Najniža cijena: ${Najniza30;0,00 €}", QRect(2000, 13500, 66000, 3500), 6, "Najniza30");
        textAt("${=round((Najniza30-Cijena)/Najniza30*100;0);-0 %}", QRect(2000, 17000, 66000, 3500), 6,
               "Najniza30 and Najniza30 > Cijena");
        textAt("Stara cijena: ${StaraCijena;0,00 €}", QRect(2000, 20500, 66000, 3500), 6, "StaraCijena");
        auto *code = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
        code->SetCodeType(1);
        code->SetCode("${EAN}");
        code->SetAddsCheckDigit(true);
        placeExactly(*code, QRect(14000, 24000, 42000, 12500));
    });
    SaveSheet(design);
    QString csv = QStringLiteral("Naziv;Cijena;Neto_g;StaraCijena;Najniza30;EAN\r\n");
    for (const auto &l : list)
        csv += QString::fromUtf8(l.Record) + QStringLiteral("\r\n");
    const QString pdf = m_dir.File("cijene.pdf");
    const ProgramRun run = Print({"--data", Write("cjenik.csv", Original::Encode(csv)), "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const auto lines = CellLines(pdf, 1);
    const QImage page = RasterisePdf(pdf, 300);
    ASSERT_FALSE(page.isNull());
    QStringList codes;
    for (std::size_t k = 0; k < std::size(list); ++k) {
        EXPECT_EQ(lines[k], list[k].Lines) << "record " << k + 1 << ": " << lines[k].join(" | ").toStdString();
        const QString ean = withCheckDigit(QString::fromUtf8(list[k].Record).section(';', 5));
        codes << ean;
        const auto read = BarcodeCheck::DecodeAny(page.copy(MmToDotRect(cells[k], 300) & page.rect()));
        EXPECT_EQ(read.Text, ean) << "record " << k + 1;
    }
    for (std::size_t k = std::size(list); k < cells.size(); ++k)
        EXPECT_TRUE(lines[k].isEmpty()) << "cell " << k + 1;
    const auto zbar = ZbarCodes(page, m_dir.File("stranica.png"));
    ASSERT_TRUE(zbar) << "zbarimg failed";
    QStringList scanned = *zbar;
    scanned.sort();
    codes.sort();
    EXPECT_EQ(scanned, codes);
}

// broj counts every label of the run from the numbering's start by its
// step: over pages, records, copies and from the first cell; %x% stays
// the cell's own number and zapis the record's.
TEST_F(PriceLabelPrintTest, BrojCountsTheLabelsOfTheWholeRun)
{
    TSticky *design = Design("3", Catalogue.FindDimension("70,00 x 37,00"), [] {
        textAt("${broj;0000}", QRect(2000, 1000, 60000, 6000), 10);
        TStickyText &cell = textAt("C%x%", QRect(2000, 9000, 60000, 6000), 10);
        cell.SetAutoNumber(true);
        cell.SetAutoNumberStart(1);
        cell.SetAutoNumberStep(1);
        TStickyText &serial = textAt("S${broj}", QRect(2000, 17000, 60000, 6000), 10);
        serial.SetAutoNumber(true);
        serial.SetAutoNumberStart(100);
        serial.SetAutoNumberStep(5);
        textAt("Z${zapis} ${Naziv}", QRect(2000, 25000, 60000, 6000), 10);
    });
    SaveSheet(design);
    ASSERT_EQ(cells.size(), 24u);
    QByteArray csv = "Naziv\n";
    for (int k = 1; k <= 30; ++k)
        csv += "Artikl" + QByteArray::number(k) + "\n";
    const QString pdf = m_dir.File("brojevi.pdf");
    const ProgramRun run =
        Print({"--data", Write("artikli.csv", csv), "--copies", "2", "--first-cell", "5", "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    // 30 records from cell 5: 20 on the first page, 10 on the second; the
    // copies repeat the run and count on.
    ASSERT_EQ(PdfPageCount(pdf), 4);
    int label = 0;
    for (int page = 1; page <= 4; ++page) {
        const auto lines = CellLines(pdf, page);
        for (int c = 0; c < 24; ++c) {
            const int record = (page % 2 == 1 ? c - 4 : 20 + c) + 1;  // from 1
            if (record < 1 || record > 30) {
                EXPECT_TRUE(lines[std::size_t(c)].isEmpty()) << "page " << page << ", cell " << c + 1;
                continue;
            }
            ++label;
            // The four-digit number is a word of digits alone: read apart.
            const QStringList expected{QStringLiteral("C%1").arg(c + 1),
                                       QStringLiteral("S%1").arg(100 + 5 * (label - 1)),
                                       QStringLiteral("Z%1 Artikl%1").arg(record)};
            EXPECT_EQ(lines[std::size_t(c)], expected) << "page " << page << ", cell " << c + 1;
        }
    }
    EXPECT_EQ(label, 60);
    // The running number in its four digits, read with the digits.
    const auto words = PdfWords(pdf, 3);
    ASSERT_TRUE(words);
    QStringList numbers;
    for (const PdfWord &w : *words)
        if (w.Text.size() == 4 && w.Text.startsWith(QLatin1Char('0')))
            numbers << w.Text;
    QStringList expected;
    for (int n = 31; n <= 50; ++n)
        expected << QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(numbers, expected);
}

// Values that do not serve a field are problems of their labels, like a
// text that does not fit: refused with status 4, named with the record,
// its line and the column, and listed by the sheet's problem report that
// the sheet editor shows; --force prints the rest. A column the data lacks
// is a problem of the file, as before.
TEST_F(PriceLabelPrintTest, ValuesThatDoNotServeAFieldAreNamedPerRecord)
{
    const struct {
        const char *Name;
        const char *Field;
        const char *Csv;
        int Status;
        QStringList Says;
    } cases[] = {
        {"not a number",
         "${=Cijena*2;0,00}",
         "Naziv;Cijena\nA;1,50\nB;abc\n",
         4,
         {"Zapis 2 (redak 3 datoteke, stupac Cijena) na naljepnici 3 (Design 3): ${=Cijena*2;0,00}: u stupcu „Cijena” "
          "nije broj nego „abc”"}},
        {"division by zero",
         "${=Cijena/Neto_g*1000;0,00}",
         "Naziv;Cijena;Neto_g\nA;1,50;250\nB;2,50;0\n",
         4,
         {"Zapis 2 (redak 3 datoteke, stupac Neto_g) na naljepnici 3 (Design 3):", "dijeljenje nulom"}},
        {"ambiguous column",
         "${Cijena;0,00}",
         "Naziv;Cijena\nA;1.234\nB;5\n",
         4,
         {"Zapis 1 (redak 2 datoteke, stupac Cijena) na naljepnici 3 (Design 3):", "nije jasno"}},
        // A field that cannot be read is a problem of its design.
        {"unknown function",
         "${=rund(Cijena)}",
         "Naziv;Cijena\nA;1,50\n",
         4,
         {"Naljepnica 3 (Design 3): ${=rund(Cijena)}: nepoznata funkcija „rund”"}},
        {"a code's field",
         "${=EAN/Kom}",
         "Naziv;EAN;Kom\nA;590123400001;1\nB;590123400002;0\n",
         4,
         {"Zapis 2 (redak 3 datoteke, stupac Kom) na naljepnici 3 (Design 3):", "dijeljenje nulom"}},
        {"unknown column", "${=Cijna*2}", "Naziv;Cijena\nA;1,50\n", 3, {"Stupca „Cijna” nema u datoteci podataka"}},
    };
    for (const auto &c : cases) {
        Catalogue.Stickies.clear();
        Catalogue.Quires.clear();
        const bool code = QByteArray(c.Name).contains("code");
        TSticky *design = Design("3", Catalogue.FindDimension("70,00 x 37,00"), [&] {
            if (!code) {
                textAt(QString::fromUtf8(c.Field), QRect(2000, 2000, 60000, 8000), 10);
                return;
            }
            auto *ean = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
            ean->SetCodeType(1);
            ean->SetCode(QString::fromUtf8(c.Field));
            ean->SetAddsCheckDigit(true);
            placeExactly(*ean, QRect(10000, 5000, 50000, 25000));
        });
        SaveSheet(design);
        const QString data = Write("podaci.csv", c.Csv);
        const QString pdf = m_dir.File(QStringLiteral("%1.pdf").arg(QString::fromUtf8(c.Name)));
        const ProgramRun run = Print({"--data", data, "--pdf", pdf});
        EXPECT_EQ(run.Status, c.Status) << c.Name << ": " << run.Err.toStdString();
        for (const QString &said : c.Says)
            EXPECT_TRUE(run.Err.contains(said)) << c.Name << ": " << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.Name;
        if (c.Status != 4)
            continue;
        EXPECT_EQ(Print({"--data", data, "--pdf", pdf, "--force"}).Status, 0) << c.Name;
        // Forced, nothing stands in the place of what could not be filled.
        const auto words = PdfWords(pdf);
        ASSERT_TRUE(words);
        for (const PdfWord &w : *words)
            EXPECT_FALSE(w.Text.contains(QLatin1String("${")) || w.Text.contains(QLatin1String("abc"))) << c.Name;
        // The report the sheet editor lists names the record too.
        TQuireSheet sheet(Catalogue, *Catalogue.Quires.back());
        sheet.BuildQuire();
        ASSERT_TRUE(sheet.SetDataFile(data));
        if (code) {
            // The first label's code reads; the second's is not drawn.
            const QImage page = RasterisePdf(pdf, 300);
            EXPECT_EQ(BarcodeCheck::DecodeAny(page.copy(MmToDotRect(cells[0], 300))).Text,
                      withCheckDigit("590123400001"));
            EXPECT_EQ(BarcodeCheck::DecodeAny(page.copy(MmToDotRect(cells[1], 300))).Text, QString());
        }
        const QStringList listed = DescribeProblems(TSheetProblems(sheet).PrintProblems(), TProblemPlace::Cell);
        ASSERT_FALSE(listed.isEmpty()) << c.Name;
        const QString place = c.Says.front().startsWith("Zapis") ? c.Says.front().section(')', 0, 0) + QLatin1Char(')')
                                                                 : QStringLiteral("Redak 1, stupac 1 (Design 3)");
        EXPECT_TRUE(listed.front().startsWith(place)) << c.Name << ": " << listed.front().toStdString();
    }
}

// "Količina iz stupca" prints each record as many times as its field says,
// the pages following the labels; --quantity-column takes another column;
// a quantity that is no whole number keeps the sheet from printing.
TEST_F(PriceLabelPrintTest, EachRecordPrintsAsManyLabelsAsItsQuantity)
{
    TSticky *design = Design("3", Catalogue.FindDimension("70,00 x 37,00"),
                             [] { textAt("${Naziv}", QRect(2000, 2000, 60000, 8000), 10); });
    SaveSheet(design, [](TQuireSheet &sheet) { sheet.SetQuantityColumn(QStringLiteral("Kom")); });
    const QString data = Write("kolicine.csv", "Naziv;Kom;Drugi\nA;20;1\nB;;0\nC;0;2\nD;5;\n");
    const struct {
        QStringList Options;
        QStringList Labels;  // in cell order over the pages
    } cases[] = {
        {{}, QStringList(20, "A") + QStringList{"B"} + QStringList(5, "D")},
        {{"--quantity-column", "Drugi"}, {"A", "C", "C", "D"}},
        {{"--quantity-column", "Drugi", "--first-cell", "23"}, {"A", "C", "C", "D"}},
    };
    for (const auto &c : cases) {
        const QString pdf = m_dir.File("kolicine.pdf");
        const ProgramRun run = Print(QStringList{"--data", data, "--pdf", pdf} + c.Options);
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const int first = c.Options.contains("--first-cell") ? 22 : 0;
        const int pages = (first + int(c.Labels.size()) + 23) / 24;
        ASSERT_EQ(PdfPageCount(pdf), pages) << c.Options.join(' ').toStdString();
        QStringList printed;
        for (int page = 1; page <= pages; ++page)
            for (const QStringList &cell : CellLines(pdf, page))
                printed << cell;
        EXPECT_EQ(printed, c.Labels) << c.Options.join(' ').toStdString();
    }
    const struct {
        const char *Csv;
        const char *Says;
    } wrong[] = {
        {"Naziv;Kom\nA;2\nB;2,5\n",
         "Zapis 2 (redak 3 datoteke, stupac Kom): količina „2,5” nije cijeli broj od 0 do 10000."},
        {"Naziv;Kom\nA;-1\n", "Zapis 1 (redak 2 datoteke, stupac Kom): količina „-1”"},
        {"Naziv;Kom\nA;x\n", "količina „x”"},
        {"Naziv;Kom\nA;10001\n", "količina „10001”"},
        {"Naziv;Komada\nA;1\n", "Stupca „Kom” (količina iz stupca) nema u datoteci podataka"},
    };
    for (const auto &w : wrong) {
        const QString pdf = m_dir.File("krivo.pdf");
        const ProgramRun run = Print({"--data", Write("krivo.csv", w.Csv), "--pdf", pdf});
        EXPECT_EQ(run.Status, 3) << w.Csv;
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(w.Says))) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// A picture named by a field takes the record's file from the sheet's
// picture folder, and nothing outside it: a name with a path is refused,
// and a missing picture is named with its record like any picture that
// cannot be read; --force prints the labels without them.
TEST_F(PriceLabelPrintTest, PicturesByFieldComeFromThePictureFolderAlone)
{
    const QString folder = m_dir.File("slike");
    QDir().mkpath(folder);
    const std::pair<const char *, QColor> pictures[] = {{"crvena.png", Qt::red}, {"plava.png", Qt::blue}};
    for (const auto &[name, colour] : pictures) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(folder + QLatin1Char('/') + QLatin1String(name)));
    }
    // A picture beside the folder, which a path could reach.
    QImage secret(40, 40, QImage::Format_RGB32);
    secret.fill(Qt::green);
    ASSERT_TRUE(secret.save(m_dir.File("tajna.png")));
    TSticky *design = Design("3", Catalogue.FindDimension("70,00 x 37,00"), [] {
        auto *image = static_cast<TStickyImage *>(CreateStickyObject({}, TObjectKind::Image, TestObjects));
        image->SetImageName(QStringLiteral("${Slika}"));
        placeExactly(*image, QRect(5000, 5000, 20000, 20000));
    });
    SaveSheet(design, [&](TQuireSheet &sheet) { sheet.SetPictureFolder(folder); });
    const QString data = Write("slike.csv",
                               "Naziv;Slika\nA;crvena.png\nB;plava.png\nC;\nD;../tajna.png\n"
                               "E;nema.png\nF;"
                                   + m_dir.File("tajna.png").toUtf8() + "\n");
    const QString pdf = m_dir.File("slike.pdf");
    const ProgramRun refused = Print({"--data", data, "--pdf", pdf});
    EXPECT_EQ(refused.Status, 3);
    const QString place = folder + QLatin1Char('/');
    for (const QString &said :
         {QStringLiteral("Zapis 4 (redak 5 datoteke, stupac Slika): „../tajna.png” nije ime datoteke u mapi slika ")
              + place,
          QStringLiteral("Zapis 5 (redak 6 datoteke, stupac Slika): Nije moguće pročitati ") + place + "nema.png",
          QStringLiteral("Zapis 6 (redak 7 datoteke, stupac Slika): „") + m_dir.File("tajna.png")
              + "” nije ime datoteke u mapi slika"})
        EXPECT_TRUE(refused.Err.contains(said)) << said.toStdString() << "\n" << refused.Err.toStdString();
    EXPECT_FALSE(refused.Err.contains("Zapis 3 ")) << refused.Err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));

    ASSERT_EQ(Print({"--data", data, "--pdf", pdf, "--force"}).Status, 0);
    const QImage page = RasterisePdf(pdf, 100);
    ASSERT_FALSE(page.isNull());
    const QColor expected[] = {Qt::red, Qt::blue, Qt::white, Qt::white, Qt::white, Qt::white};
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const QPointF centre = cells[k].topLeft() + QPointF(15, 15);  // of the picture's box, in mm
        const QColor dot = page.pixelColor(qRound(centre.x() / 25.4 * 100), qRound(centre.y() / 25.4 * 100));
        const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
        EXPECT_TRUE(near(dot.red(), expected[k].red()) && near(dot.green(), expected[k].green())
                    && near(dot.blue(), expected[k].blue()))
            << "record " << k + 1 << ": " << dot.name().toStdString();
    }
}

}  // namespace
