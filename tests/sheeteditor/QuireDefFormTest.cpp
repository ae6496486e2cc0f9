#include "SheetEditorFixture.h"

#include "catalogue/CatalogueStore.h"
#include "core/Language.h"
#include "core/TextFile.h"
#include "report/PageFinish.h"
#include "sheet/SheetProblems.h"
#include "sheeteditor/QuireDefForm.h"
#include "sheeteditor/ReportViewer.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "support/SheetFixture.h"
#include "support/TestCups.h"
#include "support/Workbooks.h"
#include "support/ZplLabels.h"
#include "widgets/NumberField.h"
#include "widgets/SizeList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <set>

namespace {

using QuireDefFormTest = SheetEditorFixture;

TEST_F(QuireDefFormTest, AnExistingSheetKeepsAndSavesItsStoredMargins)
{
    TQuire &q = Sheet("2", prices, 5, 2);
    q.SetName("Cijene");
    q.SetLeftMargin(12.34_mm);  // right 57.66
    q.SetTopMargin(20.05_mm);   // bottom 91.95
    Open(0);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Definicija arka"));
    EXPECT_EQ(form->size(), QSize(991, 720));
    EXPECT_EQ(W<QLineEdit>("edtName")->text(), QStringLiteral("Cijene"));
    EXPECT_FALSE(W<QComboBox>("cbDim")->isEnabled());
    EXPECT_EQ(Field("seLeft")->value(), 12.34);
    EXPECT_DOUBLE_EQ(Field("seRight")->value(), q.RightMargin().Value());
    EXPECT_EQ(Field("seTop")->text(), Field("seTop")->locale().toString(20.1, 'f', 1) + " mm");
    EXPECT_EQ(Count("seRowCount")->value(), 5);
    EXPECT_EQ(Count("seColumnCount")->value(), 2);
    EXPECT_EQ(form->Sheet().Regions().size(), 10u);
    Click("btnSave");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The right and bottom margins are written as the size's full 3 x 8
    // leave them beside the left and top ones, so that the original program
    // finds the labels where they are shown here.
    EXPECT_TRUE(CatalogueText().contains("[QUIRE]\n2=Cijene;70,00 x 37,00;12,34;-12,34;20,05;-19,05;5;2;0;0;Tessavo\n"))
        << CatalogueText().toStdString();
    EXPECT_TRUE(QFile::exists(DataFile("QR_000002.def")));
}

// Another program deleted the sheet while it was open here: saving asks,
// and "Da" keeps the work as a new sheet under an id of its own.
TEST_F(QuireDefFormTest, ASheetDeletedElsewhereIsSavedAsANewOne)
{
    TQuire &q = Sheet("2", prices);
    q.SetName("Cijene");
    // Writes the sheet to the catalogue file first, so that there is an entry for the other
    // program to delete.
    ASSERT_TRUE(SaveQuire(Catalogue, q, false));
    Open(0);
    SelectDesign(priceLabel->Name());
    Click("btnFillQuire");
    ASSERT_TRUE(SaveQuire(Catalogue, q, true));  // the other program's delete
    messages.ThreeWayAnswer = Messages::Answer::Yes;
    Click("btnSave");
    ASSERT_EQ(messages.Asked.size(), 1);
    EXPECT_TRUE(messages.Asked[0].startsWith("Ovaj je arak u međuvremenu obrisao drugi program."));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The new sheet gets id 3 although 2 is no longer in the file. The layout goes with it:
    // QR_000003.def holds the cells that were filled before saving.
    EXPECT_FALSE(CatalogueText().contains("\n2=Cijene;"));
    EXPECT_TRUE(CatalogueText().contains("\n3=Cijene;70,00 x 37,00;")) << CatalogueText().toStdString();
    EXPECT_TRUE(QString::fromUtf8(DataBytes("QR_000003.def")).contains("Sticky=4"));
}

// Counts that were never set are stored as 0 and stand for all that fit on the page, here 8 rows
// by 3 columns, or 24 cells.
TEST_F(QuireDefFormTest, AnExistingSheetWithoutUserCountsShowsTheMaxima)
{
    Sheet("2", prices);
    Open(0);
    EXPECT_EQ(Count("seRowCount")->value(), 8);
    EXPECT_EQ(Count("seColumnCount")->value(), 3);
    EXPECT_EQ(form->Sheet().Regions().size(), 24u);
}

// Moves one new sheet through several sizes to see which limits and choices follow the size and
// which survive the change.
TEST_F(QuireDefFormTest, ANewSheetOffersUsedSizesAndSetsRanges)
{
    Open();
    auto *box = W<QComboBox>("cbDim");
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    // The 105 x 148 size is left out because no design uses it. The others keep the order in which
    // they were added.
    EXPECT_EQ(offered, QStringList({"70,00 x 37,00", "fi 40,00", "95,00 x 37,00", "210,00 x 297,00"}));
    // Nothing is chosen in advance, so the margins stay disabled and there is no grid until the
    // user picks a size.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_FALSE(Field("seLeft")->isEnabled());
    EXPECT_TRUE(form->Sheet().Regions().empty());

    ChooseSize(wide);
    EXPECT_TRUE(Field("seLeft")->isEnabled());
    EXPECT_EQ(Field("seLeft")->value(), 10);
    EXPECT_DOUBLE_EQ(Field("seLeft")->minimum(), 0.1);
    // The upper limit is the free width: 210 - 2 x 95 = 20 mm. The default of 10 centres the two
    // columns.
    EXPECT_DOUBLE_EQ(Field("seLeft")->maximum(), 20);
    EXPECT_EQ(Count("seColumnCount")->maximum(), 2);
    EXPECT_EQ(Count("seRowWork")->maximum(), 8);
    EXPECT_EQ(W<QTreeWidget>("lvStickyList")->topLevelItemCount(), 1);

    ChooseSize(prices);  // default left margin 0: no range
    // Three columns of 70 mm leave no free width, so there is nothing to derive a range from, and
    // the field accepts negative margins too.
    EXPECT_LT(Field("seLeft")->minimum(), -1000);
    EXPECT_EQ(W<QTreeWidget>("lvStickyList")->topLevelItemCount(), 2);
    Count("seColumnCount")->setValue(2);
    // Two columns by the eight rows that fit.
    EXPECT_EQ(form->Sheet().Regions().size(), 16u);

    ChooseSize(single);  // one row, one column: no ranges
    EXPECT_LT(Count("seRowCount")->minimum(), 0);
    EXPECT_EQ(Count("seRowCount")->value(), 1);

    // The 2 was chosen for the price size and passed through a size with a single column. It is
    // remembered, not overwritten by the 1 that size allowed.
    ChooseSize(wide);  // two columns still fit: the choice of 2 stays
    EXPECT_EQ(Count("seColumnCount")->value(), 2);
    ChooseSize(prices);
    EXPECT_EQ(Count("seColumnCount")->value(), 2);
    EXPECT_EQ(form->Sheet().Regions().size(), 16u);
}

// "Razmak između redova" takes a value as soon as the sheet has a size, on
// a new sheet as on an opened one, however the sheet was started, and after
// "Ispuni"; the rows move at once by what is typed. A roll, a single row,
// has none.
TEST_F(QuireDefFormTest, TheRowGapFollowsTheSizeOnANewSheetAsOnAnOpenedOne)
{
    const struct {
        const char *Name;
        std::function<void()> Start;
    } starts[] = {
        {"Kreiraj and a size",
         [this] {
             Open();
             EXPECT_FALSE(Field("seRowDistance")->isEnabled()) << "no size yet";
             ChooseSize(prices);
         }},
        {"Novi arak s ovom naljepnicom", [this] { Open().StartWith("4"); }},
        {"a size and Ispuni",
         [this] {
             Open();
             ChooseSize(prices);
             SelectDesign("Design 4");
             Click("btnFillQuire");
         }},
        {"an opened sheet",
         [this] {
             SavePriceSheet();
             ASSERT_TRUE(SaveQuire(Catalogue, *Catalogue.Quires.back(), false));
             Open(0);
         }},
    };
    for (const auto &start : starts) {
        SCOPED_TRACE(start.Name);
        Catalogue.Quires.clear();
        start.Start();
        TNumberField *gap = Field("seRowDistance");
        EXPECT_TRUE(gap->isEnabled());
        EXPECT_TRUE(Count("seRowCount")->isEnabled());
        const auto rowTop = [&](int row) { return form->Sheet().Regions()[size_t(row) * 3]->ppRegion->Top; };
        gap->setValue(2.5);
        EXPECT_EQ(rowTop(1) - rowTop(0), TThousandths(39500));
        EXPECT_EQ(form->Quire().RowDistance(), 2.5_mm);
        // A roll has one row and no gap between rows; paper brings both back.
        auto *paper = W<QComboBox>("cbPaper");
        paper->setCurrentIndex(paper->findData(RollPaper().Id));
        emit paper->activated(paper->currentIndex());
        EXPECT_FALSE(gap->isEnabled());
        EXPECT_FALSE(Count("seRowCount")->isEnabled());
        paper->setCurrentIndex(paper->findData(QStringLiteral("A4")));
        emit paper->activated(paper->currentIndex());
        EXPECT_TRUE(gap->isEnabled());
    }
}

// "Smještaj kao u izvornom programu" places the labels of the preview as
// the original program did, at the cell's corner on a whole pixel and
// without the design's margins; it comes with the sheet's size, is saved in
// the layout file, and opens as it was saved.
TEST_F(QuireDefFormTest, TheOriginalPlacementMovesThePreviewAndIsSaved)
{
    Catalogue.Stickies.clear();
    TDimension *size = prices;
    TSticky *design = Design(
        "9", size, [] { NumberedText({"%x%"}, 1); }, TMillimetres(2), TMillimetres(1.5));
    Open();
    auto *placement = W<QCheckBox>("cbOriginalPlacement");
    EXPECT_FALSE(placement->isEnabled()) << "no size yet";
    W<QLineEdit>("edtName")->setText("Stari arak");
    ChooseSize(size);
    ASSERT_TRUE(placement->isEnabled());
    EXPECT_FALSE(placement->isChecked());
    Count("seColumnCount")->setValue(2);
    Field("seLeft")->setValue(0.5);
    SelectDesign(design->Name());
    Click("btnFillQuire");
    const auto firstText = [&] {
        const auto &children = form->Sheet().Regions()[0]->ppRegion->Children();
        return QPointF(Units::ThousandthsToMm(children.back()->Left).Value(),
                       Units::ThousandthsToMm(children.back()->Top).Value());
    };
    const QPointF exact = firstText();
    EXPECT_NEAR(exact.x(), 0.5 + 2, 0.001);
    placement->setChecked(true);
    const QPointF original = firstText();
    // The left corner 0,5 mm is 1,89 pixels: the original put it at 1.
    EXPECT_NEAR(original.x(), 25.4 / 96, 0.001);
    EXPECT_NEAR(original.y(), std::floor(form->Quire().TopMargin().Value() * 96 / 25.4) * 25.4 / 96, 0.001);
    Click("btnSave");
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(messages.Asked, QStringList());
    EXPECT_TRUE(DataBytes("QR_000002.def").contains("[Stock]\nPlacement=Original\n"));

    Open(0);
    EXPECT_TRUE(W<QCheckBox>("cbOriginalPlacement")->isChecked());
    EXPECT_EQ(firstText(), original);
    W<QCheckBox>("cbOriginalPlacement")->setChecked(false);
    EXPECT_EQ(firstText(), exact);
    messages.ThreeWayAnswer = Messages::Answer::No;
    form->reject();
    EXPECT_EQ(messages.Asked.size(), 1) << "a change of placement is a change";
}

// A numbered text past its "Završi sa" prints "%x%" as it is, which the
// sheet's notes say, naming the text and its first such cell.
TEST_F(QuireDefFormTest, NumbersPastTheEndAreNamedInTheNotes)
{
    TSticky *design = Design("9", prices, [] { NumberedText({"Serija %x%"}, 1, 4); });
    Open();
    ChooseSize(prices);
    SelectDesign(design->Name());
    Click("btnFillQuire");
    const QStringList notes = TSheetProblems(form->Sheet()).NumberingNotes();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0],
              QStringLiteral("Naljepnica 9 (Design 9): tekst „Serija %x%” broji do 4 („Završi sa”), pa od "
                             "retka 2, stupca 2 ispisuje „%x%” kakav jest."));
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains(notes[0]));
    EXPECT_EQ(MemoTexts(form->Sheet()).mid(3, 2), (QStringList{"Serija 4", "Serija %x%"}));
}

