// Editing in the designer with the keyboard and the mouse: selecting one
// or several objects, nudging, deleting, the drawing order, reaching an
// object under another, and the clipboard between designs.
#include "catalogue/CatalogueEdits.h"
#include "support/Lengths.h"
#include "support/SavedDesignFixture.h"

#include <QAction>
#include <QClipboard>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QUndoStack>

namespace {

class DesignerEditingTest : public SavedDesignFixture {
protected:
    QWidget *surface() const { return W<QScrollArea>("pDesigner"); }
    void press(int key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(surface(), Qt::Key(key), modifiers);
    }
    void trigger(const char *action) const { W<QAction>(action)->trigger(); }
    std::vector<std::int32_t> tags() const
    {
        std::vector<std::int32_t> result;
        for (const auto &o : Designed())
            result.push_back(o->Box().Tag);
        return result;
    }
    std::vector<TStickyObject *> selection() const { return form->Selection(); }
};

TEST_F(DesignerEditingTest, ArrowsNudgeAndDeleteDeletes)
{
    openDesign();
    TStickyObject *shape = object(TObjectKind::Shape);
    select(TObjectKind::Shape);
    const TThousandths left = shape->Box().ExactLeft();
    const TThousandths top = shape->Box().ExactTop();
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(shape->Box().ExactLeft(), left + TThousandths(200 - 1000));
    EXPECT_EQ(shape->Box().ExactTop(), top + TThousandths(1000));
    EXPECT_DOUBLE_EQ(W<TNumberField>("seLeftObject")->value(),
                     Units::ThousandthsToMm(left - TThousandths(800)).Value());
    EXPECT_EQ(form->History().count(), 1) << form->History().undoText().toStdString();
    trigger("actUndo");  // the nudges in a row are one step; the objects are new
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactLeft(), left);
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactTop(), top);

    select(TObjectKind::Shape);
    QTest::keyClick(surface(), Qt::Key_Delete);
    EXPECT_EQ(object(TObjectKind::Shape), nullptr);
    EXPECT_EQ(Designed().size(), 2u);
}

TEST_F(DesignerEditingTest, SeveralObjectsAreSelectedMovedAndDeletedTogether)
{
    openDesign();
    select(TObjectKind::Shape);
    QWidget *barcodeTarget = MouseTarget(object(TObjectKind::BarCode));
    Mouse(barcodeTarget, QEvent::MouseButtonPress, {3, 3}, Qt::ControlModifier);
    Mouse(barcodeTarget, QEvent::MouseButtonRelease, {3, 3}, Qt::ControlModifier);
    ASSERT_EQ(selection().size(), 2u);
    const TThousandths shapeLeft = object(TObjectKind::Shape)->Box().ExactLeft();
    const TThousandths codeLeft = object(TObjectKind::BarCode)->Box().ExactLeft();
    press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactLeft(), shapeLeft + TThousandths(1000));
    EXPECT_EQ(object(TObjectKind::BarCode)->Box().ExactLeft(), codeLeft + TThousandths(1000));
    EXPECT_EQ(object(TObjectKind::Text)->Box().ExactLeft(), TThousandths(0));

    // A drag of one moves them all.
    const TLabelPixels textLeft = object(TObjectKind::Text)->Box().Left;
    const TLabelPixels shapePixels = object(TObjectKind::Shape)->Box().Left;
    const TLabelPixels codePixels = object(TObjectKind::BarCode)->Box().Left;
    Drag(MouseTarget(object(TObjectKind::Shape)), {3, 3}, {{6, 4}});
    EXPECT_EQ(object(TObjectKind::Shape)->Box().Left, shapePixels + 3_px);
    EXPECT_EQ(object(TObjectKind::BarCode)->Box().Left, codePixels + 3_px);
    EXPECT_EQ(object(TObjectKind::Text)->Box().Left, textLeft);

    // A click without moving selects one of them alone; Shift and a click
    // adds; Ctrl+A takes everything.
    select(TObjectKind::Shape);
    EXPECT_EQ(selection().size(), 1u);
    QWidget *textTarget = MouseTarget(object(TObjectKind::Text));
    Mouse(textTarget, QEvent::MouseButtonPress, {2, 2}, Qt::ShiftModifier);
    Mouse(textTarget, QEvent::MouseButtonRelease, {2, 2}, Qt::ShiftModifier);
    EXPECT_EQ(selection().size(), 2u);
    surface()->setFocus();
    trigger("actSelectAll");
    EXPECT_EQ(selection().size(), 3u);
    trigger("actDelete");
    EXPECT_TRUE(Designed().empty());
    trigger("actUndo");
    EXPECT_EQ(Designed().size(), 3u);
}

