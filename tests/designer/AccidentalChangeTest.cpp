// What a hand does by the way in the designer (the wheel over a field it
// did not click, Enter in a field, Escape while typing, a click beside the
// objects) leaves the design and its file as they were, or as one undo
// brings them back, and the window open.
#include "support/SavedDesignFixture.h"

#include <QAction>
#include <QScrollArea>
#include <QWheelEvent>

#include <cctype>
#include <functional>

namespace {

// Opens a saved design, makes one slip of the hand on it and compares the design, its file and the
// window with what they were. The slips are data: kAccidents pairs a name with a function that
// takes the fixture, and AccidentCase runs its one test for each entry, on a fixture of its own.
// Those functions are not members, so AccidentalChangeTest makes public what they need from its
// bases and adds the wheel and the Enter key. A new slip needs only a new entry in the table.
class AccidentalChangeTest : public SavedDesignFixture {
public:
    // For the table's hands.
    using DesignerFixture::form;
    using DesignerFixture::Mouse;
    using DesignerFixture::W;
    using SavedDesignFixture::object;
    using SavedDesignFixture::select;

    void wheelOver(const char *name) const
    {
        QWidget *w = W<QWidget>(name);
        ASSERT_TRUE(w->isVisible()) << name;
        // Puts the keyboard in another field first, as the wheel is to turn over a field that was
        // not clicked.
        W<QWidget>("edtName")->setFocus();
        const QPoint at = w->rect().center();
        // An angle of -120 is one notch of a common wheel, turned towards the user.
        QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    void enterIn(const char *name) const
    {
        QWidget *w = W<QWidget>(name);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
};

struct Accident {
    const char *Name;
    // Takes the fixture as an argument because the table is built before any fixture exists.
    std::function<void(AccidentalChangeTest &)> Make;
};

const Accident kAccidents[] = {
    {"wheel over the font list",
     [](AccidentalChangeTest &t) {
         t.select(TObjectKind::Text);
         t.wheelOver("cbFontName");
     }},
    {"wheel over the font size",
     [](AccidentalChangeTest &t) {
         t.select(TObjectKind::Text);
         t.wheelOver("seFontSize");
     }},
    {"wheel over the text alignment",
     [](AccidentalChangeTest &t) {
         t.select(TObjectKind::Text);
         t.wheelOver("cbTextAlign");
     }},
    {"wheel over the symbology",
     [](AccidentalChangeTest &t) {
         t.select(TObjectKind::BarCode);
         t.wheelOver("cbSymbology");
     }},
    {"wheel over the rotation",
     [](AccidentalChangeTest &t) {
         t.select(TObjectKind::BarCode);
         t.wheelOver("cbRotation");
     }},
    {"wheel over a position field",
     [](AccidentalChangeTest &t) {
         t.select(TObjectKind::Shape);
         t.wheelOver("seLeftObject");
     }},
    {"wheel over a margin", [](AccidentalChangeTest &t) { t.wheelOver("seTop"); }},
    {"Enter in the name field", [](AccidentalChangeTest &t) { t.enterIn("edtName"); }},
    {"Enter in a number field",
     [](AccidentalChangeTest &t) {
         t.select(TObjectKind::Shape);
         t.enterIn("seWidthObject");
     }},
    {"a click on the label beside the objects",
     [](AccidentalChangeTest &t) {
         QWidget *label = t.W<QWidget>("pSticky");
         // Three pixels in from the lower right corner, a place that must stay free of the
         // design's objects for this click to be beside them.
         const QPoint empty(label->width() - 3, label->height() - 3);
         AccidentalChangeTest::Mouse(label, QEvent::MouseButtonPress, empty);
         AccidentalChangeTest::Mouse(label, QEvent::MouseButtonRelease, empty);
     }},
    {"a click on an object and a second one",
     [](AccidentalChangeTest &t) {
         t.select(TObjectKind::Shape);
         t.select(TObjectKind::Shape);
     }},
    {"Escape while a text is typed",
     [](AccidentalChangeTest &t) {
         t.select(TObjectKind::Text);
         QWidget *view = t.form->ViewOf(t.object(TObjectKind::Text));
         view->setFocus();
         // The letter has to go in first, so that Escape comes while there is typing to leave.
         QTest::keyClicks(view, "x");
         QTest::keyClick(view, Qt::Key_Escape);
     }},
};

class AccidentCase : public AccidentalChangeTest, public ::testing::WithParamInterface<Accident> {};

// GoogleTest finds this by its name and prints the slip's name with it, where it would otherwise
// print the bytes of the struct.
void PrintTo(const Accident &a, std::ostream *os) { *os << a.Name; }

TEST_P(AccidentCase, TheDesignStaysOrOneUndoBringsItBack)
{
    openDesign();
    // Taken after opening, so that only what the slip does can count as a change.
    const QString before = design();
    GetParam().Make(*this);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messages.Asked.isEmpty()) << messages.Asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(DataBytes(QStringLiteral("STK_000001.def")), file);
    // A slip may change the design, but only by a single step; two steps would need two undos.
    if (design() != before) {
        EXPECT_EQ(form->History().count(), 1);
        W<QAction>("actUndo")->trigger();
    }
    EXPECT_EQ(design(), before);
}

INSTANTIATE_TEST_SUITE_P(Accidents, AccidentCase, ::testing::ValuesIn(kAccidents),
                         [](const ::testing::TestParamInfo<Accident> &info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ from one another: "Enter in a number field" becomes
                             // "Enter_in_a_number_field".
                             std::string name = info.param.Name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
