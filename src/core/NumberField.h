#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>

// A length field: shows one decimal but keeps the exact value it was given,
// so that a stored 12.34 mm is not rounded by merely being shown.
class TNumberField : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TNumberField(QWidget *parent = nullptr);

protected:
    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
};

// A length field named for tests and lookups, with " mm" after the value.
TNumberField *LengthField(const char *name, QWidget *parent);

// A range takes effect only when its maximum is above its minimum; otherwise
// the field takes any value.
void SetFieldRange(QDoubleSpinBox &field, double minimum, double maximum);
void SetFieldRange(QSpinBox &field, int minimum, int maximum);

// Shows a value that the program sets: a range never alters it (the range
// grows to take it in), so what is shown is what the record holds.
void ShowFieldValue(QDoubleSpinBox &field, double value);