TEST_F(QuireDefFormTest, MarginCouplingShowsOnRectanglesNotOnCircles)
{
    Open();
    ChooseSize(prices);
    Field("seLeft")->setValue(5);
    EXPECT_EQ(Field("seRight")->value(), -5);
    EXPECT_EQ(form->Sheet().Regions()[0]->ppRegion->Left, TThousandths(5000));
    Field("seBottom")->setValue(0.2);
    EXPECT_DOUBLE_EQ(Field("seTop")->value(), 0.8);

    Open();
    ChooseSize(circles);
    // The fields show the defaults, the grid is drawn with the sheet's own
    // margins (none yet).
    EXPECT_EQ(Field("seLeft")->value(), 25);
    EXPECT_EQ(form->Sheet().Regions()[0]->ppRegion->Left, TThousandths(0));
    Field("seLeft")->setValue(5);
    EXPECT_EQ(Field("seRight")->value(), 0);
    EXPECT_EQ(form->Quire().LeftMargin(), 5_mm);
    EXPECT_EQ(form->Sheet().Regions()[0]->ppRegion->Left, TThousandths(5000));
    EXPECT_EQ(form->Sheet().Frames().Circles().size(), 24u);
}

TEST_F(QuireDefFormTest, CountsAndGapsRebuildTheGrid)
{
    Open();
    ChooseSize(prices);
    Count("seRowCount")->setValue(2);
    EXPECT_EQ(form->Sheet().Regions().size(), 6u);
    Field("seColumnDistance")->setValue(2.5);
    EXPECT_EQ(form->Sheet().Regions()[1]->ppRegion->Left, TThousandths(72500));
    Field("seRowDistance")->setValue(1.5);
    EXPECT_EQ(form->Sheet().Regions()[3]->ppRegion->Top - form->Sheet().Regions()[0]->ppRegion->Top,
              TThousandths(38500));
}

// A count or a gap changed on an existing sheet leaves the labels where the
// left and top margins put them, and the sheet saves them there: the right
// and bottom margins, which the fields show as the counts and gaps left them
// before, follow.
TEST_F(QuireDefFormTest, ASavedSheetPlacesItsLabelsWhereThePreviewDid)
{
    const struct {
        const char *Field;
        double Value;
    } changes[] = {{"seRowCount", 3}, {"seColumnCount", 3}, {"seRowDistance", 2}, {"seColumnDistance", 1.5}};
    for (const auto &c : changes) {
        SCOPED_TRACE(c.Field);
        Catalogue.Quires.clear();
        TQuire &q = Sheet("2", prices, 4, 2);
        q.SetName("Cijene");
        q.SetLeftMargin(3_mm);
        q.SetTopMargin(10_mm);
        ASSERT_TRUE(SaveQuire(Catalogue, q, false));
        Open(0);
        if (auto *count = form->findChild<QSpinBox *>(c.Field))
            count->setValue(int(c.Value));
        else
            Field(c.Field)->setValue(c.Value);
        const std::vector<QRectF> shown = CellRectsMm(form->Sheet());
        Click("btnSave");
        ASSERT_EQ(form->result(), QDialog::Accepted);
        TQuireSheet saved(Catalogue, *Catalogue.Quires[0]);
        saved.BuildQuire();
        EXPECT_EQ(CellRectsMm(saved), shown);
        EXPECT_EQ(Catalogue.Quires[0]->TopMargin(), 10_mm);
        EXPECT_EQ(Catalogue.Quires[0]->LeftMargin(), 3_mm);
    }
}

// The steps overlap on purpose: each one changes part of what the one before left, and the single
// list of cells at the end checks all of them.
TEST_F(QuireDefFormTest, WorkModesFillAndClearTheirCells)
{
    Open();
    ChooseSize(prices);
    Count("seRowCount")->setValue(3);  // 3 x 3
    Click("btnFillQuire");
    EXPECT_EQ(messages.Shown, QStringList({"Označite naljepnicu kojom želite ispuniti arak!"}));
    // A fill without a chosen design only shows the message. The size can still be changed,
    // because no cell holds a design yet.
    EXPECT_TRUE(W<QComboBox>("cbDim")->isEnabled());

    SelectDesign("Design 4");
    EXPECT_FALSE(Count("seRowWork")->isEnabled());
    Click("btnFillQuire");
    EXPECT_EQ(CellIds(), QStringList({"4", "4", "4", "4", "4", "4", "4", "4", "4"}));
    // Once cells are filled the size is locked, since their designs belong to that size.
    EXPECT_FALSE(W<QComboBox>("cbDim")->isEnabled());

    SelectDesign("Design 8");
    Mode(1);  // row
    EXPECT_TRUE(Count("seRowWork")->isEnabled());
    EXPECT_FALSE(Count("seColumnWork")->isEnabled());
    Count("seRowWork")->setValue(2);
    Click("btnFillQuire");
    Mode(3);  // column
    EXPECT_FALSE(Count("seRowWork")->isEnabled());
    EXPECT_TRUE(Count("seColumnWork")->isEnabled());
    Count("seColumnWork")->setValue(3);
    Click("btnClearQuire");
    Mode(2);  // cell
    EXPECT_TRUE(Count("seRowWork")->isEnabled());
    EXPECT_TRUE(Count("seColumnWork")->isEnabled());
    Count("seRowWork")->setValue(3);
    Count("seColumnWork")->setValue(1);
    Click("btnClearQuire");
    // Everything got design 4, then row 2 got 8, then column 3 was cleared, then the cell in row
    // 3, column 1. What is left is 4 4 - / 8 8 - / - 4 -.
    EXPECT_EQ(CellIds(), QStringList({"4", "4", "-", "8", "8", "-", "-", "4", "-"}));
    // The row field cannot go beyond the grid's rows.
    Count("seRowWork")->setValue(50);
    // A value set by code is clamped silently. The limit is the 8 rows that the size allows, also
    // while seRowCount is 3.
    EXPECT_EQ(Count("seRowWork")->value(), 8);
}

TEST_F(QuireDefFormTest, SaveWritesTheCatalogueLineAndTheLayout)
{
    Open();
    W<QLineEdit>("edtName")->setText("Cijene A4");
    ChooseSize(prices);
    SelectDesign("Design 4");
    Click("btnFillQuire");
    Click("btnSave");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(Catalogue.Quires.size(), 1u);
    EXPECT_EQ(Catalogue.Quires[0]->ID(), QStringLiteral("2"));
    EXPECT_TRUE(CatalogueText().contains("[QUIRE]\n2=Cijene A4;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;Tessavo\n"));
    const QByteArray layout = DataBytes("QR_000002.def");
    EXPECT_TRUE(layout.startsWith("[0]\nRow=0\nCol=0\nSticky=4\n"));
    EXPECT_EQ(layout.count("Sticky=4"), 24);
}

