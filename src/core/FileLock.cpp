#include "core/FileLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The locks this thread holds, by path, with how deep each is nested.
QHash<QString, int> &heldHere()
{
    thread_local QHash<QString, int> held;
    return held;
}

// A holder that has created its file but not yet written it is given this
// long before an empty lock file counts as left behind.
constexpr qint64 kEmptyGraceSeconds = 5;

QString userName()
{
    if (const passwd *pw = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(::getuid());
}

QByteArray holderText()
{
    return QStringLiteral("host=%1\nuser=%2\nprocess=%3\ntime=%4\n")
        .arg(QSysInfo::machineHostName(), userName())
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
        .toUtf8();
}

FileLock::Holder parseHolder(const QByteArray &bytes)
{
    FileLock::Holder h;
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key == "host")
            h.Host = value;
        else if (key == "user")
            h.User = value;
        else if (key == "process")
            h.Process = value.toLongLong();
        else if (key == "time")
            h.Time = value;
    }
    return h;
}

bool processRuns(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() < 4096)
        bytes.append(buffer, n);
    return bytes;
}

}  // namespace

FileLock::FileLock(QString path, std::chrono::milliseconds wait) : m_path(std::move(path))
{
    if (int &depth = heldHere()[m_path]; depth > 0) {
        ++depth;
        m_locked = m_nested = true;
        return;
    }
    heldHere().remove(m_path);
    std::minstd_rand jitter(unsigned(QCoreApplication::applicationPid()) ^ unsigned(quintptr(this)));
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        if (tryCreate()) {
            heldHere()[m_path] = 1;
            m_locked = true;
            return;
        }
        if (!m_error.isEmpty())
            return;
        if (breakIfStale())
            continue;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        QThread::msleep(5 + jitter() % 20);
    }
    const Holder h = ReadHolder(m_path);
    m_error = QCoreApplication::translate("FileLock", "Katalog upravo mijenja drugi program (%1@%2, proces %3, od %4).")
                  .arg(h.User, h.Host)
                  .arg(h.Process)
                  .arg(h.Time);
}

FileLock::~FileLock()
{
    if (!m_locked)
        return;
    if (m_nested) {
        --heldHere()[m_path];
        return;
    }
    heldHere().remove(m_path);
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

bool FileLock::tryCreate()
{
    const QByteArray name = QFile::encodeName(m_path);
    m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        if (errno != EEXIST)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QByteArray text = holderText();
    if (::write(m_fd, text.constData(), size_t(text.size())) != text.size()) {
        m_error = QString::fromLocal8Bit(std::strerror(errno ? errno : ENOSPC));
        ::unlink(name.constData());
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    return true;
}

bool FileLock::breakIfStale()
{
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;  // released meanwhile: try again at once
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    // One program at a time judges a lock file, so that two of them never
    // both remove it, the second one a fresh lock of a third.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return false;
    const Holder h = parseHolder(readAll(fd));
    const qint64 age = QDateTime::currentSecsSinceEpoch() - qint64(opened.st_mtime);
    bool stale;
    if (h.Process <= 0)
        stale = age > kEmptyGraceSeconds;
    else if (h.Host == QSysInfo::machineHostName())
        // A process that runs may be slow (a large save to a network
        // folder); only a number given again to another process keeps a
        // lock longer than this.
        stale = !processRuns(h.Process) || age > 10 * StaleAfter.count();
    else
        stale = age > StaleAfter.count();
    if (!stale)
        return false;
    struct stat now {};
    if (::stat(name.constData(), &now) != 0)
        return true;
    if (now.st_ino != opened.st_ino || now.st_dev != opened.st_dev)
        return true;  // replaced meanwhile: look again
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

FileLock::Holder FileLock::ReadHolder(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseHolder(file.read(4096));
}
