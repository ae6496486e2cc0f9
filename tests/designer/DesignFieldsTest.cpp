// Fields and conditions while designing: "Ispiši ako" of every kind as one
// step of the document's history, the mark of a conditional object, and
// the red mark of a field or a condition that the fields engine cannot
// read, in the field that edits it and on the object.
#include "designer/FieldMarks.h"
#include "designer/PropertyGroups.h"
#include "fields/FieldText.h"
#include "support/DesignerFixture.h"
#include "support/DocumentFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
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
    EXPECT_EQ(code->PrintIf, condition);
    EXPECT_EQ(shape->PrintIf, condition);
    EXPECT_TRUE(text->PrintIf.isEmpty());
    ASSERT_EQ(document.History().count(), 1);
    EXPECT_EQ(document.History().undoText(), QStringLiteral("uvjet „Ispiši ako”"));

    document.History().undo();
    EXPECT_TRUE(code->PrintIf.isEmpty());
    EXPECT_TRUE(shape->PrintIf.isEmpty());
    EXPECT_TRUE(field->text().isEmpty());
    document.History().redo();
    EXPECT_EQ(shape->PrintIf, condition);
    EXPECT_EQ(field->text(), condition);

    // Another object shows its own; typing there is a step of its own.
    document.Select(text);
    EXPECT_TRUE(field->text().isEmpty());
    type(QStringLiteral("Najniza30"));
    EXPECT_EQ(text->PrintIf, QStringLiteral("Najniza30"));
    EXPECT_EQ(code->PrintIf, condition);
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
        EXPECT_EQ(ConditionProblem(shape->PrintIf).isEmpty(), c.Reads);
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
    EXPECT_TRUE(said(shape).contains(TFieldCondition(shape.PrintIf).Problem()->Message));
}

}  // namespace
