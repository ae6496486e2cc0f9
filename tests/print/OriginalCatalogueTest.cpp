// A catalogue as the original Windows program writes it (Windows-1250, CRLF,
// pixel keys only, a decimal comma, a design without objects and so without
// a file, a sheet of chosen counts whose stored left and top margins that
// program never reads, clip-art logos as WMF and EMF) prints where that
// program put every element; the same after this program has opened and
// saved it; and once it carries this program's marks, a lost file stops it.
#include "sheet/SheetProblems.h"
#include "support/ColourBoxes.h"
#include "support/Metafiles.h"
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"
#include "designer/StickyDefForm.h"
#include "sheeteditor/QuireDefForm.h"
#include "support/FakeMessages.h"
#include "support/Keyboard.h"
#include "support/OriginalProgram.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>

namespace {

QByteArray cp1250(const QString &text) { return QStringEncoder("windows-1250")(text); }

// Names whose Windows-1250 bytes happen to be valid UTF-8 as well.
const QString kSheetName = QStringLiteral("Cijene TOČŠ ĐŽ");
const QString kLogoName = QStringLiteral("Kćšž");

// The catalogue file: the size, three designs (2: a price, 3: without
// objects, 4: two logos), one 2 x 2 sheet of the 3 x 8 size. The sheet's
// stored left and top margins (70 and 222,5) are not what the original
// loads: from the right and bottom ones it places the block at left 0,
// top 0,5.
QByteArray originalCatalogue()
{
    return cp1250(QStringLiteral("[DIM]\r\n1=70,00;37,00;3;8;\r\n"
                                 "[STICKY]\r\n2=Šljive 500 g;70,00 x 37,00;0;0;0;0;\r\n"
                                 "3=Prazna;70,00 x 37,00;0;0;0;0;\r\n4=%1;70,00 x 37,00;0;0;0;0;\r\n"
                                 "[QUIRE]\r\n2=%2;70,00 x 37,00;70;0;222,5;0,5;2;2;0;0;\r\n"
                                 "[SETTINGS]\r\nStyle=0\r\nWidth=900\r\nHeight=600\r\n")
                      .arg(kLogoName, kSheetName));
}

// A price: two texts, one with a no-break space after its Č, and a green
// box at 25,4 x 12,7 mm of 12,7 x 6,35 mm; pixels at 96 an inch.
QByteArray priceDesign()
{
    return cp1250(QStringLiteral(
        "[1]\r\nType=0\r\nTop=4\r\nLeft=6\r\nHeight=24\r\nWidth=200\r\nText_0='KOVAČ\u00A0100 g'\r\n"
        "FontName=DejaVu Sans\r\nFontSize=10\r\nFontColor=clBlack\r\n"
        "[2]\r\nType=0\r\nTop=100\r\nLeft=6\r\nHeight=24\r\nWidth=200\r\nText_0='Šljive'\r\n"
        "FontName=DejaVu Sans\r\nFontSize=10\r\nFontColor=clBlack\r\n"
        "[3]\r\nType=3\r\nTop=48\r\nLeft=96\r\nHeight=24\r\nWidth=48\r\nShapeType=0\r\nPenColor=clLime\r\n"
        "PenWidth=1\r\nPenStyle=0\r\nBrushColor=clLime\r\nBrushStyle=0\r\n"));
}

// The logos, each 25,4 x 12,7 mm: the WMF at the top, the EMF 19,05 mm down.
QByteArray logoDesign()
{
    return "[1]\r\nType=1\r\nTop=0\r\nLeft=0\r\nHeight=48\r\nWidth=96\r\nImageName=IMG_4_1.wmf\r\n"
           "[2]\r\nType=1\r\nTop=72\r\nLeft=0\r\nHeight=48\r\nWidth=96\r\nImageName=IMG_4_2.emf\r\n";
}

// Row 0: the price, the design without objects; row 1: the logos, the price.
const QByteArray kLayout = "[0]\r\nRow=0\r\nCol=0\r\nSticky=2\r\n[1]\r\nRow=0\r\nCol=1\r\nSticky=3\r\n"
                           "[2]\r\nRow=1\r\nCol=0\r\nSticky=4\r\n[3]\r\nRow=1\r\nCol=1\r\nSticky=2\r\n";

constexpr int kDpi = 150;

int px(double mm) { return int(std::lround(mm * kDpi / 25.4)); }

// The box, in mm, of the pixels of that colour inside the area (mm).
QRectF boxOf(const QImage &page, QRectF areaMm, QRgb colour) { return ColourBoxMm(page, kDpi, areaMm, colour); }

bool blank(const QImage &page, QRectF areaMm)
{
    for (int y = px(areaMm.top()); y < px(areaMm.bottom()); ++y)
        for (int x = px(areaMm.left()); x < px(areaMm.right()); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

void expectBox(const QRectF &found, const QRectF &wanted, const char *what)
{
    const double tolerance = 0.35;  // two dots at 150 dpi
    EXPECT_NEAR(found.left(), wanted.left(), tolerance) << what;
    EXPECT_NEAR(found.top(), wanted.top(), tolerance) << what;
    EXPECT_NEAR(found.right(), wanted.right(), tolerance) << what;
    EXPECT_NEAR(found.bottom(), wanted.bottom(), tolerance) << what;
}

class OriginalCatalogueTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        m_dir.Write("tessavo.ini", originalCatalogue());
        WriteData("STK_000002.def", priceDesign());
        WriteData("STK_000004.def", logoDesign());
        WriteData("QR_000002.def", kLayout);
        WriteData("IMG_4_1.wmf", Metafiles::TwoColourWmf());
        WriteData("IMG_4_2.emf", Metafiles::TwoColourEmf());
    }
    ProgramRun Print(const QString &png, QStringList more = {}) const
    {
        return RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "2", "--png", png, "--dpi", QString::number(kDpi)}
                               + more);
    }
    QImage Printed(QStringList more = {}) const
    {
        const QString png = m_dir.File("page.png");
        QFile::remove(png);
        const ProgramRun run = Print(png, more);
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    }
    // Opens every design in the designer and the sheet in the sheet
    // editor, and saves each as it is.
    void OpenAndSaveEverything()
    {
        ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
        FakeMessages messages;
        for (int i = 0; i < int(Catalogue.Stickies.size()); ++i) {
            TfrmStickyDef designer(Catalogue);
            designer.StickyIndex = i;
            designer.Prepare();
            designer.show();
            designer.findChild<QPushButton *>("btnSave")->click();
            EXPECT_EQ(designer.result(), QDialog::Accepted) << i;
        }
        TfrmQuireDef editor(Catalogue);
        editor.QuireIndex = 0;
        editor.Prepare();
        editor.findChild<QPushButton *>("btnSave")->click();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(messages.Shown, QStringList());
        EXPECT_EQ(messages.Asked, QStringList());
    }
};

