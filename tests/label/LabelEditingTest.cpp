// The designer's edits as operations of the label document, without a
// window: each changes the design, records one step named after what it
// did, says what changed, and goes back and comes again with undo and
// redo; the selection is the document's own; two documents in one process
// keep to themselves.
#include "catalogue/CatalogueEdits.h"
#include "catalogue/EntrySave.h"
#include "label/LabelDocument.h"
#include "label/ObjectClipboard.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"
#include "support/DocumentFixture.h"
#include "support/DocumentText.h"
#include "support/Lengths.h"

#include <QBuffer>
#include <QMimeData>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

// The design of the fixture with its objects at places of their own, and
// an id for its pictures.
class LabelEditingTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        document.Entry().SetID(QStringLiteral("7"));
        text->Box().SetMmRect(QRectF(0, 0, 30, 8));
        shape->Box().SetMmRect(QRectF(25, 5, 15, 15));
        code->Box().SetMmRect(QRectF(0, 9, 30, 12));
        document.StartHistory();
    }
    std::vector<std::int32_t> tags() const
    {
        std::vector<std::int32_t> result;
        for (const TStickyObject *o : objects())
            result.push_back(o->Box().Tag);
        return result;
    }
};

// An operation on the design above, with the shape and the code selected
// (the code current); what it is named in the history, and what it says.
struct Operation {
    const char *Name;
    std::function<void(TLabelDocument &, TDimension &other)> Make;
    const char *Step;
    const char *Signal;  // the signal it must send, besides SelectionChanged
};

const QString kNoData;

const Operation kOperations[] = {
    {"add", [](TLabelDocument &d, TDimension &) { d.Add(TObjectKind::Line); }, "dodavanje objekta", "ObjectAdded"},
    {"place", [](TLabelDocument &d, TDimension &) { d.Place(TObjectKind::Image, QRectF(40, 20, 20, 20)); },
     "dodavanje objekta", "ObjectAdded"},
    {"delete", [](TLabelDocument &d, TDimension &) { d.DeleteSelection(); }, "brisanje objekta", "ObjectRemoving"},
    {"delete all", [](TLabelDocument &d, TDimension &) { d.DeleteAll(); }, "brisanje svih objekata", "ObjectRemoving"},
    {"nudge", [](TLabelDocument &d, TDimension &) { d.Nudge(1_mm, 0.1_mm); }, "pomicanje tipkama", "ObjectChanged"},
    {"box typed",
     [](TLabelDocument &d, TDimension &) { d.SetBox(*d.Current(), QRectF(1, 2, 20, 10), "širinu objekta"); },
     "širinu objekta", "ObjectChanged"},
    {"turn", [](TLabelDocument &d, TDimension &) { d.Turn(*d.Current(), 90); }, "zakret", "ObjectChanged"},
    {"align", [](TLabelDocument &d, TDimension &) { d.Align(TLabelDocument::TAlign::Left); }, "poravnavanje",
     "ObjectChanged"},
    {"reorder", [](TLabelDocument &d, TDimension &) { d.Reorder(TLabelDocument::TOrder::ToBack); },
     "promjenu redoslijeda", "OrderChanged"},
    {"cut", [](TLabelDocument &d, TDimension &) { d.CutSelection(kNoData); }, "izrezivanje", "ObjectRemoving"},
    {"paste",
     [](TLabelDocument &d, TDimension &) {
         TCopiedObjects copied;
         copied.Definition = StickyObjectsText(std::vector<const TStickyObject *>{d.Objects().front().get()});
         d.Paste(copied);
     },
     "lijepljenje", "ObjectAdded"},
    {"duplicate", [](TLabelDocument &d, TDimension &) { d.DuplicateSelection(kNoData); }, "udvostručavanje",
     "ObjectAdded"},
    {"size", [](TLabelDocument &d, TDimension &other) { d.SetSize(&other); }, "promjenu dimenzije", "EntryChanged"},
    {"margin", [](TLabelDocument &d, TDimension &) { d.SetMargin(TLabelDocument::TMargin::Top, 2_mm); },
     "gornju marginu", "EntryChanged"},
    {"property",
     [](TLabelDocument &d, TDimension &) {
         static_cast<TStickyBarCode &>(*d.Current()).SetSymbology(TSymbology::QrCode);
         d.Changed(*d.Current(), "vrstu barkoda");
     },
     "vrstu barkoda", "ObjectChanged"},
    {"drag",
     [](TLabelDocument &d, TDimension &) {
         std::vector<TLabelDocument::TDragStart> starts;
         for (TStickyObject *o : d.Selection())
             starts.push_back({o, o->Box().ExactLeft(), o->Box().ExactTop()});
         d.DragTo(starts, TThousandths(-3000), TThousandths(1500));
         d.Record("pomicanje objekta");
     },
     "pomicanje objekta", "ObjectChanged"},
    {"resize",
     [](TLabelDocument &d, TDimension &) {
         d.Resize(*d.Current(), QRect(4, 4, 60, 30));
         d.Record("promjenu veličine");
     },
     "promjenu veličine", "ObjectChanged"},
};