// The paper: chosen in the list (or a custom size), drawn in the preview,
// kept in the layout file and shown again; an A4 sheet saved again writes
// the very same bytes, with no key for its paper.
TEST_F(QuireDefFormTest, ThePaperIsChosenDrawnAndKept)
{
    Open();
    W<QLineEdit>("edtName")->setText("Cijene A4");
    ChooseSize(prices);
    SelectDesign("Design 4");
    Click("btnFillQuire");
    Click("btnSave");
    const QByteArray catalogue = m_dir.ReadBytes("tessavo.ini");
    const QByteArray layout = DataBytes("QR_000002.def");
    EXPECT_FALSE(layout.contains("[Stock]"));
    Open(0);
    EXPECT_EQ(W<QComboBox>("cbPaper")->currentText(), QStringLiteral("A4"));
    EXPECT_TRUE(W<TNumberField>("sePaperWidth")->isHidden());
    // A change and its undoing leave the sheet as it was, so the bytes written below must match
    // the first save exactly.
    Field("seTop")->setValue(1);
    Field("seTop")->setValue(0.5);
    Click("btnSave");
    EXPECT_EQ(m_dir.ReadBytes("tessavo.ini"), catalogue);
    EXPECT_EQ(DataBytes("QR_000002.def"), layout);

    Open(0);
    auto *paper = W<QComboBox>("cbPaper");
    paper->setCurrentIndex(paper->findData(QStringLiteral("Letter")));
    // Qt emits activated only when a person picks an entry, not on setCurrentIndex, so the test
    // sends it itself.
    emit paper->activated(paper->currentIndex());
    EXPECT_EQ(form->Quire().Paper().Id, QStringLiteral("Letter"));
    const QRectF page = W<TReportViewer>("vQuire")->PageRect();
    EXPECT_NEAR(page.width() / page.height(), 215.9 / 279.4, 0.01);
    // Letter is shorter than A4: the bottom row lies off the page.
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->isVisibleTo(form.get()));
    Click("btnSave");
    EXPECT_TRUE(DataBytes("QR_000002.def").endsWith("[Stock]\nPaper=Letter\n"));
    EXPECT_EQ(m_dir.ReadBytes("tessavo.ini"), catalogue);  // the catalogue line as before

    Open(0);
    EXPECT_EQ(W<QComboBox>("cbPaper")->currentText(), QStringLiteral("Letter"));
    // The form was opened anew, so the earlier pointer refers to a combo box that has been
    // destroyed.
    paper = W<QComboBox>("cbPaper");
    paper->setCurrentIndex(paper->findData(QStringLiteral("Custom")));
    emit paper->activated(paper->currentIndex());
    EXPECT_FALSE(W<TNumberField>("sePaperWidth")->isHidden());
    Field("sePaperWidth")->setValue(220);
    Field("sePaperHeight")->setValue(310);
    EXPECT_EQ(form->Quire().Paper(), (TPaper{"Custom", 220_mm, 310_mm}));
    Click("btnSave");
    // The custom paper carries its width and height, while Letter is stored by its id alone.
    EXPECT_TRUE(DataBytes("QR_000002.def").endsWith("[Stock]\nPaper=Custom;220;310\n"));
}

