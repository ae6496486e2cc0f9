// "Ispiši arak" of a sheet on a roll, in a CUPS of the test's own: the
// dialog offers the queues of label printers alone, prints on the chosen
// one as tessavo-print --printer does (what the printer gets is decoded
// and its codes read), and says how to set one up where there is none.
#include "SheetEditorFixture.h"
#include "support/BarcodeCheck.h"
#include "support/DymoLabels.h"
#include "support/TempFolder.h"
#include "support/TestCups.h"
#include "support/ZplLabels.h"

#include "catalogue/Paper.h"
#include "cups/CupsPrinting.h"
#include "label/StickyBarCode.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QTest>

#include <cups/cups.h>

namespace {

const char *const kZebra = "drv:///sample.drv/zebra.ppd";
const char *const kDymo = "dymo:0/cups/model/lw450.ppd";
const char *const kBrother = "ptouch:0/ppd/ptouch-driver/Brother-QL-800-ptouch-ql.ppd";

// The labels a Zebra printer would print.
std::vector<QImage> zebraLabels(const QByteArray &stream)
{
    std::vector<QImage> labels;
    for (const ZplLabel &label : ZplLabels(stream))
        labels.push_back(label.Image);
    return labels;
}

// A LabelWriter 450's head is 672 dots across.
std::vector<QImage> dymoLabels(const QByteArray &stream) { return DymoLabels(stream, 672); }

class RollPrintDialogTest : public SheetEditorFixture {
protected:
    void SetUp() override
    {
        SheetEditorFixture::SetUp();
        ASSERT_TRUE(m_cups.Error().isEmpty()) << m_cups.Error().toStdString();
        // An EAN-13 of 0.375 mm modules on a label of 57 x 32 mm, on a
        // roll one label across.
        TDimension *size = Size(57_mm, 32_mm, 3, 9);
        TSticky *design = Design("9", size, [] {
            auto *code = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
            code->SetCodeType(1);
            code->SetCode("385001230001");
            code->SetAddsCheckDigit(true);
            placeExactly(*code, QRect(6000, 6000, 45000, 21000));
        });
        TQuire &roll = Sheet("2", size, 0, 1);
        roll.SetName("Rola");
        TQuireSheet sheet(Catalogue, roll);
        sheet.BuildQuire();
        roll.SetPaper(RollPaper());
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "2", &sheet.Regions(), false, nullptr, sheet.LayoutExtras()));
    }

    // "Ispiši arak" with the user at the roll's dialog: what the dialog
    // offers, and the queue and copies chosen there by keys and the
    // "Ispiši" button clicked.
    QStringList PrintRoll(const QString &queue = {}, int copies = 1)
    {
        QStringList offered;
        messages.OnExec = [&](QDialog &dialog) {
            auto *printers = FindWidget<QComboBox>(&dialog, "cbPrinter");
            for (int i = 0; i < printers->count(); ++i)
                offered << printers->itemText(i);
            if (queue.isEmpty())
                return;
            QTest::keyClicks(printers, queue);
            auto *count = FindWidget<QSpinBox>(&dialog, "edtCopies");
            for (int k = 1; k < copies; ++k)
                QTest::keyClick(count, Qt::Key_Up);
            auto *buttons = dialog.findChild<QDialogButtonBox *>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        };
        Open(0);
        Click("btnPrint");
        return offered;
    }

    TestCups m_cups;
};

TEST_F(RollPrintDialogTest, TheDialogOffersTheLabelPrintersQueuesAlone)
{
    for (const auto &[name, driver] : {std::pair{"Zebra", kZebra}, {"Dymo", kDymo}, {"Brother", kBrother}})
        ASSERT_TRUE(m_cups.AddQueue(name, driver)) << m_cups.Error().toStdString();
    ASSERT_TRUE(m_cups.AddPdfQueue("Ured")) << m_cups.Error().toStdString();
    QStringList offered = PrintRoll();
    offered.sort();
    EXPECT_EQ(offered, QStringList({"Brother", "Dymo", "Zebra"}));
    EXPECT_EQ(messages.PrintDialogs, 0);
    EXPECT_TRUE(m_cups.JobNames().isEmpty());
}

// The chosen queue gets the labels as its printer prints them, the copies
// one after another, each code reading as designed.
TEST_F(RollPrintDialogTest, TheLabelsReachTheChosenQueue)
{
    const struct {
        const char *Queue;
        const char *Driver;
        std::vector<QImage> (*Decode)(const QByteArray &);
    } cases[] = {{"Zebra", kZebra, zebraLabels}, {"Dymo", kDymo, dymoLabels}};
    for (const auto &c : cases)
        ASSERT_TRUE(m_cups.AddQueue(c.Queue, c.Driver)) << m_cups.Error().toStdString();
    ASSERT_TRUE(m_cups.AddPdfQueue("Ured")) << m_cups.Error().toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Queue);
        PrintRoll(c.Queue, 2);
        EXPECT_EQ(messages.Shown, QStringList());
        ASSERT_TRUE(m_cups.WaitForJobs()) << m_cups.Error().toStdString();
        QFile device(m_cups.DeviceFile(c.Queue));
        ASSERT_TRUE(device.open(QIODevice::ReadOnly)) << "nothing reached the printer";
        const std::vector<QImage> labels = c.Decode(device.readAll());
        ASSERT_EQ(labels.size(), 2u);
        for (const QImage &label : labels) {
            const auto read = BarcodeCheck::DecodeAny(label);
            EXPECT_EQ(read.Format, "EAN-13");
            EXPECT_EQ(read.Text, "3850012300011");  // check digit: 10 - 49 % 10
        }
    }
    EXPECT_FALSE(QFile::exists(m_cups.DeviceFile("Ured")));
}

