// A printer's calibration: kept in the catalogue by printer name, worked out
// from what the user measures on the calibration page, and applied when
// printing to that printer while files stay exact.
#include "catalogue/CatalogueStore.h"
#include "catalogue/PrinterCalibration.h"
#include "core/IniFile.h"
#include "core/Units.h"
#include "printing/PagePrinter.h"
#include "report/Report.h"
#include "sheet/CalibrationPage.h"
#include "sheeteditor/CalibrationForm.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/LabelFixture.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>

namespace {

class CalibrationTest : public LabelFixture {
protected:
    void SetUp() override
    {
        LabelFixture::SetUp();
        Catalogue.File = std::make_unique<IniFile>(m_dir.File("tessavo.ini"));
    }
};

// The centre of the crosshair near where it is expected on the PDF's page,
// in millimetres: the middle of the dark columns of its upright arm and of
// the dark rows of its level arm, looked for within 4 mm.
QPointF crosshairIn(const QString &pdf, double dpi, QPointF expectedMm)
{
    const int reach = qRound(Units::MmToDots(4_mm, dpi));
    const int arm = qRound(Units::MmToDots(TMillimetres(CalibrationCrossMm / 2), dpi));
    const auto dots = [dpi](double mm) { return qRound(Units::MmToDots(TMillimetres(mm), dpi)); };
    const QPoint centre(dots(expectedMm.x()), dots(expectedMm.y()));
    const QPoint corner = centre - QPoint(reach + arm, reach + arm);
    const QImage grey = RasterisePdf(pdf, int(dpi), QRect(corner, QSize(2 * (reach + arm), 2 * (reach + arm))))
                            .convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return QPointF(-1000, -1000);
    const QPoint c = centre - corner;
    const auto dark = [&](int x, int y) { return qGray(grey.pixel(x, y)) < 128; };
    // A column counts when it is dark along most of the stretch above the
    // centre where only the upright arm can be; rows likewise to the left.
    double xs = 0, ys = 0;
    int nx = 0, ny = 0;
    for (int d = -reach; d <= reach; ++d) {
        int down = 0, across = 0;
        for (int t = reach + arm / 4; t < reach + arm * 3 / 4; ++t) {
            down += dark(c.x() + d, c.y() - t + reach);
            across += dark(c.x() - t + reach, c.y() + d);
        }
        if (down > arm / 4)
            xs += c.x() + d + 0.5, ++nx;
        if (across > arm / 4)
            ys += c.y() + d + 0.5, ++ny;
    }
    if (nx == 0 || ny == 0)
        return QPointF(-1000, -1000);
    return QPointF(Units::DotsToMm(corner.x() + xs / nx, dpi).Value(),
                   Units::DotsToMm(corner.y() + ys / ny, dpi).Value());
}

TEST_F(CalibrationTest, MeasuredCrosshairsGiveTheCorrection)
{
    // A printer that draws x at 0.99 x + 1.2 and y at 1.004 y − 0.7.
    const auto printed = [](QPointF p) { return QPointF(0.99 * p.x() + 1.2, 1.004 * p.y() - 0.7); };
    const QPointF a(30, 30), b(180, 267);
    const TPrinterCalibration c = CalibrationFromMeasurement("Etikete", a, printed(a), b, printed(b));
    EXPECT_NEAR(c.ScaleXPercent, 100 / 0.99, 1e-9);
    EXPECT_NEAR(c.ScaleYPercent, 100 / 1.004, 1e-9);
    // Corrected, every mark lands where it was meant.
    for (const QPointF meant : {QPointF(10, 10), QPointF(105, 148.5), QPointF(200, 287)}) {
        const QPointF corrected(meant.x() * c.ScaleXPercent / 100 + c.OffsetX.Value(),
                                meant.y() * c.ScaleYPercent / 100 + c.OffsetY.Value());
        EXPECT_NEAR(printed(corrected).x(), meant.x(), 1e-9);
        EXPECT_NEAR(printed(corrected).y(), meant.y(), 1e-9);
    }
}

TEST_F(CalibrationTest, KeptInTheCatalogueByPrinterName)
{
    const TPrinterCalibration office{"HP LaserJet; ured = 2", 1.5_mm, -0.8_mm, 100.5, 100};
    ASSERT_TRUE(SaveCalibration(Catalogue, office));
    ASSERT_TRUE(SaveCalibration(Catalogue, {"Etikete", -2_mm, 0.25_mm, 99.5, 100.2}));
    EXPECT_FALSE(SaveCalibration(Catalogue, {"Predaleko", 25_mm, 0_mm, 100, 100}));  // outside the ranges: refused
    EXPECT_FALSE(SaveCalibration(Catalogue, {"Preveliko", 0_mm, 0_mm, 120, 100}));
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    ASSERT_EQ(Catalogue.Calibrations.size(), 2u);
    ASSERT_NE(FindCalibration(Catalogue, "HP LaserJet; ured = 2"), nullptr);
    EXPECT_EQ(*FindCalibration(Catalogue, "HP LaserJet; ured = 2"), office);
    EXPECT_EQ(FindCalibration(Catalogue, "Predaleko"), nullptr);
    const TPrintCorrection correction = PrintCorrectionFor(Catalogue, "Etikete");
    EXPECT_DOUBLE_EQ(correction.OffsetX.Value(), -2);
    EXPECT_DOUBLE_EQ(correction.ScaleX, 0.995);
    EXPECT_DOUBLE_EQ(PrintCorrectionFor(Catalogue, "Nepoznat").ScaleX, 1);
    // Set back to none, the printer's entry goes.
    ASSERT_TRUE(SaveCalibration(Catalogue, {"Etikete"}));
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    EXPECT_EQ(FindCalibration(Catalogue, "Etikete"), nullptr);
    EXPECT_EQ(Catalogue.Calibrations.size(), 1u);
}

// Two shops share a catalogue and both call their printer "Zebra": each
// computer keeps its own correction beside the host's name; one kept by
// printer name alone, as earlier versions kept it, holds on every computer
// without its own, and stays where those versions read it. A computer that
// sets its correction back to none keeps none, not the shared one.
TEST_F(CalibrationTest, ComputersSharingACatalogueKeepTheirOwnCorrections)
{
    const TPrinterCalibration shared{"Zebra", 0.5_mm, 0_mm, 100, 100};
    const TPrinterCalibration first{"Zebra", 1.5_mm, -0.8_mm, 100.5, 100, "blagajna-1"};
    const TPrinterCalibration second{"Zebra", -2_mm, 0.25_mm, 99.5, 100.2, "Blagajna-2.local"};
    // Each computer saves from a catalogue it loaded before the other saved.
    TCatalogue other;
    other.File = std::make_unique<IniFile>(m_dir.File("tessavo.ini"));
    ASSERT_TRUE(SaveCalibration(Catalogue, shared));
    ASSERT_TRUE(SaveCalibration(Catalogue, first));
    ASSERT_TRUE(SaveCalibration(other, second));
    EXPECT_FALSE(SaveCalibration(Catalogue, {"Zebra", 1_mm, 0_mm, 100, 100, "a;b"}));  // no host is named so

    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    EXPECT_EQ(Catalogue.Calibrations.size(), 3u);
    const struct {
        const char *Host;
        const TPrinterCalibration &Expected;
    } hosts[] = {{"blagajna-1", first}, {"BLAGAJNA-1", first}, {"blagajna-2.local", second}, {"skladiste", shared}};
    for (const auto &h : hosts) {
        SCOPED_TRACE(h.Host);
        const TPrinterCalibration *found = FindCalibration(Catalogue, "Zebra", h.Host);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, h.Expected);
    }
    EXPECT_EQ(FindCalibration(Catalogue, "Kyocera", "blagajna-1"), nullptr);
    // The correction by name alone is written as before; the computers' own
    // in a section that earlier versions and the original program pass by.
    const IniFile file(m_dir.File("tessavo.ini"));
    EXPECT_EQ(file.ReadString("PRINTERS", "1"), "0.5;0;100;100;Zebra");
    EXPECT_EQ(file.Read().SectionEntries("PRINTERS").size(), 1u);
    EXPECT_EQ(file.Read().SectionEntries("PRINTERS_BY_HOST").size(), 2u);

