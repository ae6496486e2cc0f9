// A text in the designer is an object like the others until the user asks
// to edit it: a click selects it, and Delete and the arrows act on it; a
// double click, Enter or its field among the properties edits it, framed
// and with a caret, until Escape or a click elsewhere.
#include "support/Keyboard.h"
#include "support/SavedDesignFixture.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QUndoStack>

namespace {

const QString kPrice = QStringLiteral("12,99 €");

class TextEditingTest : public SavedDesignFixture {
protected:
    // The saved design, its text retyped as a price in the properties; the
    // history starts from there.
    void SetUp() override
    {
        SavedDesignFixture::SetUp();
        openDesign();
        select(TObjectKind::Text);
        auto *field = W<QPlainTextEdit>("edtText");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        TypeText(*field, kPrice);
        ASSERT_EQ(typed(), kPrice);
        ASSERT_EQ(form->History().count(), 1);
        form->Document().StartHistory();
    }
    TStickyText &text() const { return static_cast<TStickyText &>(*object(TObjectKind::Text)); }
    TTextElementView &view() const { return *static_cast<TTextElementView *>(form->ViewOf(object(TObjectKind::Text))); }
    QString typed() const { return object(TObjectKind::Text) ? text().Element().Paragraphs() : QString(); }
    // The point of the text's viewport before the character at the index.
    QPoint before(int index) const
    {
        QTextCursor cursor(view().document());
        cursor.setPosition(index);
        return view().cursorRect(cursor).center();
    }
    void click(QWidget *target, QPoint at) const { QTest::mouseClick(target, Qt::LeftButton, {}, at); }
    // Keys as the keyboard gives them: to whatever has the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    bool handlesShown() const { return W<QWidget>("Handle0")->isVisible(); }
    // The colour just left of the text's box, where the editing frame runs.
    QColor besideTheText() const
    {
        QWidget *surface = W<QScrollArea>("pDesigner")->widget();
        const QImage shown = surface->grab().toImage();
        return shown.pixelColor(view().mapTo(surface, QPoint(-1, view().height() / 2)));
    }
    void undo() const { W<QAction>("actUndo")->trigger(); }
};

// A click before the "2" of the price selects the text: Delete deletes the
// object, not the "2", and undo brings it back as it was.
TEST_F(TextEditingTest, AClickSelectsAndDeleteDeletesTheObject)
{
    const QColor unframed = besideTheText();
    click(view().viewport(), before(1));
    EXPECT_EQ(form->Selected(), object(TObjectKind::Text));
    EXPECT_FALSE(view().Editing());
    EXPECT_TRUE(handlesShown());
    EXPECT_EQ(besideTheText(), unframed);
    press(Qt::Key_Delete);
    EXPECT_EQ(object(TObjectKind::Text), nullptr);
    EXPECT_EQ(W<QAction>("actUndo")->text(), QStringLiteral("Poništi brisanje objekta"));
    undo();
    ASSERT_NE(object(TObjectKind::Text), nullptr);
    EXPECT_EQ(typed(), kPrice);
}

// The arrows move a selected text by 0.1 mm and, with Shift, by 1 mm; its
// characters stay as they were.
TEST_F(TextEditingTest, ArrowsMoveTheSelectedText)
{
    // Clear of the label's left and top edges, which a move does not pass.
    text().Box().SetExactLeft(TThousandths(5000));
    text().Box().SetExactTop(TThousandths(5000));
    click(view().viewport(), before(1));
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        int Dx, Dy;  // thousandths of a millimetre
    } keys[] = {
        {Qt::Key_Right, {}, 100, 0},
        {Qt::Key_Down, {}, 0, 100},
        {Qt::Key_Left, {}, -100, 0},
        {Qt::Key_Up, {}, 0, -100},
        {Qt::Key_Right, Qt::ShiftModifier, 1000, 0},
        {Qt::Key_Down, Qt::ShiftModifier, 0, 1000},
        {Qt::Key_Left, Qt::ShiftModifier, -1000, 0},
        {Qt::Key_Up, Qt::ShiftModifier, 0, -1000},
    };
    for (const auto &k : keys) {
        const TThousandths left = text().Box().ExactLeft(), top = text().Box().ExactTop();
        press(k.Key, k.Modifiers);
        EXPECT_EQ(text().Box().ExactLeft(), left + TThousandths(k.Dx)) << k.Key << " " << k.Modifiers;
        EXPECT_EQ(text().Box().ExactTop(), top + TThousandths(k.Dy)) << k.Key << " " << k.Modifiers;
        EXPECT_EQ(typed(), kPrice);
        EXPECT_FALSE(view().Editing());
    }
}