// A roll: one row on a page that the labels and the margins make, kept in
// the layout file and shown again; printed on a label printer's queue, the
// copies label after label.
TEST_F(QuireDefFormTest, ARollIsOneRowOnAPageOfItsLabels)
{
    TestCups cups;
    ASSERT_TRUE(cups.Error().isEmpty()) << cups.Error().toStdString();
    ASSERT_TRUE(cups.AddQueue("Etikete", "drv:///sample.drv/zebra.ppd")) << cups.Error().toStdString();
    Open();
    W<QLineEdit>("edtName")->setText("Rola");
    ChooseSize(prices);
    auto *paper = W<QComboBox>("cbPaper");
    paper->setCurrentIndex(paper->findData(QStringLiteral("Roll")));
    emit paper->activated(paper->currentIndex());
    EXPECT_FALSE(Count("seRowCount")->isEnabled());
    EXPECT_FALSE(Field("seRowDistance")->isEnabled());
    EXPECT_FALSE(Field("sePaperWidth")->isHidden());
    EXPECT_FALSE(Field("sePaperWidth")->isEnabled());
    // A new roll starts with one label across, the size list counting none
    // on a sheet.
    EXPECT_EQ(form->Quire().Paper(), (TPaper{"Roll", 70_mm, 37_mm}));
    EXPECT_EQ(Count("seColumnCount")->value(), 1);
    auto *sizes = W<QComboBox>("cbDim");
    EXPECT_EQ(SizeRowText(sizes, sizes->currentIndex()), QStringLiteral("70,00 x 37,00 — na roli"));
    Count("seColumnCount")->setValue(2);
    Field("seColumnDistance")->setValue(3);
    Field("seLeft")->setValue(1.5);
    EXPECT_EQ(Field("sePaperWidth")->value(), 144.5);
    EXPECT_EQ(Field("sePaperHeight")->value(), 37);
    SelectDesign("Design 4");
    Click("btnFillQuire");
    EXPECT_EQ(CellIds(), QStringList({"4", "4"}));
    Click("btnSave");
    EXPECT_TRUE(DataBytes("QR_000002.def").endsWith("[Stock]\nPaper=Roll;144.5;37\n"));

    Open(0);
    EXPECT_EQ(W<QComboBox>("cbPaper")->currentData().toString(), QStringLiteral("Roll"));
    EXPECT_EQ(form->Quire().Paper(), (TPaper{"Roll", 144.5_mm, 37_mm}));
    EXPECT_EQ(Field("seLeft")->value(), 1.5);
    EXPECT_EQ(Field("seRight")->value(), 0);
    EXPECT_EQ(Count("seRowCount")->value(), 1);
    const QRectF page = W<TReportViewer>("vQuire")->PageRect();
    EXPECT_NEAR(page.width() / page.height(), 144.5 / 37, 0.01);

    // In the roll's dialog: the queue offered, 3 copies typed, "Ispiši".
    messages.OnExec = [](QDialog &dialog) {
        EXPECT_EQ(FindWidget<QComboBox>(&dialog, "cbPrinter")->currentText(), "Etikete");
        auto *copies = FindWidget<QSpinBox>(&dialog, "edtCopies");
        copies->selectAll();
        QTest::keyClicks(copies, "3");
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    Click("btnPrint");
    ASSERT_TRUE(cups.WaitForJobs()) << cups.Error().toStdString();
    QFile device(cups.DeviceFile("Etikete"));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const auto labels = ZplLabels(device.readAll());
    ASSERT_EQ(labels.size(), 3u);
    for (const ZplLabel &label : labels) {
        EXPECT_EQ(label.PrintWidth, qRound(144.5 / 25.4 * 203));
        EXPECT_EQ(label.Image.height(), qRound(37 / 25.4 * 203));
    }
}

// "Rola" chosen before the size or after it gives the same roll: its
// labels at the edges of a page of one row, shown, saved, opened again and
// written to the PDF as that page.
TEST_F(QuireDefFormTest, TheRollIsTheSameChosenBeforeOrAfterTheSize)
{
    for (const bool paperFirst : {false, true}) {
        SCOPED_TRACE(paperFirst ? "paper first" : "size first");
        Catalogue.Quires.clear();
        Open();
        W<QLineEdit>("edtName")->setText("Rola");
        auto *paper = W<QComboBox>("cbPaper");
        const auto chooseRoll = [paper] {
            paper->setCurrentIndex(paper->findData(QStringLiteral("Roll")));
            emit paper->activated(paper->currentIndex());
        };
        if (paperFirst)
            chooseRoll();
        ChooseSize(prices);
        if (!paperFirst)
            chooseRoll();
        EXPECT_EQ(paper->currentData().toString(), QStringLiteral("Roll"));
        EXPECT_EQ(form->Quire().Paper(), (TPaper{"Roll", 70_mm, 37_mm}));
        for (const char *margin : {"seLeft", "seRight", "seTop", "seBottom"})
            EXPECT_EQ(Field(margin)->value(), 0) << margin;
        EXPECT_EQ(Field("sePaperWidth")->value(), 70);
        EXPECT_FALSE(Count("seRowCount")->isEnabled());
        EXPECT_EQ(form->Sheet().Regions().size(), 1u);
        EXPECT_TRUE(W<QLabel>("lblSheetWarning")->isHidden()) << W<QLabel>("lblSheetWarning")->text().toStdString();
        SelectDesign("Design 4");
        Click("btnFillQuire");
        messages.SaveAnswer = m_dir.File("rola.pdf");
        Click("btnSavePdf");
        EXPECT_TRUE(messages.Asked.isEmpty()) << messages.Asked.join('\n').toStdString();
        const QSizeF page = PdfPageSizeMm(m_dir.File("rola.pdf"));
        EXPECT_NEAR(page.width(), 70, 0.18);
        EXPECT_NEAR(page.height(), 37, 0.18);
        Click("btnSave");
        ASSERT_EQ(Catalogue.Quires.size(), 1u);
        QFile layout(Catalogue.QuireDefFileName(Catalogue.Quires[0]->ID()));
        ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
        EXPECT_TRUE(layout.readAll().endsWith("[Stock]\nPaper=Roll;70;37\n"));

        Open(0);
        EXPECT_EQ(W<QComboBox>("cbPaper")->currentData().toString(), QStringLiteral("Roll"));
        EXPECT_EQ(form->Quire().Paper(), (TPaper{"Roll", 70_mm, 37_mm}));
        EXPECT_EQ(CellIds(), QStringList({"4"}));
    }
}

TEST_F(QuireDefFormTest, RefusedNamesAndMissingSizeWriteNothing)
{
    Open();
    // Each row breaks one rule and keeps the others, so exactly one message is due. A name made of
    // spaces counts as empty.
    const struct {
        const char *Name;
        bool ChooseSize;
        const char *Message;
    } cases[] = {{"", true, "Ime je obavezno!"},
                 {"   ", true, "Ime je obavezno!"},
                 {"A;B", true, "Ime ne smije sadržavati znak ;"},
                 {"Dobro", false, "Dimenzije naljepnice su obavezne!"}};
    for (const auto &c : cases) {
        // A new form for each case, so that the name and the size of the previous one do not carry
        // over.
        Open();
        messages.Shown.clear();
        W<QLineEdit>("edtName")->setText(QString::fromUtf8(c.Name));
        if (c.ChooseSize)
            ChooseSize(prices);
        Click("btnSave");
        EXPECT_EQ(messages.Shown, QStringList({QString::fromUtf8(c.Message)})) << c.Name;
        EXPECT_NE(form->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(Catalogue.Quires.empty());
    // The catalogue file has not been created at all, so a refusal comes before any writing.
    EXPECT_FALSE(QFile::exists(m_dir.File("tessavo.ini")));
}

// The form must keep its edits away from the catalogue's record until they are saved. The test
// holds a reference to that record and a copy of its old values, and compares both after
// cancelling.
TEST_F(QuireDefFormTest, CancelLeavesTheRecordAndTheFilesAsTheyWere)
{
    TQuire &q = Sheet("2", prices);
    q.SetName("Cijene");
    // Saved first, so that there are bytes on disk to compare with afterwards.
    ASSERT_TRUE(SaveQuire(Catalogue, q, false));
    const QByteArray before = m_dir.ReadBytes("tessavo.ini");
    const TQuire copy = q;
    Open(0);
    Field("seLeft")->setValue(4);
    Count("seRowCount")->setValue(2);
    Field("seRowDistance")->setValue(3);
    W<QLineEdit>("edtName")->setText("Drugo");
    // "No" to the question whether to save drops the changes and still closes the form.
    messages.ThreeWayAnswer = Messages::Answer::No;
    Click("btnCancel");
    EXPECT_EQ(messages.Asked, QStringList({"Spremiti promjene?"}));
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(q.LeftMargin(), copy.LeftMargin());
    EXPECT_EQ(q.RightMargin(), copy.RightMargin());
    EXPECT_EQ(q.RowUser(), 0);
    EXPECT_EQ(q.RowDistance(), 0_mm);
    EXPECT_EQ(q.Name(), QStringLiteral("Cijene"));
    EXPECT_EQ(m_dir.ReadBytes("tessavo.ini"), before);
    EXPECT_FALSE(QFile::exists(DataFile("QR_000002.def")));
}

TEST_F(QuireDefFormTest, DistancesOnASheetWithoutSizeAreKept)
{
    Open();
    Field("seRowDistance")->setValue(1.5);
    Field("seColumnDistance")->setValue(2);
    EXPECT_EQ(form->Quire().RowDistance(), 1.5_mm);
    EXPECT_EQ(form->Quire().ColumnDistance(), 2_mm);
    EXPECT_TRUE(form->Sheet().Regions().empty());
    ChooseSize(prices);
    EXPECT_EQ(form->Sheet().Regions()[1]->ppRegion->Left, TThousandths(72000));
}

TEST_F(QuireDefFormTest, PrintAndPdfLeaveOutTheFrames)
{
    ASSERT_TRUE(InstallLanguage(TLanguage::Croatian));  // its plural forms
    Open();
    W<QLineEdit>("edtName")->setText("Cijene");
    ChooseSize(prices);
    SelectDesign("Design 4");
    Click("btnFillQuire");

    messages.PrintAnswer = true;
    messages.PrintToFile = m_dir.File("printed.pdf");
    Click("btnPrint");
    EXPECT_EQ(messages.PrintDialogs, 1);
    ASSERT_TRUE(QFile::exists(m_dir.File("printed.pdf")));
    EXPECT_TRUE(form->Sheet().Frames().Shown());

    messages.SaveAnswer = m_dir.File("sheet.pdf");
    Click("btnSavePdf");
    EXPECT_TRUE(messages.SuggestedFile.endsWith("Cijene.pdf"));
    ASSERT_TRUE(QFile::exists(m_dir.File("sheet.pdf")));
    for (const char *file : {"printed.pdf", "sheet.pdf"}) {
        const QImage page = RasterisePdf(m_dir.File(file), 100);
        ASSERT_FALSE(page.isNull()) << file;
        // The first cell's corner: a frame would be dark there.
        EXPECT_EQ(page.pixel(1, 3), qRgb(255, 255, 255)) << file;
    }
    EXPECT_EQ(PdfTitle(m_dir.File("sheet.pdf")), QStringLiteral("Cijene"));
    // The PDF's place is said; printing says nothing.
    EXPECT_EQ(
        messages.Shown,
        QStringList{QStringLiteral("PDF je spremljen u %1: 1 stranica, 24 naljepnice.").arg(m_dir.File("sheet.pdf"))});

    messages.PrintAnswer = false;  // cancelled: nothing printed, frames back
    QFile::remove(m_dir.File("printed.pdf"));
    Click("btnPrint");
    EXPECT_FALSE(QFile::exists(m_dir.File("printed.pdf")));
    EXPECT_TRUE(form->Sheet().Frames().Shown());
}

// The print dialog's page of options, played with keys and clicks: of the
// 24 labels those from 5 to 7, mirrored or not, with crop marks or not.
// The numbers the labels show stand where the sheet has them, mirrored
// about the page's middle; the preview is drawn as before afterwards.
// Copies asked for in the print dialog are pages of their own, so that a
// running number goes on over them instead of coming out twice.
TEST_F(QuireDefFormTest, CopiesFromThePrintDialogNumberOn)
{
    Design("9", wide, [] { NumberedText({"${broj}"}, 1); });
    Open();
    ChooseSize(wide);
    SelectDesign("Design 9");
    Click("btnFillQuire");
    messages.PrintAnswer = true;
    messages.Copies = 2;
    messages.PrintToFile = m_dir.File("copies.pdf");
    Click("btnPrint");
    // Two pages of 16 labels, numbered 1 to 16 and 17 to 32.
    ASSERT_EQ(PdfPageCount(m_dir.File("copies.pdf")), 2);
    for (const int page : {1, 2}) {
        const auto words = PdfWords(m_dir.File("copies.pdf"), page);
        ASSERT_TRUE(words);
        std::multiset<int> numbers, expected;
        for (const PdfWord &w : *words)
            numbers.insert(w.Text.toInt());
        for (int n = 1; n <= 16; ++n)
            expected.insert(16 * (page - 1) + n);
        EXPECT_EQ(numbers, expected) << "page " << page;
    }
}

TEST_F(QuireDefFormTest, ThePrintDialogPrintsTheLabelsChosenMirroredOrWithCropMarks)
{
    // 95 x 37 mm labels, 2 x 8 between margins of 10 mm: room for marks.
    Design("9", wide, [] { NumberedText({"%x%"}, 1); });
    Open();
    ChooseSize(wide);
    SelectDesign("Design 9");
    Click("btnFillQuire");
    messages.PrintAnswer = true;
    const struct {
        bool Mirror;
        bool CropMarks;
        const char *File;
    } runs[] = {{false, false, "plain.pdf"}, {true, false, "mirrored.pdf"}, {false, true, "marked.pdf"}};
    std::map<QString, std::map<QString, QPointF>> numbers;  // by file, each number's centre in mm
    for (const auto &run : runs) {
        SCOPED_TRACE(run.File);
        messages.PrintToFile = m_dir.File(run.File);
        messages.OnPrintOptions = [&run](QWidget &options) {
            auto *from = FindWidget<QSpinBox>(&options, "edtFirstLabel");
            auto *to = FindWidget<QSpinBox>(&options, "edtLastLabel");
            EXPECT_EQ(from->value(), 1);
            EXPECT_EQ(to->value(), 16);
            for (const auto &[box, value] : {std::pair{from, "5"}, std::pair{to, "7"}}) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, QLatin1String(value));
            }
            auto *mirror = FindWidget<QCheckBox>(&options, "cbMirror");
            auto *marks = FindWidget<QCheckBox>(&options, "cbCropMarks");
            if (run.Mirror)
                QTest::mouseClick(mirror, Qt::LeftButton, {}, QPoint(4, mirror->height() / 2));
            if (run.CropMarks)
                QTest::keyClick(marks, Qt::Key_Space);
            EXPECT_EQ(mirror->isChecked(), run.Mirror);
            EXPECT_EQ(marks->isChecked(), run.CropMarks);
        };
        Click("btnPrint");
        ASSERT_TRUE(QFile::exists(m_dir.File(run.File)));
        EXPECT_EQ(form->Sheet().Report().Finish(), TPageFinish{});
        const auto words = PdfWords(m_dir.File(run.File));
        ASSERT_TRUE(words);
        for (const PdfWord &w : *words)
            numbers[run.File][w.Text] = w.Box.center() * 25.4 / 72;
    }
    const QStringList chosen{"5", "6", "7"};
    for (const char *file : {"plain.pdf", "mirrored.pdf", "marked.pdf"}) {
        QStringList found;
        for (const auto &[text, at] : numbers[file])
            found << text;
        EXPECT_EQ(found, chosen) << file;
    }
    for (const QString &n : chosen) {
        const QPointF plain = numbers["plain.pdf"][n], mirrored = numbers["mirrored.pdf"][n];
        EXPECT_NEAR(mirrored.x(), 210 - plain.x(), 0.5) << n.toStdString();
        EXPECT_NEAR(mirrored.y(), plain.y(), 0.5) << n.toStdString();
        EXPECT_NEAR(numbers["marked.pdf"][n].x(), plain.x(), 0.01) << n.toStdString();
    }
    // The marks: the marked page is darker than the plain one, outside the
    // labels alone.
    const QImage plain = RasterisePdf(m_dir.File("plain.pdf"), 100),
                 marked = RasterisePdf(m_dir.File("marked.pdf"), 100);
    ASSERT_EQ(plain.size(), marked.size());
    int added = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            added += qGray(marked.pixel(x, y)) < qGray(plain.pixel(x, y)) - 64;
    EXPECT_GT(added, 10);
}

// A PDF whose folder the system cannot sync is written, and the user is
// told that a power cut soon may lose it.
TEST_F(QuireDefFormTest, APdfThatMayNotOutlastAPowerCutSaysSo)
{
    Open();
    ChooseSize(prices);
    SelectDesign("Design 4");
    Click("btnFillQuire");
    messages.SaveAnswer = m_dir.File("sheet.pdf");
    TextFile::SetFolderSyncFault([](const QString &) { return true; });
    Click("btnSavePdf");
    TextFile::SetFolderSyncFault({});
    EXPECT_GT(PdfPageCount(m_dir.File("sheet.pdf")), 0);
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_TRUE(messages.Shown[0].contains(m_dir.Path())) << messages.Shown[0].toStdString();
    EXPECT_TRUE(messages.Shown[0].contains("nestane li uskoro struje")) << messages.Shown[0].toStdString();
}

// "Probni ispis": the page with every cell's outline, filled or not, and
// the labels, for plain paper; the preview's frames stay as they were.
TEST_F(QuireDefFormTest, ATestPrintDrawsEveryOutline)
{
    Open();
    ChooseSize(prices);
    SelectDesign("Design 4");
    Mode(2);  // one cell: the others stay empty
    Click("btnFillQuire");
    W<QCheckBox>("cbLines")->click();  // frames hidden in the preview
    ASSERT_FALSE(form->Sheet().Frames().Shown());
    messages.PrintAnswer = true;
    messages.PrintToFile = m_dir.File("test.pdf");
    Click("btnTestPrint");
    EXPECT_EQ(messages.PrintDialogs, 1);
    EXPECT_FALSE(form->Sheet().Frames().Shown());
    const QImage page = RasterisePdf(m_dir.File("test.pdf"), 100);
    ASSERT_FALSE(page.isNull());
    // Down the left edge of the second column's empty cells, 70 mm in.
    const int x = qRound(70 / 25.4 * 100);
    int dark = 0;
    for (int y = qRound(40 / 25.4 * 100); y < qRound(290 / 25.4 * 100); ++y)
        dark += qGray(page.pixel(x, y)) < 160 || qGray(page.pixel(x + 1, y)) < 160;
    EXPECT_GE(dark, qRound(240 / 25.4 * 100));
}

// Closing asks only when something would be saved; "Odustani" keeps the
// window and what was filled.
TEST_F(QuireDefFormTest, ClosingAsksOnlyWhenSomethingChanged)
{
    TQuire &q = Sheet("2", prices);
    q.SetName("Cijene");
    Open(0);
    // The form has to be visible here: the test is about whether closing hides it.
    form->show();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(messages.Asked.isEmpty());
    EXPECT_FALSE(form->isVisible());

    Open(0);
    form->show();
    SelectDesign("Design 4");
    Click("btnFillQuire");
    messages.ThreeWayAnswer = Messages::Answer::Cancel;
    form->close();
    // A single question in all, which also proves that the first, unchanged form closed without
    // one.
    EXPECT_EQ(messages.Asked, QStringList({"Spremiti promjene?"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(CellIds().count("4"), 24);
    messages.ThreeWayAnswer = Messages::Answer::Yes;
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(DataBytes("QR_000002.def").contains("Sticky=4"));
}

// Labels off the page or on top of each other: red frames, a line saying by
// how much, and a question before saving or printing.
TEST_F(QuireDefFormTest, ASheetOffThePageIsMarkedAndAskedAbout)
{
    Open();
    W<QLineEdit>("edtName")->setText("Cijene");
    ChooseSize(prices);
    auto *warning = W<QLabel>("lblSheetWarning");
    EXPECT_FALSE(warning->isVisibleTo(form.get()));
    // The cases share one form, so the last one also checks that the warning and the red frames go
    // away again. Columns count from 0.
    const struct {
        double ColumnGap;
        const char *Says;
        std::vector<int> RedColumns;
    } cases[] = {
        {2, "Naljepnice izlaze izvan stranice: desno 4,00 mm.", {2}},
        {-50, "Naljepnice se preklapaju: vodoravno 50,00 mm.", {0, 1, 2}},
        {0, "", {}},
    };
    for (const auto &c : cases) {
        // A gap of 2 makes the row 3 x 70 + 2 x 2 = 214 mm wide, 4 too many, and only the last
        // column, from 144 to 214, crosses the edge. A gap of -50 starts a label every 20 mm, so
        // each one covers 50 mm of its neighbour and all three are marked.
        Field("seColumnDistance")->setValue(c.ColumnGap);
        EXPECT_EQ(warning->text(), QString::fromUtf8(c.Says)) << c.ColumnGap;
        EXPECT_EQ(warning->isVisibleTo(form.get()), *c.Says != 0) << c.ColumnGap;
        for (const auto &cell : form->Sheet().Regions()) {
            const bool red = std::count(c.RedColumns.begin(), c.RedColumns.end(), cell->ColIx) > 0;
            EXPECT_EQ(cell->ppRegion->PenColor, red ? clRed : clBlack) << c.ColumnGap << " column " << cell->ColIx;
        }
    }

    Field("seColumnDistance")->setValue(2);
    // Refused first: neither the PDF nor the catalogue record may exist after a "no".
    messages.ConfirmAnswer = false;
    messages.SaveAnswer = m_dir.File("sheet.pdf");
    Click("btnSavePdf");
    Click("btnSave");
    EXPECT_EQ(messages.Asked,
              QStringList({"Naljepnice izlaze izvan stranice: desno 4,00 mm.\n\nIspisati ipak?",
                           "Naljepnice izlaze izvan stranice: desno 4,00 mm.\n\nSpremiti ipak?"}));
    EXPECT_FALSE(QFile::exists(m_dir.File("sheet.pdf")));
    EXPECT_TRUE(Catalogue.Quires.empty());
    messages.ConfirmAnswer = true;
    Click("btnSave");
    EXPECT_EQ(Catalogue.Quires.size(), 1u);
}

// A picture that cannot be read is named when the sheet opens and in its
// warning; printing and the PDF ask first, and print the rest only on "Da".
TEST_F(QuireDefFormTest, APictureThatCannotBeReadIsPrintedWithoutOnlyWhenAsked)
{
    SavePriceSheet();
    // Adds a picture object to the saved design, naming an image that does not exist. It has to be
    // written before the form opens, because the form reads the designs then.
    WriteData("STK_000004.def",
              DataBytes("STK_000004.def") + "[9]\nType=1\nTop=0\nLeft=0\nHeight=20\nWidth=20\nImageName=IMG_4_9.png\n");
    Open(0);
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_TRUE(messages.Shown[0].contains("IMG_4_9.png")) << messages.Shown[0].toStdString();
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains("IMG_4_9.png"));
    messages.SaveAnswer = m_dir.File("sheet.pdf");
    messages.PrintAnswer = true;
    messages.PrintToFile = m_dir.File("printed.pdf");
    // "No" goes first, since a PDF left by the "yes" round would make its check fail. The print
    // dialog count stays 0 on "no", so the question comes before the dialog.
    for (bool yes : {false, true}) {
        messages.Asked.clear();
        messages.ConfirmAnswer = yes;
        Click("btnSavePdf");
        Click("btnPrint");
        ASSERT_EQ(messages.Asked.size(), 2);
        EXPECT_TRUE(messages.Asked[0].startsWith("Ove slike nije moguće pročitati:\n"))
            << messages.Asked[0].toStdString();
        EXPECT_TRUE(messages.Asked[0].contains("IMG_4_9.png"));
        EXPECT_EQ(QFile::exists(m_dir.File("sheet.pdf")), yes);
        EXPECT_EQ(messages.PrintDialogs, yes ? 1 : 0);
    }
}

// A file that cannot be read is named when the sheet opens, and the sheet
// is not printed without it.
TEST_F(QuireDefFormTest, AnUnreadableFileIsNamedAndStopsPrinting)
{
    const struct {
        const char *Name;
        const char *File;
        bool Folder;  // a folder in its place; otherwise the file is gone
    } cases[] = {
        {"missing definition", "STK_000004.def", false},
        {"unreadable definition", "STK_000004.def", true},
        {"unreadable layout", "QR_000002.def", true},
    };
    // A catalogue that this program wrote, its designs' lines too: a
    // missing file is a lost one.
    Catalogue.Settings.Marked = true;
    for (const auto &design : Catalogue.Stickies)
        design->SetMark(TEntryMark{true, false});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Catalogue.Quires.clear();
        SavePriceSheet();
        ASSERT_TRUE(SaveStickyObjects(Catalogue, "4", TestObjects, false));
        QFile::remove(DataFile(c.File));
        if (c.Folder)
            QDir().mkpath(DataFile(c.File));
        messages.Shown.clear();
        Open(0);
        ASSERT_EQ(messages.Shown.size(), 1);
        EXPECT_TRUE(messages.Shown[0].contains(DataFile(c.File))) << messages.Shown[0].toStdString();
        EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains(c.File));
        messages.SaveAnswer = m_dir.File("sheet.pdf");
        messages.PrintAnswer = true;
        messages.PrintToFile = m_dir.File("printed.pdf");
        Click("btnSavePdf");
        Click("btnPrint");
        EXPECT_EQ(messages.Shown.size(), 3);
        EXPECT_TRUE(messages.Shown.last().startsWith("Arak se ne može ispisati:\n"));
        EXPECT_EQ(messages.PrintDialogs, 0);
        EXPECT_FALSE(QFile::exists(m_dir.File("sheet.pdf")));
        QDir(DataFile(c.File)).removeRecursively();
    }
}

// A design whose barcode would not scan: the cells are listed before
// printing, and the user may stop or go on.
TEST_F(QuireDefFormTest, BarcodesThatWouldNotScanAreListedBeforePrinting)
{
    TSticky *bad = Design("9", prices, [] {
        auto *barcode = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
        barcode->SetCodeType(1);
        barcode->SetCode("4006381333932");
        barcode->SetAddsCheckDigit(false);
    });
    bad->SetName("Krivi kod");
    Open();
    W<QLineEdit>("edtName")->setText("Cijene");
    ChooseSize(prices);
    SelectDesign("Krivi kod");
    Mode(2);
    Count("seRowWork")->setValue(2);
    Count("seColumnWork")->setValue(3);
    Click("btnFillQuire");
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains("Kontrolni broj treba biti 1."));
    messages.ConfirmAnswer = false;
    messages.SaveAnswer = m_dir.File("sheet.pdf");
    Click("btnSavePdf");
    EXPECT_EQ(messages.Asked,
              QStringList({"Ove naljepnice ispisale bi se krivo:\n"
                           "Redak 2, stupac 3 (Krivi kod): Kontrolni broj treba biti 1.\n\n"
                           "Ispisati ipak?"}));
    EXPECT_FALSE(QFile::exists(m_dir.File("sheet.pdf")));
    messages.ConfirmAnswer = true;
    Click("btnSavePdf");
    EXPECT_TRUE(QFile::exists(m_dir.File("sheet.pdf")));
}