// Where the original program puts each element, in mm from the page's
// corner: the block of 2 x 2 labels of 70 x 37 mm at left 0, top 0,5.
void expectAsTheOriginalPrints(const QImage &page)
{
    ASSERT_FALSE(page.isNull());
    const QRectF cells[] = {{0, 0.5, 70, 37}, {70, 0.5, 70, 37}, {0, 37.5, 70, 37}, {70, 37.5, 70, 37}};
    for (const QRectF &cell : {cells[0], cells[3]}) {
        expectBox(boxOf(page, cell, qRgb(0, 255, 0)), QRectF(cell.left() + 25.4, cell.top() + 12.7, 12.7, 6.35),
                  "the green box");
    }
    EXPECT_TRUE(blank(page, cells[1])) << "the design without objects";
    const QRectF logos = cells[2];
    expectBox(boxOf(page, logos, qRgb(255, 0, 0)), QRectF(0, 37.5, 12.7, 12.7).united(QRectF(0, 56.55, 12.7, 12.7)),
              "the red halves");
    expectBox(boxOf(page, logos, qRgb(0, 0, 255)),
              QRectF(12.7, 37.5, 12.7, 12.7).united(QRectF(12.7, 56.55, 12.7, 12.7)), "the blue halves");
    // The one logo's box and the other's do not meet: both are drawn.
    EXPECT_TRUE(boxOf(page, QRectF(0, 50.5, 25, 5.8), qRgb(255, 0, 0)).isNull());
    EXPECT_FALSE(boxOf(page, QRectF(0, 37.5, 25, 12.5), qRgb(255, 0, 0)).isNull()) << "the WMF";
    EXPECT_FALSE(boxOf(page, QRectF(0, 56.8, 25, 12.5), qRgb(255, 0, 0)).isNull()) << "the EMF";
    // Beyond the 2 x 2 block the page stays white.
    EXPECT_TRUE(blank(page, QRectF(140.5, 0, 69, 297)));
    EXPECT_TRUE(blank(page, QRectF(0, 75, 210, 222)));
}

