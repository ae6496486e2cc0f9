#include "core/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::optional<QByteArray> ReadBytes(const QString &path, qint64 limit, QString *error)
{
    const auto fail = [&](const QString &reason) -> std::optional<QByteArray> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISDIR(st.st_mode))
        return fail(QStringLiteral("it is a folder, not a file"));
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("it is not a regular file"));
    if (st.st_size > limit)
        return fail(QStringLiteral("the file is too large (%1 bytes; at most %2 are read)").arg(st.st_size).arg(limit));
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (true) {
        if (done == bytes.size()) {
            // The file may have grown since it was measured.
            if (bytes.size() >= limit + 1)
                return fail(QStringLiteral("the file is too large (more than %1 bytes)").arg(limit));
            bytes.resize(std::min<qint64>(limit + 1, bytes.size() + 65536));
        }
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

std::optional<QString> Read(const QString &path, QString *error)
{
    // A missing file (or a link to nothing) reads as empty.
    if (!QFileInfo::exists(path))
        return QString();
    const auto bytes = ReadBytes(path, MaxTextBytes, error);
    if (!bytes)
        return std::nullopt;
    return Decode(*bytes);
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

bool RemoveFile(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path) || QFile::remove(path))
        return true;
    if (error)
        *error = QStringLiteral("Unable to write to %1").arg(path);
    return false;
}

}  // namespace TextFile
