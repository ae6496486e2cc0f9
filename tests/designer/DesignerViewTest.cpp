// The designer's view: zoom, snapping while dragging, nudging and aligning,
// each giving the millimetres expected at 100 % and at 400 %.
#include "designer/LabelView.h"
#include "support/SavedDesignFixture.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>

namespace {

class DesignerViewTest : public SavedDesignFixture {
protected:
    QWidget *surface() const { return W<QScrollArea>("pDesigner"); }
    QWidget *area() const { return W<QWidget>("pSticky"); }
    // Screen pixels for millimetres at the zoom.
    double screen(double mm) const { return Units::MmToDots(TMillimetres(mm), 96 * form->Zoom()); }
    void snapping(bool on) const { W<QAction>("actSnap")->setChecked(on); }
};

TEST_F(DesignerViewTest, ADesignOpensFittedAndZooms)
{
    form = std::make_unique<TfrmStickyDef>(Catalogue);
    form->StickyIndex = 0;
    form->Prepare();
    form->show();
    const QSize room = W<QScrollArea>("pDesigner")->viewport()->size() - QSize(20, 20);
    const QSize label = W<QWidget>("pStickyWithMargins")->size();
    EXPECT_GT(form->Zoom(), 2.0);
    EXPECT_LE(label.width(), room.width() + 1);
    EXPECT_LE(label.height(), room.height() + 1);
    EXPECT_TRUE(label.width() >= room.width() - 2 || label.height() >= room.height() - 2)
        << label.width() << "x" << label.height();

    W<QAction>("actZoomIn")->trigger();
    EXPECT_DOUBLE_EQ(form->Zoom(), 3.0 < form->Zoom() ? 4.0 : 3.0);
    for (int i = 0; i < 10; ++i)
        W<QAction>("actZoomIn")->trigger();
    EXPECT_DOUBLE_EQ(form->Zoom(), 8.0);
    for (int i = 0; i < 10; ++i)
        W<QAction>("actZoomOut")->trigger();
    EXPECT_DOUBLE_EQ(form->Zoom(), 0.5);
    EXPECT_EQ(W<QLabel>("lblZoom")->text(), QStringLiteral("50 %"));
    W<QAction>("actZoomFit")->trigger();
    EXPECT_EQ(W<QWidget>("pStickyWithMargins")->size(), label);
}

// Ctrl and the wheel zoom about the pointer: the label's point under it
// stays under it.
TEST_F(DesignerViewTest, TheWheelZoomsAboutThePointer)
{
    openDesign();
    form->SetZoom(4.0);  // larger than the surface, so that it scrolls
    QWidget *viewport = W<QScrollArea>("pDesigner")->viewport();
    W<QScrollArea>("pDesigner")->horizontalScrollBar()->setValue(100);
    const QPoint pointer(150, 60);
    const auto labelPointUnder = [&] {
        return QPointF(W<QWidget>("pStickyWithMargins")->mapFrom(viewport, pointer)) / form->Zoom();
    };
    const QPointF before = labelPointUnder();
    QWheelEvent wheel(QPointF(pointer), QPointF(viewport->mapToGlobal(pointer)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_DOUBLE_EQ(form->Zoom(), 6.0);
    const QPointF after = labelPointUnder();
    EXPECT_NEAR(after.x(), before.x(), 1.0);
    EXPECT_NEAR(after.y(), before.y(), 1.0);
}

class DesignerViewAtZoom : public DesignerViewTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        DesignerViewTest::SetUp();
        openDesign();
        form->SetZoom(GetParam());
        snapping(true);
    }
    QWidget *shapeTarget() const { return MouseTarget(object(TObjectKind::Shape)); }
};

TEST_P(DesignerViewAtZoom, ArrowsNudgeByTenthsAndWholeMillimetres)
{
    select(TObjectKind::Shape);
    QTest::keyClick(surface(), Qt::Key_Right);
    QTest::keyClick(surface(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactLeft(), TThousandths(25100));
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactTop(), TThousandths(6000));
}

// Dragged near the text's right edge (30 mm), the shape's left edge settles
// on it and a guide shows it; with Alt held it goes where the mouse puts it.
TEST_P(DesignerViewAtZoom, ADragSnapsToAnotherObjectsEdge)
{
    select(TObjectKind::Shape);
    QWidget *target = shapeTarget();
    const QPoint from(4, 4);
    const QPoint to = from + QPoint(int(std::lround(screen(4.85))), 0);
    Mouse(target, QEvent::MouseButtonPress, from);
    Mouse(target, QEvent::MouseMove, to);
    ASSERT_TRUE(form->GuideX().has_value());
    EXPECT_DOUBLE_EQ(*form->GuideX(), 30.0);
    Mouse(target, QEvent::MouseButtonRelease, to);
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactLeft(), TThousandths(30000));
    EXPECT_FALSE(form->GuideX().has_value());