TEST_F(OriginalCatalogueTest, PrintsAsTheOriginalDidBeforeAndAfterASave)
{
    const QImage before = Printed();
    expectAsTheOriginalPrints(before);
    // The texts with their letters, as a PDF holds them.
    const QString pdf = m_dir.File("page.pdf");
    ASSERT_EQ(RunPrintProgram({"--catalog", m_dir.Path(), "2", "--pdf", pdf}).Status, 0);
    const auto words = PdfWords(pdf);
    ASSERT_TRUE(words);
    const QString text = PdfLines(*words).join('\n');
    EXPECT_TRUE(text.contains(QStringLiteral("KOVAČ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Šljive"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0x0220))) << text.toStdString();
    const ProgramRun list = RunPrintProgram({"--catalog", m_dir.Path(), "--list"});
    EXPECT_TRUE(list.Out.contains(kSheetName)) << list.Out.toStdString();

    OpenAndSaveEverything();
    EXPECT_TRUE(Catalogue.Settings.Marked);
    ASSERT_EQ(Catalogue.Stickies.size(), 3u);
    EXPECT_EQ(Catalogue.Stickies[2]->Name(), kLogoName);
    EXPECT_EQ(Catalogue.Quires[0]->Name(), kSheetName);
    EXPECT_EQ(DataBytes("STK_000003.def"), QByteArray());
    const QImage after = Printed();
    expectAsTheOriginalPrints(after);
    EXPECT_EQ(after, before);

    // Now the catalogue is this program's: a file deleted by hand is lost.
    ASSERT_TRUE(QFile::remove(DataFile("STK_000003.def")));
    const ProgramRun lost = Print(m_dir.File("lost.png"));
    EXPECT_EQ(lost.Status, 3);
    EXPECT_TRUE(lost.Err.contains("STK_000003.def")) << lost.Err.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("lost.png")));
}

// The files as the original program reads them: the designs' and sheets'
// names, and the texts of every definition file, by file.
struct OriginalView {
    std::map<QString, QString> Designs, Sheets;
    std::map<QString, std::map<int, QStringList>> Texts;
    bool operator==(const OriginalView &) const = default;
};

const QStringList kFiles{"tessavo.ini", "Data/STK_000002.def", "Data/STK_000004.def", "Data/QR_000002.def"};

OriginalView readByTheOriginal(const TempFolder &dir)
{
    const Original::Ini catalogue(dir.ReadBytes("tessavo.ini"));
    OriginalView view{Original::Names(catalogue, "STICKY"), Original::Names(catalogue, "QUIRE"), {}};
    for (const QString &name : kFiles)
        if (name.contains("STK_"))
            view.Texts[name] = Original::Texts(dir.ReadBytes(name));
    return view;
}