TEST_F(DesignerEditingTest, ARubberBandSelectsWhatItTouches)
{
    openDesign();
    QWidget *area = W<QWidget>("pSticky");
    const TElementBox &shape = object(TObjectKind::Shape)->Box();
    // From the empty right of the area into the shape's right edge only.
    const QRect box = shape.PixelRect();
    const QPoint from(area->width() - 2, box.top() + 40);
    const QPoint to(box.left() + box.width() - 2, box.top() + 44);
    Mouse(area, QEvent::MouseButtonPress, from);
    Mouse(area, QEvent::MouseMove, to);
    Mouse(area, QEvent::MouseButtonRelease, to);
    ASSERT_EQ(selection().size(), 1u);
    EXPECT_EQ(selection()[0], object(TObjectKind::Shape));
    // A click on the empty area selects nothing.
    Mouse(area, QEvent::MouseButtonPress, from);
    Mouse(area, QEvent::MouseButtonRelease, from);
    EXPECT_TRUE(selection().empty());
    EXPECT_FALSE(W<QWidget>("Handle0")->isVisible());
}

// The drawing order is the order of the file's sections, so it survives a
// save and a reload.
TEST_F(DesignerEditingTest, TheOrderChangesAndIsSaved)
{
    openDesign();
    EXPECT_EQ(tags(), (std::vector<std::int32_t>{1, 2, 3}));
    select(TObjectKind::Text);
    trigger("actToFront");
    EXPECT_EQ(tags(), (std::vector<std::int32_t>{2, 3, 1}));
    trigger("actBackward");
    EXPECT_EQ(tags(), (std::vector<std::int32_t>{2, 1, 3}));
    select(TObjectKind::BarCode);
    trigger("actToBack");
    EXPECT_EQ(tags(), (std::vector<std::int32_t>{3, 2, 1}));
    trigger("actForward");
    EXPECT_EQ(tags(), (std::vector<std::int32_t>{2, 3, 1}));
    QTest::mouseClick(W<QPushButton>("btnSave"), Qt::LeftButton);
    EXPECT_TRUE(DataBytes(QStringLiteral("STK_000001.def")).startsWith("[2]\n"));
    openDesign();
    EXPECT_EQ(tags(), (std::vector<std::int32_t>{2, 3, 1}));
    // The views are stacked in that order: the text lies on top.
    QWidget *area = W<QWidget>("pSticky");
    const auto children = area->children();
    EXPECT_LT(children.indexOf(form->ViewOf(object(TObjectKind::Shape))),
              children.indexOf(form->ViewOf(object(TObjectKind::Text))));
}

// A full-size frame added last covers everything; Alt+click and Tab reach
// what lies under it.
TEST_F(DesignerEditingTest, AnObjectUnderAnotherIsReached)
{
    openDesign();
    TStickyObject *frame = form->AddObject(TObjectKind::Shape);
    W<TNumberField>("seLeftObject")->setValue(0);
    W<TNumberField>("seTopObject")->setValue(0);
    W<TNumberField>("seWidthObject")->setValue(48.5);
    W<TNumberField>("seHeightObject")->setValue(25);
    const TElementBox &code = object(TObjectKind::BarCode)->Box();
    QWidget *frameTarget = MouseTarget(frame);
    const QPoint onCode = code.PixelRect().topLeft() + QPoint(5, 5);
    Mouse(frameTarget, QEvent::MouseButtonPress, onCode);
    Mouse(frameTarget, QEvent::MouseButtonRelease, onCode);
    EXPECT_EQ(form->Selected(), frame);
    Mouse(frameTarget, QEvent::MouseButtonPress, onCode, Qt::AltModifier);
    Mouse(frameTarget, QEvent::MouseButtonRelease, onCode, Qt::AltModifier);
    EXPECT_EQ(form->Selected(), object(TObjectKind::BarCode));
    // Round the stack again: back to the frame.
    Mouse(frameTarget, QEvent::MouseButtonPress, onCode, Qt::AltModifier);
    EXPECT_EQ(form->Selected(), frame);

    press(Qt::Key_Tab);
    EXPECT_EQ(form->Selected(), Designed().front().get());
    press(Qt::Key_Tab);
    EXPECT_EQ(form->Selected(), Designed()[1].get());
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    EXPECT_EQ(form->Selected(), frame);
}