    // Alt: no snapping.
    Mouse(target, QEvent::MouseButtonPress, from);
    Mouse(target, QEvent::MouseMove, from - QPoint(int(std::lround(screen(1.0))), 0), Qt::AltModifier);
    Mouse(target, QEvent::MouseButtonRelease, from - QPoint(int(std::lround(screen(1.0))), 0), Qt::AltModifier);
    const TMillimetres moved = Units::DotsToMm(std::lround(screen(1.0)), 96 * form->Zoom());
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactLeft(), TThousandths(30000) - Units::RoundToThousandths(moved));
}

TEST_P(DesignerViewAtZoom, ObjectsAlignAndCentreOnTheLabel)
{
    select(TObjectKind::Shape);
    form->SelectObject(object(TObjectKind::BarCode), true);
    W<QAction>("actAlignRight")->trigger();  // both end where the shape ends
    const TThousandths shapeRight = TThousandths(25000) + object(TObjectKind::Shape)->Box().ExactWidth();
    EXPECT_EQ(object(TObjectKind::BarCode)->Box().ExactLeft() + object(TObjectKind::BarCode)->Box().ExactWidth(),
              shapeRight);
    W<QAction>("actAlignTop")->trigger();
    EXPECT_EQ(object(TObjectKind::BarCode)->Box().ExactTop(), TThousandths(5000));
    W<QAction>("actAlignMiddle")->trigger();
    const QRectF shape = object(TObjectKind::Shape)->Box().MmRect();
    EXPECT_NEAR(object(TObjectKind::BarCode)->Box().MmRect().center().y(), shape.center().y(), 0.001);

    // Centred on the 50 x 25 mm label, whose printable area starts 1.5 mm in.
    form->SelectObject(object(TObjectKind::BarCode));
    W<QAction>("actCentreOnLabel")->trigger();
    const QRectF code = object(TObjectKind::BarCode)->Box().MmRect();
    EXPECT_NEAR(code.center().x(), 25 - 1.5, 0.001);
    EXPECT_NEAR(code.center().y(), 12.5, 0.001);
    W<QAction>("actUndo")->trigger();
    EXPECT_NEAR(object(TObjectKind::BarCode)->Box().MmRect().center().y(), shape.center().y(), 0.001);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DesignerViewAtZoom, ::testing::Values(1.0, 4.0),
                         [](const ::testing::TestParamInfo<double> &info) {
                             return "At" + std::to_string(int(info.param * 100));
                         });

// At 400 % a millimetre is big enough for the grid: with no line near, a
// drag settles on whole millimetres.
TEST_F(DesignerViewTest, AtFourHundredADragSettlesOnTheGrid)
{
    openDesign();
    form->SetZoom(4.0);
    snapping(true);
    select(TObjectKind::Shape);
    QWidget *target = MouseTarget(object(TObjectKind::Shape));
    const QPoint from(4, 4);
    const QPoint to = from + QPoint(0, int(std::lround(screen(0.9))));  // top from 5 to about 5.9 mm
    Mouse(target, QEvent::MouseButtonPress, from);
    Mouse(target, QEvent::MouseMove, to);
    Mouse(target, QEvent::MouseButtonRelease, to);
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactTop(), TThousandths(6000));
    EXPECT_EQ(object(TObjectKind::Shape)->Box().ExactLeft(), TThousandths(25000));
}

