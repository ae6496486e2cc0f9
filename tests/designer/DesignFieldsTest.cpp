// Fields and conditions while designing: "Ispiši ako" of every kind as one
// step of the document's history, the mark of a conditional object, and
// the red mark of a field or a condition that the fields engine cannot
// read, in the field that edits it and on the object.
#include "catalogue/LayoutFile.h"
#include "designer/FieldList.h"
#include "designer/FieldMarks.h"
#include "designer/PropertyGroups.h"
#include "fields/FieldText.h"
#include "support/DesignerFixture.h"
#include "support/DocumentFixture.h"
#include "support/SavedDesignFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The document of the fixture in a property column of its own, without a
// designer window.
class PrintIfTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        column = new QVBoxLayout(&owner);
        groups = std::make_unique<TPropertyGroups>(&owner, column, document, Catalogue.Paths.DataFolder);
        field = FindWidget<QLineEdit>(&owner, "edtPrintIf");
    }
    void TearDown() override
    {
        groups.reset();
        DocumentFixture::TearDown();
    }
    // Types into "Ispiši ako" as a person does, key by key.
    void type(const QString &keys)
    {
        field->setFocus();
        QTest::keyClicks(field, keys);
    }

    QWidget owner;
    QVBoxLayout *column = nullptr;
    std::unique_ptr<TPropertyGroups> groups;
    QLineEdit *field = nullptr;
};

// Typed into the field, the condition goes to every selected object and is
// one step, named so, that undo takes back and redo brings again, with the
// field following.
TEST_F(PrintIfTest, TypingAConditionIsOneStepForTheSelection)
{
    EXPECT_FALSE(field->isEnabledTo(&owner));
    document.Select({shape, code}, code);
    ASSERT_TRUE(field->isEnabledTo(&owner));
    const QString condition = QStringLiteral("StaraCijena > Cijena");
    type(condition);
    EXPECT_EQ(code->PrintIf(), condition);
    EXPECT_EQ(shape->PrintIf(), condition);
    EXPECT_TRUE(text->PrintIf().isEmpty());
    ASSERT_EQ(document.History().count(), 1);
    EXPECT_EQ(document.History().undoText(), QStringLiteral("uvjet „Ispiši ako”"));

    document.History().undo();
    EXPECT_TRUE(code->PrintIf().isEmpty());
    EXPECT_TRUE(shape->PrintIf().isEmpty());
    EXPECT_TRUE(field->text().isEmpty());
    document.History().redo();
    EXPECT_EQ(shape->PrintIf(), condition);
    EXPECT_EQ(field->text(), condition);

    // Another object shows its own; typing there is a step of its own.
    document.Select(text);
    EXPECT_TRUE(field->text().isEmpty());
    type(QStringLiteral("Najniza30"));
    EXPECT_EQ(text->PrintIf(), QStringLiteral("Najniza30"));
    EXPECT_EQ(code->PrintIf(), condition);
    EXPECT_EQ(document.History().count(), 2);
}

