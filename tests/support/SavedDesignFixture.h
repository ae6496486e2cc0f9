/*
 * Before each test, puts one label design into the catalogue and on disk, then gives the test a
 * user's moves on it: clicks, keys and typed field values. SetUp() builds the objects in the
 * shared TestObjects list, saves them and empties the list again. A test calls openDesign() before
 * the other helpers, since they look into the open form. design() turns its present state into
 * text, so that two states can be compared.
 */
#pragma once

#include "support/DesignerFixture.h"
#include "widgets/NumberField.h"

#include <QLineEdit>
#include <QTest>

// A saved design (id 1, 50 x 25 mm, left margin 1.5 mm) holding a text at
// the top left, a shape and an EAN-13 below the text, opened in the
// designer by openDesign().
class SavedDesignFixture : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        auto design = std::make_unique<TSticky>();
        design->SetID(QStringLiteral("1"));
        design->SetName(QStringLiteral("Cijena"));
        design->SetDim(label50);
        design->SetLeftMargin(TMillimetres(1.5));
        // The move leaves the local pointer null; from here the design is known by its id, which
        // the save below uses.
        Catalogue.Stickies.push_back(std::move(design));
        auto &text = Create<TStickyText>(TObjectKind::Text);
        text.Element().Lines = {QStringLiteral("Cijena")};
        text.Element().SetExactWidth(TThousandths(30000));
        text.Element().SetExactHeight(TThousandths(8000));
        auto &shape = Create<TStickyShape>(TObjectKind::Shape);
        // Lengths are thousandths of a millimetre: this corner, at 25 mm and 5 mm, falls inside
        // the text's 30 x 8 mm box, so the two overlap.
        shape.Element().SetExactLeft(TThousandths(25000));
        shape.Element().SetExactTop(TThousandths(5000));
        auto &barcode = Create<TStickyBarCode>(TObjectKind::BarCode);
        barcode.SetCodeType(1);
        barcode.SetAddsCheckDigit(true);
        // Twelve digits; the thirteenth is the check digit. The weighted sum is 89, so 1 completes
        // it to 90.
        barcode.SetCode(QStringLiteral("400638133393"));
        barcode.Element().SetExactTop(TThousandths(9000));
        barcode.Element().SetExactWidth(TThousandths(30000));
        ASSERT_TRUE(SaveStickyObjects(Catalogue, QStringLiteral("1"), TestObjects, false));
        TestObjects.clear();
        file = DataBytes(QStringLiteral("STK_000001.def"));
    }

    void openDesign()
    {
        Open(0);
        form->activateWindow();
        // Typing needs an active window. A failure here ends only this helper, not the test that
        // called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The first designed object of the kind, or null when there is none.
    TStickyObject *object(TObjectKind kind) const
    {
        for (const auto &o : Designed())
            if (o->Kind() == kind)
                return o.get();
        return nullptr;
    }
    void select(TObjectKind kind) const
    {
        // Press and release fall on the same point, so the click selects without dragging.
        QWidget *target = MouseTarget(object(kind));
        Mouse(target, QEvent::MouseButtonPress, {3, 3});
        Mouse(target, QEvent::MouseButtonRelease, {3, 3});
    }
    // Replaces what a field holds by typing, as a user would.
    static void retype(QWidget *field, const QString &text)
    {
        field->setFocus();
        // With everything selected, the first typed character replaces the old text. No Enter
        // follows.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    // What a save would write: the objects, the size and the margins.
    QString design() const
    {
        QString margins;
        for (const char *name : {"seLeft", "seRight", "seTop", "seBottom"})
            margins += QString::number(W<TNumberField>(name)->value()) + QLatin1Char(' ');
        return StickyObjectsText(Designed()) + W<QComboBox>("cbDim")->currentText() + QLatin1Char(' ') + margins;
    }
    // Sends the key to the widget with the focus, or to the form when nothing has it.
    void key(int key, Qt::KeyboardModifiers modifiers) const
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key(key),
                        modifiers);
    }

    // The definition file's bytes as SetUp() saved them.
    QByteArray file;
};
