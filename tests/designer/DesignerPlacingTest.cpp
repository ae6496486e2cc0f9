// Adding objects in the designer: a click with an add command chosen puts
// the new object there, a drag gives its box; new objects start at a size
// that fits the label and do not land on one another.
#include "core/Units.h"
#include "support/DesignerFixture.h"
#include "support/Lengths.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

namespace {

class DesignerPlacingTest : public DesignerFixture {
protected:
    // Millimetres of a point of the printable area at zoom 1, margins 0.
    static double mm(int pixels) { return Units::DotsToMm(pixels, Screen::PixelsPerInch()).Value(); }
    static double pixelMm() { return mm(1); }
    static QSizeF area(const TDimension *dim) { return {dim->Width().Value(), dim->Height().Value()}; }
    static bool inside(const QRectF &box, const QSizeF &area)
    {
        constexpr double e = 1e-3;
        return box.left() >= -e && box.top() >= -e && box.right() <= area.width() + e
            && box.bottom() <= area.height() + e;
    }
    std::vector<QRectF> boxes() const
    {
        std::vector<QRectF> result;
        for (const auto &o : Designed())
            result.push_back(o->Box().MmRect());
        return result;
    }
};

struct Kind {
    const char *Button;
    TObjectKind Type;
};

const Kind kKinds[] = {
    {"btnText", TObjectKind::Text},       {"btnPicture", TObjectKind::Image}, {"btnShape", TObjectKind::Shape},
    {"btnBarCode", TObjectKind::BarCode}, {"btnLine", TObjectKind::Line},
};

TEST_F(DesignerPlacingTest, AClickPutsTheNewObjectThereInsideTheLabel)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.Button);
        Open();
        ChooseSize(label50);
        Place(k.Button, {40, 19});
        ASSERT_EQ(Designed().size(), 1u);
        EXPECT_EQ(Designed()[0]->Kind(), k.Type);
        EXPECT_EQ(form->Selected(), Designed()[0].get());
        const QRectF box = Designed()[0]->Box().MmRect();
        EXPECT_TRUE(inside(box, area(label50)))
            << box.left() << " " << box.top() << " " << box.width() << " x " << box.height();
        // At the click, unless that would take it beyond the label's edge.
        EXPECT_NEAR(box.top(), std::min(mm(19), 25 - box.height()), 0.001);
        EXPECT_NEAR(box.left(), std::min(mm(40), 50 - box.width()), 0.001);
        // One object for one choice of the command.
        EXPECT_FALSE(form->PlacingKind());
        EXPECT_FALSE(W<QToolButton>(k.Button)->isChecked());
    }
}

TEST_F(DesignerPlacingTest, ADragGivesTheBox)
{
    for (const Kind &k : kKinds) {
        SCOPED_TRACE(k.Button);
        Open();
        ChooseSize(label50);
        Place(k.Button, {20, 10}, {{60, 30}, {120, 60}});
        ASSERT_EQ(Designed().size(), 1u);
        const QRectF box = Designed()[0]->Box().MmRect();
        EXPECT_NEAR(box.left(), mm(20), pixelMm());
        EXPECT_NEAR(box.top(), mm(10), pixelMm());
        EXPECT_NEAR(box.width(), mm(100), pixelMm());
        EXPECT_NEAR(box.height(), mm(50), pixelMm());
    }
}

TEST_F(DesignerPlacingTest, ADragBeyondTheLabelOrFromOutsideItStaysInside)
{
    Open();
    ChooseSize(label50);
    // From outside the label, up and left, past its corner.
    Place("btnShape", {150, 80}, {{100, 40}, {-30, -20}});
    ASSERT_EQ(Designed().size(), 1u);
    EXPECT_TRUE(inside(Designed()[0]->Box().MmRect(), area(label50)));
    // A click beside the label, on the grey surface.
    QTest::mouseClick(W<QToolButton>("btnText"), Qt::LeftButton);
    QWidget *surface = W<QScrollArea>("pDesigner")->widget();
    const QPoint beside = W<QWidget>("pSticky")->mapTo(surface, QPoint(100, 200));
    Mouse(surface, QEvent::MouseButtonPress, beside);
    Mouse(surface, QEvent::MouseButtonRelease, beside);
    ASSERT_EQ(Designed().size(), 2u);
    EXPECT_EQ(Designed()[1]->Kind(), TObjectKind::Text);
    EXPECT_TRUE(inside(Designed()[1]->Box().MmRect(), area(label50)));
    // And far from it, where the scrolling area has room to spare.
    QTest::mouseClick(W<QToolButton>("btnBarCode"), Qt::LeftButton);
    QWidget *room = W<QScrollArea>("pDesigner")->viewport();
    const QPoint far(room->width() - 20, room->height() - 20);
    ASSERT_FALSE(surface->geometry().contains(far));
    Mouse(room, QEvent::MouseButtonPress, far);
    Mouse(room, QEvent::MouseButtonRelease, far);
    ASSERT_EQ(Designed().size(), 3u);
    EXPECT_EQ(Designed()[2]->Kind(), TObjectKind::BarCode);
    EXPECT_TRUE(inside(Designed()[2]->Box().MmRect(), area(label50)));
}