    // Back to none on the first computer: it keeps none, the others theirs.
    ASSERT_TRUE(SaveCalibration(Catalogue, {"Zebra", 0_mm, 0_mm, 100, 100, "blagajna-1"}));
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    ASSERT_NE(FindCalibration(Catalogue, "Zebra", "blagajna-1"), nullptr);
    EXPECT_EQ(FindCalibration(Catalogue, "Zebra", "blagajna-1")->OffsetX, 0_mm);
    EXPECT_EQ(*FindCalibration(Catalogue, "Zebra", "skladiste"), shared);
    // Without the shared one, a correction of none is no entry at all.
    ASSERT_TRUE(SaveCalibration(Catalogue, {"Zebra"}));
    ASSERT_TRUE(SaveCalibration(Catalogue, {"Zebra", 0_mm, 0_mm, 100, 100, "blagajna-1"}));
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    EXPECT_EQ(FindCalibration(Catalogue, "Zebra", "blagajna-1"), nullptr);
    EXPECT_EQ(*FindCalibration(Catalogue, "Zebra", "blagajna-2.local"), second);
    EXPECT_EQ(Catalogue.Calibrations.size(), 1u);
}

// The computer's name is the host's, or what TESSAVO_HOST says.
TEST_F(CalibrationTest, TheComputerIsNamedByItsHostOrTheEnvironment)
{
    const QByteArray before = qgetenv("TESSAVO_HOST");
    qunsetenv("TESSAVO_HOST");
    EXPECT_EQ(CalibrationHost(), QSysInfo::machineHostName());
    qputenv("TESSAVO_HOST", "blagajna-7");
    EXPECT_EQ(CalibrationHost(), "blagajna-7");
    ASSERT_TRUE(SaveCalibration(Catalogue, {"Zebra", 1_mm, 0_mm, 100, 100, "blagajna-7"}));
    EXPECT_DOUBLE_EQ(PrintCorrectionFor(Catalogue, "Zebra").OffsetX.Value(), 1);
    qputenv("TESSAVO_HOST", "blagajna-8");
    EXPECT_DOUBLE_EQ(PrintCorrectionFor(Catalogue, "Zebra").OffsetX.Value(), 0);
    if (before.isNull())
        qunsetenv("TESSAVO_HOST");
    else
        qputenv("TESSAVO_HOST", before);
}