// Copied objects, a picture among them, paste into another design 2 mm
// down and right, the picture as that design's own copy once it is saved.
TEST_F(DesignerEditingTest, ObjectsAreCopiedBetweenDesigns)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(DataFile(QStringLiteral("IMG_1_9.png"))));
    const QByteArray pictureBytes = DataBytes(QStringLiteral("IMG_1_9.png"));
    // The saved design gets a picture beside its objects.
    WriteData(QStringLiteral("STK_000001.def"),
              file + "[9]\nType=1\nTop=20\nLeft=100\nHeight=30\nWidth=40\nImageName=IMG_1_9.png\n");
    openDesign();
    TStickyObject *image = object(TObjectKind::Image);
    ASSERT_NE(image, nullptr);
    form->SelectObject(image);
    form->SelectObject(object(TObjectKind::Shape), true);
    trigger("actCopy");
    const TThousandths imageLeft = image->Box().ExactLeft();
    const TThousandths shapeTop = object(TObjectKind::Shape)->Box().ExactTop();
    form->reject();

    Open();
    W<QLineEdit>("edtName")->setText(QStringLiteral("Druga"));
    ChooseSize(label50);
    surface()->setFocus();
    trigger("actPaste");
    ASSERT_EQ(Designed().size(), 2u);
    ASSERT_NE(object(TObjectKind::Image), nullptr);
    const auto &pastedImage = static_cast<const TStickyImage &>(*object(TObjectKind::Image));
    EXPECT_EQ(pastedImage.Box().ExactLeft(), imageLeft + TThousandths(2000));
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactTop(), shapeTop + TThousandths(2000));
    EXPECT_EQ(pastedImage.Element().Picture.Image().pixel(0, 0), qRgb(255, 0, 0));
    const QString copyName = PictureCopyName(QStringLiteral("2"), pastedImage.Box().Tag, QStringLiteral("png"));
    EXPECT_EQ(pastedImage.ImageName(), copyName);
    EXPECT_FALSE(QFile::exists(DataFile(copyName))) << "nothing is written before Spremi";
    // Pasting again lands 2 mm further.
    trigger("actPaste");
    ASSERT_EQ(Designed().size(), 4u);
    EXPECT_EQ(Designed()[3]->Box().ExactLeft(), imageLeft + TThousandths(4000));
    QTest::mouseClick(W<QPushButton>("btnSave"), Qt::LeftButton);
    EXPECT_EQ(DataBytes(copyName), pictureBytes);
}

// Pasting objects with a picture among them is one step, named so; the
// picture's copy is drawn as soon as it lands.
TEST_F(DesignerEditingTest, APasteWithAPictureIsOneStep)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(DataFile(QStringLiteral("IMG_1_9.png"))));
    WriteData(QStringLiteral("STK_000001.def"),
              file + "[9]\nType=1\nTop=20\nLeft=100\nHeight=30\nWidth=40\nImageName=IMG_1_9.png\n");
    openDesign();
    trigger("actSelectAll");
    trigger("actCopy");
    trigger("actPaste");
    ASSERT_EQ(Designed().size(), 8u);
    EXPECT_EQ(form->History().count(), 1);
    EXPECT_EQ(W<QAction>("actUndo")->text(), QStringLiteral("Poništi lijepljenje"));
    EXPECT_EQ(static_cast<const TStickyImage &>(*Designed().back()).Element().Picture.Image().pixel(0, 0),
              qRgb(255, 0, 0));
    trigger("actUndo");
    EXPECT_EQ(Designed().size(), 4u);
}

