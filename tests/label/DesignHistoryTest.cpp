// Undo and redo in the designer, driven by keys and the mouse: every kind of
// change goes back and comes again, a drag or typing in one field is one
// step, and a design whose change was undone saves the very file it had.
#include "core/NumberField.h"
#include "support/DesignerFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

namespace {

// Drives the designer window through synthetic input and judges each step by comparing text
// snapshots. SetUp() writes a small design to disk and keeps its bytes; openDesign() then opens it
// in an active window, which has to happen before any step. DesignHistoryCase adds the single
// changes, and the kChanges table runs each one through the same parameterised test. That test
// compares design() before the change, after it, and after each undo and redo, then saves and
// compares the file with the kept bytes.
class DesignHistoryTest : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        auto design = std::make_unique<TSticky>();
        design->SetID(QStringLiteral("1"));
        design->SetName(QStringLiteral("Cijena"));
        design->SetDim(label50);
        design->SetLeftMargin(1.5);
        Stickies.push_back(std::move(design));
        auto &text = Create<TStickyText>(sotText);
        text.Element().Lines = {QStringLiteral("Cijena")};
        text.Element().SetExactWidth(30000);
        text.Element().SetExactHeight(8000);
        auto &shape = Create<TStickyShape>(sotShape);
        shape.Element().SetExactLeft(25000);
        shape.Element().SetExactTop(5000);
        auto &barcode = Create<TStickyBarCode>(sotBarCode);
        barcode.SetCodeType(1);
        barcode.SetCalcControl(true);
        barcode.SetCode(QStringLiteral("400638133393"));
        barcode.Element().SetExactTop(9000);
        barcode.Element().SetExactWidth(30000);
        ASSERT_TRUE(SaveStickyObjects(QStringLiteral("1"), false));
        ClearStickyObjects();
        // Read before the window opens, so these bytes hold the design as it was before any step
        // touched it.
        file = DataBytes(QStringLiteral("STK_000001.def"));
    }

    void openDesign()
    {
        Open(0);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Returns the first object of that kind, or nullptr when there is none. The list keeps
    // ownership, and the callers here pass the result on unchecked, so they may ask only for kinds
    // SetUp() has created.
    TStickyObject *object(int kind) const
    {
        for (const auto &o : StickyObjects)
            if (o->ObjectType() == kind)
                return o.get();
        return nullptr;
    }
    void select(int kind) const
    {
        QWidget *target = MouseTarget(object(kind));
        // Press and release land on the same point, so this is a click that selects and not a drag
        // that would move the object.
        Mouse(target, QEvent::MouseButtonPress, {3, 3});
        Mouse(target, QEvent::MouseButtonRelease, {3, 3});
    }
    // Replaces what a field holds by typing, as a user would.
    static void retype(QWidget *field, const QString &text)
    {
        field->setFocus();
        // Selecting everything first makes the typed text replace the old value; without it the
        // new characters would be added to what is there.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    // What a save would write: the objects, the size and the margins.
    QString design() const
    {
        QString margins;
        // The space after each value keeps neighbours apart: margins 1 and 12 must not read the
        // same as 11 and 2.
        for (const char *name : {"seLeft", "seRight", "seTop", "seBottom"})
            margins += QString::number(W<TNumberField>(name)->value()) + QLatin1Char(' ');
        return StickyObjectsText() + W<QComboBox>("cbDim")->currentText() + QLatin1Char(' ') + margins;
    }
    void key(int key, Qt::KeyboardModifiers modifiers) const
    {
        // The focused widget is looked up for every key, because a step may have moved the focus;
        // the form takes the key when nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key(key), modifiers);
    }

    QByteArray file;
};

struct Change {
    const char *Name;
    // Takes the base fixture because DesignHistoryCase is declared only further down; the table
    // casts back to it.
    std::function<void(DesignHistoryTest &)> Make;
};

class DesignHistoryCase : public DesignHistoryTest, public ::testing::WithParamInterface<Change> {
public:
    // The steps, reachable from the table.
    void AddShape() { QTest::mouseClick(W<QToolButton>("btnShape"), Qt::LeftButton); }
    void DeleteSelected()
    {
        select(sotShape);
        QTest::mouseClick(W<QToolButton>("btnDeleteSelected"), Qt::LeftButton);
    }
    // Three moves in one drag, so a history that recorded each move would fail the count of one
    // step.
    void DragShape() { Drag(MouseTarget(object(sotShape)), {5, 5}, {{15, 10}, {25, 20}, {30, 22}}); }
    void ResizeByHandle()
    {
        select(sotShape);
        Drag(W<QWidget>("Node4"), {2, 2}, {{12, 8}, {20, 14}});
    }
    void TypePosition()
    {
        select(sotShape);
        // Two key presses pass through 1 on the way to 12, and both must end up in the same step.
        retype(W<TNumberField>("seLeftObject"), QStringLiteral("12"));
    }
    void TypeText()
    {
        select(sotText);
        QWidget *view = form->ViewOf(object(sotText));
        view->setFocus();
        // Ctrl+End puts the cursor behind the existing text, so the line becomes "Cijena 12".
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(view, QStringLiteral(" 12"));
    }
    void TypeFontSize()
    {
        select(sotText);
        retype(W<QSpinBox>("seFontSize"), QStringLiteral("16"));
    }
    void TypeCode()
    {
        select(sotBarCode);
        retype(W<QLineEdit>("edtBarCode"), QStringLiteral("590123412345"));
    }
    void TypeMargin() { retype(W<TNumberField>("seTop"), QStringLiteral("2")); }
    void ChooseOtherSize() { ChooseSize(circle30); }
};

// The casts hold because Make is called only from the DesignHistoryCase test, with that fixture
// itself. A new entry must visibly change design() and leave exactly one step, so selecting an
// object beforehand must not count as one.
const Change kChanges[] = {
    {"add", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).AddShape(); }},
    {"delete", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).DeleteSelected(); }},
    {"drag", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).DragShape(); }},
    {"resize", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).ResizeByHandle(); }},
    {"typed position", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypePosition(); }},
    {"typed text", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypeText(); }},
    {"font size", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypeFontSize(); }},
    {"barcode code", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypeCode(); }},
    {"margin", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).TypeMargin(); }},
    {"size", [](DesignHistoryTest &t) { static_cast<DesignHistoryCase &>(t).ChooseOtherSize(); }},
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Change; failures
// then show the name instead of raw bytes.
void PrintTo(const Change &c, std::ostream *os) { *os << c.Name; }

