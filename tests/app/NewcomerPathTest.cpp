// A new user's first price sheet, by mouse and keys from an empty
// catalogue to a PDF, counting what they do on the way as a person acts:
// a click, a run of typing, a key; opening a list and choosing from it
// are two.
#include "app/MainForm.h"
#include "catalogue/Catalogue.h"
#include "designer/StickyDefForm.h"
#include "label/LabelDocument.h"
#include "sheeteditor/QuireDefForm.h"
#include "support/BarcodeCheck.h"
#include "support/CatalogueFixture.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/Keyboard.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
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

const QString kShop = QStringLiteral("Trgovina Mara");
const QString kArticle = QStringLiteral("Džem od šljiva");
const QString kPrice = QStringLiteral("2,99 €");
const QString kEan = QStringLiteral("4006381333931");

// gLabels 3 took 41 actions for the same sheet; Tessavo takes 20.
TEST(NewcomerPathTest, FromAnEmptyCatalogueToAPdfOfASheetOfOneDesign)
{
    TCatalogue Catalogue;
    CatalogueFolder folder;
    folder.LoadEmpty(Catalogue);
    FakeMessages messages;
    const QString pdf = folder.Folder().File("cijene.pdf");
    messages.SaveAnswer = pdf;
    const TDimension *priceLabel = nullptr;
    for (const auto &d : Catalogue.Dimensions)
        if (!d->IsCircle() && d->Width() == 70_mm && d->Height() == 37_mm && d->MaxCol() == 3 && d->MaxRow() == 8)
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
    std::vector<QRectF> objects;  // in millimetres on the label
    std::vector<QRectF> cells;    // in millimetres on the page
    messages.OnExec = [&](QDialog &dialog) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto w = [&dialog](const char *name) { return FindWidget<QWidget>(&dialog, name); };
        if (auto *designer = qobject_cast<TfrmStickyDef *>(&dialog)) {
            // A new design takes its name first.
            act([&] { TypeText(*QApplication::focusWidget(), QStringLiteral("Cijene")); });
            ASSERT_EQ(FindWidget<QLineEdit>(&dialog, "edtName")->text(), QStringLiteral("Cijene"));
            auto *sizes = FindWidget<QComboBox>(&dialog, "cbDim");
            act([&] { QTest::mouseClick(sizes, Qt::LeftButton); });
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sizes->view()->window()));
            // A person reads the list before choosing (the list takes no
            // release as quick as the click that opened it).
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            act([&] {
                QAbstractItemView *list = sizes->view();
                const QModelIndex item = list->model()->index(sizes->findText(priceLabel->Caption()), 0);
                list->scrollTo(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
            });
            ASSERT_EQ(designer->Dim(), priceLabel);
            QWidget *label = w("pSticky");
            // Three texts one under another, each typed where it was put.
            for (const auto &[text, down] : {std::pair{kShop, 0.02}, {kArticle, 0.17}, {kPrice, 0.32}}) {
                act([&] { QTest::mouseClick(w("btnText"), Qt::LeftButton); });
                act([&] { clickAt(label, 0.02, down); });
                act([&] { TypeText(*QApplication::focusWidget(), text); });
            }
            // The code: an EAN-13 at a size that scans, asking for its digits.
            act([&] { QTest::mouseClick(w("btnBarCode"), Qt::LeftButton); });
            act([&] { clickAt(label, 0.02, 0.47); });
            act([&] { QTest::keyClicks(QApplication::focusWidget(), kEan); });
            for (const auto &object : designer->Document().Objects())
                objects.push_back(object->Box().MmRect());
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
    std::cout << "A 3 x 8 price sheet as a PDF: " << actions << " actions (gLabels 3: 41)\n";
    EXPECT_LE(actions, 20);

    // The four objects lie apart on the label.
    ASSERT_EQ(objects.size(), 4u);
    for (size_t i = 0; i < objects.size(); ++i)
        for (size_t j = i + 1; j < objects.size(); ++j)
            EXPECT_FALSE(objects[i].intersects(objects[j])) << i << " and " << j;

    // Every cell of the 3 x 8 sheet holds the design, its code readable
    // where the cell is.
    EXPECT_EQ(PdfTitle(pdf), QStringLiteral("Cijene"));
    const auto words = PdfWords(pdf);
    ASSERT_TRUE(words);
    const QStringList lines = PdfLines(*words);
    for (const QString &text : {kShop, kArticle, kPrice})
        EXPECT_EQ(lines.count(QStringList{text, text, text}.join(QLatin1Char(' '))), 8) << text.toStdString();
    constexpr int Dpi = 300;
    const QImage page = RasterisePdf(pdf, Dpi);
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(cells.size(), 24u);
    const auto dots = [](double mm) { return int(std::lround(mm / 25.4 * Dpi)); };
    for (const QRectF &cell : cells) {
        const QRect inPage(dots(cell.left()), dots(cell.top()), dots(cell.width()), dots(cell.height()));
        EXPECT_EQ(BarcodeCheck::DecodeAny(page.copy(inPage)).Text, kEan) << cell.left() << ", " << cell.top();
    }
}

}  // namespace