TEST_F(DesignerEditingTest, CutPasteAndDuplicate)
{
    openDesign();
    select(TObjectKind::Shape);
    const TThousandths left = object(TObjectKind::Shape)->Box().ExactLeft();
    surface()->setFocus();
    trigger("actCut");
    EXPECT_EQ(object(TObjectKind::Shape), nullptr);
    trigger("actPaste");
    ASSERT_NE(object(TObjectKind::Shape), nullptr);
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactLeft(), left + TThousandths(2000));
    EXPECT_EQ(object(TObjectKind::Shape)->Box().Tag, 4);

    // Duplicating two objects gives two more, selected, 2 mm off.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    form->SelectObject(object(TObjectKind::Text));
    form->SelectObject(object(TObjectKind::BarCode), true);
    trigger("actDuplicate");
    EXPECT_EQ(Designed().size(), 5u);
    ASSERT_EQ(selection().size(), 2u);
    EXPECT_EQ(selection()[0]->Kind(), TObjectKind::Text);
    EXPECT_EQ(selection()[0]->Box().ExactLeft(), TThousandths(2000));
    EXPECT_EQ(selection()[1]->Kind(), TObjectKind::BarCode);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    trigger("actUndo");
    EXPECT_EQ(Designed().size(), 3u);
}

// A copy from a larger label, pasted where it would lie beyond this label's
// edge and out of sight, lands inside it.
TEST_F(DesignerEditingTest, APasteBeyondTheLabelLandsInside)
{
    openDesign();
    TStickyObject *shape = object(TObjectKind::Shape);
    shape->Box().SetExactLeft(TThousandths(60000));  // beyond the 50 mm label, as on a larger one
    shape->Box().SetExactTop(TThousandths(30000));
    const TThousandths width = shape->Box().ExactWidth(), height = shape->Box().ExactHeight();
    select(TObjectKind::Shape);
    surface()->setFocus();
    trigger("actCopy");
    trigger("actPaste");
    const TElementBox &pasted = selection().at(0)->Box();
    // The area inside the label's margins, exactly: the pasted shape ends
    // at the label's right and bottom edges.
    const TSticky &design = form->Sticky();
    const TThousandths labelWidth =
        Units::RoundToThousandths(label50->Width() - design.LeftMargin() - design.RightMargin());
    const TThousandths labelHeight =
        Units::RoundToThousandths(label50->Height() - design.TopMargin() - design.BottomMargin());
    EXPECT_EQ(pasted.ExactLeft(), std::max(TThousandths(0), labelWidth - width));
    EXPECT_EQ(pasted.ExactTop(), std::max(TThousandths(0), labelHeight - height));
}

// With several objects selected, a change in the property groups goes to
// each of the same kind, and only the field that changed.
TEST_F(DesignerEditingTest, ThePropertyGroupsEditWhatTheSelectionShares)
{
    openDesign();
    TStickyObject *second = form->AddObject(TObjectKind::Text);
    static_cast<TStickyText &>(*second).Element().Font.Bold = true;
    form->SelectObject(object(TObjectKind::Text));
    form->SelectObject(second, true);
    form->SelectObject(object(TObjectKind::Shape), true);
    form->SelectObject(second, true);
    form->SelectObject(second, true);  // shown in the groups: the second text
    ASSERT_EQ(selection().size(), 3u);
    retype(W<QDoubleSpinBox>("seFontSize"), QStringLiteral("20"));
    const auto &first = static_cast<const TStickyText &>(*object(TObjectKind::Text)).Element().Font;
    const auto &other = static_cast<const TStickyText &>(*second).Element().Font;
    EXPECT_EQ(first.Size, 20);
    EXPECT_EQ(other.Size, 20);
    EXPECT_FALSE(first.Bold);  // its own, not the shown text's
    EXPECT_TRUE(other.Bold);
    trigger("actUndo");  // one step for both
    EXPECT_EQ(static_cast<const TStickyText &>(*object(TObjectKind::Text)).Element().Font.Size, 12);
}

}  // namespace