// +1.5 mm across, −0.8 mm down and 100.5 % across, printed through QPrinter's
// PDF output: every crosshair lies where the correction puts it; the same
// page written as a PDF file stays exact.
TEST_F(CalibrationTest, APrinterIsCorrectedAndFilesStayExact)
{
    ASSERT_TRUE(SaveCalibration(Catalogue, {"Etikete", 1.5_mm, -0.8_mm, 100.5, 100}));
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    TReport page;
    BuildCalibrationPage(page);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir.File("printer.pdf"));
    printer.setPageLayout(PageLayoutOf(TReport()));
    ASSERT_TRUE(PrintPages(TPages::One(page), printer, PrintCorrectionFor(Catalogue, "Etikete")));
    ASSERT_TRUE(WritePagesPdf(TPages::One(page), m_dir.File("file.pdf")));

    constexpr double dpi = 600;
    for (const QPointF meant : CalibrationCrosshairs()) {
        const QPointF expected(meant.x() * 1.005 + 1.5, meant.y() - 0.8);
        const QPointF found = crosshairIn(m_dir.File("printer.pdf"), dpi, expected);
        EXPECT_NEAR(found.x(), expected.x(), 0.05) << meant.x() << ", " << meant.y();
        EXPECT_NEAR(found.y(), expected.y(), 0.05) << meant.x() << ", " << meant.y();
        const QPointF unchanged = crosshairIn(m_dir.File("file.pdf"), dpi, meant);
        EXPECT_NEAR(unchanged.x(), meant.x(), 0.05) << meant.x() << ", " << meant.y();
        EXPECT_NEAR(unchanged.y(), meant.y(), 0.05) << meant.x() << ", " << meant.y();
    }
}

}  // namespace