// Without a label printer's queue nothing is asked or printed: the user
// is told that one is needed, and how to set one up.
TEST_F(RollPrintDialogTest, WithoutALabelPrinterTheUserIsToldHowToSetOneUp)
{
    const struct {
        const char *Name;
        bool OfficeQueue;
    } cases[] = {{"no queue at all", false}, {"an office printer alone", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.OfficeQueue) {
            ASSERT_TRUE(m_cups.AddPdfQueue("Ured")) << m_cups.Error().toStdString();
        }
        messages.Shown.clear();
        PrintRoll("Ured");
        EXPECT_EQ(messages.Dialogs, 0);
        EXPECT_EQ(messages.PrintDialogs, 0);
        ASSERT_EQ(messages.Shown.size(), 1);
        const QString said = messages.Shown.front();
        EXPECT_TRUE(said.startsWith("Nije postavljen nijedan pisač naljepnica.")) << said.toStdString();
        for (const char *how : {"postavkama pisača sustava", "lpadmin -p", kZebra, kDymo, kBrother})
            EXPECT_TRUE(said.contains(QString::fromUtf8(how))) << how;
        EXPECT_TRUE(m_cups.JobNames().isEmpty());
    }
}

// Without a scheduler that answers, the printing system is named and
// nothing is asked.
TEST_F(RollPrintDialogTest, WithoutASchedulerThePrintingSystemIsNamed)
{
    ASSERT_TRUE(m_cups.AddQueue("Zebra", kZebra)) << m_cups.Error().toStdString();
    TempFolder nobody;
    const QByteArray socket = QFile::encodeName(nobody.File("cups.sock"));  // where no cupsd listens
    const QByteArray ours = cupsServer();
    cupsSetServer(socket.constData());
    PrintRoll("Zebra");
    cupsSetServer(ours.constData());
    EXPECT_EQ(messages.Dialogs, 0);
    EXPECT_EQ(messages.Shown,
              QStringList(QStringLiteral("Ispis nije uspio: the printing system (CUPS) does not "
                                         "answer at %1: is its scheduler cupsd running?")
                              .arg(QFile::decodeName(socket))));
    EXPECT_TRUE(m_cups.JobNames().isEmpty());
}

// The queues a roll prints on, by their drivers' PPDs as the drivers of
// Debian's packages write them.
TEST(LabelPrinterDriverTest, OnlyALabelPrintersDriverDrivesALabelPrinter)
{
    const struct {
        const char *Name;
        const char *Ppd;
        bool Label;
    } cases[] = {
        {"CUPS's Zebra and DYMO", "*cupsFilter: \"application/vnd.cups-raster 50 rastertolabel\"\n", true},
        {"DYMO's LabelWriter", "*cupsFilter:    \"application/vnd.cups-raster 0 raster2dymolw\"\r\n", true},
        {"DYMO's LabelManager", "*cupsFilter2: \"application/vnd.cups-raster application/x 0 raster2dymolm\"\n", true},
        {"a filter by its path", "*cupsFilter: \"application/vnd.cups-raster 0 /usr/lib/cups/filter/rastertolabel\"\n",
         true},
        {"Brother QL through foomatic",
         "*cupsFilter:\t\"application/vnd.cups-pdf 0 foomatic-rip\"\n"
         "*FoomaticRIPCommandLine: \"gs -q -dBATCH -dPARANOIDSAFER -dQUIET -dNOPA&&\n"
         "USE -sDEVICE=cups %A%Z -sOutputFile=- - | rastertoptch &apos;%B&apos;\"\n*End\n",
         true},
        {"an office printer through foomatic",
         "*cupsFilter:\t\"application/vnd.cups-pdf 0 foomatic-rip\"\n"
         "*FoomaticRIPCommandLine: \"gs -q -dBATCH -sDEVICE=ljet4 -sOutputFile=- -\"\n*End\n",
         false},
        {"a raster office printer", "*cupsFilter: \"application/vnd.cups-raster 0 rastertopclx\"\n", false},
        {"a name within a longer word", "*cupsFilter: \"application/vnd.cups-raster 0 rastertolabelx\"\n", false},
        {"a filter named in a comment", "*% rastertolabel\n*cupsFilter: \"application/pdf 0 pdftopdf\"\n", false},
        {"a driverless printer", "*cupsFilter2: \"image/pwg-raster image/pwg-raster 0 -\"\n", false},
        {"no PPD", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PpdDrivesLabelPrinter(c.Ppd), c.Label) << c.Name;
}

}  // namespace
