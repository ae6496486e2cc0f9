#include "core/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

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
        return fail(QCoreApplication::translate("TextFile", "to je mapa, a ne datoteka"));
    if (!S_ISREG(st.st_mode))
        return fail(QCoreApplication::translate("TextFile", "to nije obična datoteka"));
    if (st.st_size > limit)
        return fail(QCoreApplication::translate("TextFile", "datoteka je prevelika (%1 bajtova; čita se najviše %2)")
                        .arg(st.st_size)
                        .arg(limit));
    // One byte more than measured, so that the read that finds the end
    // needs no larger buffer.
    QByteArray bytes;
    bytes.resize(qsizetype(st.st_size) + 1);
    qsizetype done = 0;
    while (true) {
        if (done == bytes.size()) {
            // The file may have grown since it was measured.
            if (bytes.size() >= limit + 1)
                return fail(
                    QCoreApplication::translate("TextFile", "datoteka je prevelika (više od %1 bajtova)").arg(limit));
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

std::optional<QByteArray> ReadTextBytes(const QString &path, QString *error)
{
    QString reason;
    auto bytes = ReadBytes(path, MaxTextBytes, &reason);
    // A missing file (or a link to nothing) reads as empty.
    if (!bytes && !QFileInfo::exists(path))
        return QByteArray();
    if (!bytes && error)
        *error = reason;
    return bytes;
}

std::optional<QString> Read(const QString &path, QString *error, const TLeaningOf &leaning)
{
    const auto bytes = ReadTextBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return Decode(*bytes, leaning ? leaning(*bytes) : TLeaning::Utf8);
}

namespace {

WriteFault &writeFault()
{
    static WriteFault fault;
    return fault;
}

WriteFault &syncFault()
{
    static WriteFault fault;
    return fault;
}

WriteFault &renameFault()
{
    static WriteFault fault;
    return fault;
}

WriteFault &folderSyncFault()
{
    static WriteFault fault;
    return fault;
}

WriteFault &removeFault()
{
    static WriteFault fault;
    return fault;
}

std::function<void(const QString &)> &beforeReplace()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

const QString kTemporarySuffix = QStringLiteral(".tessavo-");
// mkstemp's XXXXXX: six letters or digits.
constexpr qsizetype kTemporaryUnique = 6;

// The temporary files of our own naming beside a file: "<name>.tessavo-XXXXXX",
// the name shortened where that would pass the file system's limit on a
// name, so that a file of any name the system allows can be written.
QString temporaryPrefix(const QString &fileName)
{
    constexpr qsizetype kNameMax = NAME_MAX;
    QString name = fileName;
    while (!name.isEmpty() && QFile::encodeName(name + kTemporarySuffix).size() + kTemporaryUnique > kNameMax)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return name + kTemporarySuffix;
}

// Temporary files that a save stopped by a crash or a kill left behind.
void removeLeftovers(const QString &path)
{
    for (const QString &leftover : TemporariesOf(path))
        QFile::remove(leftover);
}

// The gatherers of files whose folder could not be synced, innermost last.
std::vector<QStringList *> &unsyncedGatherers()
{
    thread_local std::vector<QStringList *> gatherers;
    return gatherers;
}

// The permissions a new file gets, or those of the file being replaced.
mode_t modeFor(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Makes a rename in the folder of the file at path last through a power
// cut.
bool syncFolder(const QString &folder, const QString &path)
{
    if (folderSyncFault() && folderSyncFault()(path))
        return false;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

}  // namespace

void SetWriteFault(WriteFault fault) { writeFault() = std::move(fault); }

void SetSyncFault(WriteFault fault) { syncFault() = std::move(fault); }

void SetRenameFault(WriteFault fault) { renameFault() = std::move(fault); }

void SetFolderSyncFault(WriteFault fault) { folderSyncFault() = std::move(fault); }

void SetRemoveFault(WriteFault fault) { removeFault() = std::move(fault); }

void SetBeforeReplace(std::function<void(const QString &path)> hook) { beforeReplace() = std::move(hook); }

TUnsyncedWrites::TUnsyncedWrites() { unsyncedGatherers().push_back(&m_files); }

TUnsyncedWrites::~TUnsyncedWrites() { unsyncedGatherers().pop_back(); }

QString UnsyncedWarning(const QStringList &files)
{
    QStringList folders;
    for (const QString &file : files)
        if (const QString folder = QFileInfo(file).absolutePath(); !folders.contains(folder))
            folders << folder;
    if (folders.isEmpty())
        return QString();
    return QCoreApplication::translate("TextFile",
                                       "Spremljeno je, ali sustav nije potvrdio da je promjena u mapi %1 trajno "
                                       "zapisana na disk: nestane li uskoro struje, spremljeno se može izgubiti.")
        .arg(folders.join(QStringLiteral(", ")));
}

bool WriteAtomic(const QString &path, const QString &text, QString *error)
{
    return WriteBytesAtomic(path, text.toUtf8(), error);
}

namespace {

// The temporary file as a device: each write goes to the file at once, and
// the first that fails keeps its errno.
class TemporaryFileDevice : public QIODevice {
public:
    explicit TemporaryFileDevice(int fd) : m_fd(fd) { open(QIODevice::WriteOnly); }
    int Errno() const { return m_errno; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_errno != 0)
            return -1;
        if (!writeAll(m_fd, data, size)) {
            m_errno = errno;
            return -1;
        }
        return size;
    }

private:
    int m_fd;
    int m_errno = 0;
};

}  // namespace

bool WriteBytesAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteStreamAtomic(
        path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, error);
}

bool WriteStreamAtomic(const QString &path, const std::function<bool(QIODevice &)> &write, QString *error)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    removeLeftovers(path);
    QByteArray temporary = QFile::encodeName(folder + QLatin1Char('/') + temporaryPrefix(info.fileName())) + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (fd < 0)
        return fail(systemError(errno));
    bool closed = false;
    const auto abandon = [&](const QString &reason) {
        if (!closed)
            ::close(fd);
        ::unlink(temporary.constData());
        return fail(reason);
    };
    ::fchmod(fd, modeFor(target));
    TemporaryFileDevice device(fd);
    const bool written = write(device);
    if (writeFault() && writeFault()(path))
        return abandon(systemError(ENOSPC));
    if (!written || device.Errno() != 0)
        return abandon(systemError(device.Errno() != 0 ? device.Errno() : EIO));
    if (syncFault() && syncFault()(path))
        return abandon(systemError(EIO));
    if (::fdatasync(fd) != 0)
        return abandon(systemError(errno));
    closed = true;
    if (::close(fd) != 0)
        return abandon(systemError(errno));
    if (beforeReplace())
        beforeReplace()(path);
    if (renameFault() && renameFault()(path))
        return abandon(systemError(EIO));
    if (::rename(temporary.constData(), target.constData()) != 0)
        return abandon(systemError(errno));
    // The new content is in place and every reader sees it: the change has
    // happened. A folder that cannot be synced (some network file systems
    // refuse) makes it less certain to outlast a power cut, not undone: it
    // is told to those gathering such files.
    if (!syncFolder(folder, path))
        for (QStringList *files : unsyncedGatherers())
            *files << info.absoluteFilePath();
    return true;
}

namespace {

bool unableToWrite(const QString &path, QString *error)
{
    if (error)
        *error = QStringLiteral("Unable to write to %1").arg(path);
    return false;
}

}  // namespace

bool WriteInPlace(const QString &path, const QByteArray &bytes, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    bool ok = fd >= 0 && writeAll(fd, bytes.constData(), bytes.size());
    int code = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok && error)
        *error = systemError(code);
    return ok;
}

bool RemoveFile(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path))
        return true;
    if (removeFault() && removeFault()(path))
        return unableToWrite(path, error);
    return QFile::remove(path) || unableToWrite(path, error);
}

bool IsTemporaryName(QStringView name)
{
    const qsizetype at = name.size() - kTemporaryUnique - kTemporarySuffix.size();
    if (at < 1 || name.sliced(at, kTemporarySuffix.size()) != kTemporarySuffix)
        return false;
    for (const QChar c : name.last(kTemporaryUnique))
        if (c.unicode() >= 0x80 || !c.isLetterOrNumber())
            return false;
    return true;
}

QStringList TemporariesOf(const QString &path)
{
    const QFileInfo info(path);
    const QDir dir(info.absolutePath());
    const QString prefix = temporaryPrefix(info.fileName());
    QStringList found;
    for (const QString &name : dir.entryList({prefix + QString(kTemporaryUnique, QLatin1Char('?'))},
                                             QDir::Files | QDir::Hidden | QDir::System))
        if (name.size() == prefix.size() + kTemporaryUnique && name.startsWith(prefix) && IsTemporaryName(name))
            found << dir.filePath(name);
    return found;
}

}  // namespace TextFile
