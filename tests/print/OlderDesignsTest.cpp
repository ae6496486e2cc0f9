// Designs written before codes of every symbology, turned objects and lines
// existed print exactly as they did: the page is compared pixel for pixel
// with the one the previous version of tessavo-print made of the same
// catalogue (fixtures/older-ean-sheet.png).
#include "support/Lengths.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"

#include <QImage>

namespace {

// As older versions wrote it: a text, an EAN-8 by BarCodeType 0 with its
// check digit computed, an EAN-13 by BarCodeType 1 with the digit typed, a
// frame; pixel keys only, then one box with exact millimetres.
const QByteArray kOlderDesign =
    "[1]\nType=0\nTop=4\nLeft=6\nHeight=24\nWidth=160\nText_0='Jagode 500 g'\nFontName=DejaVu Sans\nFontSize=10\n"
    "FontColor=clWindowText\nBold=1\nItalic=0\nUnderline=0\nStrikeout=0\nAutoNumber=0\nAutoNumberStart=0\n"
    "AutoNumberStep=0\nAutoNumberEnd=0\n"
    "[2]\nType=2\nTop=30\nLeft=6\nHeight=60\nWidth=110\nBarCodeType=0\nBarCode=9638507\nCalcControl=1\n"
    "[3]\nType=2\nTop=30\nLeft=120\nHeight=60\nWidth=140\nTopMm=7.9\nLeftMm=31.75\nHeightMm=15.9\nWidthMm=37.1\n"
    "BarCodeType=1\nBarCode=5901234123457\nCalcControl=0\n"
    "[4]\nType=3\nTop=0\nLeft=0\nHeight=135\nWidth=260\nShapeType=2\nPenColor=clBlack\nPenWidth=1\nPenStyle=0\n"
    "BrushColor=clWhite\nBrushStyle=1\n";

class OlderDesignsTest : public SheetFixture {};

TEST_F(OlderDesignsTest, PrintExactlyAsBefore)
{
    WriteBuiltInCatalogue();
    TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
    TSticky *design = Design("7", size, {}, 1_mm, 1_mm);
    design->SetName(QStringLiteral("Stara cijena"));
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    WriteData(QFileInfo(Catalogue.StickyDefFileName("7")).fileName(), kOlderDesign);
    TQuire &q = Sheet("8", size);
    q.SetName(QStringLiteral("Stari arak"));
    ASSERT_TRUE(SaveQuire(Catalogue, q, false));
    TQuireSheet sheet(Catalogue, q);
    sheet.BuildQuire();
    sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
    ASSERT_TRUE(SaveQuireLayout(Catalogue, "8", &sheet.Regions(), false));

    const QString png = m_dir.File("older.png");
    // Its EAN-13 is narrower than till scanners need (one dot of 150 dpi,
    // 0.169 mm): printed as before when forced.
    const ProgramRun run = RunPrintProgram({"--catalog", m_dir.Path(), "8", "--png", png, "--dpi", "150", "--force"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QImage printed = QImage(png).convertToFormat(QImage::Format_RGB32);
    const QImage before =
        QImage(QStringLiteral(TESSAVO_PRINT_FIXTURES "/older-ean-sheet.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(before.isNull());
    ASSERT_EQ(printed.size(), before.size());
    int differing = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x)
            differing += printed.pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