class EditingCase : public LabelEditingTest, public ::testing::WithParamInterface<Operation> {};

void PrintTo(const Operation &o, std::ostream *os) { *os << o.Name; }

TEST_P(EditingCase, IsOneNamedStepThatGoesBackAndComesAgain)
{
    const Operation &op = GetParam();
    document.Select({shape, code});
    document.StartHistory();
    const QString before = SavedDesign(document);
    const auto selected = document.SelectedTags();
    QStringList said;
    const auto note = [&](const char *name) { return [&said, name] { said << QLatin1String(name); }; };
    QObject::connect(&document, &TLabelDocument::ObjectAdded, note("ObjectAdded"));
    QObject::connect(&document, &TLabelDocument::ObjectRemoving, note("ObjectRemoving"));
    QObject::connect(&document, &TLabelDocument::ObjectChanged, note("ObjectChanged"));
    QObject::connect(&document, &TLabelDocument::OrderChanged, note("OrderChanged"));
    QObject::connect(&document, &TLabelDocument::EntryChanged, note("EntryChanged"));
    op.Make(document, *other);
    const QString after = SavedDesign(document);
    ASSERT_NE(after, before) << "nothing changed";
    EXPECT_TRUE(said.contains(QLatin1String(op.Signal))) << said.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(document.History().count(), 1);
    EXPECT_EQ(document.History().undoText(), QString::fromUtf8(op.Step));

    document.History().undo();
    EXPECT_EQ(SavedDesign(document), before);
    EXPECT_EQ(document.SelectedTags(), selected);
    document.History().redo();
    EXPECT_EQ(SavedDesign(document), after);
    // Whatever is left selected is an object of the design.
    for (TStickyObject *object : document.Selection())
        EXPECT_EQ(document.Find(object->Box().Tag), object);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, EditingCase, ::testing::ValuesIn(kOperations), [](const ::testing::TestParamInfo<Operation> &info) {
        return QString::fromLatin1(info.param.Name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

// The selection is kept once, by the document: the current object is the
// last selected unless asked otherwise, stepping goes round the drawing
// order, and an object that goes leaves it.
TEST_F(LabelEditingTest, TheSelectionIsTheDocumentsOwn)
{
    QSignalSpy changed(&document, &TLabelDocument::SelectionChanged);
    document.Select(shape);
    document.ToggleSelected(text);
    EXPECT_EQ(document.Selection(), (std::vector<TStickyObject *>{shape, text}));
    EXPECT_EQ(document.Current(), text);
    document.Select({shape, text}, shape);
    EXPECT_EQ(document.Current(), shape);
    document.ToggleSelected(shape);
    EXPECT_EQ(document.Selection(), std::vector<TStickyObject *>{text});
    EXPECT_EQ(document.Current(), text);
    document.StepSelection(-1);
    EXPECT_EQ(document.Selection(), std::vector<TStickyObject *>{code});  // round to the last
    document.StepSelection(1);
    EXPECT_EQ(document.Current(), text);
    document.SelectAll();
    EXPECT_EQ(document.Selection().size(), 3u);
    EXPECT_EQ(changed.count(), 7);
    // Selecting is no step of the history.
    EXPECT_EQ(document.History().count(), 0);

    document.Select({text, code});
    document.DeleteSelection();
    EXPECT_TRUE(document.Selection().empty());
    EXPECT_EQ(document.Current(), nullptr);
    EXPECT_EQ(tags(), std::vector<std::int32_t>{2});
}

// Nudges in a row are one step while the selection stays; on another
// selection they make a step of their own.
TEST_F(LabelEditingTest, NudgesJoinOnOneSelection)
{
    document.Select(shape);
    for (int i = 0; i < 5; ++i)
        document.Nudge(0.1_mm, 0_mm);
    EXPECT_EQ(shape->Box().ExactLeft(), TThousandths(25500));
    EXPECT_EQ(document.History().count(), 1);
    document.Select({shape, code});
    document.Nudge(0_mm, 1_mm);
    EXPECT_EQ(document.History().count(), 2);
    document.History().undo();
    document.History().undo();
    EXPECT_EQ(shape->Box().ExactLeft(), TThousandths(25000));
    EXPECT_EQ(code->Box().ExactTop(), TThousandths(9000));
}

// A new object goes where none lies, inside the printable area, and a
// placed one is held inside it.
TEST_F(LabelEditingTest, NewObjectsLandInsideTheAreaAndOnNoOther)
{
    document.SetSize(Size(105_mm, 74_mm, 2, 4));
    document.SetMargin(TLabelDocument::TMargin::Left, 2_mm);
    const QSizeF area = document.AreaMm();
    EXPECT_DOUBLE_EQ(area.width(), 103);
    for (const TObjectKind kind : ObjectKinds) {
        TStickyObject *added = document.Add(kind);
        const QRectF box = added->Box().MmRect();
        EXPECT_TRUE(QRectF(QPointF(), area).contains(box)) << int(kind);
        for (const auto &o : document.Objects()) {
            const QRectF common = box.intersected(o->Box().MmRect());
            if (o.get() != added) {
                EXPECT_TRUE(common.width() < 1e-3 || common.height() < 1e-3) << int(kind) << " on " << o->Box().Tag;
            }
        }
        EXPECT_EQ(document.Current(), added);
    }
    TStickyObject *placed = document.Place(TObjectKind::Shape, QRectF(100, 70, 10, 10));
    EXPECT_EQ(placed->Box().MmRect(), QRectF(93, 64, 10, 10));
}

// A paste lands 2 mm down and right of its source, further while an object
// of the same box lies there, and held inside the area; a picture that
// comes with it waits to be saved as this design's own copy.
TEST_F(LabelEditingTest, APasteLandsBesideItsSourceWithItsPicture)
{
    auto *image = static_cast<TStickyImage *>(document.Place(TObjectKind::Image, QRectF(10, 2, 8, 6)));
    image->SetImageName(QStringLiteral("IMG_3_4.png"));
    document.StartHistory();
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    TCopiedObjects copied;
    copied.Definition = StickyObjectsText(std::vector<const TStickyObject *>{shape, image});
    copied.Pictures[image->Box().Tag] = png;
    copied.PictureSuffixes[image->Box().Tag] = QStringLiteral("png");
    document.Paste(copied);
    document.Paste(copied);
    ASSERT_EQ(document.Objects().size(), 8u);
    const auto &first = static_cast<const TStickyImage &>(*document.Objects()[5]);
    const auto &second = static_cast<const TStickyImage &>(*document.Objects()[7]);
    EXPECT_EQ(first.Box().MmRect(), QRectF(12, 4, 8, 6));
    EXPECT_EQ(document.Objects()[4]->Box().MmRect(), QRectF(27, 7, 15, 15));
    // Where the first paste lies, the second goes 2 mm further; a third
    // would end past the label's bottom edge, and is held above it.
    EXPECT_EQ(second.Box().MmRect(), QRectF(14, 6, 8, 6));
    EXPECT_EQ(document.Objects()[6]->Box().MmRect(), QRectF(29, 9, 15, 15));
    document.Paste(copied);
    EXPECT_EQ(document.Objects()[8]->Box().MmRect(), QRectF(31, 10, 15, 15));
    EXPECT_EQ(first.ImageName(), PictureCopyName(QStringLiteral("7"), first.Box().Tag, QStringLiteral("png")));
    EXPECT_EQ(first.Element().Picture.Image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(document.Selection().size(), 2u);  // the last paste's
    EXPECT_EQ(document.History().count(), 3);
    EXPECT_EQ(document.History().undoText(), QStringLiteral("lijepljenje"));

    // Saved under another id, the copies take its name.
    const std::vector<TDataFile> pictures = document.TakePendingPictures(QStringLiteral("12"));
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(first.ImageName(), PictureCopyName(QStringLiteral("12"), first.Box().Tag, QStringLiteral("png")));
    EXPECT_EQ(pictures[0].Name, first.ImageName());
    EXPECT_EQ(pictures[0].Bytes, png);
}

// A picture named by fields ("${Slika}") names no file of the design's:
// pasted from the clipboard or duplicated, it keeps its name and waits for
// no copy to be saved, while a plain picture pasted with it does not keep
// the source's file.
TEST_F(LabelEditingTest, APastedPictureNamedByFieldsKeepsItsName)
{
    const struct {
        const char *Name;
        std::function<void(TLabelDocument &)> Make;
    } ways[] = {
        {"paste from the clipboard",
         [](TLabelDocument &d) {
             const std::unique_ptr<QMimeData> data(ObjectsMimeData(d.CopySelection(kNoData)));
             const auto copied = ObjectsFromMimeData(data.get());
             ASSERT_TRUE(copied);
             d.Paste(*copied);
         }},
        {"duplicate", [](TLabelDocument &d) { d.DuplicateSelection(kNoData); }},
    };
    auto *plain = static_cast<TStickyImage *>(document.Place(TObjectKind::Image, QRectF(2, 2, 8, 6)));
    plain->SetImageName(QStringLiteral("IMG_7_9.png"));
    for (const QString &name : {QStringLiteral("${Slika}"), QStringLiteral("${Kod}.png")}) {
        auto *named = static_cast<TStickyImage *>(document.Place(TObjectKind::Image, QRectF(12, 2, 8, 6)));
        named->SetImageName(name);
        for (const auto &way : ways) {
            SCOPED_TRACE(name.toStdString() + ", " + way.Name);
            document.Select(std::vector<TStickyObject *>{plain, named});
            const std::size_t before = document.Objects().size();
            way.Make(document);
            ASSERT_EQ(document.Objects().size(), before + 2);
            const auto &plainCopy = static_cast<const TStickyImage &>(*document.Objects()[before]);
            const auto &namedCopy = static_cast<const TStickyImage &>(*document.Objects()[before + 1]);
            EXPECT_EQ(namedCopy.ImageName(), name);
            EXPECT_TRUE(namedCopy.NamedByFields());
            EXPECT_TRUE(plainCopy.ImageName().isEmpty()) << plainCopy.ImageName().toStdString();
            EXPECT_TRUE(document.TakePendingPictures(QStringLiteral("7")).empty());
        }
    }
}

// Two designs open in one process: what is done to one reaches neither the
// other's objects nor its selection, its history or its signals.
TEST_F(LabelEditingTest, TwoDocumentsKeepToThemselves)
{
    TLabelDocument second;
    TSticky entry;
    entry.SetDim(other);
    TStickyObjectList objects;
    TStickyLine *line = &add<TStickyLine>(TObjectKind::Line, objects);
    line->Box().SetMmRect(QRectF(2, 2, 20, 2));
    second.Open(entry, std::move(objects));
    const QString secondBefore = SavedDesign(second);
    QSignalSpy secondChanged(&second, &TLabelDocument::ObjectChanged);
    QSignalSpy secondSelected(&second, &TLabelDocument::SelectionChanged);

    document.Select(shape);
    document.Nudge(1_mm, 1_mm);
    document.Add(TObjectKind::Text);
    document.SelectAll();
    document.DuplicateSelection(kNoData);
    EXPECT_EQ(SavedDesign(second), secondBefore);
    EXPECT_EQ(secondChanged.count(), 0);
    EXPECT_EQ(secondSelected.count(), 0);
    EXPECT_TRUE(second.Selection().empty());
    EXPECT_EQ(second.History().count(), 0);

    second.Select(line);
    second.Nudge(0_mm, 1_mm);
    second.SetMargin(TLabelDocument::TMargin::Left, 1_mm);
    EXPECT_EQ(second.History().count(), 2);
    EXPECT_EQ(document.History().count(), 3);
    EXPECT_EQ(document.Selection().size(), 4u);  // the copies
    second.History().undo();
    second.History().undo();
    EXPECT_EQ(SavedDesign(second), secondBefore);
    EXPECT_EQ(document.Objects().size(), 8u);
    document.History().undo();
    document.History().undo();
    document.History().undo();
    EXPECT_EQ(document.Objects().size(), 3u);
    EXPECT_EQ(second.Objects().size(), 1u);
    EXPECT_EQ(second.Objects().front().get(), line);
}

}  // namespace