// A condition the engine cannot read turns the field red with the engine's
// message; one it reads gives the field back its hint.
TEST_F(PrintIfTest, AnUnreadableConditionIsMarkedWithTheEnginesMessage)
{
    document.Select(shape);
    const QString hint = field->toolTip();
    const struct {
        const char *Typed;
        bool Reads;
    } cases[] = {{"Cijena >", false},    {"max(Cijena;", false}, {"1,5 < Cijena", false},
                 {"Cijena > 1.5", true}, {"StaraCijena", true},  {"", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        field->clear();
        type(QString::fromUtf8(c.Typed));
        const TFieldCondition read{QString::fromUtf8(c.Typed)};
        ASSERT_EQ(read.Problem().has_value(), !c.Reads);
        EXPECT_EQ(field->toolTip(), c.Reads ? hint : read.Problem()->Message);
        EXPECT_EQ(field->styleSheet().contains(QLatin1String("#c00000")), !c.Reads);
        EXPECT_EQ(ConditionProblem(shape->PrintIf()).isEmpty(), c.Reads);
    }
}

class FieldMarksTest : public DesignerFixture {
protected:
    // A design of 50 x 25 mm with one object of the kind, selected.
    TStickyObject &placed(TObjectKind kind, const QRectF &boxMm = QRectF(2, 2, 30, 10))
    {
        Open();
        ChooseSize(label50);
        return *form->PlaceObject(kind, boxMm);
    }
    // The view as it is drawn now: its picture, and what it says.
    QImage drawn(const TStickyObject &object) const { return form->ViewOf(&object)->grab().toImage(); }
    QString said(const TStickyObject &object) const
    {
        drawn(object);
        return form->ViewOf(&object)->toolTip();
    }
};

// A field the engine cannot read is underlined in red in the text group's
// field, from its "${" to its "}", with the engine's message; the text on
// the label is framed and says the message too. A field it reads is not.
TEST_F(FieldMarksTest, AnUnreadableFieldIsMarkedInTheTextAndOnTheObject)
{
    auto &text = static_cast<TStickyText &>(placed(TObjectKind::Text, QRectF(0, 0, 48, 20)));
    auto *editor = W<QPlainTextEdit>("edtText");
    const struct {
        const char *Typed;
        int Start, End;  // of the mark; -1 for none
    } cases[] = {
        {"a ${=Cijena/;0,00} kn", 2, 18},
        {"${=round(a;0} ${b}", 0, 13},
        {"${Cijena;0,00} ${=a/b;0}", -1, -1},
        {"${=cijena(2)}", 0, 13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(c.Typed));
        ASSERT_EQ(text.Element().Paragraphs(), QString::fromUtf8(c.Typed));
        const auto problems = TFieldText(QString::fromUtf8(c.Typed)).Problems();
        const QList<QTextEdit::ExtraSelection> marks = editor->extraSelections();
        if (c.Start < 0) {
            EXPECT_TRUE(problems.empty());
            EXPECT_TRUE(marks.isEmpty());
            EXPECT_TRUE(editor->toolTip().isEmpty());
            EXPECT_FALSE(said(text).contains(QLatin1String("${")));
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        ASSERT_EQ(marks.size(), 1);
        EXPECT_EQ(marks[0].cursor.selectionStart(), c.Start);
        EXPECT_EQ(marks[0].cursor.selectionEnd(), c.End);
        EXPECT_EQ(marks[0].format.underlineColor(), QColor(Qt::red));
        EXPECT_EQ(editor->toolTip(), problems[0].Message);
        EXPECT_TRUE(said(text).contains(problems[0].Message));
    }
}

// A code's field the engine cannot read turns its field red and is said
// under it; a code with a field it reads is left to the sheet.
TEST_F(FieldMarksTest, AnUnreadableFieldOfACodeIsMarked)
{
    auto &code = static_cast<TStickyBarCode &>(placed(TObjectKind::BarCode, QRectF(2, 2, 40, 20)));
    auto *field = W<QLineEdit>("edtBarCode");
    auto *said = W<QLabel>("lblCodeProblem");
    for (const char *typed : {"${=EAN+}", "${EAN}"}) {
        SCOPED_TRACE(typed);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(typed));
        ASSERT_EQ(code.Code(), QString::fromUtf8(typed));
        const auto problems = TFieldText(code.Code()).Problems();
        const bool reads = problems.empty();
        EXPECT_EQ(field->styleSheet().contains(QLatin1String("#c00000")), !reads);
        EXPECT_EQ(said->text(), reads ? QString() : problems[0].Message);
        EXPECT_EQ(this->said(code).contains(QLatin1String("${")), !reads);
    }
}

// An object that prints only where its condition holds shows a badge in
// its corner and says so; a condition that cannot be read makes the mark
// red.
TEST_F(FieldMarksTest, AConditionalObjectIsMarkedOnTheLabel)
{
    TStickyObject &shape = placed(TObjectKind::Shape, QRectF(2, 2, 20, 10));
    const auto badgeInk = [&](QRgb ink) {
        const QImage shown = drawn(shape);
        int count = 0;
        for (int y = 0; y < shown.height() / 2; ++y)
            for (int x = shown.width() / 2; x < shown.width(); ++x)
                count += shown.pixel(x, y) == ink;
        return count;
    };
    const QRgb blue = qRgb(0x20, 0x60, 0xc0), red = qRgb(0xff, 0, 0);
    EXPECT_EQ(badgeInk(blue), 0);
    EXPECT_EQ(badgeInk(red), 0);
    EXPECT_TRUE(said(shape).isEmpty());
    auto *field = W<QLineEdit>("edtPrintIf");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("StaraCijena"));
    EXPECT_GT(badgeInk(blue), 20);
    EXPECT_TRUE(said(shape).contains(QStringLiteral("StaraCijena")));
    QTest::keyClicks(field, QStringLiteral(" >"));
    EXPECT_EQ(badgeInk(blue), 0);
    EXPECT_GT(badgeInk(red), 20);
    EXPECT_TRUE(said(shape).contains(TFieldCondition(shape.PrintIf()).Problem()->Message));
}

