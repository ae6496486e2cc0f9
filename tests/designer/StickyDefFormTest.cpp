/*
 * Drives the label designer and its dimension editor through their real widgets, found by object
 * name, and checks the pixel geometry, the records in memory and the text on disk. A designer test
 * opens the form with the fixture's Open, for a new design or, as Open(0), for the first one in
 * Catalogue.Stickies; ChooseSize then gives a new design its label. The tests share the fixture's
 * form, Catalogue and messages: messages supplies prepared answers and records what was asked or
 * shown, so its lists are cleared before a count that earlier steps could spoil. Expected pixels
 * follow 96 to the inch, so 50 mm is 188.98 and becomes 189. The DimEditTest cases build the
 * dimension editor directly and need no catalogue.
 */
#include "designer/DimEditForm.h"
#include "support/DesignerFixture.h"
#include "support/Lengths.h"
#include "widgets/NumberField.h"
#include "widgets/ProductDialog.h"
#include "widgets/SizeList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <malloc.h>
#include <vector>

namespace {

// Adds one helper to the shared fixture: a shape whose size and place are known exactly, so that
// the drag and handle tests can state their results in whole pixels.
class StickyDefFormTest : public DesignerFixture {
protected:
    // A shape of 65 x 65 pixels at the area's corner, drawn and selected.
    TStickyObject *AddSquare()
    {
        // The form keeps the object; the pointer is only borrowed and is no longer usable once the
        // object is deleted or the form is gone.
        TStickyObject *shape = form->AddObject(TObjectKind::Shape);
        TElementBox &box = shape->Box();
        box.Left = box.Top = 0_px;
        box.Width = box.Height = 65_px;
        // Writing to the box directly bypasses the code that a drag or a typed value goes through,
        // so the view and then the handles have to be brought up to date by hand. Without this the
        // mouse would meet the widget at its old place.
        RefreshElementView(form->ViewOf(shape), *shape);
        form->PlaceHandles(shape);
        return shape;
    }
};

// The margins, the object buttons and saving all depend on a label size, so a new design starts
// with them off and one choice in the size list turns them on.
TEST_F(StickyDefFormTest, ANewDesignShowsNothingUntilASizeIsChosen)
{
    Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Definicija naljepnice"));
    EXPECT_EQ(form->size(), QSize(983, 678));
    EXPECT_FALSE(W<QWidget>("pStickyWithMargins")->isVisible());
    for (const char *name : {"btnText", "btnPicture", "btnShape", "btnBarCode", "btnDeleteSelected", "btnDeleteAll"})
        EXPECT_FALSE(W<QToolButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(W<QPushButton>("btnSave")->isEnabled());
    // The ID is given out when the design is opened, before anything is saved. It later becomes
    // the key of the catalogue line and, padded to six digits, part of the file name, as in
    // STK_000002.def.
    EXPECT_EQ(form->Sticky().ID(), QStringLiteral("2"));
    ChooseSize(label50);
    EXPECT_TRUE(W<QPushButton>("btnSave")->isEnabled());
    EXPECT_TRUE(W<QToolButton>("btnText")->isEnabled());
}

// Follows one label from millimetres to pixels: 50 x 25 mm is 188.98 x 94.49 pixels, which gives
// 189 x 94, and a circle of 30 mm is 113.39, which gives 113.
TEST_F(StickyDefFormTest, TheLabelAtScreenScale)
{
    Open();
    ChooseSize(label50);
    auto *label = W<QWidget>("pStickyWithMargins");
    auto *area = W<QWidget>("pSticky");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->geometry(), QRect(10, 10, 189, 94));
    EXPECT_EQ(area->geometry(), QRect(0, 0, 189, 94));
    // A margin of 2 mm is 7.56 pixels and rounds to 8, so the area starts at 8 and keeps 189 - 8 =
    // 181 pixels. The label around it does not change.
    W<TNumberField>("seLeft")->setValue(2);
    EXPECT_EQ(area->geometry(), QRect(8, 0, 181, 94));
    EXPECT_EQ(form->Sticky().LeftMargin(), 2_mm);
    // A margin may take at most half of the label in its direction: 50 / 2 = 25 from the left and
    // 25 / 2 = 12.5 from the top.
    EXPECT_DOUBLE_EQ(W<TNumberField>("seLeft")->maximum(), 25);
    EXPECT_DOUBLE_EQ(W<TNumberField>("seTop")->maximum(), 12.5);

    // The left margin goes back to 0 first, so that the circle's area covers the whole label and
    // its expected rectangle starts at 0.
    W<TNumberField>("seLeft")->setValue(0);
    ChooseSize(circle30);
    EXPECT_EQ(label->size(), QSize(113, 113));
    EXPECT_EQ(area->geometry(), QRect(0, 0, 113, 113));
    // The disc has a radius of about 56.5 pixels around the middle. The point (2, 2) is some 77
    // pixels from there and falls outside, while (1, 56) is about 55.5 away and just inside, so
    // the mask has to reach the edge of the square.
    const QRegion mask = area->mask();
    EXPECT_FALSE(mask.isEmpty());
    EXPECT_FALSE(mask.contains(QPoint(2, 2)));   // the corner is the grey square's
    EXPECT_TRUE(mask.contains(QPoint(56, 56)));  // the centre is the white disc's
    EXPECT_TRUE(mask.contains(QPoint(1, 56)));
    EXPECT_DOUBLE_EQ(W<TNumberField>("seWidthObject")->maximum(), 30);
    // Going back to a rectangle has to remove the mask as well, or the new label would still be
    // cut to the old disc.
    ChooseSize(label50);
    EXPECT_TRUE(area->mask().isEmpty());
}

// While the button is down the shape follows the cursor by the distance from the press point; the
// release then brings it back inside the area.
TEST_F(StickyDefFormTest, DraggingMovesAndReleasingClamps)
{
    Open();
    ChooseSize(label50);
    TStickyObject *shape = AddSquare();
    QWidget *target = MouseTarget(shape);
    // Only the last point counts for the result: from (10, 10) to (40, 20) is 30 to the right and
    // 10 down. The points are measured from where the shape stood at the press, not from the
    // moving widget.
    Drag(target, {10, 10}, {{30, 15}, {40, 20}});
    EXPECT_EQ(shape->Box().Left, 30_px);
    EXPECT_EQ(shape->Box().Top, 10_px);
    EXPECT_EQ(form->ViewOf(shape)->geometry(), QRect(30, 10, 65, 65));
    // Past the left and top edges: back to 0.
    Drag(target, {10, 10}, {{-40, -30}});
    // The shape stood at (30, 10) and was pulled by (-50, -40), which would put it at (-20, -30).
    EXPECT_EQ(shape->Box().Left, 0_px);
    EXPECT_EQ(shape->Box().Top, 0_px);
    // Past the right and bottom edges: right and bottom edges meet the area's.
    Drag(target, {10, 10}, {{200, 100}});
    // The pull of (190, 90) from the corner goes beyond the last places that fit, 189 - 65 = 124
    // across and 94 - 65 = 29 down.
    EXPECT_EQ(shape->Box().Left, 189_px - 65_px);
    EXPECT_EQ(shape->Box().Top, 94_px - 65_px);
    // The position group follows, in millimetres: the square's 17.198 mm
    // end at the 50 mm label's edge (124 pixels from its left).
    EXPECT_DOUBLE_EQ(W<TNumberField>("seLeftObject")->value(), 32.802);
}

// With Shift held, the cursor's place inside the shape becomes its new size: releasing at (40, 30)
// gives 40 x 30, wherever the press was.
TEST_F(StickyDefFormTest, ShiftDraggingSizesButKeepsMoreThanTwentyPixels)
{
    Open();
    ChooseSize(label50);
    TStickyObject *shape = form->AddObject(TObjectKind::Shape);
    QWidget *target = MouseTarget(shape);
    Drag(target, {10, 10}, {{40, 30}}, Qt::ShiftModifier);
    EXPECT_EQ(shape->Box().Width, 40_px);
    EXPECT_EQ(shape->Box().Height, 30_px);
    // Both sides would be 15 pixels, which is too small, so the earlier 40 x 30 stays. The next
    // drag shows the limit from the other side: 21 is accepted.
    Drag(target, {10, 10}, {{15, 15}}, Qt::ShiftModifier);
    EXPECT_EQ(shape->Box().Width, 40_px);
    EXPECT_EQ(shape->Box().Height, 30_px);
    Drag(target, {10, 10}, {{21, 50}}, Qt::ShiftModifier);
    EXPECT_EQ(shape->Box().Width, 21_px);
    EXPECT_EQ(shape->Box().Height, 50_px);
    EXPECT_EQ(shape->Box().Left, 0_px);
}

// Each handle is tried on the same box with the same target point, so the table shows which edges
// a handle moves and which stay. Handles are numbered clockwise from the top left corner, with the
// even ones on the corners.
TEST_F(StickyDefFormTest, EveryHandleMovesItsEdges)
{
    Open();
    ChooseSize(label50);
    TStickyObject *shape = form->AddObject(TObjectKind::Shape);
    QWidget *area = W<QWidget>("pSticky");
    // The expected rectangles are given by corners because a QRect includes its last pixel: 40 +
    // 60 - 1 = 99 on the right and 20 + 40 - 1 = 59 at the bottom. Handle 2 would pull the right
    // edge to 30, left of the edge at 40, so it stops at 40 and leaves a box one pixel wide.
    const struct {
        int Handle;
        QRect Expected;  // from the box 40, 20, 60 x 40 dragged to the point 30, 10
    } cases[] = {
        {0, QRect(QPoint(30, 10), QPoint(99, 59))}, {1, QRect(QPoint(40, 10), QPoint(99, 59))},
        {2, QRect(QPoint(40, 10), QPoint(40, 59))}, {3, QRect(QPoint(40, 20), QPoint(40, 59))},
        {4, QRect(QPoint(40, 20), QPoint(40, 20))}, {5, QRect(QPoint(40, 20), QPoint(99, 20))},
        {6, QRect(QPoint(30, 20), QPoint(99, 20))}, {7, QRect(QPoint(30, 20), QPoint(99, 59))},
    };
    // The previous case has changed the box, so it is set afresh each time, and the handles are
    // placed again before the press so that the one used sits on this box.
    for (const auto &c : cases) {
        TElementBox &b = shape->Box();
        b.Left = 40_px;
        b.Top = 20_px;
        b.Width = 60_px;
        b.Height = 40_px;
        form->PlaceHandles(shape);
        QWidget *handle = W<QWidget>(QStringLiteral("Handle%1").arg(c.Handle).toLatin1().constData());
        EXPECT_TRUE(handle->isVisible());
        // Press on the handle, move the cursor to the area's point (30, 10).
        const QPoint globalTarget = area->mapToGlobal(QPoint(30, 10));
        Mouse(handle, QEvent::MouseButtonPress, {2, 2});
        // The target is kept in global coordinates and converted for each event, because the
        // handle itself may have moved between the move and the release.
        Mouse(handle, QEvent::MouseMove, handle->mapFromGlobal(globalTarget));
        Mouse(handle, QEvent::MouseButtonRelease, handle->mapFromGlobal(globalTarget));
        const QRect got = b.PixelRect();
        // Edges that would cross the opposite one stop a pixel short of it.
        EXPECT_EQ(got, c.Expected) << "handle " << c.Handle;
    }
}

// Handles are 5 pixels wide and centred on the edges, so they start 2 pixels before them. For the
// box at (20, 10) of 65 x 65 the columns are 20 - 2 = 18, 20 + 32 - 2 = 50 and 85 - 2 = 83, and
// the rows are 8, 40 and 73.
TEST_F(StickyDefFormTest, HandlesSitAroundTheSelection)
{
    Open();
    ChooseSize(label50);
    TStickyObject *shape = AddSquare();
    shape->Box().Left = 20_px;
    shape->Box().Top = 10_px;
    form->PlaceHandles(shape);
    QWidget *area = W<QWidget>("pSticky");
    const QPoint expected[8] = {{18, 8}, {50, 8}, {83, 8}, {83, 40}, {83, 73}, {50, 73}, {18, 73}, {18, 40}};
    for (int i = 0; i < 8; ++i) {
        QWidget *handle = W<QWidget>(QStringLiteral("Handle%1").arg(i).toLatin1().constData());
        // Handles are not children of the drawing area, so the expected points are converted to
        // the coordinates of the handle's own parent before they are compared.
        EXPECT_EQ(handle->pos(), area->mapTo(handle->parentWidget(), expected[i])) << i;
        EXPECT_EQ(handle->size(), QSize(5, 5));
    }
    // Opposite handles pull along the same line, so four of the eight are enough to see the four
    // resize cursors.
    EXPECT_EQ(W<QWidget>("Handle0")->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(W<QWidget>("Handle5")->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(W<QWidget>("Handle6")->cursor().shape(), Qt::SizeBDiagCursor);
    EXPECT_EQ(W<QWidget>("Handle7")->cursor().shape(), Qt::SizeHorCursor);
}

// Values typed in the position group go to the selected element, its view and its handles. In
// pixels 5 mm is 18.9, 2 mm is 7.56, 40 mm is 151.18 and 20 mm is 75.59, which round to 19, 8, 151
// and 76.
TEST_F(StickyDefFormTest, TypedMillimetresMoveAndSizeTheElement)
{
    Open();
    ChooseSize(label50);
    auto *barcode = static_cast<TStickyBarCode *>(form->AddObject(TObjectKind::BarCode));
    W<TNumberField>("seWidthObject")->setValue(30);  // narrower than an EAN-13 starts
    // Read after the box was narrowed to 30 mm, so the later comparison measures the growth from
    // 30 to 40 mm and not from the size the barcode was created with.
    const double startModule = barcode->ModuleMm();
    W<TNumberField>("seLeftObject")->setValue(5);
    W<TNumberField>("seTopObject")->setValue(2);
    W<TNumberField>("seWidthObject")->setValue(40);
    W<TNumberField>("seHeightObject")->setValue(20);
    EXPECT_EQ(barcode->Box().Left, 19_px);
    EXPECT_EQ(barcode->Box().Top, 8_px);
    EXPECT_EQ(barcode->Box().Width, 151_px);
    EXPECT_EQ(barcode->Box().Height, 76_px);
    EXPECT_EQ(form->ViewOf(barcode)->geometry(), QRect(19, 8, 151, 76));
    // The barcode is drawn to fit its new, wider box: its module grows.
    EXPECT_TRUE(barcode->FitProblem().isEmpty()) << barcode->FitProblem().toStdString();
    EXPECT_GT(barcode->ModuleMm(), startModule);
    EXPECT_EQ(W<QWidget>("Handle0")->pos(),
              W<QWidget>("pSticky")->mapTo(W<QWidget>("Handle0")->parentWidget(), QPoint(17, 6)));
}

// Adding an object also selects it, so the delete button removes the third one without a click on
// it first. The next object then gets 3 again, and after everything is deleted the numbering
// starts from 1.
TEST_F(StickyDefFormTest, DeletingTheLargestTagFreesIt)
{
    Open();
    ChooseSize(label50);
    form->AddObject(TObjectKind::Shape);
    form->AddObject(TObjectKind::Text);
    TStickyObject *third = form->AddObject(TObjectKind::Shape);
    EXPECT_EQ(third->Box().Tag, 3);
    W<QToolButton>("btnDeleteSelected")->click();
    EXPECT_EQ(Designed().size(), 2u);
    EXPECT_EQ(form->Selected(), nullptr);
    EXPECT_FALSE(W<QWidget>("Handle0")->isVisible());
    W<QToolButton>("btnDeleteSelected")->click();  // nothing selected: nothing happens
    EXPECT_EQ(Designed().size(), 2u);
    EXPECT_EQ(form->AddObject(TObjectKind::BarCode)->Box().Tag, 3);
    W<QToolButton>("btnDeleteAll")->click();
    EXPECT_TRUE(Designed().empty());
    EXPECT_EQ(form->AddObject(TObjectKind::Text)->Box().Tag, 1);
}

// The same design goes through a first save and an edit, which shows that the second save replaces
// its line and does not add another record.
TEST_F(StickyDefFormTest, SavingANewAndAnExistingDesign)
{
    Open();
    W<QLineEdit>("edtName")->setText("Cijena");
    ChooseSize(label50);
    W<TNumberField>("seLeft")->setValue(2);
    form->AddObject(TObjectKind::Shape);
    W<QPushButton>("btnSave")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(Catalogue.Stickies.size(), 1u);
    // In the catalogue line the name and the size are followed by the margins, with the left one
    // first and the top one third. Numbers use a decimal comma, so 1.5 mm is written as 1,5 in the
    // second save below.
    EXPECT_TRUE(CatalogueText().contains("[STICKY]\n2=Cijena;50,00 x 25,00;2;0;0;0;Tessavo\n"));
    EXPECT_TRUE(QFile::exists(DataFile("STK_000002.def")));

    Open(0);
    EXPECT_EQ(W<QLineEdit>("edtName")->text(), QStringLiteral("Cijena"));
    EXPECT_EQ(W<QComboBox>("cbDim")->currentText(), QStringLiteral("50,00 x 25,00"));
    EXPECT_EQ(W<TNumberField>("seLeft")->value(), 2);
    ASSERT_EQ(Designed().size(), 1u);
    EXPECT_NE(form->ViewOf(Designed()[0].get()), nullptr);
    W<TNumberField>("seTop")->setValue(1.5);
    form->AddObject(TObjectKind::Text);
    W<QPushButton>("btnSave")->click();
    EXPECT_TRUE(CatalogueText().contains("2=Cijena;50,00 x 25,00;2;0;1,5;0;Tessavo\n"));
    EXPECT_EQ(Catalogue.Stickies.size(), 1u);
    EXPECT_EQ(Catalogue.Stickies[0]->TopMargin(), 1.5_mm);
    // The text was added after the shape and has the tag 2, which is also the name of its section
    // in the design file.
    EXPECT_TRUE(DataBytes("STK_000002.def").contains("[2]\nType=0\n"));
}

// Another program saved or deleted the design while it was open here: the
// save asks, and never writes over the other program's version.
TEST_F(StickyDefFormTest, ADesignChangedElsewhereIsNotOverwritten)
{
    // SavedAsNew and Closed are separate because two answers leave the disk alone in different
    // ways: No closes the window and drops the edits, while Cancel keeps it open with them.
    const struct {
        const char *Name;
        bool Deleted;  // else changed
        Messages::Answer Answer;
        bool SavedAsNew;
        bool Closed;
    } cases[] = {
        {"changed, saved as new", false, Messages::Answer::Yes, true, true},
        {"changed, discarded", false, Messages::Answer::No, false, true},
        {"changed, editing goes on", false, Messages::Answer::Cancel, false, false},
        {"deleted, saved as new", true, Messages::Answer::Yes, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both the records in memory and the file on disk are removed, so each case starts from an
        // empty catalogue and the design at index 0 is the one it saves itself.
        Catalogue.Stickies.clear();
        QFile::remove(Catalogue.File->FileName());
        Open();
        W<QLineEdit>("edtName")->setText("Cijena");
        ChooseSize(label50);
        form->AddObject(TObjectKind::Shape);
        W<QPushButton>("btnSave")->click();
        ASSERT_EQ(Catalogue.Stickies.size(), 1u);
        // Kept as a copy, because the record in memory may change during the save and the checks
        // below still need the ID under which the other program wrote.
        const QString id = Catalogue.Stickies[0]->ID();
        Open(0);
        // The other program's save, or its delete.
        if (c.Deleted) {
            // The last argument makes this call the delete; the calls that store a design pass
            // false. The form opened above still holds the design as it was before.
            ASSERT_TRUE(SaveSticky(Catalogue, *Catalogue.Stickies[0], true));
            QFile::remove(DataFile(Catalogue.StickyDefFileName(id).section('/', -1)));
        } else {
            ASSERT_TRUE(Catalogue.File->WriteString("STICKY", id, "Tuđa;50,00 x 25,00;0;0;0;0;"));
            // The other program's design holds a text, Type=0, while the one in the form holds a
            // shape, Type=3. The type found in a file therefore tells whose version it is.
            WriteData(Catalogue.StickyDefFileName(id).section('/', -1), "[1]\nType=0\nText_0='tuđa'\n");
        }
        // Taken after the other program's change, as this is the state that has to survive. A copy
        // from before it would accept a save that puts the old version back.
        const QString theirs = CatalogueText();
        const QByteArray theirFile = DataBytes(Catalogue.StickyDefFileName(id).section('/', -1));
        W<QLineEdit>("edtName")->setText("Moja");
        // Earlier steps and cases may have left questions in the list, and exactly one is expected
        // from the save that follows.
        messages.Asked.clear();
        messages.ThreeWayAnswer = c.Answer;
        W<QPushButton>("btnSave")->click();
        ASSERT_EQ(messages.Asked.size(), 1);
        EXPECT_TRUE(messages.Asked[0].contains(c.Deleted ? "obrisao drugi program" : "promijenio drugi program"))
            << messages.Asked[0].toStdString();
        EXPECT_EQ(form->isHidden(), c.Closed);
        // The other program's version stays as it wrote it.
        EXPECT_EQ(DataBytes(Catalogue.StickyDefFileName(id).section('/', -1)), theirFile);
        const QString now = CatalogueText();
        EXPECT_EQ(now.contains(QStringLiteral("\n%1=Tuđa;").arg(id)), !c.Deleted);
        EXPECT_EQ(now.contains("=Moja;50,00 x 25,00;"), c.SavedAsNew);
        if (c.SavedAsNew) {
            // The record saved as new is at the end of the list and has an ID of its own, so its
            // file cannot be the one that the other program wrote.
            const QString newId = Catalogue.Stickies.back()->ID();
            EXPECT_NE(newId, id);
            EXPECT_EQ(Catalogue.Stickies.back()->Name(), QStringLiteral("Moja"));
            EXPECT_TRUE(DataBytes(Catalogue.StickyDefFileName(newId).section('/', -1)).contains("Type=3"));
        } else {
            EXPECT_EQ(now, theirs);
        }
    }
}

// The edits made before Cancel must leave no trace in the record, the catalogue file or the
// folder. The record is stored without objects, so a design file for ID 5 could only come from the
// cancelled window.
TEST_F(StickyDefFormTest, CancelWritesNothingAndRestoresTheRecord)
{
    auto design = std::make_unique<TSticky>();
    design->SetID("5");
    design->SetName("Staro");
    design->SetDim(label50);
    design->SetLeftMargin(1_mm);
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    Catalogue.Stickies.push_back(std::move(design));
    // Read after the setup has saved the record, so that any difference found later comes from the
    // form.
    const QByteArray before = m_dir.ReadBytes("tessavo.ini");
    Open(0);
    W<TNumberField>("seLeft")->setValue(3);
    W<QLineEdit>("edtName")->setText("Novo");
    form->AddObject(TObjectKind::Shape);
    messages.ThreeWayAnswer = Messages::Answer::No;
    W<QPushButton>("btnCancel")->click();
    EXPECT_EQ(messages.Asked, QStringList({"Spremiti promjene?"}));
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // The record is looked at once the form has been destroyed, so the restored values are also
    // shown to survive the form's end.
    form.reset();
    EXPECT_EQ(Catalogue.Stickies[0]->LeftMargin(), 1_mm);
    EXPECT_EQ(Catalogue.Stickies[0]->Name(), QStringLiteral("Staro"));
    EXPECT_EQ(m_dir.ReadBytes("tessavo.ini"), before);
    EXPECT_FALSE(QFile::exists(DataFile("STK_000005.def")));
}

// Esc, the close box and "Odustani" ask "Spremiti promjene?" only when
// something changed; "Odustani" keeps the window and the edits, "Ne" closes
// without writing, "Da" saves.
TEST_F(StickyDefFormTest, ClosingAsksOnlyWhenSomethingChanged)
{
    using A = Messages::Answer;
    enum How { Esc, CloseBox, CancelButton };
    // The unchanged cases are given the answer Cancel on purpose: if a question did come up, the
    // window would stay open and the visibility check would fail too.
    const struct {
        const char *Name;
        bool Change;
        How Close;
        A Answer;
        bool Asked, StaysOpen, Saved;
    } cases[] = {
        {"unchanged, Esc", false, Esc, A::Cancel, false, false, false},
        {"unchanged, close box", false, CloseBox, A::Cancel, false, false, false},
        {"changed, Esc, Odustani", true, Esc, A::Cancel, true, true, false},
        {"changed, close box, Odustani", true, CloseBox, A::Cancel, true, true, false},
        {"changed, Odustani button, Ne", true, CancelButton, A::No, true, false, false},
        {"changed, Esc, Da", true, Esc, A::Yes, true, false, true},
    };
    for (const auto &c : cases) {
        Catalogue.Stickies.clear();
        auto design = std::make_unique<TSticky>();
        design->SetID("5");
        design->SetName("Staro");
        design->SetDim(label50);
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        Catalogue.Stickies.push_back(std::move(design));
        // The file already holds the stored design here, so a difference at the end means that
        // this case's window wrote something.
        const QByteArray before = m_dir.ReadBytes("tessavo.ini");
        Open(0);
        messages.Asked.clear();
        messages.ThreeWayAnswer = c.Answer;
        if (c.Change)
            W<QLineEdit>("edtName")->setText("Novo");
        switch (c.Close) {
        case Esc:
            QTest::keyClick(form.get(), Qt::Key_Escape);
            break;
        case CloseBox:
            form->close();
            break;
        case CancelButton:
            W<QPushButton>("btnCancel")->click();
            break;
        }
        EXPECT_EQ(messages.Asked.size(), c.Asked ? 1 : 0) << c.Name;
        EXPECT_EQ(form->isVisible(), c.StaysOpen) << c.Name;
        // A window that stays open has to keep what was typed, otherwise Cancel would lose the
        // very edits it was chosen to keep.
        if (c.StaysOpen) {
            EXPECT_EQ(W<QLineEdit>("edtName")->text(), QStringLiteral("Novo")) << c.Name;
        }
        // The disk and the record in memory are checked separately. After a dropped edit the name
        // must be back to the old one in the record, not just absent from the file.
        EXPECT_EQ(m_dir.ReadBytes("tessavo.ini") != before, c.Saved) << c.Name;
        EXPECT_EQ(Catalogue.Stickies[0]->Name(), c.Saved ? QStringLiteral("Novo") : QStringLiteral("Staro")) << c.Name;
    }
}

// Files that the original program or a hand wrote open as they read: closed
// untouched, nothing is asked, as nothing the user could see has changed.
TEST_F(StickyDefFormTest, FilesAsOthersWroteThemOpenAndCloseWithoutAQuestion)
{
    // An empty line and no line are different: Text_0='' gives one line without characters, while
    // a missing Text_0 gives an empty list. Lines are read until the first number that is missing,
    // so with Text_0 and Text_2 only "Prvi" is taken. The byte C8 is Č in Windows-1250, and the
    // hex escape ends there because o is not a hex digit.
    const struct {
        const char *Name;
        QByteArray Text;
        QStringList Lines;  // of the text of object 1
    } cases[] = {
        {"an empty line", "[1]\r\nType=0\r\nTop=4\r\nLeft=6\r\nHeight=24\r\nWidth=160\r\nText_0=''\r\n", {""}},
        {"no line", "[1]\r\nType=0\r\nTop=4\r\nLeft=6\r\nHeight=24\r\nWidth=160\r\nFontName=Tahoma\r\n", {}},
        {"a gap after the first line",
         "[1]\r\nType=0\r\nTop=4\r\nLeft=6\r\nHeight=40\r\nWidth=160\r\nText_0='Prvi'\r\nText_2='Treći'\r\n",
         {"Prvi"}},
        {"pixel keys, Windows-1250",
         "[1]\r\nType=0\r\nTop=4\r\nLeft=6\r\nHeight=24\r\nWidth=160\r\nText_0='\xC8okolada'\r\nFontName=Arial\r\n"
         "FontSize=10\r\nFontColor=clBlack\r\nBold=1\r\n[2]\r\nType=3\r\nTop=0\r\nLeft=0\r\nHeight=94\r\nWidth=189\r\n"
         "ShapeType=2\r\nPenColor=clBlack\r\nPenWidth=1\r\n",
         {QStringLiteral("Čokolada")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Catalogue.Stickies.clear();
        auto design = std::make_unique<TSticky>();
        design->SetID("5");
        design->SetName("Stara");
        design->SetDim(label50);
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        Catalogue.Stickies.push_back(std::move(design));
        // Written after the record is stored and before the form opens, so that the form reads
        // exactly these bytes.
        WriteData("STK_000005.def", c.Text);
        Open(0);
        messages.Asked.clear();
        ASSERT_FALSE(Designed().empty());
        ASSERT_EQ(Designed().front()->Kind(), TObjectKind::Text);
        EXPECT_EQ(static_cast<TStickyText &>(*Designed().front()).Element().Lines, c.Lines);
        QTest::keyClick(form.get(), Qt::Key_Escape);
        EXPECT_EQ(messages.Asked, QStringList());
        EXPECT_FALSE(form->isVisible());
        // Compared byte for byte, as even a rewrite with the same meaning would change the line
        // ends or the encoding of a file that was only looked at.
        EXPECT_EQ(DataBytes("STK_000005.def"), c.Text);
        // Saved, it reads back the same.
        Open(0);
        W<QPushButton>("btnSave")->click();
        TestObjects.clear();
        ASSERT_TRUE(LoadStickyObjects(Catalogue, "5", TObjectParent{}, TestObjects));
        EXPECT_EQ(static_cast<TStickyText &>(*Designed().front()).Element().Lines, c.Lines);
    }
}

// The wheel over a list or number field that the user has not clicked
// scrolls past it: the design is unchanged. Clicked, the field turns, and
// the change can be undone.
TEST_F(StickyDefFormTest, TheWheelTurnsOnlyAFieldWithTheFocus)
{
    Open();
    ChooseSize(label50);
    TStickyObject *text = form->AddObject(TObjectKind::Text);
    form->SelectObject(text);
    const QString before = StickyObjectsText(Designed());
    // Qt gives hasFocus only to a widget in the active window, so without this the focus checks
    // below would not say anything about the fields.
    QApplication::setActiveWindow(form.get());
    const auto wheel = [](QWidget *w) {
        const QPoint at = w->rect().center();
        // An angle of -120 is one notch of an ordinary wheel, turned towards the user.
        QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    for (const char *name : {"cbFontName", "seFontSize"}) {
        SCOPED_TRACE(name);
        auto *field = W<QWidget>(name);
        ASSERT_TRUE(field->isVisible());
        // Another field takes the focus first, so the list or number field under the wheel is
        // surely one that the user has not clicked.
        W<QWidget>("edtName")->setFocus();
        wheel(field);
        EXPECT_EQ(StickyObjectsText(Designed()), before);
        EXPECT_FALSE(field->hasFocus());
    }
    auto *size = W<QWidget>("seFontSize");
    QApplication::setActiveWindow(form.get());
    size->setFocus();
    ASSERT_TRUE(size->hasFocus());
    wheel(size);
    // The same event that was ignored before must now have an effect. This also shows that the
    // helper sends something a field can react to, so the unchanged results above mean something.
    EXPECT_NE(StickyObjectsText(Designed()), before);
    form->findChild<QAction *>("actUndo")->trigger();
    EXPECT_EQ(StickyObjectsText(Designed()), before);
}

// Ctrl+Z and Ctrl+Y are the designer's wherever the focus is, in a number
// field and in the name field too.
TEST_F(StickyDefFormTest, UndoAndRedoKeysWorkInAField)
{
    Open();
    ChooseSize(label50);
    TStickyObject *text = form->AddObject(TObjectKind::Text);
    form->SelectObject(text);
    QApplication::setActiveWindow(form.get());
    const QString before = StickyObjectsText(Designed());
    // The change is made in the font size field in each pass; the name in the list only says where
    // the focus is when the keys are pressed. A line edit has an undo of its own for Ctrl+Z, which
    // must not take the key here.
    for (const char *name : {"seFontSize", "edtName", "edtText"}) {
        SCOPED_TRACE(name);
        auto *size = W<QAbstractSpinBox>("seFontSize");
        size->setFocus();
        // Selecting everything makes the typed 20 replace the old number, and Tab then leaves the
        // field, which finishes the entry.
        size->selectAll();
        QTest::keyClicks(size, "20");
        QTest::keyClick(size, Qt::Key_Tab);
        const QString changed = StickyObjectsText(Designed());
        ASSERT_NE(changed, before);
        QWidget *focus = W<QWidget>(name);
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        // The key goes to the widget that really has the focus, since a compound field may pass it
        // on to an inner one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(StickyObjectsText(Designed()), before);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(StickyObjectsText(Designed()), changed);
        // Undone once more, so that the next pass starts from the same design and typing 20 is a
        // change again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(StickyObjectsText(Designed()), before);
    }
}

// Escape ends the editing of a text and keeps what was typed; a second
// Escape is the designer's, which asks about the change.
TEST_F(StickyDefFormTest, EscapeEndsTextEditingFirst)
{
    Open();
    ChooseSize(label50);
    QApplication::setActiveWindow(form.get());
    TStickyObject *text = form->AddObject(TObjectKind::Text);
    QWidget *view = form->ViewOf(text);
    // A new text is ready for typing at once, without a click, so the keys below can go straight
    // to its view.
    ASSERT_TRUE(view->hasFocus());
    QTest::keyClicks(view, "Jabuke");
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(view->hasFocus());
    EXPECT_TRUE(messages.Asked.isEmpty());
    EXPECT_EQ(static_cast<TStickyText &>(*text).Element().Lines, QStringList{"Jabuke"});
    // The answer is set before the second key because the question comes up while that key is
    // handled. Cancel leaves the window open.
    messages.ThreeWayAnswer = Messages::Answer::Cancel;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(messages.Asked, QStringList({"Spremiti promjene?"}));
}

// A click selects an object that lies partly outside the label without
// moving it; nothing is there to undo.
TEST_F(StickyDefFormTest, SelectingNeverMoves)
{
    auto design = std::make_unique<TSticky>();
    design->SetID("5");
    design->SetName("Izvan");
    design->SetDim(label50);
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    Catalogue.Stickies.push_back(std::move(design));
    WriteData("STK_000005.def",
              "[1]\nType=3\nTop=-2\nLeft=-2\nHeight=20\nWidth=20\nTopMm=-0.5\nLeftMm=-0.5\n"
              "HeightMm=5\nWidthMm=5\n");
    Open(0);
    TStickyObject *shape = Designed().front().get();
    const QString before = StickyObjectsText(Designed());
    // Press and release are at the same point with no move between them, so this is a click and
    // not a drag of no length.
    Mouse(MouseTarget(shape), QEvent::MouseButtonPress, {5, 5});
    Mouse(MouseTarget(shape), QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(form->Selected(), shape);
    EXPECT_EQ(StickyObjectsText(Designed()), before);
    EXPECT_FALSE(form->findChild<QAction *>("actUndo")->isEnabled());
}

// The open size list says how many labels a sheet of each size holds; the
// closed one shows the size alone.
TEST_F(StickyDefFormTest, TheSizeListCountsTheLabelsOfASheet)
{
    Open();
    auto *sizes = W<QComboBox>("cbDim");
    const int index = sizes->findText(label50->Caption());
    ASSERT_GE(index, 0);
    // The row's text adds the count to the caption, 4 columns by 11 rows. The selected text below
    // must remain the bare caption, because other tests compare it with the size's name.
    EXPECT_EQ(SizeRowText(sizes, index), label50->Caption() + QStringLiteral(" — 4 x 11 = 44 na arku"));
    sizes->setCurrentIndex(index);
    EXPECT_EQ(sizes->currentText(), label50->Caption());
    // Open, the list is wide enough for its rows: none is cut short.
    sizes->showPopup();
    QAbstractItemView *rows = sizes->view();
    const QRect shown = rows->visualRect(rows->model()->index(index, 0));
    // A row can be wider than the viewport, which would cut it, so the smaller of the two widths
    // is what the user sees. The text must fit in it with 8 pixels to spare.
    EXPECT_GE(std::min(shown.width(), rows->viewport()->width()),
              rows->fontMetrics().horizontalAdvance(SizeRowText(sizes, index)) + 8);
    sizes->hidePopup();
}

// The name is checked before the size, and only the first problem is reported. Spaces alone count
// as no name, and a semicolon is refused because it separates the fields of a catalogue line.
TEST_F(StickyDefFormTest, SaveMessagesComeInOrder)
{
    const struct {
        const char *Name;
        bool Size;
        const char *Message;
    } cases[] = {{"", false, "Ime je obavezno!"},
                 {"   ", true, "Ime je obavezno!"},
                 {"a;b", true, "Ime ne smije sadržavati znak ;"},
                 {"Dobro", false, "Dimenzije naljepnice su obavezne!"}};
    for (const auto &c : cases) {
        Open();
        messages.Shown.clear();
        W<QLineEdit>("edtName")->setText(QString::fromUtf8(c.Name));
        if (c.Size)
            ChooseSize(label50);
        // The save button needs a size; without one the check runs as the
        // button would.
        QMetaObject::invokeMethod(W<QPushButton>("btnSave"), "click");
        // A disabled button ignores a click, so the call above does nothing in the cases without a
        // size. The button is enabled by hand here to reach the check, and the single message
        // expected below comes from this click.
        if (!c.Size) {
            W<QPushButton>("btnSave")->setEnabled(true);
            W<QPushButton>("btnSave")->click();
        }
        EXPECT_EQ(messages.Shown, QStringList({QString::fromUtf8(c.Message)})) << c.Name;
        EXPECT_NE(form->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(Catalogue.Stickies.empty());
}

// The fault hits only paths ending in .def, so the design file fails. The record must not be added
// then, and the open form still holds the design for a second attempt, which succeeds once the
// fault is cleared.
TEST_F(StickyDefFormTest, AFailingWriteKeepsTheWindowOpen)
{
    Open();
    W<QLineEdit>("edtName")->setText("Cijena");
    ChooseSize(label50);
    form->AddObject(TObjectKind::Shape);
    TextFile::SetWriteFault([](const QString &path) { return path.endsWith(".def"); });
    W<QPushButton>("btnSave")->click();
    EXPECT_EQ(messages.Shown, QStringList({"Unable to write to " + DataFile("STK_000002.def")}));
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_TRUE(Catalogue.Stickies.empty());
    EXPECT_EQ(Designed().size(), 1u);
    TextFile::SetWriteFault({});
    W<QPushButton>("btnSave")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

// A save that happened although the disk misbehaved closes the window and
// says what the user must know.
TEST_F(StickyDefFormTest, ASaveKeptDespiteTheDiskSaysWhy)
{
    // Each case names the function that installs its fault, so both kinds of trouble run through
    // the same steps. The case's name also becomes the design's name and identifies its own line
    // in the catalogue.
    const struct {
        const char *Name;
        void (*SetFault)(TextFile::WriteFault);
        TextFile::WriteFault Fault;
        const char *Says;
    } cases[] = {
        {"a folder that cannot be synced", &TextFile::SetFolderSyncFault, [](const QString &) { return true; },
         "nestane li uskoro struje, spremljeno se može izgubiti"},
        {"a commit file that cannot be removed", &TextFile::SetRemoveFault,
         [](const QString &path) { return path.endsWith(".commit"); }, "nije obrisana"},
    };
    for (const auto &c : cases) {
        Catalogue.Stickies.clear();
        messages.Shown.clear();
        Open();
        W<QLineEdit>("edtName")->setText(c.Name);
        ChooseSize(label50);
        form->AddObject(TObjectKind::Shape);
        // Installed just before the save and removed right after it. The ASSERT lines below leave
        // the test at once when they fail, and a fault still in place would then disturb whatever
        // runs next.
        c.SetFault(c.Fault);
        W<QPushButton>("btnSave")->click();
        c.SetFault({});
        ASSERT_EQ(messages.Shown.size(), 1) << c.Name;
        EXPECT_TRUE(messages.Shown[0].contains(QString::fromUtf8(c.Says))) << messages.Shown[0].toStdString();
        EXPECT_EQ(form->result(), QDialog::Accepted) << c.Name;
        ASSERT_EQ(Catalogue.Stickies.size(), 1u) << c.Name;
        EXPECT_TRUE(CatalogueText().contains(QStringLiteral("=%1;50,00 x 25,00;").arg(c.Name))) << c.Name;
    }
}

TEST_F(StickyDefFormTest, AddingASizeThroughTheDimensionEditor)
{
    Open();
    // The callback acts as the user in the dialog, so it has to be in place before the button that
    // opens the dialog is clicked.
    messages.OnExec = [](QDialog &dialog) {
        auto &editor = static_cast<TfrmDimEdit &>(dialog);
        // Width and height come before the counts because they set the counts' upper limits: 210 /
        // 70 allows 3 columns and 297 / 29.7 allows 10 rows. A spin box cuts a larger value down
        // to its limit.
        editor.findChild<QDoubleSpinBox *>("seWidthObject")->setValue(70);
        editor.findChild<QDoubleSpinBox *>("seHeightObject")->setValue(29.7);
        editor.findChild<QSpinBox *>("seMaxCol")->setValue(3);
        editor.findChild<QSpinBox *>("seMaxRow")->setValue(10);
        editor.findChild<QPushButton *>("btnSave")->click();
    };
    W<QPushButton>("btnAddDim")->click();
    ASSERT_EQ(Catalogue.Dimensions.size(), 3u);
    // The new size is also selected for the design, which is why saving is possible at the end
    // without a choice in the list.
    EXPECT_EQ(W<QComboBox>("cbDim")->currentText(), QStringLiteral("70,00 x 29,70"));
    EXPECT_EQ(form->Dim()->MaxCol(), 3);
    EXPECT_EQ(Catalogue.Dimensions[1]->Caption(), QStringLiteral("70,00 x 29,70"));  // sorted in
    // Added after the lines the file has (none here), not in sorted place.
    EXPECT_TRUE(CatalogueText().contains("[DIM]\n1=70,00;29,70;3;10;\n"));
    EXPECT_TRUE(W<QPushButton>("btnSave")->isEnabled());
}

// "Iz proizvoda…" in the dimension editor: the product's size, grid
// included, becomes the design's, added once.
TEST_F(StickyDefFormTest, AddingASizeFromAProduct)
{
    Open();
    // One callback serves two dialogs, the second opened from within the first. The editor's
    // button opens the product list, which enters the callback again and takes the first branch.
    // Nothing here presses the editor's save button: choosing a product is enough to finish it.
    messages.OnExec = [](QDialog &dialog) {
        if (auto *products = qobject_cast<TfrmProducts *>(&dialog)) {
            auto *search = products->findChild<QLineEdit *>("edtSearch");
            search->setFocus();
            QTest::keyClicks(search, "avery l7160");
            auto *list = products->findChild<QTreeWidget *>("lvProducts");
            // The search hides the rows that do not match instead of removing them, so the first
            // visible one is looked for.
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (!list->topLevelItem(i)->isHidden()) {
                    list->setCurrentItem(list->topLevelItem(i));
                    break;
                }
            products->findChild<QPushButton *>("btnChoose")->click();
        } else {
            dialog.findChild<QPushButton *>("btnFromProduct")->click();
        }
    };
    W<QPushButton>("btnAddDim")->click();
    EXPECT_EQ(messages.Dialogs, 2);
    ASSERT_EQ(Catalogue.Dimensions.size(), 3u);
    ASSERT_NE(form->Dim(), nullptr);
    // The tolerance of 0.005 allows for a size kept to two decimals.
    EXPECT_NEAR(form->Dim()->Width().Value(), 63.99, 0.005);
    EXPECT_NEAR(form->Dim()->Height().Value(), 38.1, 0.005);
    EXPECT_EQ(form->Dim()->MaxCol(), 3);
    EXPECT_EQ(form->Dim()->MaxRow(), 7);
    EXPECT_EQ(W<QComboBox>("cbDim")->currentText(), form->Dim()->Caption());
    // The same product again finds that size.
    W<QPushButton>("btnAddDim")->click();
    EXPECT_EQ(Catalogue.Dimensions.size(), 3u);
}

// One row for the dimension editor: the kind, 0 for a rectangle and 1 for a circle, then the
// values to type, where -1 leaves the field as it opened. The rest are the limits expected
// afterwards.
struct DimCase {
    const char *Name;
    int Type;
    double Width, Height;
    double WidthMin, WidthMax;
    int ColMax, RowMax;
};

// The largest counts are whole labels on a sheet of 210 x 297 mm, rounded down: a height of 40
// gives 297 / 40 = 7.4, so 7 rows. A circle of 100 is cut to 60 and gives 3 columns and 4 rows.
// For a circle of 20 the rows come from the diameter, 14, and not from the hidden height of 59,
// which would give 5.
TEST(DimEditTest, LimitsAndMaxima)
{
    const DimCase cases[] = {
        // The limits follow the values shown from the start: 10 mm gives 21
        // columns and 29 rows.
        {"untouched", 0, -1, -1, 10, 210, 21, 29},
        {"width 70", 0, 70, -1, 10, 210, 3, 29},
        {"height 29.7", 0, -1, 29.7, 10, 210, 21, 10},
        {"height 40", 0, 70, 40, 10, 210, 3, 7},
        {"circle", 1, 30, -1, 20, 60, 7, 9},
        {"circle clamps", 1, 100, -1, 20, 60, 3, 4},
        {"circle ignores the hidden height", 1, 20, 59, 20, 60, 10, 14},
    };
    for (const auto &c : cases) {
        TfrmDimEdit editor;
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Nova dimenzija"));
        EXPECT_EQ(editor.size(), QSize(388, 173));
        auto *width = editor.findChild<QDoubleSpinBox *>("seWidthObject");
        auto *height = editor.findChild<QDoubleSpinBox *>("seHeightObject");
        // The kind decides the range of the width field, 10 to 210 or 20 to 60, so it is chosen
        // before the values are entered.
        editor.SetStickyType(c.Type);
        if (c.Width >= 0)
            width->setValue(c.Width);
        if (c.Height >= 0)
            height->setValue(c.Height);
        EXPECT_EQ(width->minimum(), c.WidthMin) << c.Name;
        EXPECT_EQ(width->maximum(), c.WidthMax) << c.Name;
        EXPECT_EQ(editor.findChild<QSpinBox *>("seMaxCol")->maximum(), c.ColMax) << c.Name;
        EXPECT_EQ(editor.findChild<QSpinBox *>("seMaxRow")->maximum(), c.RowMax) << c.Name;
        // The editor is not shown in this test, so isVisible would be false for every field.
        // isHidden tells whether the field itself was switched off.
        EXPECT_EQ(height->isHidden(), c.Type == 1) << c.Name;
    }
}

// Goes to a circle and back: the height field is only hidden, so its 37 is still there on return,
// and the width's caption changes between diameter and width.
TEST(DimEditTest, SwitchingKindsKeepsTheHeight)
{
    TfrmDimEdit editor;
    auto *height = editor.findChild<QDoubleSpinBox *>("seHeightObject");
    height->setValue(37);
    editor.SetStickyType(1);
    EXPECT_EQ(editor.findChild<QLabel *>("lblWidthObject")->text(), QStringLiteral("Promjer"));
    EXPECT_TRUE(height->isHidden());
    editor.SetStickyType(0);
    EXPECT_FALSE(height->isHidden());
    EXPECT_EQ(height->value(), 37);
    EXPECT_EQ(editor.findChild<QLabel *>("lblWidthObject")->text(), QStringLiteral("Širina"));
    // A 30 mm circle of 6 columns and 8 rows is accepted.
    editor.SetStickyType(1);
    editor.findChild<QDoubleSpinBox *>("seWidthObject")->setValue(30);
    // A circle of 30 mm allows 210 / 30 = 7 columns and 297 / 30 = 9 rows, so 6 and 8 are within
    // the limits and come back unchanged.
    editor.findChild<QSpinBox *>("seMaxCol")->setValue(6);
    editor.findChild<QSpinBox *>("seMaxRow")->setValue(8);
    EXPECT_EQ(editor.WidthValue(), 30_mm);
    EXPECT_EQ(editor.MaxCol(), 6);
    EXPECT_EQ(editor.MaxRow(), 8);
}

}  // namespace

namespace {

// Choosing a size enables the margins without moving anything in the top
// bar.
TEST_F(StickyDefFormTest, TheTopBarKeepsItsPlacesWhenASizeIsChosen)
{
    Open();
    form->resize(1000, 700);
    // The layout settles while events are processed, both after the resize and after the size is
    // chosen. Positions read earlier could be those of an unfinished layout.
    QApplication::processEvents();
    const char *const names[] = {"edtName", "cbDim", "seLeft", "seRight", "seTop", "seBottom", "btnSave"};
    std::vector<QRect> before;
    for (const char *name : names)
        before.push_back(W<QWidget>(name)->geometry());
    ChooseSize(label50);
    QApplication::processEvents();
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(W<QWidget>(names[i])->geometry(), before[i]) << names[i];
}

}  // namespace

namespace {

// Opening and closing the designer again and again takes no more memory
// than the first few times: nothing of a closed window stays behind. Qt's
// styles keep what they draw in the pixmap cache, which grows up to its
// limit (10 MB) and no further; with the cache off, what grows is ours.
TEST_F(StickyDefFormTest, OpeningAndClosingKeepsNoMemory)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator keeps no statistics of its own";
#endif
    // The saved design has one object of each of the four kinds, so every cycle builds and
    // destroys all their views as well as the form.
    Open();
    W<QLineEdit>("edtName")->setText("Cijena");
    ChooseSize(label50);
    form->AddObject(TObjectKind::Text);
    form->AddObject(TObjectKind::BarCode);
    form->AddObject(TObjectKind::Shape);
    form->AddObject(TObjectKind::Image);
    W<QPushButton>("btnSave")->click();
    ASSERT_EQ(Catalogue.Stickies.size(), 1u);
    // The cache limit belongs to the whole process, so it is remembered here and put back after
    // the measuring, before the check.
    const int cacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
    // One cycle opens the stored design, lets it draw and closes it unchanged, so no question
    // comes up. Events are processed again after the form is destroyed, so that what it left in
    // the queue is not counted as growth.
    const auto cycle = [&] {
        Open(0);
        QApplication::processEvents();
        form->reject();
        form.reset();
        QApplication::processEvents();
    };
    // Warm-up: fonts, styles and other things that are built once and kept are in place before the
    // first measurement.
    for (int i = 0; i < 20; ++i)
        cycle();
    // A leak of the form grows the heap in every stretch of cycles. Qt's
    // painting converts and scales images on a thread pool of its own, which
    // starts a further thread whenever its threads are all busy, up to one
    // per core: each new thread's event dispatcher and allocator state grow
    // the heap by some 20 KB at a time, at moments that depend on the load
    // and the number of cores. So the growth is measured over many short
    // stretches and the smallest one decides.
    constexpr int kStretches = 12, kCycles = 40;
    std::vector<double> perCycle;
    for (int s = 0; s < kStretches; ++s) {
        // uordblks is the number of bytes handed out by malloc at this moment, so freed memory
        // that the allocator keeps for itself does not count.
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < kCycles; ++i)
            cycle();
        // Both readings are converted before the subtraction, because they are unsigned and a heap
        // that shrank would otherwise give a huge number instead of a negative one.
        perCycle.push_back((double(mallinfo2().uordblks) - double(before)) / kCycles);
    }
    QPixmapCache::setCacheLimit(cacheLimit);
    // 64 bytes a cycle is 2560 over a stretch of 40, which leaves room for small variations but
    // not for a widget left behind each time.
    EXPECT_LT(*std::min_element(perCycle.begin(), perCycle.end()), 64.0)
        << "bytes a cycle in each stretch of " << kCycles << " cycles: " << ::testing::PrintToString(perCycle);
}

}  // namespace
