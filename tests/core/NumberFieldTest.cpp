// A length field keeps the exact value it shows rounded: pressing Enter on
// it changes nothing, and a typed value is taken as typed.
#include "widgets/NumberField.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(NumberFieldTest, EnterKeepsTheExactValue)
{
    QWidget window;
    TNumberField *field = LengthField("seLeft", &window);
    field->setRange(0, 100);
    field->setValue(2.54);
    window.show();
    field->setFocus();
    EXPECT_EQ(field->text(), field->locale().toString(2.5, 'f', 1) + QStringLiteral(" mm"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(field->value(), 2.54);
    field->interpretText();
    EXPECT_DOUBLE_EQ(field->value(), 2.54);

    // What the user types is taken.
    field->selectAll();
    QTest::keyClicks(field, field->locale().toString(2.6, 'f', 1));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(field->value(), 2.6);
}

}  // namespace

namespace {

// A number outside the range can be typed; when the editing ends the field
// takes the limit and says which and why, instead of dropping keys.
TEST(NumberFieldTest, ValuesOutsideTheRangeAreRefusedVisibly)
{
    QWidget window;
    auto *count = new TIntField(&window);
    count->setRange(1, 21);
    SetRangeReason(*count, QStringLiteral("toliko ih stane u širinu A4"));
    auto *length = LengthField("seWidth", &window);
    length->setRange(10, 210);
    SetRangeReason(*length, QStringLiteral("širina A4"));
    window.show();
    const QString mm210 = length->locale().toString(210.0, 'f', 1) + QStringLiteral(" mm");
    const struct {
        QAbstractSpinBox *Field;
        const char *Typed;
        double Takes;
        QString Says;
    } cases[] = {
        {count, "500", 21, QStringLiteral("Najviše 21 (toliko ih stane u širinu A4)")},
        {count, "0", 1, QStringLiteral("Najmanje 1 (toliko ih stane u širinu A4)")},
        {count, "-10", 1, QStringLiteral("Najmanje 1 (toliko ih stane u širinu A4)")},
        {count, "12", 12, QString()},
        {length, "1000", 210, QStringLiteral("Najviše %1 (širina A4)").arg(mm210)},
        {length, "70", 70, QString()},
    };
    for (const auto &c : cases) {
        c.Field->setProperty("tessavoRangeRefusal", QString());
        c.Field->setFocus();
        c.Field->selectAll();
        QTest::keyClicks(c.Field, QString::fromLatin1(c.Typed));
        EXPECT_EQ(c.Field->text().remove(QStringLiteral(" mm")), QString::fromLatin1(c.Typed)) << "typed as typed";
        QTest::keyClick(c.Field, Qt::Key_Return);
        const double value = c.Field == count ? count->value() : length->value();
        EXPECT_DOUBLE_EQ(value, c.Takes) << c.Typed;
        EXPECT_EQ(RangeRefusal(*c.Field), c.Says) << c.Typed;
    }
}

}  // namespace

namespace {

// A decimal point and a decimal comma are both decimal separators, under
// either regional format: "0.5" under a decimal comma is not 5.
TEST(NumberFieldTest, EitherSeparatorIsDecimal)
{
    for (const QLocale &locale :
         {QLocale(QLocale::Croatian, QLocale::Croatia), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        for (const char *typed : {"0.5", "0,5", "12.25", "12,25"}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + typed);
            QWidget window;
            TNumberField *field = LengthField("seLeft", &window);
            field->setLocale(locale);
            field->setDecimals(2);
            field->setRange(0, 100);
            window.show();
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(typed));
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_DOUBLE_EQ(field->value(), QString::fromLatin1(typed).replace(',', '.').toDouble());
        }
    }
}

}  // namespace