// Opened and saved through the designer and the sheet editor, a catalogue
// of the original program stays one: every file in Windows-1250 with CR LF,
// the same names and texts by the original's rules, and every line that no
// save wrote (the sizes, the settings, the sections) byte for byte.
TEST_F(OriginalCatalogueTest, SavedThroughTheWindowsItReadsAsTheOriginalReadsIt)
{
    const OriginalView before = readByTheOriginal(m_dir);
    ASSERT_EQ(before.Designs.at("4"), kLogoName);
    ASSERT_EQ(before.Sheets.at("2"), kSheetName);
    ASSERT_EQ(before.Texts.at("Data/STK_000002.def").at(1), QStringList{QStringLiteral("KOVAČ\u00A0100 g")});
    std::map<QString, QByteArray> bytes;
    for (const QString &name : kFiles)
        bytes[name] = m_dir.ReadBytes(name);

    OpenAndSaveEverything();
    EXPECT_EQ(readByTheOriginal(m_dir), before);
    for (const QString &name : kFiles)
        EXPECT_TRUE(Original::AllLinesEndCrLf(m_dir.ReadBytes(name))) << name.toStdString();
    // Only the lines of the designs and the sheet were written, with this
    // program's mark after their fields.
    const QByteArray catalogue = m_dir.ReadBytes("tessavo.ini");
    for (const QByteArray &line : Original::Lines(bytes["tessavo.ini"])) {
        if (!line.startsWith('2') && !line.startsWith('3') && !line.startsWith('4')) {
            EXPECT_TRUE(catalogue.contains(line)) << line.toStdString();
        }
    }
    EXPECT_TRUE(catalogue.contains(cp1250("\r\n2=Šljive 500 g;70,00 x 37,00;0;0;0;0;Tessavo\r\n")));
    // The lines of the definition and layout files that say what they said
    // keep their bytes.
    for (const QString &name : {QStringLiteral("Data/STK_000002.def"), QStringLiteral("Data/QR_000002.def")}) {
        const QByteArray now = m_dir.ReadBytes(name);
        for (const QByteArray &line : Original::Lines(bytes[name]))
            EXPECT_TRUE(now.contains(line)) << name.toStdString() << ": " << line.toStdString();
    }
    // And this program reads what it read before.
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    EXPECT_EQ(Catalogue.Stickies[2]->Name(), kLogoName);
    EXPECT_EQ(Catalogue.Quires[0]->Name(), kSheetName);
    expectAsTheOriginalPrints(Printed());
}

