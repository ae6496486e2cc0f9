// Undo and redo in the designer, driven by keys and the mouse: every kind of
// change goes back and comes again, a drag or typing in one field is one
// step, and a design whose change was undone saves the very file it had.
#include "catalogue/CatalogueEdits.h"
#include "support/Lengths.h"
#include "support/SavedDesignFixture.h"
#include "widgets/NumberField.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

namespace {

using DesignHistoryTest = SavedDesignFixture;

// One row of the table below, run as a test of its own. Make takes the base fixture because
// DesignHistoryCase, whose steps it calls, is declared after this struct.
struct Change {
    const char *Name;
    std::function<void(DesignHistoryTest &)> Make;
    const char *Undo;  // the undo command's text
};

// The lambdas in kChanges cast the base reference down to this class. That holds because the
// TEST_P below passes *this, which is a DesignHistoryCase; handing Make a plain DesignHistoryTest
// would be undefined behaviour.
class DesignHistoryCase : public DesignHistoryTest, public ::testing::WithParamInterface<Change> {
public:
    // The steps, reachable from the table.
    void AddShape() { Place("btnShape", {5, 5}); }
    void DeleteSelected()
    {
        select(TObjectKind::Shape);
        QTest::mouseClick(W<QToolButton>("btnDeleteSelected"), Qt::LeftButton);
    }
    // Three mouse moves between press and release, so a step recorded per move would show up as a
    // count above 1.
    void DragShape() { Drag(MouseTarget(object(TObjectKind::Shape)), {5, 5}, {{15, 10}, {25, 20}, {30, 22}}); }
    void ResizeByHandle()
    {
        select(TObjectKind::Shape);
        Drag(W<QWidget>("Handle4"), {2, 2}, {{12, 8}, {20, 14}});
    }
    void TypePosition()
    {
        select(TObjectKind::Shape);
        retype(W<TNumberField>("seLeftObject"), QStringLiteral("12"));
    }
    void TypeText()
    {
        select(TObjectKind::Text);
        QWidget *view = form->ViewOf(object(TObjectKind::Text));
        view->setFocus();
        // Ctrl+End puts the cursor behind the existing text, so the keys append to it. The three
        // keys, a space, 1 and 2, must still make a single step.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(view, QStringLiteral(" 12"));
    }
    void TypeFontSize()
    {
        select(TObjectKind::Text);
        // The new value has to differ from the saved one, which is 12; typing that again would
        // change nothing and stop the test at its ASSERT_NE.
        retype(W<QDoubleSpinBox>("seFontSize"), QStringLiteral("16"));
    }
    void TypeCode()
    {
        select(TObjectKind::BarCode);
        retype(W<QLineEdit>("edtBarCode"), QStringLiteral("590123412345"));
    }
    void ChooseSymbology()
    {
        select(TObjectKind::BarCode);
        auto *list = W<QComboBox>("cbSymbology");
        // The entry is found by its data, stored as an int, so neither its position nor its
        // caption matters. setCurrentIndex does not emit activated, which Qt keeps for a choice
        // made by the user, so the next line emits it by hand.
        list->setCurrentIndex(list->findData(int(TSymbology::QrCode)));
        emit list->activated(list->currentIndex());
    }
    void Turn()
    {
        select(TObjectKind::BarCode);
        auto *list = W<QComboBox>("cbRotation");
        list->setCurrentIndex(list->findData(90));
        emit list->activated(list->currentIndex());
    }
    void TypeMargin() { retype(W<TNumberField>("seTop"), QStringLiteral("2")); }
    void ChooseOtherSize() { ChooseSize(circle30); }
};

// A new row becomes a new test. Its name may hold letters, digits, spaces and underscores, and
// must stay unique once spaces turn into underscores, because GoogleTest rejects other names. The
// undo texts are compared as UTF-8.
const Change kChanges[] = {
    {"add", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).AddShape(); }, "Poništi dodavanje objekta"},
    {"delete", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).DeleteSelected(); },
     "Poništi brisanje objekta"},
    {"drag", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).DragShape(); },
     "Poništi pomicanje objekta"},
    {"resize", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).ResizeByHandle(); },
     "Poništi promjenu veličine"},
    {"typed position", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypePosition(); },
     "Poništi položaj objekta"},
    {"typed text", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypeText(); }, "Poništi upis teksta"},
    {"font size", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypeFontSize(); },
     "Poništi veličinu fonta"},
    {"barcode code", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypeCode(); },
     "Poništi sadržaj barkoda"},
    {"symbology", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).ChooseSymbology(); },
     "Poništi vrstu barkoda"},
    {"turn", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).Turn(); }, "Poništi zakret"},
    {"margin", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypeMargin(); },
     "Poništi gornju marginu"},
    {"size", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).ChooseOtherSize(); },
     "Poništi promjenu dimenzije"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Change. Without it a failure would print the row as raw bytes.
void PrintTo(const Change &c, std::ostream *os) { *os << c.Name; }