// A cell whose design was deleted shows empty, its frame in magenta.
TEST_F(QuireDefFormTest, ACellWhoseDesignIsGoneIsMarked)
{
    TQuire &q = Sheet("2", prices);
    q.SetName("Cijene");
    // The layout is written by hand, because no design 99 exists to fill a cell with. The second
    // entry names a real design and serves as the control.
    WriteData("QR_000002.def", "[0]\nRow=0\nCol=0\nSticky=99\n[1]\nRow=0\nCol=1\nSticky=4\n");
    Open(0);
    const auto &cells = form->Sheet().Regions();
    EXPECT_EQ(cells[0]->Sticky, nullptr);
    EXPECT_EQ(cells[0]->ppRegion->PenColor, clFuchsia);
    EXPECT_EQ(cells[1]->ppRegion->PenColor, clBlack);
    EXPECT_EQ(W<QLabel>("lblSheetWarning")->text(), QStringLiteral("Obrisana naljepnica u 1 polju: ostaje prazno."));
}

// A sheet whose designs were all deleted keeps its size in the list, so that
// it opens with its own margins and can still be saved.
TEST_F(QuireDefFormTest, ASheetWhoseSizeNoDesignUsesStillOpensAndSaves)
{
    // The index relies on the order in SetUp, where this size is added second.
    TQuire &q = Sheet("2", Catalogue.Dimensions[1].get());  // 105 x 148, no design
    q.SetName("Stari");
    q.SetTopMargin(0.25_mm);
    Open(0);
    EXPECT_EQ(W<QComboBox>("cbDim")->currentText(), Catalogue.Dimensions[1]->Caption());
    EXPECT_EQ(W<QComboBox>("cbDim")->count(), 5);  // the four sizes with designs, and this one
    EXPECT_DOUBLE_EQ(Field("seTop")->value(), 0.25);
    EXPECT_EQ(form->Sheet().Regions().size(), 4u);
    Click("btnSave");
    EXPECT_TRUE(messages.Shown.isEmpty()) << messages.Shown.join("; ").toStdString();
    EXPECT_TRUE(messages.Asked.isEmpty()) << messages.Asked.join("; ").toStdString();
    // Two labels of 148 mm leave 1 mm of the height, so a top margin of 0,25 gives 0,75 below. No
    // question is asked, as the labels fit the page.
    EXPECT_TRUE(CatalogueText().contains("2=Stari;105,00 x 148,00;0;0;0,25;0,75;0;0;0;0;"))
        << CatalogueText().toStdString();
}

}  // namespace

