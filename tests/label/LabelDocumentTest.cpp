// A design's history without a window: every kind of change goes back and
// comes again, objects that stay keep their place in memory, steps join only
// when they should, and two designs keep histories of their own.
#include "label/LabelDocument.h"
#include "label/StickyDefinitionFile.h"
#include "support/DocumentFixture.h"
#include "support/DocumentText.h"
#include "support/Lengths.h"

#include <QSignalSpy>

#include <functional>

namespace {

class LabelDocumentTest : public DocumentFixture {
protected:
    template <class T>
    static T &add(TObjectKind kind, TLabelDocument &in)
    {
        return DocumentFixture::add<T>(kind, in.Objects());
    }
};

struct Change {
    const char *Name;
    std::function<void(TLabelDocument &, TDimension &other)> Make;  // other: a second size
};

TStickyObject &at(TLabelDocument &d, std::size_t i) { return *d.Objects().at(i); }

const Change kChanges[] = {
    {"moved", [](TLabelDocument &d, TDimension &) { at(d, 1).Box().SetExactLeft(TThousandths(12500)); }},
    {"resized", [](TLabelDocument &d, TDimension &) { at(d, 0).Box().SetExactWidth(TThousandths(31000)); }},
    {"turned", [](TLabelDocument &d, TDimension &) { at(d, 2).Box().Rotation = 90; }},
    {"text typed",
     [](TLabelDocument &d, TDimension &) { static_cast<TStickyText &>(at(d, 0)).Element().Lines << "kn"; }},
    {"font", [](TLabelDocument &d, TDimension &) { static_cast<TStickyText &>(at(d, 0)).Element().Font.Bold = true; }},
    {"pen", [](TLabelDocument &d, TDimension &) { static_cast<TStickyShape &>(at(d, 1)).Element().Pen.Width = 3; }},
    {"code", [](TLabelDocument &d, TDimension &) { static_cast<TStickyBarCode &>(at(d, 2)).SetCode("4006381333931"); }},
    {"symbology",
     [](TLabelDocument &d, TDimension &) { static_cast<TStickyBarCode &>(at(d, 2)).SetSymbology(TSymbology::QrCode); }},
    {"picture",
     [](TLabelDocument &d, TDimension &) {
         auto &image = *static_cast<TStickyImage *>(CreateStickyObject({}, TObjectKind::Image, d.Objects()));
         QImage picture(4, 4, QImage::Format_RGB32);
         picture.fill(Qt::red);
         image.Element().Picture = TPicture(picture);
     }},
    {"deleted", [](TLabelDocument &d, TDimension &) { d.Objects().erase(d.Objects().begin()); }},
    {"reordered", [](TLabelDocument &d, TDimension &) { std::swap(d.Objects()[0], d.Objects()[2]); }},
    {"margin", [](TLabelDocument &d, TDimension &) { d.Entry().SetTopMargin(2_mm); }},
    {"size", [](TLabelDocument &d, TDimension &other) { d.Entry().SetDim(&other); }},
};

class LabelDocumentCase : public LabelDocumentTest, public ::testing::WithParamInterface<Change> {};

void PrintTo(const Change &c, std::ostream *os) { *os << c.Name; }

TEST_P(LabelDocumentCase, GoesBackAndComesAgainInOneStep)
{
    const QString before = SavedDesign(document);
    GetParam().Make(document, *other);
    const QString after = SavedDesign(document);
    ASSERT_NE(after, before) << "nothing changed";
    document.Record(QStringLiteral("change"));
    ASSERT_EQ(document.History().count(), 1);

    document.History().undo();
    EXPECT_EQ(SavedDesign(document), before);
    document.History().redo();
    EXPECT_EQ(SavedDesign(document), after);
    document.History().undo();
    EXPECT_EQ(SavedDesign(document), before);
    // Back where it started, the design records no step of its own.
    document.Record(QStringLiteral("nothing"));
    EXPECT_EQ(document.History().count(), 1);
    EXPECT_EQ(document.History().index(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LabelDocumentCase, ::testing::ValuesIn(kChanges), [](const ::testing::TestParamInfo<Change> &info) {
        return QString::fromLatin1(info.param.Name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

// Undo puts settings back into the objects that stay, so that what shows
// them stays with them; it tells which came back, which changed and which
// go.
TEST_F(LabelDocumentTest, ObjectsThatStayKeepTheirPlaceInMemory)
{
    QSignalSpy removing(&document, &TLabelDocument::ObjectRemoving);
    QSignalSpy restored(&document, &TLabelDocument::Restored);
    shape->Element().SetExactLeft(TThousandths(20000));
    document.Record(QStringLiteral("move"));
    TStickyObject *added = CreateStickyObject({}, TObjectKind::Line, document.Objects());
    document.Record(QStringLiteral("add"));

    document.History().undo();  // the line goes
    ASSERT_EQ(removing.count(), 1);
    EXPECT_EQ(removing.at(0).at(0).value<TStickyObject *>(), added);
    EXPECT_EQ(objects(), (std::vector<TStickyObject *>{text, shape, code}));

    document.History().undo();  // the shape moves back, in place
    EXPECT_EQ(objects(), (std::vector<TStickyObject *>{text, shape, code}));
    EXPECT_EQ(shape->Box().ExactLeft(), TThousandths(0));
    const auto changed = restored.last().at(1).value<std::vector<TStickyObject *>>();
    EXPECT_EQ(changed, std::vector<TStickyObject *>{shape});

    document.History().redo();
    document.History().redo();  // the line comes again, as a new object
    const auto back = restored.last().at(0).value<std::vector<TStickyObject *>>();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Kind(), TObjectKind::Line);
    EXPECT_EQ(back[0]->Box().Tag, 4);
    EXPECT_EQ(document.Objects().back().get(), back[0]);
    EXPECT_EQ(shape->Box().ExactLeft(), TThousandths(20000));
}

// A deleted object comes back with all it had, at its place in the drawing
// order, and the selection comes back with it.
TEST_F(LabelDocumentTest, ADeletedObjectComesBackWholeAndSelected)
{
    text->Element().Font.Size = 18;
    document.Select(text);
    document.Record(QStringLiteral("font"));
    document.DeleteSelection();
    ASSERT_EQ(document.Objects().size(), 2u);
    EXPECT_TRUE(document.Selection().empty());

    document.History().undo();
    ASSERT_EQ(document.Objects().size(), 3u);
    const auto &back = static_cast<const TStickyText &>(*document.Objects().front());
    EXPECT_EQ(back.Box().Tag, 1);
    EXPECT_EQ(back.Element().Lines, QStringList{QStringLiteral("Cijena")});
    EXPECT_EQ(back.Element().Font.Size, 18);
    EXPECT_EQ(document.SelectedTags(), std::vector<std::int32_t>{1});
    EXPECT_EQ(document.Find(1), &back);
}

// Steps in a row join when asked to, with the same name on the same
// selection; typed back to where it started, the joined step goes.
TEST_F(LabelDocumentTest, StepsJoinOnlyWithTheSameNameOnTheSameSelection)
{
    using TJoin = TLabelDocument::TJoin;
    const auto type = [&](double size, const std::vector<std::int32_t> &tags, const char *what, TJoin join) {
        std::vector<TStickyObject *> selection;
        for (std::int32_t tag : tags)
            selection.push_back(document.Find(tag));
        document.Select(selection);
        text->Element().Font.Size = size;
        document.Record(QString::fromLatin1(what), join);
    };
    type(1, {1}, "font size", TJoin::SameChange);
    type(16, {1}, "font size", TJoin::SameChange);
    EXPECT_EQ(document.History().count(), 1);
    type(14, {1, 3}, "font size", TJoin::SameChange);  // another selection
    EXPECT_EQ(document.History().count(), 2);
    type(15, {1, 3}, "bold", TJoin::SameChange);  // another field
    EXPECT_EQ(document.History().count(), 3);
    type(16, {1, 3}, "bold", TJoin::Never);
    EXPECT_EQ(document.History().count(), 4);
    document.History().undo();
    document.History().undo();
    document.History().undo();
    EXPECT_EQ(text->Element().Font.Size, 16);
    document.History().undo();
    EXPECT_EQ(text->Element().Font.Size, 12);

    // Typed back to the start: nothing is left to undo.
    document.StartHistory();
    type(2, {1}, "font size", TJoin::SameChange);
    type(12, {1}, "font size", TJoin::SameChange);
    EXPECT_EQ(document.History().count(), 0);
    EXPECT_FALSE(document.History().canUndo());
}

// What answers an undo (a view filling its fields) records nothing, and
// nothing is recorded before the history starts.
TEST_F(LabelDocumentTest, AnsweringAnUndoRecordsNothing)
{
    TLabelDocument fresh;
    CreateStickyObject({}, TObjectKind::Shape, fresh.Objects());
    fresh.Record(QStringLiteral("before the start"));
    EXPECT_EQ(fresh.History().count(), 0);

    QObject::connect(&document, &TLabelDocument::Restored, &document, [&] {
        EXPECT_TRUE(document.Restoring());
        shape->Element().Pen.Width = 5;  // as if a view wrote back what it shows
        document.Record(QStringLiteral("echo"));
    });
    shape->Element().Pen.Width = 2;
    document.Record(QStringLiteral("pen"));
    document.History().undo();
    EXPECT_EQ(document.History().count(), 1);
    EXPECT_FALSE(document.Restoring());
}

// Two designs open at once, each with its own objects and history.
TEST_F(LabelDocumentTest, TwoDesignsKeepHistoriesOfTheirOwn)
{
    TLabelDocument second;
    second.Entry().SetDim(other);
    auto &line = add<TStickyLine>(TObjectKind::Line, second);
    second.StartHistory();

    shape->Element().SetExactTop(TThousandths(7000));
    document.Record(QStringLiteral("move"));
    line.Element().Pen.Width = 4;
    second.Record(QStringLiteral("pen"));
    second.Entry().SetLeftMargin(1.5_mm);
    second.Record(QStringLiteral("margin"));

    EXPECT_EQ(document.History().count(), 1);
    EXPECT_EQ(second.History().count(), 2);
    second.History().undo();
    second.History().undo();
    EXPECT_EQ(line.Element().Pen.Width, 1);
    EXPECT_EQ(second.Entry().LeftMargin(), 0_mm);
    EXPECT_EQ(shape->Box().ExactTop(), TThousandths(7000));  // the first design is untouched
    document.History().undo();
    EXPECT_EQ(shape->Box().ExactTop(), TThousandths(0));
    EXPECT_EQ(second.Objects().size(), 1u);
    EXPECT_EQ(document.Objects().size(), 3u);
    EXPECT_EQ(second.Entry().Dim(), other);
    EXPECT_EQ(document.Entry().Dim(), size);
}

}  // namespace
