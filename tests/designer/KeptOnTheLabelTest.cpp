// A paste or a drag keeps objects inside the label's printable area (the
// label inside its margins), exactly to its edges: a paste 2 mm down and
// right holds back where it would hang past the right or bottom edge, a
// drag stops at the edges, several objects move as one, and an object
// larger than the label stays at the area's top-left corner, marked as
// reaching past the label.
#include "support/DesignerFixture.h"

namespace {

struct Box {
    double Left, Top, Width, Height;
};

// A label of 50 x 25 mm, with the margins given.
struct Margins {
    double Left = 0, Right = 0, Top = 0, Bottom = 0;
};

class KeptOnTheLabelTest : public DesignerFixture {
protected:
    // A saved design of the size with a shape in each box (millimetres).
    TSticky *SavedDesign(const QString &id, TDimension *size, const std::vector<Box> &boxes, Margins m = {})
    {
        auto design = std::make_unique<TSticky>();
        design->SetID(id);
        design->SetName(QStringLiteral("Design ") + id);
        design->SetDim(size);
        design->SetLeftMargin(TMillimetres(m.Left));
        design->SetRightMargin(TMillimetres(m.Right));
        design->SetTopMargin(TMillimetres(m.Top));
        design->SetBottomMargin(TMillimetres(m.Bottom));
        for (const Box &b : boxes)
            Create<TStickyShape>(TObjectKind::Shape).Element().SetMmRect(QRectF(b.Left, b.Top, b.Width, b.Height));
        EXPECT_TRUE(SaveStickyObjects(Catalogue, id, TestObjects, false));
        TestObjects.clear();
        Catalogue.Stickies.push_back(std::move(design));
        return Catalogue.Stickies.back().get();
    }
    void OpenActive(int index)
    {
        Open(index);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QWidget *surface() const { return W<QScrollArea>("pDesigner"); }
    static QRectF MmBox(const TStickyObject &object) { return object.Box().MmRect(); }
};

// Copied from a larger label, pasted onto an empty one of 50 x 25 mm.
struct PasteCase {
    const char *Name;
    std::vector<Box> Copied;
    Margins Target;
    std::vector<Box> Pasted;
    bool Marked;  // the pasted objects reach past the label
};

void PrintTo(const PasteCase &c, std::ostream *os) { *os << c.Name; }

class PasteKeptOnTheLabel : public KeptOnTheLabelTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteKeptOnTheLabel, ThePasteHoldsBackAtTheEdges)
{
    const PasteCase &c = GetParam();
    TDimension *large = Size(100_mm, 60_mm, 2, 4);
    SavedDesign("1", large, c.Copied);
    SavedDesign("2", label50, {}, c.Target);
    OpenActive(0);
    QTest::keyClick(surface(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(surface(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(form->Selection().size(), c.Copied.size());
    OpenActive(1);
    ASSERT_TRUE(Designed().empty());
    QTest::keyClick(surface(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Designed().size(), c.Pasted.size());
    for (std::size_t i = 0; i < c.Pasted.size(); ++i) {
        const Box &want = c.Pasted[i];
        EXPECT_EQ(MmBox(*Designed()[i]), QRectF(want.Left, want.Top, want.Width, want.Height)) << "object " << i;
    }
    EXPECT_EQ(BlackDotsAroundTheLabel(form.get()) > 0, c.Marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteKeptOnTheLabel,
    ::testing::Values(
        // 2 mm right would end 1.2 mm past the right edge.
        PasteCase{"PastTheRightEdge", {{9.2, 3, 40, 20}}, {}, {{10, 5, 40, 20}}, false},
        PasteCase{"PastTheCorner", {{29, 14, 20, 10}}, {}, {{30, 15, 20, 10}}, false},
        PasteCase{"WellInside", {{5, 3, 20, 10}}, {}, {{7, 5, 20, 10}}, false},
        // Two objects keep their places to each other: held 1 mm across.
        PasteCase{"TwoAsOne", {{0, 0, 20, 5}, {39, 5, 10, 10}}, {}, {{1, 2, 20, 5}, {40, 7, 10, 10}}, false},
        // Inside the margins: the area is 45 x 21 mm.
        PasteCase{"InsideTheMargins", {{9.2, 3, 40, 20}}, {2, 3, 1, 3}, {{5, 1, 40, 20}}, false},
        // Larger than the label: at its corner, and marked.
        PasteCase{"LargerThanTheLabel", {{0, 0, 60, 30}}, {}, {{0, 0, 60, 30}}, true}),
    [](const auto &info) { return std::string(info.param.Name); });

// Dragged with the mouse on a label of 50 x 25 mm at a zoom of 1: 96
// screen pixels to the inch.
struct DragCase {
    const char *Name;
    std::vector<Box> Objects;
    Margins Label;
    QPoint By;  // screen pixels
    std::vector<Box> Dropped;
    bool Marked;
};

void PrintTo(const DragCase &c, std::ostream *os) { *os << c.Name; }

class DragKeptOnTheLabel : public KeptOnTheLabelTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragKeptOnTheLabel, TheDragStopsAtTheEdges)
{
    const DragCase &c = GetParam();
    SavedDesign("1", label50, c.Objects, c.Label);
    Open(0);
    // Every object selected (Ctrl+click), the first one dragged.
    for (const auto &object : Designed()) {
        Mouse(MouseTarget(object.get()), QEvent::MouseButtonPress, {2, 2}, Qt::ControlModifier);
        Mouse(MouseTarget(object.get()), QEvent::MouseButtonRelease, {2, 2}, Qt::ControlModifier);
    }
    ASSERT_EQ(form->Selection().size(), c.Objects.size());
    Drag(MouseTarget(Designed().front().get()), {2, 2}, {QPoint(2, 2) + c.By / 2, QPoint(2, 2) + c.By});
    for (std::size_t i = 0; i < c.Dropped.size(); ++i) {
        const Box &want = c.Dropped[i];
        EXPECT_EQ(MmBox(*Designed()[i]), QRectF(want.Left, want.Top, want.Width, want.Height)) << "object " << i;
    }
    EXPECT_EQ(BlackDotsAroundTheLabel(form.get()) > 0, c.Marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragKeptOnTheLabel,
    ::testing::Values(
        DragCase{"PastTheRightAndBottomEdges", {{5, 5, 17.5, 10}}, {}, {300, 200}, {{32.5, 15, 17.5, 10}}, false},
        DragCase{"PastTheLeftAndTopEdges", {{5, 5, 17.5, 10}}, {}, {-300, -200}, {{0, 0, 17.5, 10}}, false},
        // Two objects go as one: the one on the right stops them both.
        DragCase{"TwoAsOne", {{5, 5, 10, 10}, {30, 2, 10, 5}}, {}, {300, 0}, {{15, 5, 10, 10}, {40, 2, 10, 5}}, false},
        // Inside the margins: the area is 45 x 21 mm.
        DragCase{"InsideTheMargins", {{5, 5, 17.5, 10}}, {2, 3, 1, 3}, {300, 200}, {{27.5, 11, 17.5, 10}}, false},
        // Larger than the label: at its corner, and marked.
        DragCase{"LargerThanTheLabel", {{0, 0, 60, 30}}, {}, {40, 30}, {{0, 0, 60, 30}}, true}),
    [](const auto &info) { return std::string(info.param.Name); });

}  // namespace