namespace {

// The dialog turns what the user measured into the correction and keeps it.
TEST_F(CalibrationTest, TheDialogWorksOutAndKeepsTheCorrection)
{
    FakeMessages messages;
    TfrmCalibration dialog(Catalogue);
    auto *printer = FindWidget<QComboBox>(&dialog, "cbPrinter");
    printer->setEditText(QStringLiteral("Etikete"));
    // The printer put A (30, 30) at (31.4, 29.3) and B (180, 267) at (182.2, 266.5).
    const std::pair<const char *, double> measured[] = {
        {"seMeasuredAX", 31.4}, {"seMeasuredAY", 29.3}, {"seMeasuredBX", 182.2}, {"seMeasuredBY", 266.5}};
    for (const auto &[name, value] : measured)
        FindWidget<QDoubleSpinBox>(&dialog, name)->setValue(value);
    FindWidget<QPushButton>(&dialog, "btnCompute")->click();
    const TPrinterCalibration expected =
        CalibrationFromMeasurement("Etikete", {30, 30}, {31.4, 29.3}, {180, 267}, {182.2, 266.5});
    EXPECT_NEAR(FindWidget<QDoubleSpinBox>(&dialog, "seOffsetX")->value(), expected.OffsetX.Value(), 0.005);
    EXPECT_NEAR(FindWidget<QDoubleSpinBox>(&dialog, "seScaleX")->value(), expected.ScaleXPercent, 0.005);
    EXPECT_LT(FindWidget<QDoubleSpinBox>(&dialog, "seScaleX")->value(), 100);  // it printed too wide
    FindWidget<QPushButton>(&dialog, "btnSave")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.Shown.isEmpty()) << messages.Shown.join('\n').toStdString();
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    ASSERT_NE(FindCalibration(Catalogue, "Etikete"), nullptr);
    EXPECT_NEAR(FindCalibration(Catalogue, "Etikete")->OffsetY.Value(), expected.OffsetY.Value(), 0.005);
    EXPECT_EQ(FindCalibration(Catalogue, "Etikete", "drugo-racunalo"), nullptr);  // kept for this computer

    // Opened again, the printer's correction is shown; a measurement far off
    // is refused.
    TfrmCalibration again(Catalogue);
    FindWidget<QComboBox>(&again, "cbPrinter")->setEditText(QStringLiteral("Etikete"));
    EXPECT_NEAR(FindWidget<QDoubleSpinBox>(&again, "seOffsetY")->value(), expected.OffsetY.Value(), 0.005);
    FindWidget<QDoubleSpinBox>(&again, "seMeasuredBX")->setValue(120);
    FindWidget<QPushButton>(&again, "btnCompute")->click();
    EXPECT_EQ(messages.Shown.size(), 1);
}

// Enter after a typed measurement computes the correction and never prints
// a page; asked to print without a printer, the dialog says so.
TEST_F(CalibrationTest, EnterComputesAndNeverPrints)
{
    FakeMessages messages;
    TfrmCalibration dialog(Catalogue);
    dialog.show();
    FindWidget<QComboBox>(&dialog, "cbPrinter")->setEditText(QString());
    auto *measured = FindWidget<QDoubleSpinBox>(&dialog, "seMeasuredAX");
    measured->setFocus();
    measured->selectAll();
    QTest::keyClicks(measured, measured->locale().toString(31.4, 'f', 1));
    QTest::keyClick(measured, Qt::Key_Return);
    EXPECT_TRUE(messages.Shown.isEmpty()) << messages.Shown.join('\n').toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(FindWidget<QDoubleSpinBox>(&dialog, "seOffsetX")->value(), 0);  // computed
    FindWidget<QPushButton>(&dialog, "btnPrintPage")->click();
    EXPECT_EQ(messages.Shown, QStringList{"Upišite ili odaberite pisač."});
}

}  // namespace