TEST_P(DesignHistoryCase, UndoneAndRedoneInOneStep)
{
    openDesign();
    const QString before = design();
    GetParam().Make(*this);
    const QString after = design();
    // Without this check a change that did nothing would pass all the comparisons below.
    ASSERT_NE(after, before) << "nothing changed";
    // A drag, or typing in one field, is one step.
    EXPECT_EQ(form->History().count(), 1);
    EXPECT_TRUE(W<QAction>("actUndo")->text().startsWith(QStringLiteral("Poništi "))) << W<QAction>("actUndo")->text().toStdString();

    // Takes the focus out of the edited field, since Qt's text fields have an undo of their own
    // that would take Ctrl+Z first.
    form->setFocus();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(design(), before);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(design(), after);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(design(), before);
    // Ctrl+Shift+Z must redo just as Ctrl+Y does.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(design(), after);
    W<QAction>("actUndo")->trigger();
    EXPECT_EQ(design(), before);

    // Undone, the design saves the file it had.
    QTest::mouseClick(W<QPushButton>("btnSave"), Qt::LeftButton);
    EXPECT_EQ(DataBytes(QStringLiteral("STK_000001.def")), file);
    // Size and margin are also checked on the entry in Stickies, against what SetUp() gave it:
    // label50, and a top margin it never set.
    EXPECT_EQ(Stickies[0]->Dim(), label50);
    EXPECT_EQ(Stickies[0]->TopMargin(), 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, DesignHistoryCase, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change> &info) {
                             // GoogleTest allows no spaces in test names, so "typed position"
                             // becomes "typed_position".
                             return QString::fromLatin1(info.param.Name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
                         });

// Several steps go back in order, and a new change after an undo drops
// what could have been redone.
TEST_F(DesignHistoryTest, StepsGoBackInOrder)
{
    openDesign();
    const QString start = design();
    QTest::mouseClick(W<QToolButton>("btnShape"), Qt::LeftButton);
    const QString oneShape = design();
    QTest::mouseClick(W<QToolButton>("btnText"), Qt::LeftButton);
    EXPECT_EQ(form->History().count(), 2);
    W<QAction>("actUndo")->trigger();
    EXPECT_EQ(design(), oneShape);
    W<QAction>("actUndo")->trigger();
    EXPECT_EQ(design(), start);
    // Both steps are undone, so the stack stands at its start and has nothing more to take back.
    EXPECT_FALSE(W<QAction>("actUndo")->isEnabled());
    W<QAction>("actRedo")->trigger();
    EXPECT_EQ(design(), oneShape);
    // One of two steps is redone at this point. Adding the barcode drops the undone text step and
    // takes its place, which leaves nothing to redo.
    QTest::mouseClick(W<QToolButton>("btnBarCode"), Qt::LeftButton);
    EXPECT_FALSE(W<QAction>("actRedo")->isEnabled());
}

}  // namespace
