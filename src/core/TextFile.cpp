#include "core/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace TextFile {

QString Decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QStringDecoder cp1250("windows-1250");
    if (cp1250.isValid())
        return cp1250(bytes);
    return QString::fromLatin1(bytes);
}

std::optional<QString> Read(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return Decode(bytes);
}

namespace {

WriteFault &writeFault()
{
    static WriteFault fault;
    return fault;
}

std::function<void(const QString &)> &beforeReplace()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

}  // namespace

void SetWriteFault(WriteFault fault) { writeFault() = std::move(fault); }

void SetBeforeReplace(std::function<void(const QString &path)> hook) { beforeReplace() = std::move(hook); }

bool WriteAtomic(const QString &path, const QString &text, QString *error)
{
    return WriteBytesAtomic(path, text.toUtf8(), error);
}

bool WriteBytesAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (writeFault() && writeFault()(path)) {
        file.write(bytes.left(bytes.size() / 2));
        return fail(QStringLiteral("No space left on device"));
    }
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.errorString());
    if (beforeReplace())
        beforeReplace()(path);
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

}  // namespace TextFile