// A double click edits: the caret lies where it was clicked, Delete and
// Shift+arrows act on the characters and the box stays; the text is framed
// and has no handles. Escape ends it, and the keys act on the object again.
TEST_F(TextEditingTest, ADoubleClickEditsWhereItWasClicked)
{
    const QColor unframed = besideTheText();
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, before(1));
    ASSERT_TRUE(view().Editing());
    EXPECT_FALSE(handlesShown());
    EXPECT_NE(besideTheText(), unframed);
    const TThousandths left = text().Box().ExactLeft(), top = text().Box().ExactTop();
    press(Qt::Key_Delete);
    EXPECT_EQ(typed(), QStringLiteral("1,99 €"));
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(typed(), QStringLiteral("17,99 €"));
    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    press(Qt::Key_Left, Qt::ShiftModifier);  // the "7"
    press(Qt::Key_Delete);
    EXPECT_EQ(typed(), QStringLiteral("1,99 €"));
    EXPECT_EQ(text().Box().ExactLeft(), left);
    EXPECT_EQ(text().Box().ExactTop(), top);

    press(Qt::Key_Escape);
    EXPECT_FALSE(view().Editing());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(handlesShown());
    EXPECT_EQ(besideTheText(), unframed);
    EXPECT_EQ(form->Selected(), object(TObjectKind::Text));
    // The typing was one step of the history.
    EXPECT_EQ(form->History().count(), 1);
    EXPECT_EQ(W<QAction>("actUndo")->text(), QStringLiteral("Poništi upis teksta"));
    press(Qt::Key_Delete);
    EXPECT_EQ(object(TObjectKind::Text), nullptr);
    undo();
    EXPECT_EQ(typed(), QStringLiteral("1,99 €"));
    undo();
    EXPECT_EQ(typed(), kPrice);
}

// Enter edits the selected text with the caret at its end; a click on
// another object ends the editing and selects that object.
TEST_F(TextEditingTest, EnterEditsAndAClickElsewhereEnds)
{
    click(view().viewport(), before(1));
    press(Qt::Key_Return);
    ASSERT_TRUE(view().Editing());
    EXPECT_FALSE(handlesShown());
    QTest::keyClicks(QApplication::focusWidget(), "!");
    EXPECT_EQ(typed(), kPrice + QLatin1Char('!'));

    click(MouseTarget(object(TObjectKind::Shape)), QPoint(3, 3));
    EXPECT_FALSE(view().Editing());
    EXPECT_EQ(form->Selected(), object(TObjectKind::Shape));
    EXPECT_TRUE(handlesShown());
    press(Qt::Key_Delete);
    EXPECT_EQ(object(TObjectKind::Shape), nullptr);
    EXPECT_EQ(typed(), kPrice + QLatin1Char('!'));
}