namespace {

// "PDF je spremljen" says how many pages and labels the PDF holds, in the
// plural forms of the language in force.
TEST_F(QuireDefFormTest, ThePdfSavedMessageCountsPagesAndLabels)
{
    Design("9", prices, [] {
        auto *t = static_cast<TStickyText *>(CreateStickyObject({189_px, 94_px}, TObjectKind::Text, TestObjects));
        t->Element().Lines = {"${Naziv}"};
    });
    const struct {
        TLanguage Language;
        int Records;  // 24 labels a page
        const char *Said;
    } cases[] = {
        {TLanguage::Croatian, 1, "PDF je spremljen u %1: 1 stranica, 1 naljepnica."},
        {TLanguage::Croatian, 22, "PDF je spremljen u %1: 1 stranica, 22 naljepnice."},
        {TLanguage::Croatian, 30, "PDF je spremljen u %1: 2 stranice, 30 naljepnica."},
        {TLanguage::Croatian, 101, "PDF je spremljen u %1: 5 stranica, 101 naljepnica."},
        {TLanguage::English, 1, "The PDF is saved in %1: 1 page, 1 label."},
        {TLanguage::English, 30, "The PDF is saved in %1: 2 pages, 30 labels."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Records);
        ASSERT_TRUE(InstallLanguage(c.Language));
        QByteArray csv = "Naziv\n";
        for (int k = 1; k <= c.Records; ++k)
            csv += "Artikl " + QByteArray::number(k) + "\n";
        m_dir.Write("artikli.csv", csv);
        Open();
        ChooseSize(prices);
        SelectDesign("Design 9");
        Click("btnFillQuire");
        messages.OpenAnswer = m_dir.File("artikli.csv");
        Click("btnChooseData");
        messages.Shown.clear();
        messages.SaveAnswer = m_dir.File("podaci.pdf");
        Click("btnSavePdf");
        EXPECT_EQ(messages.Shown, QStringList{QString::fromUtf8(c.Said).arg(m_dir.File("podaci.pdf"))});
    }
    InstallLanguage(TLanguage::Croatian);
}

// A data file chosen in the editor: its records and pages are shown, any
// page can be looked at, the starting cell moves the first record, the PDF
// holds every page, and the sheet keeps the file when saved.
TEST_F(QuireDefFormTest, ADataFileFillsPagesThatCanBeLookedAtAndSaved)
{
    Design("9", prices, [] {
        auto *t = static_cast<TStickyText *>(CreateStickyObject({189_px, 94_px}, TObjectKind::Text, TestObjects));
        t->Element().Lines = {"${Naziv}"};
    });
    QByteArray csv = "Naziv;EAN\n";
    for (int k = 1; k <= 30; ++k)
        csv += "Artikl " + QByteArray::number(k) + ";123\n";
    m_dir.Write("artikli.csv", csv);
    Open();
    W<QLineEdit>("edtName")->setText("Iz podataka");
    ChooseSize(prices);
    SelectDesign("Design 9");
    Click("btnFillQuire");
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains(QStringLiteral("${Naziv}")));

    messages.OpenAnswer = m_dir.File("artikli.csv");
    Click("btnChooseData");
    EXPECT_EQ(W<QLineEdit>("edtDataFile")->text(), QStringLiteral("artikli.csv"));
    EXPECT_EQ(W<QLabel>("lblDataInfo")->text(), QStringLiteral("Zapisi: 30, stranice: 2"));
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->isHidden()) << W<QLabel>("lblSheetWarning")->text().toStdString();
    QStringList texts = MemoTexts(form->Sheet());
    EXPECT_EQ(texts.first(), QStringLiteral("Artikl 1"));
    EXPECT_EQ(texts.last(), QStringLiteral("Artikl 24"));

    W<QSpinBox>("sePage")->setValue(2);
    texts = MemoTexts(form->Sheet());
    EXPECT_EQ(texts.at(5), QStringLiteral("Artikl 30"));
    EXPECT_EQ(texts.at(6), QString());

    W<QSpinBox>("seFirstCell")->setValue(20);
    EXPECT_EQ(W<QLabel>("lblDataInfo")->text(), QStringLiteral("Zapisi: 30, stranice: 3"));
    texts = MemoTexts(form->Sheet());
    EXPECT_EQ(texts.at(18), QString());
    EXPECT_EQ(texts.at(19), QStringLiteral("Artikl 1"));

    messages.SaveAnswer = m_dir.File("iz-podataka.pdf");
    Click("btnSavePdf");
    EXPECT_EQ(PdfPageCount(m_dir.File("iz-podataka.pdf")), 3);
    const auto lastPage = PdfWords(m_dir.File("iz-podataka.pdf"), 3);
    ASSERT_TRUE(lastPage);
    EXPECT_EQ(PdfLines(*lastPage), QStringList({QStringLiteral("Artikl 30")}));

    Click("btnSave");
    EXPECT_TRUE(DataBytes("QR_000002.def").contains("[Data]\nFile=" + m_dir.File("artikli.csv").toUtf8() + "\n"));
    Open(0);
    EXPECT_EQ(W<QLineEdit>("edtDataFile")->text(), QStringLiteral("artikli.csv"));
    Click("btnClearData");
    EXPECT_TRUE(W<QLineEdit>("edtDataFile")->text().isEmpty());
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains(QStringLiteral("${Naziv}")));
}

// A data file beyond the limits is refused when it is chosen, with the
// file, line and column where it passes them, and the sheet says so.
TEST_F(QuireDefFormTest, ADataFileBeyondTheLimitsIsRefusedWithItsPlace)
{
    Design("9", prices, [] {
        auto *t = static_cast<TStickyText *>(CreateStickyObject({189_px, 94_px}, TObjectKind::Text, TestObjects));
        t->Element().Lines = {"${Naziv}"};
    });
    const struct {
        const char *Name;
        QByteArray Csv;
        const char *Says;
    } cases[] = {
        {"too many columns", "Naziv" + QByteArray(10000, ';') + "\nArtikl\n",
         "redak 1, stupac 10001: redak ima više od 10000 stupaca"},
        {"a field too long", "Naziv\nArtikl\n" + QByteArray(65537, 'A') + "\n",
         "redak 3, stupac 1: polje je dulje od 64 KB"},
    };
    Open();
    ChooseSize(prices);
    SelectDesign("Design 9");
    Click("btnFillQuire");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        m_dir.Write("artikli.csv", c.Csv);
        messages.Shown.clear();
        messages.OpenAnswer = m_dir.File("artikli.csv");
        Click("btnChooseData");
        ASSERT_EQ(messages.Shown.size(), 1);
        const QString says = QStringLiteral("Datoteka podataka %1 ne može se pročitati: %2")
                                 .arg(m_dir.File("artikli.csv"), QString::fromUtf8(c.Says));
        EXPECT_EQ(messages.Shown[0], says);
        EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains(says))
            << W<QLabel>("lblSheetWarning")->text().toStdString();
    }
}
}  // namespace

namespace {

// Before printing, the editor lists every label that would print wrong, by
// cell and by record with its line: a name too long for its text box, a
// code too long for its box. Rows of empty fields are counted on the data
// line.
TEST_F(QuireDefFormTest, LabelsThatWouldPrintWrongAreListedByCellAndRecord)
{
    Design("9", prices, [] {
        auto *t = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
        t->Element().Lines = {"${Naziv}"};
        t->Element().Font = TFontDef{QStringLiteral("DejaVu Sans"), 12, clBlack};
        t->Box().SetExactWidth(TThousandths(30000));
        t->Box().SetExactHeight(TThousandths(6000));
        auto *b = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
        b->SetSymbology(TSymbology::Code128);
        b->SetCode("${Kod}");
        b->Box().SetExactTop(TThousandths(10000));
        b->Box().SetExactWidth(TThousandths(20000));
        b->Box().SetExactHeight(TThousandths(10000));
    });
    m_dir.Write("artikli.csv",
                "Naziv;Kod\nMed;A1\n;\nČokoladne pločice s lješnjacima i grožđicama 100 g;A2\n;\n"
                "Džem;ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\n");
    Open();
    W<QLineEdit>("edtName")->setText("Iz podataka");
    ChooseSize(prices);
    SelectDesign("Design 9");
    Click("btnFillQuire");
    messages.OpenAnswer = m_dir.File("artikli.csv");
    Click("btnChooseData");
    EXPECT_EQ(W<QLabel>("lblDataInfo")->text(), QStringLiteral("Zapisi: 3, stranice: 1, preskočeni prazni retci: 2"));
    EXPECT_TRUE(
        W<QLabel>("lblSheetWarning")->text().startsWith(QStringLiteral("Naljepnice koje bi se ispisale krivo: 2")))
        << W<QLabel>("lblSheetWarning")->text().toStdString();

    messages.ConfirmAnswer = false;
    messages.SaveAnswer = m_dir.File("krivo.pdf");
    Click("btnSavePdf");
    ASSERT_EQ(messages.Asked.size(), 1);
    const QStringList lines = messages.Asked.front().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("Ove naljepnice ispisale bi se krivo:"));
    EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("Zapis 2 (redak 4 datoteke, stupac Naziv) u retku 1, stupcu 2 "
                                                         "(Design 9): Tekst „Čokoladne pločice")))
        << lines.value(1).toStdString();
    EXPECT_TRUE(lines.value(2).startsWith(QStringLiteral("Zapis 3 (redak 6 datoteke, stupac Kod) u retku 1, stupcu 3 "
                                                         "(Design 9): Okvir je premalen za kod")))
        << lines.value(2).toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("krivo.pdf")));
    messages.ConfirmAnswer = true;
    Click("btnSavePdf");
    EXPECT_TRUE(QFile::exists(m_dir.File("krivo.pdf")));

    // A starting cell beyond the filled cells is refused with the range.
    auto *first = W<QSpinBox>("seFirstCell");
    const int filled = form->Sheet().FilledCellCount();
    form->activateWindow();
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, QString::number(filled + 50));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(first->value(), filled);
    EXPECT_EQ(form->Sheet().Data().FirstCell(), filled);
    EXPECT_TRUE(RangeRefusal(*first).startsWith(QStringLiteral("Najviše %1").arg(filled)))
        << RangeRefusal(*first).toStdString();
}

