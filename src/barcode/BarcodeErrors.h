#pragma once

#include <QString>

#include <stdexcept>

// What the barcode encoder raises. The message is the text a user sees.
class EBarcodeError : public std::runtime_error {
public:
    explicit EBarcodeError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

// A length check that the data failed ("Invalid Text len (EAN13)").
class EAssertionFailed : public EBarcodeError {
public:
    using EBarcodeError::EBarcodeError;
};

// A text that should have been a number ("'x' is not a valid integer value").
class EConvertError : public EBarcodeError {
public:
    using EBarcodeError::EBarcodeError;
    static EConvertError NotAnInteger(const QString &text)
    {
        return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
};
