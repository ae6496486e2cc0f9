/*
 * Length fields hold a value to six decimals but display one, and the range helpers treat a
 * maximum not above the minimum as no limit. ShowFieldValue widens a range where needed, so a
 * value set by the program survives it.
 */
#include "core/NumberField.h"

#include <limits>

namespace {
constexpr double kUnbounded = 1e9;
}

TNumberField::TNumberField(QWidget *parent) : QDoubleSpinBox(parent)
{
    setDecimals(6);
    setSingleStep(0.1);
    // Equal bounds choose the unlimited branch; Qt's default range of 0 to 99.99 would clamp
    // lengths.
    SetFieldRange(*this, 0, 0);
}

QString TNumberField::textFromValue(double value) const { return locale().toString(value, 'f', 1); }

double TNumberField::valueFromText(const QString &text) const
{
    // The text of the value held gives that value, not its rounding.
    if (text == textFromValue(value()))
        return value();
    return QDoubleSpinBox::valueFromText(text);
}

TNumberField *LengthField(const char *name, QWidget *parent)
{
    auto *field = new TNumberField(parent);
    field->setObjectName(QLatin1String(name));
    field->setSuffix(QStringLiteral(" mm"));
    return field;
}

void SetFieldRange(QDoubleSpinBox &field, double minimum, double maximum)
{
    if (maximum > minimum)
        field.setRange(minimum, maximum);
    else
        field.setRange(-kUnbounded, kUnbounded);
}

void SetFieldRange(QSpinBox &field, int minimum, int maximum)
{
    if (maximum > minimum)
        field.setRange(minimum, maximum);
    else
        field.setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void ShowFieldValue(QDoubleSpinBox &field, double value)
{
    // The range has to grow before setValue, which clamps to it: with 0 to 100 and a value of 120,
    // the maximum becomes 120 and stays so.
    if (value < field.minimum())
        field.setMinimum(value);
    if (value > field.maximum())
        field.setMaximum(value);
    field.setValue(value);
}