// A text with characters that Windows-1250 has not: the designer names them
// and saves only on the user's word; the design's file is then UTF-8, its
// line says so, and both programs read the rest of the catalogue as before.
// Once the text fits again, the file is Windows-1250 again. A name with such
// characters is refused.
TEST_F(OriginalCatalogueTest, TextsOutsideWindows1250AreSavedInUtf8OnTheUsersWord)
{
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    const OriginalView before = readByTheOriginal(m_dir);
    const QByteArray file = DataBytes("STK_000002.def");
    FakeMessages messages;
    // Retypes design 2's texts and saves, the user answering as given.
    const auto saveTexts = [&](const QStringList &texts, bool answer) {
        TfrmStickyDef designer(Catalogue);
        designer.StickyIndex = 0;
        designer.Prepare();
        designer.show();
        int i = 0;
        for (const auto &object : designer.Document().Objects()) {
            if (object->Kind() != TObjectKind::Text)
                continue;
            designer.SelectObject(object.get());
            auto *field = designer.findChild<QPlainTextEdit *>("edtText");
            field->selectAll();
            TypeText(*field, texts.value(i++));
        }
        messages.ConfirmAnswer = answer;
        designer.findChild<QPushButton *>("btnSave")->click();
        return designer.result() == QDialog::Accepted;
    };
    const QStringList starred{QStringLiteral("★ 100 g"), QStringLiteral("Šljive ★")};
    EXPECT_FALSE(saveTexts(starred, false));
    ASSERT_EQ(messages.Asked.size(), 1);
    EXPECT_TRUE(messages.Asked[0].contains(QStringLiteral("„★”"))) << messages.Asked[0].toStdString();
    EXPECT_EQ(DataBytes("STK_000002.def"), file);

    ASSERT_TRUE(saveTexts(starred, true));
    const QByteArray utf8 = DataBytes("STK_000002.def");
    EXPECT_TRUE(utf8.contains(QStringLiteral("Text_0='★ 100 g'\r\n").toUtf8()));
    EXPECT_TRUE(Original::AllLinesEndCrLf(utf8));
    const QByteArray catalogue = m_dir.ReadBytes("tessavo.ini");
    EXPECT_TRUE(catalogue.contains(cp1250("\r\n2=Šljive 500 g;70,00 x 37,00;0;0;0;0;Tessavo UTF-8\r\n")));
    EXPECT_TRUE(Original::AllLinesEndCrLf(catalogue));
    // The original reads the catalogue and the places as before.
    OriginalView after = readByTheOriginal(m_dir);
    EXPECT_EQ(after.Designs, before.Designs);
    EXPECT_EQ(after.Sheets, before.Sheets);
    EXPECT_EQ(Original::Ini(utf8).Value("2", "Top"), Original::Ini(file).Value("2", "Top"));
    // This program reads the text, although its lines read both ways.
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    TStickyObjectList objects;
    ASSERT_TRUE(LoadStickyObjects(Catalogue, "2", {}, objects));
    QStringList read;
    for (const auto &object : objects)
        if (object->Kind() == TObjectKind::Text)
            read << static_cast<const TStickyText &>(*object).Element().Lines;
    EXPECT_EQ(read, starred);

    // Back to letters that Windows-1250 has: no question, Windows-1250.
    messages.Asked.clear();
    ASSERT_TRUE(saveTexts({QStringLiteral("KOVAČ 100 g"), QStringLiteral("Šljive")}, false));
    EXPECT_EQ(messages.Asked, QStringList());
    EXPECT_EQ(Original::Texts(DataBytes("STK_000002.def")).at(2), QStringList{QStringLiteral("Šljive")});
    EXPECT_TRUE(
        m_dir.ReadBytes("tessavo.ini").contains(cp1250("\r\n2=Šljive 500 g;70,00 x 37,00;0;0;0;0;Tessavo\r\n")));

    // A name that the catalogue cannot hold is refused, in either window.
    const QByteArray unchanged = m_dir.ReadBytes("tessavo.ini");
    {
        TfrmStickyDef designer(Catalogue);
        designer.StickyIndex = 0;
        designer.Prepare();
        designer.findChild<QLineEdit *>("edtName")->setText(QStringLiteral("Šljive ★"));
        designer.findChild<QPushButton *>("btnSave")->click();
        EXPECT_NE(designer.result(), QDialog::Accepted);
    }
    {
        TfrmQuireDef editor(Catalogue);
        editor.QuireIndex = 0;
        editor.Prepare();
        editor.findChild<QLineEdit *>("edtName")->setText(QStringLiteral("Cijene ★"));
        editor.findChild<QPushButton *>("btnSave")->click();
        EXPECT_NE(editor.result(), QDialog::Accepted);
    }
    ASSERT_EQ(messages.Shown.size(), 2);
    for (const QString &shown : messages.Shown)
        EXPECT_TRUE(shown.contains(QStringLiteral("„★”"))) << shown.toStdString();
    EXPECT_EQ(m_dir.ReadBytes("tessavo.ini"), unchanged);
}