// "Količina iz stupca": each record prints as many labels as its field
// says, one after another, the data line counting them and the pages
// following. The choice is one step to undo, is saved with the sheet and
// opens again with it. A quantity that is no whole number, or a column the
// data file lacks, is named in the sheet's problems, and the sheet does not
// print.
TEST_F(QuireDefFormTest, TheQuantityColumnGivesEachRecordItsLabelsAndIsKept)
{
    Design("9", prices, [] {
        auto *t = static_cast<TStickyText *>(CreateStickyObject({189_px, 94_px}, TObjectKind::Text, TestObjects));
        t->Element().Lines = {"${Naziv}"};
    });
    m_dir.Write("kolicine.csv", "Naziv;Kom\nA;20\nB;\nC;0\nD;5\n");
    Open();
    W<QLineEdit>("edtName")->setText("Po komadima");
    ChooseSize(prices);
    SelectDesign("Design 9");
    Click("btnFillQuire");
    auto *quantity = W<QComboBox>("cbQuantityColumn");
    EXPECT_FALSE(quantity->isEnabled());
    messages.OpenAnswer = m_dir.File("kolicine.csv");
    Click("btnChooseData");
    auto *info = W<QLabel>("lblDataInfo");
    EXPECT_EQ(info->text(), QStringLiteral("Zapisi: 4, stranice: 1"));
    ASSERT_TRUE(quantity->isEnabled());
    EXPECT_EQ(quantity->count(), 3);
    EXPECT_EQ(quantity->currentData().toString(), QString());
    const auto choose = [&](const QString &column) {
        quantity->setCurrentIndex(quantity->findData(column));
        emit quantity->activated(quantity->currentIndex());
    };
    choose(QStringLiteral("Kom"));
    const QString counted = QStringLiteral("Zapisi: 4, naljepnice: 26, stranice: 2");
    EXPECT_EQ(info->text(), counted);
    EXPECT_EQ(W<QSpinBox>("sePage")->maximum(), 2);
    EXPECT_EQ(MemoTexts(form->Sheet()), QStringList(20, "A") + QStringList({"B", "D", "D", "D"}));
    W<QSpinBox>("sePage")->setValue(2);
    EXPECT_EQ(MemoTexts(form->Sheet()).mid(0, 3), (QStringList{"D", "D", ""}));
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->isHidden()) << W<QLabel>("lblSheetWarning")->text().toStdString();

    EXPECT_EQ(form->History().undoText(), QStringLiteral("količinu iz stupca"));
    form->History().undo();
    EXPECT_EQ(info->text(), QStringLiteral("Zapisi: 4, stranice: 1"));
    EXPECT_EQ(quantity->currentData().toString(), QString());
    EXPECT_EQ(MemoTexts(form->Sheet()).mid(0, 5), (QStringList{"A", "B", "C", "D", ""}));
    form->History().redo();
    EXPECT_EQ(info->text(), counted);
    EXPECT_EQ(quantity->currentText(), QStringLiteral("Kom"));

    Click("btnSave");
    EXPECT_TRUE(DataBytes("QR_000002.def").contains("\nQuantityColumn=Kom\n")) << DataBytes("QR_000002.def").data();
    Open(0);
    quantity = W<QComboBox>("cbQuantityColumn");
    info = W<QLabel>("lblDataInfo");
    EXPECT_EQ(quantity->currentData().toString(), QStringLiteral("Kom"));
    EXPECT_EQ(info->text(), counted);
    EXPECT_EQ(MemoTexts(form->Sheet()).at(20), QStringLiteral("B"));

    const struct {
        const char *Csv;
        const char *Says;
    } wrong[] = {
        {"Naziv;Kom\nA;2\nB;2,5\n",
         "Zapis 2 (redak 3 datoteke, stupac Kom): količina „2,5” nije cijeli broj od 0 do 10000."},
        {"Naziv;Kom\nA;-1\n", "Zapis 1 (redak 2 datoteke, stupac Kom): količina „-1”"},
        {"Naziv;Komada\nA;1\n", "Stupca „Kom” (količina iz stupca) nema u datoteci podataka"},
    };
    for (const auto &w : wrong) {
        SCOPED_TRACE(w.Csv);
        m_dir.Write("krivo.csv", w.Csv);
        messages.OpenAnswer = m_dir.File("krivo.csv");
        Click("btnChooseData");
        EXPECT_EQ(quantity->currentData().toString(), QStringLiteral("Kom"));
        EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains(QString::fromUtf8(w.Says)))
            << W<QLabel>("lblSheetWarning")->text().toStdString();
        messages.Shown.clear();
        messages.PrintAnswer = true;
        Click("btnPrint");
        EXPECT_EQ(messages.PrintDialogs, 0);
        ASSERT_EQ(messages.Shown.size(), 1);
        EXPECT_TRUE(messages.Shown[0].contains(QString::fromUtf8(w.Says))) << messages.Shown[0].toStdString();
    }
}

// "Mapa slika": a picture named by a field (${Slika}) shows in the preview
// from the folder chosen with "…", a record whose picture is missing is
// named in the sheet's problems, and "Ukloni" takes the folder away again.
// The folder is one step to undo and is saved with the sheet.
TEST_F(QuireDefFormTest, PicturesNamedByAFieldComeFromThePictureFolder)
{
    const QString folder = m_dir.File("slike");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + QStringLiteral("/crvena.png")));
    Design("9", prices, [] {
        auto *image = static_cast<TStickyImage *>(CreateStickyObject({}, TObjectKind::Image, TestObjects));
        image->SetImageName(QStringLiteral("${Slika}"));
        placeExactly(*image, QRect(5000, 5000, 20000, 20000));
    });
    m_dir.Write("slike.csv", "Naziv;Slika\nA;crvena.png\nB;nema.png\n");
    Open();
    W<QLineEdit>("edtName")->setText("Sa slikama");
    ChooseSize(prices);
    SelectDesign("Design 9");
    Click("btnFillQuire");
    messages.OpenAnswer = m_dir.File("slike.csv");
    Click("btnChooseData");
    form->resize(991, 720);
    form->show();
    auto *warning = W<QLabel>("lblSheetWarning");
    const QString noFolder = QStringLiteral("Zapis 1 (redak 2 datoteke, stupac Slika): slika „crvena.png” traži mapu "
                                            "slika, a arak je nema.");
    EXPECT_TRUE(warning->text().contains(noFolder)) << warning->text().toStdString();
    // The colour the preview shows in the middle of each cell's picture.
    const auto shown = [&](int cell) {
        QApplication::processEvents();
        auto *viewer = W<TReportViewer>("vQuire");
        const QImage preview = viewer->grab().toImage();
        const QRectF page = viewer->PageRect();
        const double scale = page.width() / 210.0;  // A4, in pixels per mm
        const QPointF middle = CellRectsMm(form->Sheet())[std::size_t(cell)].topLeft() + QPointF(15, 15);
        return preview.pixelColor((page.topLeft() + middle * scale).toPoint() * preview.devicePixelRatio());
    };
    EXPECT_EQ(shown(0), QColor(Qt::white));

    messages.FolderAnswer = folder;
    Click("btnPictureFolder");
    EXPECT_EQ(messages.FolderStart, m_dir.Path());  // the data file's folder
    EXPECT_EQ(W<QLineEdit>("edtPictureFolder")->text(), QDir::toNativeSeparators(folder));
    EXPECT_EQ(shown(0), QColor(Qt::red));
    EXPECT_EQ(shown(1), QColor(Qt::white));
    EXPECT_FALSE(warning->text().contains(noFolder));
    const QString missing =
        QStringLiteral("Zapis 2 (redak 3 datoteke, stupac Slika): Nije moguće pročitati ") + folder + "/nema.png";
    EXPECT_TRUE(warning->text().contains(missing)) << warning->text().toStdString();
    messages.ConfirmAnswer = false;
    messages.SaveAnswer = m_dir.File("slike.pdf");
    Click("btnSavePdf");
    ASSERT_EQ(messages.Asked.size(), 1);
    EXPECT_TRUE(messages.Asked[0].startsWith("Ove slike nije moguće pročitati:\n" + missing))
        << messages.Asked[0].toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("slike.pdf")));
    EXPECT_EQ(form->History().undoText(), QStringLiteral("mapu slika"));
    form->History().undo();
    EXPECT_TRUE(W<QLineEdit>("edtPictureFolder")->text().isEmpty());
    EXPECT_EQ(shown(0), QColor(Qt::white));
    form->History().redo();
    EXPECT_EQ(shown(0), QColor(Qt::red));

    Click("btnSave");
    EXPECT_TRUE(DataBytes("QR_000002.def").contains("\nPictureFolder=" + folder.toUtf8() + "\n"))
        << DataBytes("QR_000002.def").data();
    messages.Shown.clear();
    Open(0);
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_TRUE(messages.Shown[0].contains(missing)) << messages.Shown[0].toStdString();
    form->resize(991, 720);
    form->show();
    EXPECT_EQ(W<QLineEdit>("edtPictureFolder")->text(), QDir::toNativeSeparators(folder));
    EXPECT_EQ(shown(0), QColor(Qt::red));
    messages.FolderAnswer.clear();  // the dialog cancelled
    Click("btnPictureFolder");
    EXPECT_EQ(messages.FolderStart, folder);
    EXPECT_EQ(W<QLineEdit>("edtPictureFolder")->text(), QDir::toNativeSeparators(folder));
    EXPECT_EQ(form->History().count(), 0);
    Click("btnClearPictureFolder");
    EXPECT_TRUE(W<QLineEdit>("edtPictureFolder")->text().isEmpty());
    EXPECT_FALSE(W<QPushButton>("btnClearPictureFolder")->isEnabled());
    EXPECT_EQ(shown(0), QColor(Qt::white));
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains(noFolder));
    Click("btnSave");
    EXPECT_FALSE(DataBytes("QR_000002.def").contains("PictureFolder="));
}

}  // namespace

