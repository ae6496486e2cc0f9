// The sheet's preview marks each label that would print wrong as the
// designer marks an object, names its record and reason when pointed at,
// and never prints the mark.
#include "SheetEditorFixture.h"
#include "label/StickyBarCode.h"
#include "report/ReportRenderer.h"
#include "sheeteditor/ReportViewer.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>

namespace {

class WrongLabelsTest : public SheetEditorFixture {
protected:
    // An EAN-13 of the data's column EAN on the price size.
    void SetUp() override
    {
        SheetEditorFixture::SetUp();
        Design("9", prices, [] {
            auto *b = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
            b->SetSymbology(TSymbology::Ean13);
            b->SetCode("${EAN}");
            b->Box().SetExactWidth(TThousandths(45000));
            b->Box().SetExactHeight(TThousandths(25000));
        });
    }
    // The red pixels of an image.
    static int red(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return count;
    }
};

// Thirty records on 3 x 8 labels, record 2 on the first page and record 27
// on the second with a wrong check digit: each page marks its own wrong
// label, in its cell, and its tool tip names the record as "Spremi PDF"
// does.
TEST_F(WrongLabelsTest, ThePreviewMarksAndNamesEachWrongLabel)
{
    m_dir.Write("artikli.csv",
                "Naziv;EAN\nArtikl 1;4006381333931\nArtikl 2;4006381333932\nArtikl 3;4006381333931\nArtikl "
                "4;4006381333931\nArtikl 5;4006381333931\nArtikl 6;4006381333931\nArtikl 7;4006381333931\nArtikl "
                "8;4006381333931\nArtikl 9;4006381333931\nArtikl 10;4006381333931\nArtikl 11;4006381333931\nArtikl "
                "12;4006381333931\nArtikl 13;4006381333931\nArtikl 14;4006381333931\nArtikl 15;4006381333931\nArtikl "
                "16;4006381333931\nArtikl 17;4006381333931\nArtikl 18;4006381333931\nArtikl 19;4006381333931\nArtikl "
                "20;4006381333931\nArtikl 21;4006381333931\nArtikl 22;4006381333931\nArtikl 23;4006381333931\nArtikl "
                "24;4006381333931\nArtikl 25;4006381333931\nArtikl 26;4006381333931\nArtikl 27;4006381333935\nArtikl "
                "28;4006381333931\nArtikl 29;4006381333931\nArtikl 30;4006381333931\n");
    Open();
    form->resize(1000, 720);
    form->show();
    W<QLineEdit>("edtName")->setText("Cijene");
    ChooseSize(prices);
    SelectDesign("Design 9");
    Click("btnFillQuire");
    messages.OpenAnswer = m_dir.File("artikli.csv");
    Click("btnChooseData");
    EXPECT_TRUE(
        W<QLabel>("lblSheetWarning")->text().startsWith(QStringLiteral("Naljepnice koje bi se ispisale krivo: 2")))
        << W<QLabel>("lblSheetWarning")->text().toStdString();
    auto *viewer = W<TReportViewer>("vQuire");
    const struct {
        int Page;
        int Cell;  // from 0, in cell order
        const char *Named;
    } pages[] = {{1, 1, "Zapis 2 (redak 3 datoteke, stupac EAN) u retku 1, stupcu 2 (Design 9): "},
                 {2, 2, "Zapis 27 (redak 28 datoteke, stupac EAN) u retku 1, stupcu 3 (Design 9): "}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.Page);
        W<QSpinBox>("sePage")->setValue(p.Page);
        QApplication::processEvents();
        ASSERT_EQ(viewer->WrongLabels().size(), 1u);
        const TWrongLabel &mark = viewer->WrongLabels().front();
        const TReportRegion &cell = *form->Sheet().Regions()[size_t(p.Cell)]->ppRegion;
        EXPECT_EQ(mark.Left, cell.Left);
        EXPECT_EQ(mark.Top, cell.Top);
        EXPECT_EQ(mark.Width, cell.Width);
        EXPECT_EQ(mark.Height, cell.Height);
        const QRect onScreen = viewer->OnScreen(mark).toAlignedRect();
        const QImage shown = viewer->grab().toImage();
        EXPECT_GT(red(shown.copy(onScreen)), onScreen.width());                   // its red frame
        EXPECT_EQ(red(shown), red(shown.copy(onScreen.adjusted(-2, -2, 2, 2))));  // and no other

        QHelpEvent over(QEvent::ToolTip, onScreen.center(), viewer->mapToGlobal(onScreen.center()));
        QApplication::sendEvent(viewer, &over);
        EXPECT_TRUE(QToolTip::text().startsWith(QString::fromUtf8(p.Named))) << QToolTip::text().toStdString();
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Kontrolni broj"))) << QToolTip::text().toStdString();
        const QPoint elsewhere = viewer->OnScreen(viewer->WrongLabels().front()).toAlignedRect().bottomRight()
            + QPoint(0, onScreen.height());
        QHelpEvent away(QEvent::ToolTip, elsewhere, viewer->mapToGlobal(elsewhere));
        QApplication::sendEvent(viewer, &away);
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));

        // Paper gets the page without the mark.
        QImage paper(viewer->size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        RenderPage(form->Sheet().Report(), painter, TPageMapping{96, 96, QPointF()}, false);
        painter.end();
        EXPECT_EQ(red(paper), 0);
    }
}

}  // namespace
