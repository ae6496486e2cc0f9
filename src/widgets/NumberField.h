#pragma once

#include "core/Units.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

// Number fields take any number typed; when the editing ends on one outside
// the field's range the field takes the limit and says so beside itself
// ("Najviše 21 (...)"), instead of refusing keys without a word.

// Why the field has its limits, said with them; and what the field said
// last when it refused a value (empty when it did not).
void SetRangeReason(QAbstractSpinBox &field, const QString &why);
QString RangeRefusal(const QAbstractSpinBox &field);

// A length field: shows one decimal but keeps the exact value it was given,
// so that a stored 12.34 mm is not rounded by merely being shown.
class TNumberField : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TNumberField(QWidget *parent = nullptr);

protected:
    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

// A whole-number field.
class TIntField : public QSpinBox {
    Q_OBJECT
public:
    explicit TIntField(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

// A length field named for tests and lookups, with " mm" after the value,
// as wide as a length of three digits and two decimals.
TNumberField *LengthField(const char *name, QWidget *parent);

// A range takes effect only when its maximum is above its minimum; otherwise
// the field takes any value.
void SetFieldRange(QDoubleSpinBox &field, double minimum, double maximum);
void SetFieldRange(QSpinBox &field, int minimum, int maximum);

// Shows a value that the program sets: a range never alters it (the range
// grows to take it in), so what is shown is what the record holds.
void ShowFieldValue(QDoubleSpinBox &field, double value);
void ShowFieldValue(QDoubleSpinBox &field, TMillimetres value);
// What a length field holds.
TMillimetres FieldLength(const QDoubleSpinBox &field);