namespace {

// A sheet of price labels whose one text is the field ${Naziv}, with the
// workbook of LibreOffice as its data: its sheets offered, its records in a
// table to choose from.
class RecordChoiceTest : public QuireDefFormTest {
protected:
    void OpenWithWorkbook(const QString &path = QStringLiteral(TESSAVO_WORKBOOKS "/artikli.xlsx"))
    {
        Design("9", prices, [] {
            auto *t = static_cast<TStickyText *>(CreateStickyObject({189_px, 94_px}, TObjectKind::Text, TestObjects));
            t->Element().Lines = {"${Naziv}"};
        });
        Open();
        W<QLineEdit>("edtName")->setText("Iz radne knjige");
        ChooseSize(prices);
        SelectDesign("Design 9");
        Click("btnFillQuire");
        messages.OpenAnswer = path;
        Click("btnChooseData");
    }
    QAbstractItemModel *Records() const { return W<QTableView>("tvRecords")->model(); }
    // The records printed: the names in the cells, in cell order, up to the
    // first empty cell.
    QStringList Printed() const
    {
        QStringList names;
        for (const QString &text : MemoTexts(form->Sheet())) {
            if (text.isEmpty())
                break;
            names << text;
        }
        return names;
    }
    void TypeRecords(const QString &list) const
    {
        auto *field = W<QLineEdit>("edtRecords");
        form->activateWindow();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, list);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void Filter(const QString &column, const QString &op, const QString &value) const
    {
        auto *columns = W<QComboBox>("cbWhereColumn");
        columns->setCurrentIndex(columns->findData(column));
        auto *ops = W<QComboBox>("cbWhereOperator");
        ops->setCurrentIndex(ops->findData(op));
        auto *field = W<QLineEdit>("edtWhereValue");
        field->setText(value);
        emit field->editingFinished();
    }
    bool Ticked(int row) const { return Records()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked; }

    const QString keks = QStringLiteral("Keks");
    const QString cokolada = QStringLiteral("Čokolada Šumska đžć");
    const QString sok = QStringLiteral("Sok od jabuke");
};

// Ticks, a typed range, all, a filter: the labels shown and the PDF hold
// exactly the records chosen, and the data line says how many of how many.
TEST_F(RecordChoiceTest, TheRecordsTickedTypedOrFilteredAreThoseThatPrint)
{
    OpenWithWorkbook();
    auto *sheets = W<QComboBox>("cbDataSheet");
    EXPECT_FALSE(sheets->isHidden());
    ASSERT_EQ(sheets->count(), 2);
    EXPECT_EQ(sheets->currentText(), QStringLiteral("Artikli"));
    EXPECT_EQ(W<QLabel>("lblDataInfo")->text(), QStringLiteral("Zapisi: 3, stranice: 1, preskočeni prazni retci: 1"));
    ASSERT_EQ(Records()->rowCount(), 3);
    ASSERT_EQ(Records()->columnCount(), 9);
    EXPECT_EQ(Records()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Naziv"));
    EXPECT_EQ(Records()->index(1, 3).data().toString(), QStringLiteral("1.234,50 €"));
    EXPECT_EQ(Printed(), QStringList({cokolada, keks, sok}));

    // A tick taken off the second record with the keyboard.
    auto *view = W<QTableView>("tvRecords");
    view->setCurrentIndex(Records()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(W<QLineEdit>("edtRecords")->text(), QStringLiteral("1, 3"));
    EXPECT_EQ(W<QLabel>("lblDataInfo")->text(),
              QStringLiteral("Zapisi: 2 od 3, stranice: 1, preskočeni prazni retci: 1"));
    EXPECT_EQ(Printed(), QStringList({cokolada, sok}));

    TypeRecords(QStringLiteral("2-3"));
    EXPECT_FALSE(Ticked(0));
    EXPECT_TRUE(Ticked(1));
    EXPECT_TRUE(Ticked(2));
    EXPECT_EQ(Printed(), QStringList({keks, sok}));

    Click("btnAllRecords");
    EXPECT_TRUE(Ticked(0) && Ticked(1) && Ticked(2));
    EXPECT_EQ(Printed(), QStringList({cokolada, keks, sok}));

    // A filter greys what it leaves out.
    Filter(QStringLiteral("Cijena"), QStringLiteral(">"), QStringLiteral("1"));
    EXPECT_EQ(Printed(), QStringList({cokolada, keks}));
    EXPECT_FALSE(Records()->index(2, 1).data(Qt::ForegroundRole).isNull());
    EXPECT_TRUE(Records()->index(0, 1).data(Qt::ForegroundRole).isNull());
    Filter(QStringLiteral("Naziv"), QStringLiteral("~"), QStringLiteral("SOK"));
    EXPECT_EQ(Printed(), QStringList({sok}));
    Filter(QStringLiteral("Grupa"), QStringLiteral("!="), QStringLiteral("pića"));
    EXPECT_EQ(Printed(), QStringList({cokolada, keks}));
    TypeRecords(QStringLiteral("2, 3"));
    EXPECT_EQ(Printed(), QStringList({keks}));

    messages.SaveAnswer = m_dir.File("odabrani.pdf");
    Click("btnSavePdf");
    const auto words = PdfWords(m_dir.File("odabrani.pdf"));
    ASSERT_TRUE(words);
    EXPECT_EQ(PdfLines(*words), QStringList({keks}));

    // A record that the file lacks is said, and nothing prints.
    TypeRecords(QStringLiteral("7"));
    EXPECT_TRUE(W<QLabel>("lblChoiceError")->text().contains(QStringLiteral("zapisa 7 nema: datoteka ima 3 zapisa")))
        << W<QLabel>("lblChoiceError")->text().toStdString();
    EXPECT_TRUE(Printed().isEmpty());

    // Another sheet of the workbook: its records, every one chosen.
    sheets->setCurrentIndex(1);
    emit sheets->activated(1);
    EXPECT_EQ(Printed(), QStringList({QStringLiteral("Med bagremov")}));
    EXPECT_TRUE(W<QLineEdit>("edtRecords")->text().isEmpty());
    EXPECT_EQ(W<QLabel>("lblDataInfo")->text(), QStringLiteral("Zapisi: 1, stranice: 1"));
}

// The choice goes with the sheet only when the user asks ("Zapamti
// odabir"); the workbook's sheet always does.
TEST_F(RecordChoiceTest, TheChoiceIsKeptOnlyWhenAskedFor)
{
    OpenWithWorkbook();
    TypeRecords(QStringLiteral("1, 3"));
    Click("btnSave");
    QByteArray layout = DataBytes("QR_000002.def");
    EXPECT_FALSE(layout.contains("Records=")) << layout.toStdString();
    Open(0);
    EXPECT_EQ(Printed(), QStringList({cokolada, keks, sok}));
    EXPECT_FALSE(W<QCheckBox>("cbRememberChoice")->isChecked());

    TypeRecords(QStringLiteral("1, 3"));
    Filter(QStringLiteral("Cijena"), QStringLiteral("<"), QStringLiteral("1"));
    W<QCheckBox>("cbRememberChoice")->click();
    W<QComboBox>("cbDataSheet")->setCurrentIndex(0);
    emit W<QComboBox>("cbDataSheet")->activated(0);  // the same sheet, named
    TypeRecords(QStringLiteral("1, 3"));
    Filter(QStringLiteral("Cijena"), QStringLiteral("<"), QStringLiteral("1"));
    Click("btnSave");
    layout = DataBytes("QR_000002.def");
    EXPECT_TRUE(layout.contains("Sheet=Artikli\nRecords=1, 3\nWhere=Cijena<1\n")) << layout.toStdString();
    Open(0);
    EXPECT_TRUE(W<QCheckBox>("cbRememberChoice")->isChecked());
    EXPECT_EQ(W<QLineEdit>("edtRecords")->text(), QStringLiteral("1, 3"));
    EXPECT_EQ(W<QLineEdit>("edtWhereValue")->text(), QStringLiteral("1"));
    EXPECT_EQ(Printed(), QStringList({sok}));
    // tessavo-print prints the sheet's remembered choice too.
    W<QCheckBox>("cbRememberChoice")->click();
    Click("btnSave");
    layout = DataBytes("QR_000002.def");
    EXPECT_FALSE(layout.contains("Records=") || layout.contains("Where=")) << layout.toStdString();
    EXPECT_TRUE(layout.contains("Sheet=Artikli\n"));
}

// Each record's problems are marked in the table and named in its tool
// tip; a record left out of the choice keeps none from printing.
TEST_F(RecordChoiceTest, TheProblemsOfEachRecordAreMarked)
{
    const QByteArray cells = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Naziv</t></is></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Med</t></is></c></row>"
                             "<row r=\"3\"><c r=\"A3\"><f>A2&amp;\"!\"</f></c></row>"
                             "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>Čokoladne"
        + QByteArray(" pločice s lješnjacima").repeated(20) + "</t></is></c></row>";
    OpenWithWorkbook(m_dir.Write("problemi.xlsx", MakeXlsx({{"Cjenik", cells}})));
    ASSERT_EQ(Records()->rowCount(), 3);
    EXPECT_TRUE(Records()->index(0, 1).data(Qt::BackgroundRole).isNull());
    EXPECT_FALSE(Records()->index(1, 1).data(Qt::BackgroundRole).isNull());
    EXPECT_TRUE(Records()
                    ->index(1, 0)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral(
                        "list Cjenik, redak 3, stupac Naziv: formula =A2&\"!\" nema spremljenu vrijednost")))
        << Records()->index(1, 0).data(Qt::ToolTipRole).toString().toStdString();
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->text().contains(QStringLiteral("list Cjenik, redak 3, stupac Naziv")));
    EXPECT_TRUE(Records()->index(2, 0).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Tekst „Čokoladne")))
        << Records()->index(2, 0).data(Qt::ToolTipRole).toString().toStdString();
    TypeRecords(QStringLiteral("1"));
    EXPECT_TRUE(W<QLabel>("lblSheetWarning")->isHidden()) << W<QLabel>("lblSheetWarning")->text().toStdString();
    EXPECT_EQ(Printed(), QStringList({QStringLiteral("Med")}));
}

}  // namespace
