#include "widgets/NumberField.h"

#include <cmath>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolTip>

#include <functional>
#include <limits>

namespace {
constexpr double kUnbounded = 1e9;
constexpr char ReasonProperty[] = "tessavoRangeReason";
constexpr char RefusalProperty[] = "tessavoRangeRefusal";

// The number typed, without the field's prefix and suffix.
std::optional<double> typedNumber(const QAbstractSpinBox &field, QString text, const QString &prefix,
                                  const QString &suffix)
{
    if (!prefix.isEmpty() && text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    text = text.trimmed();
    // A hyphen typed for the locale's own minus sign.
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, field.locale().negativeSign());
    bool ok = false;
    const double v = field.locale().toDouble(text, &ok);
    return ok ? std::optional(v) : std::nullopt;
}

// A sign on its own, on the way to a number.
bool startsANumber(const QAbstractSpinBox &field, QString text, const QString &prefix, const QString &suffix)
{
    if (!prefix.isEmpty() && text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    text = text.trimmed();
    return text == QLatin1String("-") || text == QLatin1String("+") || text == field.locale().negativeSign()
        || text == field.locale().positiveSign();
}

// Watches what is typed; when the editing ends on a number outside the
// range, says which limit the field took and why.
void watchRange(QAbstractSpinBox *field, QLineEdit *edit, std::function<std::pair<double, double>()> range,
                std::function<QString(double)> format, std::function<std::optional<double>(const QString &)> parse)
{
    field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    auto typed = std::make_shared<QString>();
    QObject::connect(edit, &QLineEdit::textEdited, field, [typed](const QString &text) { *typed = text; });
    QObject::connect(field, &QAbstractSpinBox::editingFinished, field, [=] {
        const auto v = parse(*typed);
        typed->clear();
        const auto [low, high] = range();
        if (!v || (*v >= low && *v <= high))
            return;
        const QString why = field->property(ReasonProperty).toString();
        QString message = *v > high ? QCoreApplication::translate("NumberField", "Najviše %1").arg(format(high))
                                    : QCoreApplication::translate("NumberField", "Najmanje %1").arg(format(low));
        if (!why.isEmpty())
            message += QStringLiteral(" (%1)").arg(why);
        field->setProperty(RefusalProperty, message);
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
    });
}

// The limit nearer to a number typed outside the range; nullopt when the
// input is no such number.
template <class Field>
std::optional<double> nearerLimit(const Field &field, const QString &input)
{
    const auto v = typedNumber(field, input, field.prefix(), field.suffix());
    if (!v || (*v >= field.minimum() && *v <= field.maximum()))
        return std::nullopt;
    return *v < field.minimum() ? field.minimum() : field.maximum();
}

}  // namespace

void SetRangeReason(QAbstractSpinBox &field, const QString &why) { field.setProperty(ReasonProperty, why); }

QString RangeRefusal(const QAbstractSpinBox &field) { return field.property(RefusalProperty).toString(); }

TNumberField::TNumberField(QWidget *parent) : QDoubleSpinBox(parent)
{
    setDecimals(6);
    setSingleStep(0.1);
    SetFieldRange(*this, 0, 0);
    watchRange(
        this, lineEdit(), [this] { return std::pair(minimum(), maximum()); },
        [this](double v) { return locale().toString(v, 'f', 1) + suffix(); },
        [this](const QString &text) { return typedNumber(*this, text, prefix(), suffix()); });
}

QValidator::State TNumberField::validate(QString &input, int &pos) const
{
    // Either separator is a decimal one: "0.5" typed under a decimal comma
    // is half a millimetre, not 5 with a thousands separator.
    const QString decimal = locale().decimalPoint();
    const QChar other = decimal == QLatin1String(",") ? QLatin1Char('.') : QLatin1Char(',');
    if (!input.contains(decimal) && input.count(other) == 1)
        input.replace(other, decimal);
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    // A number outside the range may be typed; the editing ends at the limit.
    if (state == QValidator::Invalid
        && (typedNumber(*this, input, prefix(), suffix()) || startsANumber(*this, input, prefix(), suffix())))
        return QValidator::Intermediate;
    return state;
}

void TNumberField::fixup(QString &input) const
{
    if (const auto limit = nearerLimit(*this, input))
        input = prefix() + textFromValue(*limit) + suffix();
    else
        QDoubleSpinBox::fixup(input);
}

TIntField::TIntField(QWidget *parent) : QSpinBox(parent)
{
    watchRange(
        this, lineEdit(), [this] { return std::pair(double(minimum()), double(maximum())); },
        [this](double v) { return QString::number(int(v)) + suffix(); },
        [this](const QString &text) -> std::optional<double> {
            const auto v = typedNumber(*this, text, prefix(), suffix());
            return v && *v == std::trunc(*v) ? v : std::nullopt;
        });
}

void TIntField::fixup(QString &input) const
{
    if (const auto limit = nearerLimit(*this, input))
        input = prefix() + textFromValue(int(*limit)) + suffix();
    else
        QSpinBox::fixup(input);
}

QValidator::State TIntField::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    const auto v = typedNumber(*this, input, prefix(), suffix());
    if (state == QValidator::Invalid
        && ((v && *v == std::trunc(*v)) || startsANumber(*this, input, prefix(), suffix())))
        return QValidator::Intermediate;
    return state;
}

QString TNumberField::textFromValue(double value) const { return locale().toString(value, 'f', 1); }

double TNumberField::valueFromText(const QString &text) const
{
    // The text of the value held gives that value, not its rounding; the
    // text may come with the field's prefix and suffix (Enter passes the
    // whole line).
    const QString shown = textFromValue(value());
    if (text == shown || text == prefix() + shown + suffix())
        return value();
    return QDoubleSpinBox::valueFromText(text);
}

TNumberField *LengthField(const char *name, QWidget *parent)
{
    auto *field = new TNumberField(parent);
    field->setObjectName(QLatin1String(name));
    field->setSuffix(QStringLiteral(" mm"));
    // As wide in every language and whatever its range, so that a form's
    // captions keep their room.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000,00 mm")) + 32);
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
    if (value < field.minimum())
        field.setMinimum(value);
    if (value > field.maximum())
        field.setMaximum(value);
    field.setValue(value);
}

void ShowFieldValue(QDoubleSpinBox &field, TMillimetres value) { ShowFieldValue(field, value.Value()); }

TMillimetres FieldLength(const QDoubleSpinBox &field) { return TMillimetres(field.value()); }