// The grid lies under the objects: inside a shape filled white no line
// shows, while beside it the grid does.
TEST_F(DesignerViewTest, TheGridIsDrawnUnderTheObjects)
{
    openDesign();
    form->SetZoom(4.0);
    form->SelectObject(nullptr);
    const QImage shown = area()->grab().toImage();
    const QRect shape = form->ViewOf(object(TObjectKind::Shape))->geometry();
    const auto greyPixels = [&](const QRect &part) {
        int grey = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                grey += shown.pixelColor(x, y) != QColor(Qt::white);
        return grey;
    };
    // The shape's inside, clear of its pen and of the code over its corner.
    const QRect code = form->ViewOf(object(TObjectKind::BarCode))->geometry();
    const QRect inside(QPoint(code.right() + 6, shape.top() + 6), shape.bottomRight() - QPoint(6, 6));
    ASSERT_GT(inside.width(), 20);
    ASSERT_GT(inside.height(), 20);
    EXPECT_EQ(greyPixels(inside), 0);
    // The label's white above it, clear of the text, shows the grid.
    const QRect above(inside.left(), 4, inside.width(), shape.top() - 10);
    ASSERT_GT(above.height(), 20);
    EXPECT_GT(greyPixels(above), above.width());
}

// A line or bar thinner than a pixel shows at every zoom, where paper
// draws it, wherever it lies between two pixels: a line 0.1 mm high (its
// stroke one label pixel thick, 0.26 mm on paper, or three), and shapes
// filled or outlined 0.1 mm high.
struct ThinObject {
    const char *Name;
    TObjectKind Kind;
    bool Down;   // thin across, not down
    int Stroke;  // label pixels across the line as paper draws it
    std::function<void(TStickyObject &)> Look;
};

const ThinObject kThinObjects[] = {
    {"line across", TObjectKind::Line, false, 1, {}},
    {"line down", TObjectKind::Line, true, 1,
     [](TStickyObject &o) { static_cast<TStickyLine &>(o).Element().Direction = TLineDirection::ldVertical; }},
    {"thick line across", TObjectKind::Line, false, 3,
     [](TStickyObject &o) { static_cast<TStickyLine &>(o).Element().Pen.Width = 3; }},
    {"filled bar", TObjectKind::Shape, false, 1,
     [](TStickyObject &o) {
         TShapeElement &e = static_cast<TStickyShape &>(o).Element();
         e.Pen.Style = TPenStyle::psClear;
         e.Brush = {clBlack, TBrushStyle::bsSolid};
     }},
    {"outlined bar", TObjectKind::Shape, false, 1,
     [](TStickyObject &o) { static_cast<TStickyShape &>(o).Element().Brush.Style = TBrushStyle::bsClear; }},
};

class ThinObjectShows : public DesignerViewTest, public ::testing::WithParamInterface<ThinObject> {};

void PrintTo(const ThinObject &o, std::ostream *os) { *os << o.Name; }

TEST_P(ThinObjectShows, AtEveryZoomWhereverItLies)
{
    const ThinObject &thin = GetParam();
    Open();
    ChooseSize(label50);
    TStickyObject &object = *form->AddObject(thin.Kind);
    if (thin.Look)
        thin.Look(object);
    form->SelectObject(nullptr);
    TElementBox &box = object.Box();
    for (double zoom : {1.0, TLabelView::MinZoom}) {
        form->SetZoom(zoom);
        // Eight places a little more than a pixel apart at 50 %.
        for (int step = 0; step < 8; ++step) {
            const double at = 10 + step * 0.07;  // mm
            const auto exact = [](double mm) { return Units::RoundToThousandths(TMillimetres(mm)); };
            box.SetExactLeft(exact(thin.Down ? at : 5));
            box.SetExactTop(exact(thin.Down ? 5 : at));
            box.SetExactWidth(exact(thin.Down ? 0.1 : 20));
            box.SetExactHeight(exact(thin.Down ? 20 : 0.1));
            RefreshElementView(form->ViewOf(&object), object);
            const QImage shown = area()->grab().toImage();
            // Where paper has the middle of the line, in the area's pixels.
            const QPointF origin = ExactOrigin(area());
            const double middle = (thin.Down ? origin.x() : origin.y()) + screen(at + 0.05);
            const double stroke = std::max(1.0, thin.Stroke * zoom);
            int dark = 0, astray = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (qGray(shown.pixel(x, y)) < 128) {
                        ++dark;
                        astray += std::abs((thin.Down ? x : y) + 0.5 - middle) > stroke / 2 + 1;
                    }
            const QString where = QStringLiteral("at %1 mm, %2 %").arg(at).arg(zoom * 100);
            EXPECT_GE(dark, int(screen(20) * 0.9 * std::floor(stroke))) << where.toStdString();
            EXPECT_EQ(astray, 0) << where.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Thin, ThinObjectShows, ::testing::ValuesIn(kThinObjects), [](const ::testing::TestParamInfo<ThinObject> &info) {
        return QString::fromLatin1(info.param.Name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

}  // namespace
