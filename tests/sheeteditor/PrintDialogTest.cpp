// Labels on a roll printed from the print dialog go to the label printer's
// queue through the system's printing: a job that waits on a stopped queue
// is said to the user, and prints when the queue is started again.
#include "sheeteditor/PrintDialog.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/TestCups.h"
#include "support/ZplLabels.h"

#include "report/Report.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PrintDialogTest, ALabelOnAStoppedQueueWaitsAndTheUserIsTold)
{
    TestCups cups;
    ASSERT_TRUE(cups.Error().isEmpty()) << cups.Error().toStdString();
    ASSERT_TRUE(cups.AddQueue("Etikete", "drv:///sample.drv/zebra.ppd")) << cups.Error().toStdString();
    TReport label;
    label.SetPageSize(TThousandths(57000), TThousandths(32000));
    TPages roll = TPages::One(label);
    roll.OnRoll = true;
    FakeMessages messages;
    // The user prints on the one label printer the roll's dialog offers.
    messages.OnExec = [](QDialog &dialog) {
        EXPECT_EQ(FindWidget<QComboBox>(&dialog, "cbPrinter")->currentText(), "Etikete");
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    const struct {
        bool Stopped;
        QStringList Shown;
    } cases[] = {
        {false, {}},
        {true,
         {QStringLiteral("Pisač Etikete je zaustavljen: ispis čeka u redu pisača dok se pisač ponovno ne pokrene. "
                         "Sustav ispisa kaže: Traka je pri kraju")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Stopped ? "stopped" : "printing");
        messages.Shown.clear();
        QFile::remove(cups.DeviceFile("Etikete"));
        if (c.Stopped) {
            ASSERT_TRUE(cups.StopQueue("Etikete", "Traka je pri kraju")) << cups.Error().toStdString();
        }
        EXPECT_TRUE(PrintPagesWithDialog(roll, nullptr));
        EXPECT_EQ(messages.Shown, c.Shown);
        if (c.Stopped) {
            EXPECT_EQ(cups.JobValues("job-state").last(), "pending");
            EXPECT_FALSE(QFile::exists(cups.DeviceFile("Etikete")));
            ASSERT_TRUE(cups.StartQueue("Etikete")) << cups.Error().toStdString();
        }
        ASSERT_TRUE(cups.WaitForJobs()) << cups.Error().toStdString();
        QFile device(cups.DeviceFile("Etikete"));
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        EXPECT_EQ(ZplLabels(device.readAll()).size(), 1u);
    }
}

}  // namespace