// The text's field among the properties edits it as typing into its box
// does, shows what is typed into the box, and keeps to the lines the box
// holds.
TEST_F(TextEditingTest, ThePropertyFieldEditsTheText)
{
    auto *field = W<QPlainTextEdit>("edtText");
    W<TNumberField>("seHeightObject")->setValue(12);  // two lines of 12 pt
    form->Document().StartHistory();
    EXPECT_EQ(text().Element().Lines, QStringList{kPrice});
    EXPECT_FALSE(view().Editing());

    field->setFocus();
    press(Qt::Key_Return);
    QTest::keyClicks(field, "kom");
    EXPECT_EQ(typed(), kPrice + QStringLiteral("\nkom"));
    EXPECT_EQ(text().Element().Lines, QStringList({kPrice, QStringLiteral("kom")}));
    ASSERT_EQ(text().MaxLines(), 2);
    press(Qt::Key_Return);  // a third line does not fit
    EXPECT_EQ(field->toPlainText(), kPrice + QStringLiteral("\nkom"));
    EXPECT_EQ(typed(), kPrice + QStringLiteral("\nkom"));
    QTest::keyClicks(field, "ad");
    EXPECT_EQ(typed(), kPrice + QStringLiteral("\nkomad"));
    EXPECT_EQ(form->History().count(), 1);  // typing in the field is one step

    EXPECT_EQ(W<QAction>("actUndo")->text(), QStringLiteral("Poništi upis teksta"));

    // Typed into the box, the field shows it; and it shows what undo puts
    // back.
    click(view().viewport(), before(0));
    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "x");
    EXPECT_EQ(field->toPlainText(), kPrice + QStringLiteral("\nkomadx"));
    press(Qt::Key_Escape);
    undo();
    EXPECT_EQ(field->toPlainText(), kPrice);
    EXPECT_EQ(typed(), kPrice);
}

// While a text is being edited, Ctrl+Z and Ctrl+Y go through the design's
// history, one step a key, in order, whatever text the steps were typed in;
// redo stays until something new is typed, and the caret stays where it was.
TEST_F(TextEditingTest, UndoAndRedoWhileATextIsEditedGoStepByStep)
{
    Place("btnText", QPoint(5, 60));
    // The name's text by its tag: a redo of its placing makes it anew.
    const std::int32_t tag = Designed().back()->Box().Tag;
    const auto name = [&] {
        const auto *placed = static_cast<const TStickyText *>(form->Document().Find(tag));
        return placed ? placed->Element().Paragraphs() : QStringLiteral("(none)");
    };
    TypeText(*QApplication::focusWidget(), QStringLiteral("Džem"));
    press(Qt::Key_Escape);
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, {}, before(1));
    press(Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), "9");
    ASSERT_TRUE(view().Editing());
    ASSERT_EQ(form->History().count(), 3);  // the name placed, typed, the price typed

    auto *undo = W<QAction>("actUndo");
    auto *redo = W<QAction>("actRedo");
    const struct {
        const char *Keys;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QString Price, Name;
        bool Undo, Redo;
    } steps[] = {
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, kPrice, QStringLiteral("Džem"), true, true},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, kPrice, QString(), true, true},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, kPrice, QStringLiteral("(none)"), false, true},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, kPrice, QString(), true, true},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, kPrice, QStringLiteral("Džem"), true,
         true},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, kPrice + QLatin1Char('9'), QStringLiteral("Džem"), true, false},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, kPrice, QStringLiteral("Džem"), true, true},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(step.Keys) + " to " + step.Price.toStdString() + ", " + step.Name.toStdString());
        press(step.Key, step.Modifiers);
        EXPECT_TRUE(view().Editing());
        EXPECT_EQ(typed(), step.Price);
        EXPECT_EQ(name(), step.Name);
        EXPECT_EQ(undo->isEnabled(), step.Undo);
        EXPECT_EQ(redo->isEnabled(), step.Redo);
    }
    // Typing on where the caret stayed is a new step, which redo gives way to.
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(typed(), kPrice + QLatin1Char('5'));
    EXPECT_FALSE(redo->isEnabled());
    press(Qt::Key_Escape);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(typed(), kPrice);
    EXPECT_EQ(name(), QStringLiteral("Džem"));
}

}  // namespace
