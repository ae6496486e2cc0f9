// A new user's first price sheet, by mouse and keys from an empty
// catalogue to a PDF, counting what they do on the way.
#include "app/MainForm.h"
#include "catalogue/Catalogue.h"
#include "designer/StickyDefForm.h"
#include "sheeteditor/QuireDefForm.h"
#include "support/BarcodeCheck.h"
#include "support/CatalogueFixture.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/Keyboard.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

namespace {

// A click at a part of a widget, as fractions of its width and height.
void clickAt(QWidget *w, double across, double down)
{
    const QPoint at(int(w->width() * across), int(w->height() * down));
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

TEST(NewcomerPathTest, FromAnEmptyCatalogueToAPdfOfASheetOfOneDesign)
{
    TCatalogue Catalogue;
    CatalogueFolder folder;
    folder.LoadEmpty(Catalogue);
    FakeMessages messages;
    const QString pdf = folder.Folder().File("dzem.pdf");
    messages.SaveAnswer = pdf;
    const TDimension *priceLabel = nullptr;
    for (const auto &d : Catalogue.Dimensions)
        if (!d->IsCircle() && d->Width() == 70_mm && d->Height() == 37_mm)
            priceLabel = d.get();
    ASSERT_NE(priceLabel, nullptr);

    TfrmMain window(Catalogue);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int actions = 0;
    const auto act = [&actions](const std::function<void()> &what) {
        ++actions;
        what();
    };
    bool designed = false, pdfSaved = false;
    std::vector<QRectF> cells;  // in millimetres on the page
    messages.OnExec = [&](QDialog &dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto w = [&dialog](const char *name) { return FindWidget<QWidget>(&dialog, name); };
        if (auto *designer = qobject_cast<TfrmStickyDef *>(&dialog)) {
            act([&] { clickAt(w("edtName"), 0.5, 0.5); });
            act([&] { TypeText(*w("edtName"), QStringLiteral("Džem")); });
            // The size list, and the first letters of the size.
            act([&] { w("cbDim")->setFocus(); });
            act([&] { TypeText(*w("cbDim"), priceLabel->Caption()); });
            ASSERT_EQ(designer->Dim(), priceLabel);
            QWidget *label = w("pSticky");
            act([&] { QTest::mouseClick(w("btnText"), Qt::LeftButton); });
            act([&] { clickAt(label, 0.1, 0.1); });
            act([&] { TypeText(*QApplication::focusWidget(), QStringLiteral("Džem od šljiva")); });
            act([&] { QTest::mouseClick(w("btnBarCode"), Qt::LeftButton); });
            act([&] { clickAt(label, 0.1, 0.45); });
            act([&] { clickAt(w("edtBarCode"), 0.5, 0.5); });
            act([&] { QTest::keyClicks(w("edtBarCode"), QStringLiteral("4006381333931")); });
            act([&] { QTest::mouseClick(w("btnNewSheet"), Qt::LeftButton); });
            designed = dialog.result() == QDialog::Accepted;
        } else if (auto *editor = qobject_cast<TfrmQuireDef *>(&dialog)) {
            // The cells as the sheet lays them, while its size is alive (a
            // reload of the catalogue makes new size records).
            const TQuire &sheet = editor->Quire();
            for (int row = 0; row < sheet.StickyPerRow(false); ++row)
                for (int column = 0; column < sheet.StickyPerColumn(false); ++column)
                    cells.emplace_back(sheet.CalcLeft(column).Value(), sheet.CalcTop(row).Value(),
                                       sheet.Dim()->Width().Value(), sheet.Dim()->Height().Value());
            act([&] { QTest::mouseClick(w("btnSavePdf"), Qt::LeftButton); });
            actions += 2;  // the file dialog: a name typed, and Enter
            pdfSaved = QFileInfo::exists(pdf);
        }
    };
    act([&] { QTest::mouseClick(FindWidget<QToolButton>(&window, "btnCreateSticky"), Qt::LeftButton); });
    ASSERT_TRUE(designed) << messages.Shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(pdfSaved) << messages.Shown.join(QLatin1Char('\n')).toStdString();
    std::cout << "A first sheet as a PDF: " << actions << " actions (gLabels 3: 25)\n";
    EXPECT_LE(actions, 17);

    // Every cell of the 3 x 8 sheet holds the design, its code readable
    // where the cell is.
    EXPECT_EQ(PdfTitle(pdf), QStringLiteral("Džem"));
    const auto words = PdfWords(pdf);
    ASSERT_TRUE(words);
    EXPECT_EQ(PdfLines(*words).count(QStringLiteral("Džem od šljiva Džem od šljiva Džem od šljiva")), 8);
    constexpr int Dpi = 300;
    const QImage page = RasterisePdf(pdf, Dpi);
    ASSERT_FALSE(page.isNull());
    const auto codes = ZbarCodes(page, folder.Folder().File("page.png"));
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, QStringList{QStringLiteral("4006381333931")});
    ASSERT_EQ(cells.size(), 24u);
    const auto dots = [](double mm) { return int(std::lround(mm / 25.4 * Dpi)); };
    for (const QRectF &cell : cells) {
        const QRect inPage(dots(cell.left()), dots(cell.top()), dots(cell.width()), dots(cell.height()));
        EXPECT_EQ(BarcodeCheck::DecodeAny(page.copy(inPage)).Text, QStringLiteral("4006381333931"))
            << cell.left() << ", " << cell.top();
    }
}

}  // namespace