TEST_P(DesignHistoryCase, UndoneAndRedoneInOneStep)
{
    openDesign();
    const QString before = design();
    GetParam().Make(*this);
    const QString after = design();
    // Without this, a step that did nothing would pass the comparisons below, as before and after
    // would be equal.
    ASSERT_NE(after, before) << "nothing changed";
    // A drag, or typing in one field, is one step.
    EXPECT_EQ(form->History().count(), 1);
    EXPECT_EQ(W<QAction>("actUndo")->text(), QString::fromUtf8(GetParam().Undo));

    // A typed change can leave the focus in its field, and a line edit takes Ctrl+Z for its own
    // undo. With the focus on the form, the keys reach the designer's history.
    form->setFocus();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(design(), before);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(design(), after);
    // The second round shows that a redone step can be undone again, and tries the other ways in:
    // Ctrl+Shift+Z for redo, then the action itself for undo.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(design(), before);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(design(), after);
    W<QAction>("actUndo")->trigger();
    EXPECT_EQ(design(), before);

    // Undone, the design saves the file it had.
    QTest::mouseClick(W<QPushButton>("btnSave"), Qt::LeftButton);
    EXPECT_EQ(DataBytes(QStringLiteral("STK_000001.def")), file);
    // The size and margin rows change the design itself rather than an object, so the catalogue's
    // entry in memory is checked beside the file's bytes.
    EXPECT_EQ(Catalogue.Stickies[0]->Dim(), label50);
    EXPECT_EQ(Catalogue.Stickies[0]->TopMargin(), 0_mm);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DesignHistoryCase, ::testing::ValuesIn(kChanges), [](const ::testing::TestParamInfo<Change> &info) {
        return QString::fromLatin1(info.param.Name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

// Several steps go back in order, and a new change after an undo drops
// what could have been redone.
TEST_F(DesignHistoryTest, StepsGoBackInOrder)
{
    openDesign();
    const QString start = design();
    Place("btnShape", {5, 5});
    const QString oneShape = design();
    Place("btnText", {5, 40});
    EXPECT_EQ(form->History().count(), 2);
    W<QAction>("actUndo")->trigger();
    EXPECT_EQ(design(), oneShape);
    W<QAction>("actUndo")->trigger();
    EXPECT_EQ(design(), start);
    EXPECT_FALSE(W<QAction>("actUndo")->isEnabled());
    W<QAction>("actRedo")->trigger();
    EXPECT_EQ(design(), oneShape);
    // One of the two undone steps, the text, is still waiting to be redone here, so the disabled
    // redo shows that the new object dropped it. Had both been redone, redo would be disabled
    // anyway.
    Place("btnBarCode", {60, 5});
    EXPECT_FALSE(W<QAction>("actRedo")->isEnabled());
}

}  // namespace

namespace {

// The numbering's fields are steps of their own, as every other field is.
TEST_F(DesignHistoryTest, TheNumberingsFieldsAreSteps)
{
    openDesign();
    select(TObjectKind::Text);
    W<QCheckBox>("cbAutoNumber")->click();
    // The check box is the first step. The count of 2 after typing shows that the number was not
    // merged into it.
    ASSERT_EQ(form->History().count(), 1);
    retype(W<QSpinBox>("seAutoNumberStart"), QStringLiteral("40"));
    auto &text = static_cast<TStickyText &>(*object(TObjectKind::Text));
    EXPECT_EQ(text.AutoNumberStart(), 40);
    EXPECT_EQ(form->History().count(), 2);
    EXPECT_EQ(W<QAction>("actUndo")->text(), QStringLiteral("Poništi prvi broj"));
    W<QAction>("actUndo")->trigger();
    EXPECT_EQ(text.AutoNumberStart(), 1);
    // One undo takes the number from 40 back to 1 and leaves the numbering switched on, since that
    // belongs to the step before.
    EXPECT_TRUE(text.AutoNumber());
}

// A picture chosen for a picture object, undone and redone, is saved with
// the design: the object keeps the name of the picture's copy.
TEST_F(DesignHistoryTest, AChosenPictureUndoneAndRedoneIsSaved)
{
    openDesign();
    auto &image = static_cast<TStickyImage &>(*form->AddObject(TObjectKind::Image));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    messages.OpenAnswer = m_dir.File("logo.png");
    // The file has to exist before the button is clicked, as the picture is loaded from this path.
    // PNG is lossless, so the blue pixel can be compared exactly at the end.
    ASSERT_TRUE(picture.save(messages.OpenAnswer));
    QTest::mouseClick(W<QPushButton>("btnLoadImage"), Qt::LeftButton);
    const QString copy = PictureCopyName(QStringLiteral("1"), image.Box().Tag, QStringLiteral("png"));
    ASSERT_EQ(image.ImageName(), copy);
    EXPECT_EQ(W<QAction>("actUndo")->text(), QStringLiteral("Poništi sliku"));
    W<QAction>("actUndo")->trigger();
    EXPECT_TRUE(image.ImageName().isEmpty());
    W<QAction>("actRedo")->trigger();
    EXPECT_EQ(image.ImageName(), copy);
    QTest::mouseClick(W<QPushButton>("btnSave"), Qt::LeftButton);
    EXPECT_TRUE(DataBytes(QStringLiteral("STK_000001.def")).contains(("ImageName=" + copy).toUtf8()));
    // The name in the design file would not prove that the picture was written too, so the copy is
    // read back from the data folder.
    EXPECT_EQ(QImage(DataFile(copy)).pixel(0, 0), qRgb(0, 0, 255));
}

}  // namespace