// Once this program has marked the catalogue, what the original program
// leaves when it saves a design without objects (the design's line
// rewritten without this program's mark, the file deleted) tells an emptied
// design from a lost one: the emptied design's cells print empty, with their
// outlines on a test print, and both the sheet editor and tessavo-print say
// why; a file deleted by hand under a line this program wrote still stops
// the sheet, --force or not, in either.
TEST_F(OriginalCatalogueTest, ADesignTheOriginalEmptiedPrintsEmptyAndALostOneDoesNot)
{
    OpenAndSaveEverything();
    // The original saves the price design without objects.
    const QByteArray marked = m_dir.ReadBytes("tessavo.ini");
    m_dir.Write("tessavo.ini",
                Original::Write(marked, "STICKY", "2", QStringLiteral("Šljive 500 g;70,00 x 37,00;0;0;0;0;")));
    ASSERT_TRUE(QFile::remove(DataFile("STK_000002.def")));

    const QString png = m_dir.File("emptied.png");
    const ProgramRun emptied = Print(png);
    ASSERT_EQ(emptied.Status, 0) << emptied.Err.toStdString();
    EXPECT_TRUE(emptied.Err.contains("STK_000002.def")) << emptied.Err.toStdString();
    QImage page = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    for (const QRectF &cell : {QRectF(0, 0.5, 70, 37), QRectF(70, 37.5, 70, 37)})
        EXPECT_TRUE(blank(page, cell.adjusted(0.5, 0.5, -0.5, -0.5))) << "the emptied design";
    EXPECT_FALSE(boxOf(page, QRectF(0, 37.5, 25, 12.5), qRgb(255, 0, 0)).isNull()) << "the logos still print";
    // A test print frames the empty cells.
    const ProgramRun outlined = Print(png, {"--outlines"});
    ASSERT_EQ(outlined.Status, 0) << outlined.Err.toStdString();
    page = QImage(png).convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(blank(page, QRectF(0, 0.5, 1, 37))) << "the first cell's left edge";

    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    {
        FakeMessages messages;
        TfrmQuireDef editor(Catalogue);
        editor.QuireIndex = 0;
        editor.Prepare();
        EXPECT_EQ(TSheetProblems(editor.Sheet()).FileErrors(), QStringList());
        ASSERT_EQ(TSheetProblems(editor.Sheet()).FileNotes().size(), 1);
        EXPECT_TRUE(TSheetProblems(editor.Sheet()).FileNotes()[0].contains("STK_000002.def"));
        EXPECT_EQ(messages.Shown, TSheetProblems(editor.Sheet()).FileNotes()) << "said when the sheet opens";
    }

    // The logos' file, deleted by hand: the line is this program's.
    ASSERT_TRUE(QFile::remove(DataFile("STK_000004.def")));
    for (const QStringList &more : {QStringList(), QStringList{"--force"}}) {
        const ProgramRun lost = Print(m_dir.File("lost.png"), more);
        EXPECT_EQ(lost.Status, 3);
        EXPECT_TRUE(lost.Err.contains("STK_000004.def")) << lost.Err.toStdString();
        EXPECT_FALSE(QFile::exists(m_dir.File("lost.png")));
    }
    FakeMessages messages;
    TfrmQuireDef editor(Catalogue);
    editor.QuireIndex = 0;
    editor.Prepare();
    ASSERT_EQ(TSheetProblems(editor.Sheet()).FileErrors().size(), 1);
    EXPECT_TRUE(TSheetProblems(editor.Sheet()).FileErrors()[0].contains("STK_000004.def"));
    messages.Shown.clear();
    messages.PrintAnswer = true;
    messages.PrintToFile = m_dir.File("printed.pdf");
    editor.findChild<QPushButton *>("btnPrint")->click();
    EXPECT_EQ(messages.PrintDialogs, 0);
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_TRUE(messages.Shown[0].contains("STK_000004.def")) << messages.Shown[0].toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("printed.pdf")));
}

// A catalogue that an earlier version of this program marked has design
// lines without a mark, which that version or the original may have written
// last: a missing file under such a line is lost, as before. Once this
// version has written into the catalogue, a line the original rewrote since
// is told apart, and its design prints empty.
TEST_F(OriginalCatalogueTest, UnderAnEarlierVersionsMarksAMissingFileIsLostUntilTheOriginalRewritesItsLine)
{
    // An earlier version's mark: the last identifiers, no mark in the lines.
    m_dir.Write("tessavo.ini", Original::Write(originalCatalogue(), "SETTINGS", "LastStickyID", "4"));
    ASSERT_TRUE(QFile::remove(DataFile("STK_000002.def")));
    const QString png = m_dir.File("page.png");
    ProgramRun run = Print(png);
    EXPECT_EQ(run.Status, 3) << run.Err.toStdString();
    // Design 3, which the original made without objects, cannot be told
    // from a lost one either: what to do is said.
    for (const char *said : {"STK_000002.def", "STK_000003.def", "otvorite je i spremite ovdje"})
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(said))) << said << ": " << run.Err.toStdString();

    // This version writes a new design into the catalogue; then the original
    // saves designs 2 and 3 without objects under new names, and design 4's
    // file is deleted by hand.
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    TSticky *added = Design("5", Catalogue.Dimensions.front().get());
    ASSERT_TRUE(SaveSticky(Catalogue, *added, false));
    QByteArray rewritten = Original::Write(m_dir.ReadBytes("tessavo.ini"), "STICKY", "2",
                                           QStringLiteral("Šljive 1 kg;70,00 x 37,00;0;0;0;0;"));
    rewritten = Original::Write(rewritten, "STICKY", "3", QStringLiteral("Prazna 2;70,00 x 37,00;0;0;0;0;"));
    m_dir.Write("tessavo.ini", rewritten);
    run = Print(png);
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("STK_000002.def")) << "named as emptied: " << run.Err.toStdString();
    ASSERT_TRUE(QFile::remove(DataFile("STK_000004.def")));
    run = Print(png);
    EXPECT_EQ(run.Status, 3) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("STK_000004.def")) << run.Err.toStdString();
}