// The saved design placed on a sheet whose data file is a shop's price
// list; or, picked by the user, another file.
class FieldListTest : public SavedDesignFixture {
protected:
    void SetUp() override
    {
        SavedDesignFixture::SetUp();
        const QString data = m_dir.Write("cjenik.csv",
                                         "Naziv;Cijena;Neto g\nKava;1,99;250\n\xC4\x8C"
                                         "aj;2,49;100\n");
        Sheet(QStringLiteral("2"), label50, 1, 1);
        TLayoutExtras extras;
        extras.DataFile = data;
        ASSERT_TRUE(WriteLayoutFile(Catalogue, QStringLiteral("2"), {{0, 0, QStringLiteral("1")}}, nullptr, extras));
        // A text of the design with room for four lines at the top.
        ASSERT_TRUE(LoadStickyObjects(Catalogue, QStringLiteral("1"), {}, TestObjects));
        TestObjects[0]->Box().SetMmRect(QRectF(0, 0, 48, 20));
        ASSERT_TRUE(SaveStickyObjects(Catalogue, QStringLiteral("1"), TestObjects, false));
        TestObjects.clear();
        openDesign();
        fields = W<QTreeWidget>("twFields");
    }
    QStringList shown(int column) const
    {
        QStringList texts;
        for (int i = 0; i < fields->topLevelItemCount(); ++i)
            texts << fields->topLevelItem(i)->text(column);
        return texts;
    }
    // Chooses the column in the list and inserts it, by the mouse.
    void insert(const QString &column) const
    {
        const auto found = fields->findItems(column, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        fields->setCurrentItem(found[0]);
        QTest::mouseClick(W<QPushButton>("btnInsertField"), Qt::LeftButton);
    }

    QTreeWidget *fields = nullptr;
};

// The list shows the sheet's columns with the fields of the record chosen.
TEST_F(FieldListTest, TheSheetsColumnsShowWithTheRecordChosen)
{
    EXPECT_EQ(shown(0), QStringList({"Naziv", "Cijena", "Neto g"}));
    EXPECT_EQ(shown(1), QStringList({"Kava", "1,99", "250"}));
    auto *record = W<QSpinBox>("seRecord");
    EXPECT_EQ(record->maximum(), 2);
    record->setValue(2);
    EXPECT_EQ(shown(1), QStringList({QStringLiteral("Čaj"), "2,49", "100"}));
}

// A field goes in at the caret of the text being typed into, which keeps
// the keyboard, as one step of typing; the current object's text shows as
// the record fills it, and the design keeps the field as written.
TEST_F(FieldListTest, AFieldGoesInAtTheCaretOfTheTextBeingEdited)
{
    auto &text = static_cast<TStickyText &>(*object(TObjectKind::Text));
    select(TObjectKind::Text);
    auto *view = static_cast<TTextElementView *>(form->ViewOf(&text));
    view->StartEditing();
    QTest::keyClick(view, Qt::Key_Home);
    QTest::keyClicks(view, QStringLiteral("Kn "));
    const int steps = form->History().count();
    insert(QStringLiteral("Cijena"));
    EXPECT_TRUE(view->Editing());
    EXPECT_EQ(text.Element().Paragraphs(), QStringLiteral("Kn ${Cijena}Cijena"));
    QTest::keyClicks(view, QStringLiteral(" "));
    insert(QStringLiteral("Neto g"));
    EXPECT_EQ(text.Element().Paragraphs(), QStringLiteral("Kn ${Cijena} ${Neto g}Cijena"));
    EXPECT_EQ(form->History().count(), steps);  // typing, all of it
    EXPECT_EQ(W<QLabel>("lblFilled")->text(), QStringLiteral("Ispis: Kn 1,99 250Cijena"));
    W<QSpinBox>("seRecord")->setValue(2);
    EXPECT_EQ(W<QLabel>("lblFilled")->text(), QStringLiteral("Ispis: Kn 2,49 100Cijena"));
    EXPECT_EQ(text.Element().Paragraphs(), QStringLiteral("Kn ${Cijena} ${Neto g}Cijena"));
}

// Without a text being edited, the field goes to the end of the selected
// text or code, as a step of its field.
TEST_F(FieldListTest, AFieldGoesIntoTheSelectedTextOrCode)
{
    const struct {
        TObjectKind Kind;
        const char *Step;
    } cases[] = {{TObjectKind::Text, "upis teksta"}, {TObjectKind::BarCode, "sadržaj barkoda"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Step);
        select(c.Kind);
        TStickyObject *chosen = object(c.Kind);
        const QString before = chosen->FieldTexts().value(0);
        insert(QStringLiteral("Naziv"));
        EXPECT_EQ(chosen->FieldTexts().value(0), before + QStringLiteral("${Naziv}"));
        EXPECT_EQ(form->History().undoText(), QString::fromUtf8(c.Step));
        form->History().undo();
        EXPECT_EQ(chosen->FieldTexts().value(0), before);
    }
    // A shape takes no field.
    select(TObjectKind::Shape);
    const int steps = form->History().count();
    insert(QStringLiteral("Naziv"));
    EXPECT_EQ(form->History().count(), steps);
}

// A data file the user picks takes the list's place; a column whose name a
// plain field cannot hold goes in as an expression.
TEST_F(FieldListTest, ADataFileThePickerChoosesGivesItsColumns)
{
    messages.OpenAnswer = m_dir.Write("drugi.csv", "\"a;b\";=c;Cijena\n1;2;3\n");
    QTest::mouseClick(W<QPushButton>("btnChooseData"), Qt::LeftButton);
    EXPECT_EQ(shown(0), QStringList({"a;b", "=c", "Cijena"}));
    EXPECT_EQ(shown(1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(W<QLabel>("lblDataFile")->text(), QStringLiteral("drugi.csv"));
    const struct {
        const char *Column, *Field;
    } names[] = {
        {"Naziv", "${Naziv}"}, {"Neto g", "${Neto g}"}, {"a;b", "${=[a;b]}"}, {"=c", "${=[=c]}"}, {" d", "${=[ d]}"}};
    for (const auto &n : names)
        EXPECT_EQ(ColumnField(QString::fromUtf8(n.Column)), QString::fromUtf8(n.Field));
}

}  // namespace