TEST_F(DesignerPlacingTest, ALineRunsAlongItsDrag)
{
    struct Case {
        QPoint From, To;
        TLineDirection Expected;
    };
    const Case cases[] = {
        {{10, 10}, {90, 50}, TLineDirection::ldFalling},
        {{90, 10}, {10, 50}, TLineDirection::ldRising},
        {{10, 20}, {110, 24}, TLineDirection::ldHorizontal},
        {{40, 5}, {42, 80}, TLineDirection::ldVertical},
    };
    for (const Case &c : cases) {
        Open();
        ChooseSize(label50);
        Place("btnLine", c.From, {c.To});
        ASSERT_EQ(Designed().size(), 1u);
        EXPECT_EQ(static_cast<TStickyLine &>(*Designed()[0]).Element().Direction, c.Expected)
            << c.From.x() << "," << c.From.y() << " to " << c.To.x() << "," << c.To.y();
    }
}

// Enter puts the chosen kind where there is room; Escape puts the command
// down and leaves the designer open.
TEST_F(DesignerPlacingTest, EnterAddsAtAFreePlaceAndEscapeGivesUp)
{
    Open();
    ChooseSize(label50);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(W<QToolButton>("btnShape"), Qt::LeftButton);
    EXPECT_EQ(form->PlacingKind(), std::optional<TObjectKind>(TObjectKind::Shape));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->PlacingKind());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messages.Asked.isEmpty());
    EXPECT_TRUE(Designed().empty());

    QTest::mouseClick(W<QToolButton>("btnShape"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(Designed().size(), 1u);
    EXPECT_FALSE(form->PlacingKind());
    // A second click on the chosen command puts it down too.
    QTest::mouseClick(W<QToolButton>("btnText"), Qt::LeftButton);
    QTest::mouseClick(W<QToolButton>("btnText"), Qt::LeftButton);
    EXPECT_FALSE(form->PlacingKind());
}

// Object after object, each goes where nothing is yet, inside the label.
TEST_F(DesignerPlacingTest, SuccessiveObjectsDoNotLandOnOneAnother)
{
    TDimension *a6 = Size(105_mm, 74_mm, 2, 4);
    Catalogue.SortDimensions();
    Open();
    ChooseSize(a6);
    for (TObjectKind kind : {TObjectKind::Text, TObjectKind::BarCode, TObjectKind::Shape, TObjectKind::Image,
                             TObjectKind::Line, TObjectKind::Text, TObjectKind::Shape, TObjectKind::BarCode})
        form->AddObject(kind);
    const std::vector<QRectF> placed = boxes();
    ASSERT_EQ(placed.size(), 8u);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(inside(placed[i], area(a6))) << i;
        for (size_t j = 0; j < i; ++j) {
            const QRectF common = placed[i].intersected(placed[j]);
            EXPECT_TRUE(common.width() < 1e-3 || common.height() < 1e-3) << i << " on " << j;
        }
    }
}

// What a new object starts as suits the label: a text one line high, a
// code that a till scans, nothing larger than the label.
TEST_F(DesignerPlacingTest, NewObjectsFitTheLabel)
{
    TDimension *price = Size(70_mm, 37_mm, 3, 8);
    TDimension *small = Size(25.4_mm, 10_mm, 7, 27);
    Catalogue.SortDimensions();
    for (TDimension *dim : {price, small, label50}) {
        SCOPED_TRACE(dim->Caption().toStdString());
        Open();
        ChooseSize(dim);
        for (const Kind &k : kKinds) {
            TStickyObject *object = form->AddObject(k.Type);
            EXPECT_TRUE(inside(object->Box().MmRect(), area(dim))) << k.Button;
        }
        auto &text = static_cast<TStickyText &>(*Designed()[0]);
        EXPECT_EQ(text.MaxLines(), 1);
        EXPECT_NEAR(text.Element().MmRect().width(), dim->Width().Value(), pixelMm());
    }
    // On a price label a new code asks for its digits rather than carrying
    // made-up ones; typed, it reads at a till as it is: bars no thinner
    // than retail scanners are made for, at the label's size.
    Open();
    ChooseSize(price);
    auto &code = static_cast<TStickyBarCode &>(*form->AddObject(TObjectKind::BarCode));
    EXPECT_EQ(W<QLabel>("lblCodeProblem")->text(), QStringLiteral("Upišite kod."));
    W<QLineEdit>("edtBarCode")->setFocus();
    QTest::keyClicks(W<QLineEdit>("edtBarCode"), QStringLiteral("4006381333931"));
    EXPECT_EQ(code.Code(), QStringLiteral("4006381333931"));
    EXPECT_EQ(code.ScanProblem(), QString());
    EXPECT_EQ(code.FitProblem(), QString());
    EXPECT_GE(code.ModuleMm(), 0.33);
    EXPECT_TRUE(W<QLabel>("lblCodeProblem")->text().isEmpty());
}

// The rubber band starts beside the label too, so that objects under a
// frame as large as the label can be chosen.
TEST_F(DesignerPlacingTest, TheRubberBandStartsBesideTheLabel)
{
    Open();
    ChooseSize(label50);
    TStickyObject *frame = form->PlaceObject(TObjectKind::Shape, QRectF(0, 0, 50, 25));
    TStickyObject *text = form->PlaceObject(TObjectKind::Text, QRectF(5, 5, 20, 6));
    form->SelectObject(nullptr);
    QWidget *surface = W<QScrollArea>("pDesigner")->widget();
    QWidget *label = W<QWidget>("pSticky");
    Drag(surface, label->mapTo(surface, QPoint(-6, -6)), {label->mapTo(surface, QPoint(100, 40))});
    const std::vector<TStickyObject *> chosen = form->Selection();
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), frame), chosen.end());
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), text), chosen.end());
}

}  // namespace