// A section [0], or another that is no object, is passed by as the original
// program passes it by: the sheet prints as before, without --force, and
// tessavo-print and the designer name what was left out.
TEST_F(OriginalCatalogueTest, SectionsThatAreNoObjectsArePassedByAndNamed)
{
    WriteData("STK_000002.def", cp1250("[0]\r\nType=0\r\nText_0='Nacrt'\r\n[Opis]\r\nAutor=Ana\r\n") + priceDesign());
    const QImage page = Printed();
    expectAsTheOriginalPrints(page);
    const ProgramRun run = Print(m_dir.File("page.png"));
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Err.contains("[0]")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("[Opis]")) << run.Err.toStdString();

    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    FakeMessages messages;
    TfrmStickyDef designer(Catalogue);
    designer.StickyIndex = 0;
    designer.Prepare();
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_TRUE(messages.Shown[0].contains("STK_000002.def")) << messages.Shown[0].toStdString();
    EXPECT_TRUE(messages.Shown[0].contains("[0]")) << messages.Shown[0].toStdString();
    EXPECT_TRUE(messages.Shown[0].contains("[Opis]")) << messages.Shown[0].toStdString();
    EXPECT_EQ(designer.Document().Objects().size(), 3u);
}

// A logo that is missing or cannot be read stops the sheet, naming it;
// --force prints the rest of the cell and says what it left out.
TEST_F(OriginalCatalogueTest, PicturesThatCannotBeReadAreNamedAndForcedOut)
{
    const struct {
        const char *Name;
        bool Remove;
        QByteArray Bytes;
    } cases[] = {
        {"missing", true, {}},
        {"a damaged metafile", false, Metafiles::TwoColourWmf().left(30)},
        {"not a picture", false, "Ovo nije slika."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Remove)
            QFile::remove(DataFile("IMG_4_1.wmf"));
        else
            WriteData("IMG_4_1.wmf", c.Bytes);
        const ProgramRun refused = Print(m_dir.File("refused.png"));
        EXPECT_EQ(refused.Status, 3);
        EXPECT_TRUE(refused.Err.contains("IMG_4_1.wmf")) << refused.Err.toStdString();
        EXPECT_TRUE(refused.Err.contains("--force")) << refused.Err.toStdString();
        EXPECT_FALSE(QFile::exists(m_dir.File("refused.png")));

        const QString png = m_dir.File("forced.png");
        const ProgramRun forced = Print(png, {"--force"});
        EXPECT_EQ(forced.Status, 0) << forced.Err.toStdString();
        EXPECT_TRUE(forced.Err.contains("IMG_4_1.wmf")) << forced.Err.toStdString();
        const QImage page = QImage(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(boxOf(page, QRectF(0, 37.5, 30, 12.6), qRgb(255, 0, 0)).isNull()) << "the WMF's box is empty";
        expectBox(boxOf(page, QRectF(0, 37.5, 70, 37), qRgb(255, 0, 0)), QRectF(0, 56.55, 12.7, 12.7), "the EMF");
        expectBox(boxOf(page, QRectF(0, 0.5, 70, 37), qRgb(0, 255, 0)), QRectF(25.4, 13.2, 12.7, 6.35), "the price");
        WriteData("IMG_4_1.wmf", Metafiles::TwoColourWmf());
    }
}

}  // namespace
