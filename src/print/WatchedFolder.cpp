#include "print/WatchedFolder.h"

#include "core/TextFile.h"
#include "print/PrintOptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kQueue = QStringLiteral(".tessavo-queue");
const QString kDone = QStringLiteral("done");
const QString kFailed = QStringLiteral("failed");
const QString kJournal = QStringLiteral(".tessavo-print.journal");
const QString kMayHavePrinted = QStringLiteral("may have printed; check before printing again");
// A file unchanged this long is whole; the folders are looked at this often.
constexpr int kSteadyMs = 2000;
constexpr int kLookMs = 500;

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

int say(std::FILE *err, const QString &line)
{
    std::fprintf(err, "tessavo-print: %s\n", line.toLocal8Bit().constData());
    std::fflush(err);
    return 0;
}

// Names of files that are not for the watcher: hidden ones, and those of
// files still being written.
bool ignoredName(const QString &name)
{
    return name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".part"), Qt::CaseInsensitive) || name.endsWith(QLatin1Char('~'));
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Moves a file to another name of the same file system, never over
// another file, its folders synced so that the move outlasts a power cut.
bool moveFile(const QString &from, const QString &to, QString *error)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE)
        != 0) {
        *error = systemError(errno);
        return false;
    }
    syncFolder(QFileInfo(from).absolutePath());
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

// What tells whether a file is still being written.
struct TFileState {
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    quint64 Inode = 0;
    bool operator==(const TFileState &) const = default;
};

// A regular file's state; nullopt for anything else (a link, a folder, a
// FIFO) or a file that is gone.
std::optional<TFileState> regularFile(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return TFileState{st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, st.st_ino};
}

// The journal of the folder's jobs, a line for each step: which job was
// handed to the printing system, which printed. Held locked while the
// watcher runs, so that a folder has one watcher.
class TJournal {
public:
    ~TJournal()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    // Opens and locks it; false with *error when it cannot be, or another
    // watcher holds it.
    bool Open(const QString &path, QString *error)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (m_fd < 0) {
            *error = QStringLiteral("cannot open the journal %1: %2").arg(path, systemError(errno));
            return false;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            *error = QStringLiteral("the folder %1 is watched already by another tessavo-print")
                         .arg(QFileInfo(path).absolutePath());
            return false;
        }
        QFile file;
        if (file.open(m_fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QByteArrayList parts = line.split(' ');
                if (parts.size() == 2)
                    m_steps[QString::fromUtf8(QByteArray::fromPercentEncoding(parts[1]))].insert(
                        QString::fromLatin1(parts[0]));
            }
        return true;
    }

    // Whether the job's step is recorded: "handed", "printed".
    bool Has(const QString &job, const char *step) const
    {
        const auto it = m_steps.find(job);
        return it != m_steps.end() && it->second.contains(QLatin1String(step));
    }

    // Records the step on disk before it returns; false when it could not.
    bool Record(const QString &job, const char *step)
    {
        const QByteArray line = QByteArray(step) + ' ' + QUrl::toPercentEncoding(job) + '\n';
        if (::write(m_fd, line.constData(), size_t(line.size())) != line.size() || ::fdatasync(m_fd) != 0)
            return false;
        m_steps[job].insert(QLatin1String(step));
        return true;
    }

    // Empties it once no job it names is left.
    void Clear()
    {
        if (!m_steps.empty() && ::ftruncate(m_fd, 0) == 0 && ::fdatasync(m_fd) == 0)
            m_steps.clear();
    }

private:
    int m_fd = -1;
    std::map<QString, QSet<QString>> m_steps;
};

// A file taken for printing: its sheet's folder, its name in the queue
// (the time it was taken, then its own name) and its own name.
struct TJob {
    QString Sheet;
    QString Queued;
    QString Original;
    QString Key() const { return Sheet + QLatin1Char('/') + Queued; }
};

// A file of a sheet's folder until it is whole.
struct TSeen {
    TFileState State;
    QDeadlineTimer Steady;
    bool MovedIn = false;
};

int g_signalPipe[2] = {-1, -1};

void onStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

class TFolderWatch : public QObject {
public:
    TFolderWatch(const PrintOptions &options, std::FILE *err)
        : m_options(options), m_root(QDir::cleanPath(QFileInfo(options.Watch).absoluteFilePath())), m_err(err)
    {
    }

    // Everything a run needs before its first job; nullopt when it runs,
    // else the status, said.
    std::optional<int> Start()
    {
        if (!QFileInfo(m_root).isDir())
            return fail(NotFound, QStringLiteral("the folder %1 does not exist").arg(m_options.Watch));
        const QString output = outputFolder();
        if (!output.isEmpty() && !QDir().mkpath(output))
            return fail(Failed, QStringLiteral("cannot make the folder %1").arg(output));
        QString error;
        if (!m_journal.Open(journalPath(), &error))
            return fail(Failed, error);
        if (!catchStopSignals())
            return fail(Failed, QStringLiteral("cannot catch SIGTERM: %1").arg(systemError(errno)));
        watchFolders();
        say(m_err, QStringLiteral("watching %1").arg(m_root));
        recover();
        connect(&m_look, &QTimer::timeout, this, &TFolderWatch::look);
        m_look.start(kLookMs);
        look();
        return std::nullopt;
    }

private:
    int fail(int status, const QString &message) { return PrintFailure(m_err, status, message); }

    QString outputFolder() const
    {
        const QString folder = m_options.PdfDir.isEmpty() ? m_options.PngDir : m_options.PdfDir;
        return folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    }

    QString journalPath() const { return m_root + QLatin1Char('/') + kJournal; }
    QString sheetFolder(const QString &sheet) const { return m_root + QLatin1Char('/') + sheet; }
    QString queued(const TJob &job) const
    {
        return sheetFolder(job.Sheet) + QLatin1Char('/') + kQueue + '/' + job.Queued;
    }
    QString shown(const QString &path) const { return QDir(m_root).relativeFilePath(path); }

    void warnOnce(const QString &about, const QString &line)
    {
        if (!m_warned.contains(about)) {
            m_warned.insert(about);
            say(m_err, line);
        }
    }

    // SIGTERM and SIGINT end the run once the job that is printing has
    // ended.
    bool catchStopSignals()
    {
        if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (::sigaction(SIGTERM, &action, nullptr) != 0 || ::sigaction(SIGINT, &action, nullptr) != 0)
            return false;
        auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
            }
            m_stopping = true;
            if (!m_child)
                stop();
        });
        return true;
    }

    void stop()
    {
        say(m_err, QStringLiteral("stopped watching %1").arg(m_root));
        QCoreApplication::exit(0);
    }

    // Files moved into a folder are whole at once: the system says when
    // one arrives. Where it cannot, looking every half second finds them.
    void watchFolders()
    {
        m_notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_notify < 0)
            return;
        ::inotify_add_watch(m_notify, QFile::encodeName(m_root).constData(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
        auto *notifier = new QSocketNotifier(m_notify, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &TFolderWatch::readNotices);
    }

    void watchSheetFolder(const QString &folder)
    {
        if (m_notify < 0 || m_watched.contains(folder))
            return;
        const int wd = ::inotify_add_watch(m_notify, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_ONLYDIR);
        if (wd >= 0) {
            m_watched.insert(folder);
            m_folderOf.insert(wd, folder);
        }
    }

    void readNotices()
    {
        alignas(inotify_event) char buffer[8192];
        ssize_t got;
        while ((got = ::read(m_notify, buffer, sizeof buffer)) > 0) {
            for (char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                at += sizeof(inotify_event) + event->len;
                if (event->mask & IN_IGNORED) {
                    m_watched.remove(m_folderOf.take(event->wd));
                    continue;
                }
                const auto folder = m_folderOf.constFind(event->wd);
                if (folder == m_folderOf.cend() || event->len == 0 || (event->mask & IN_ISDIR))
                    continue;
                const QString path = *folder + QLatin1Char('/') + QFile::decodeName(event->name);
                if (const auto state = regularFile(path))
                    m_seen[path] = {*state, QDeadlineTimer(kSteadyMs), true};
            }
        }
        look();
    }

    // Every sheet's folder: files that are whole are taken, in the order
    // they became so.
    void look()
    {
        if (m_stopping)
            return;
        QSet<QString> present;
        const QDir root(m_root);
        for (const QString &name : root.entryList(QDir::Files | QDir::System)) {
            if (!ignoredName(name))
                warnOnce(root.filePath(name),
                         QStringLiteral("%1 is in no sheet's folder (%2/SHEET/): left alone").arg(name, m_root));
        }
        for (const QString &sheet : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString folder = sheetFolder(sheet);
            watchSheetFolder(folder);
            for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name)) {
                if (ignoredName(name))
                    continue;
                const QString path = folder + QLatin1Char('/') + name;
                const auto state = regularFile(path);
                if (!state) {
                    warnOnce(path, QStringLiteral("%1/%2 is not a regular file: left alone").arg(sheet, name));
                    continue;
                }
                present.insert(path);
                auto seen = m_seen.find(path);
                if (seen == m_seen.end() || !(seen->second.State == *state))
                    seen = m_seen.insert_or_assign(path, TSeen{*state, QDeadlineTimer(kSteadyMs)}).first;
                if (seen->second.MovedIn || seen->second.Steady.hasExpired()) {
                    m_seen.erase(seen);
                    present.remove(path);
                    take(sheet, name);
                }
            }
        }
        for (auto it = m_seen.begin(); it != m_seen.end();)
            it = present.contains(it->first) ? std::next(it) : m_seen.erase(it);
        startNext();
    }

    // A name for the queue that no other file taken has: the time it is
    // taken to the millisecond, later than the one before.
    QString stamp()
    {
        m_lastStamp = std::max(QDateTime::currentMSecsSinceEpoch(), m_lastStamp + 1);
        return QDateTime::fromMSecsSinceEpoch(m_lastStamp).toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    }

    void take(const QString &sheet, const QString &name)
    {
        const QString queue = sheetFolder(sheet) + QLatin1Char('/') + kQueue;
        const TJob job{sheet, stamp() + QLatin1Char('_') + name, name};
        QString error;
        if (!QDir().mkpath(queue) || !moveFile(sheetFolder(sheet) + QLatin1Char('/') + name, queued(job), &error)) {
            warnOnce(sheetFolder(sheet) + QLatin1Char('/') + name,
                     QStringLiteral("%1/%2: cannot take it into %3: %4").arg(sheet, name, queue, error));
            return;
        }
        m_warned.remove(sheetFolder(sheet) + QLatin1Char('/') + name);
        m_queue.push_back(job);
    }

    // The jobs that a watcher stopped by a kill left: one recorded as
    // printed moves to done/, one handed to the printing system but not
    // recorded as printed to failed/, every other is done again, in the
    // order they were taken. One that cannot be moved stays, and the
    // journal with it.
    void recover()
    {
        std::map<QString, TJob> again;  // by the name in the queue, which starts with the time
        const QDir root(m_root);
        for (const QString &sheet : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir queue(sheetFolder(sheet) + QLatin1Char('/') + kQueue);
            for (const QString &name : queue.entryList(QDir::Files)) {
                const TJob job{sheet, name, name.section(QLatin1Char('_'), 1)};
                if (m_journal.Has(job.Key(), "printed"))
                    done(job, {});
                else if (m_journal.Has(job.Key(), "handed"))
                    refused(job,
                            QStringLiteral("tessavo-print: the watcher stopped while the job was handed to the "
                                           "printing system: it %1\nstatus %2\n")
                                .arg(kMayHavePrinted)
                                .arg(Failed),
                            kMayHavePrinted);
                else
                    again.emplace(name, job);
            }
        }
        for (const auto &[name, job] : again)
            m_queue.push_back(job);
    }

    // What the job's own program is given: the sheet, its file as the data,
    // the run's output and options.
    QStringList jobArguments(const TJob &job) const
    {
        const PrintOptions &o = m_options;
        QStringList a;
        if (o.Printer)
            a << QLatin1String(WatchedJobArgument);
        if (!o.Catalog.isEmpty())
            a << QStringLiteral("--catalog") << o.Catalog;
        a << QStringLiteral("--data") << queued(job) << QStringLiteral("--copies") << QString::number(o.Copies)
          << QStringLiteral("--first-cell") << QString::number(o.FirstCell);
        if (o.DpiGiven)
            a << QStringLiteral("--dpi") << QString::number(o.Dpi);
        if (o.QuantityColumn)
            a << QStringLiteral("--quantity-column") << *o.QuantityColumn;
        for (const auto &[flag, set] : {std::pair{"--force", o.Force}, {"--outlines", o.Outlines}, {"--mono", o.Mono}})
            if (set)
                a << QLatin1String(flag);
        for (const QString &option : o.JobOptions)
            a << QStringLiteral("-o") << option;
        if (o.Printer) {
            a << QStringLiteral("--printer");
            if (!o.PrinterName.isEmpty())
                a << QStringLiteral("--printer-name=") + o.PrinterName;
        } else {
            a << (o.PdfDir.isEmpty() ? QStringLiteral("--png") : QStringLiteral("--pdf")) << outputFile(job);
        }
        return a << QStringLiteral("--") << job.Sheet;
    }

    QString outputFile(const TJob &job) const
    {
        return outputFolder() + QLatin1Char('/') + QFileInfo(job.Queued).completeBaseName()
            + (m_options.PdfDir.isEmpty() ? QStringLiteral(".png") : QStringLiteral(".pdf"));
    }

    void startNext()
    {
        if (m_child || m_stopping)
            return;
        if (m_queue.empty()) {
            // What it records is needed while a job it names stays in
            // a queue.
            if (!m_unsettled)
                m_journal.Clear();
            return;
        }
        m_job = m_queue.front();
        m_queue.pop_front();
        m_child = std::make_unique<QProcess>();
        // The job ends with the watcher: a job left running by a watcher
        // that was killed could print what the next watcher prints again.
        const pid_t watcher = ::getpid();
        m_child->setChildProcessModifier([watcher] {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != watcher)
                ::_exit(127);
        });
        connect(m_child.get(), &QProcess::readyReadStandardOutput, this, &TFolderWatch::answerJob);
        connect(m_child.get(), &QProcess::finished, this, &TFolderWatch::jobEnded);
        connect(m_child.get(), &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                jobEnded(-1, QProcess::CrashExit);
        });
        m_child->start(QCoreApplication::applicationFilePath(), jobArguments(m_job));
        if (!m_options.Printer)
            m_child->closeWriteChannel();
    }

    // The job is about to hand its pages to the printing system: recorded
    // first, then it may.
    void answerJob()
    {
        while (m_child->canReadLine()) {
            if (m_child->readLine() != "print\n")
                continue;
            const bool recorded = m_journal.Record(m_job.Key(), "handed");
            m_child->write(recorded ? "go\n" : "stop\n");
        }
    }

    void jobEnded(int exitCode, QProcess::ExitStatus exitStatus)
    {
        const QString words = QString::fromLocal8Bit(m_child->readAllStandardError());
        const QString why = m_child->errorString();
        m_child.release()->deleteLater();
        const bool handed = m_journal.Has(m_job.Key(), "handed");
        if (exitStatus == QProcess::NormalExit && exitCode == 0) {
            if (handed && !m_journal.Record(m_job.Key(), "printed"))
                say(m_err, QStringLiteral("cannot write the journal %1: %2").arg(journalPath(), systemError(errno)));
            done(m_job, words);
        } else if (exitStatus == QProcess::NormalExit) {
            refused(m_job, words + QStringLiteral("status %1\n").arg(exitCode),
                    QStringLiteral("not printed (status %1)").arg(exitCode));
        } else if (handed) {
            refused(m_job,
                    words
                        + QStringLiteral("tessavo-print: the job's program stopped (%1) after the job was handed to "
                                         "the printing system: it %2\nstatus %3\n")
                              .arg(why, kMayHavePrinted)
                              .arg(Failed),
                    kMayHavePrinted);
        } else {
            refused(m_job,
                    words
                        + QStringLiteral("tessavo-print: the job's program stopped (%1): nothing was printed\nstatus "
                                         "%2\n")
                              .arg(why)
                              .arg(Failed),
                    QStringLiteral("not printed (status %1)").arg(Failed));
        }
        if (m_stopping)
            stop();
        else
            startNext();
    }

    // The words of the job about its file, which it knew in the queue,
    // about where the file is now; written beside it as NAME.txt.
    bool writeWords(const TJob &job, const QString &folder, const QString &words)
    {
        const QString moved = folder + QLatin1Char('/') + job.Queued;
        QString text = words;
        text.replace(queued(job), moved);
        QString error;
        const QString file = folder + QLatin1Char('/') + QFileInfo(job.Queued).completeBaseName() + ".txt";
        if (!TextFile::WriteAtomic(file, text, &error)) {
            say(m_err, QStringLiteral("cannot write %1: %2").arg(file, error));
            return false;
        }
        return true;
    }

    // Moves the job's file into the folder (done/ or failed/), with its
    // words beside it; false, said, when it stays in the queue.
    bool settle(const TJob &job, const QString &folder, const QString &words)
    {
        QString error;
        if (!QDir().mkpath(folder) || (!words.isEmpty() && !writeWords(job, folder, words))
            || !moveFile(queued(job), folder + QLatin1Char('/') + job.Queued, &error)) {
            say(m_err, QStringLiteral("%1/%2: cannot move it into %3: %4").arg(job.Sheet, job.Original, folder, error));
            m_unsettled = true;
            return false;
        }
        return true;
    }

    // The job's file into done/, and its line.
    void done(const TJob &job, const QString &words)
    {
        const QString folder = sheetFolder(job.Sheet) + QLatin1Char('/') + kDone;
        if (!settle(job, folder, words))
            return;
        const QString where = m_options.Printer
            ? QStringLiteral("printed on %1")
                  .arg(m_options.PrinterName.isEmpty() ? QStringLiteral("the default printer") : m_options.PrinterName)
            : QStringLiteral("written to %1").arg(outputFile(job));
        const QString more = words.isEmpty()
            ? QString()
            : QStringLiteral(" (it said more: see %1.txt)").arg(QFileInfo(job.Queued).completeBaseName());
        say(m_err,
            QStringLiteral("%1/%2: %3; now %4%5")
                .arg(job.Sheet, job.Original, where, shown(folder + QLatin1Char('/') + job.Queued), more));
    }

    // The job's file into failed/ with the reason beside it, and its line.
    void refused(const TJob &job, const QString &reason, const QString &summary)
    {
        const QString folder = sheetFolder(job.Sheet) + QLatin1Char('/') + kFailed;
        if (!settle(job, folder, reason))
            return;
        say(m_err,
            QStringLiteral("%1/%2: %3; now %4, the reason in %5.txt")
                .arg(job.Sheet, job.Original, summary, shown(folder + QLatin1Char('/') + job.Queued),
                     QFileInfo(job.Queued).completeBaseName()));
    }

    PrintOptions m_options;
    QString m_root;
    std::FILE *m_err;
    TJournal m_journal;
    QTimer m_look;
    int m_notify = -1;
    QSet<QString> m_watched;
    QHash<int, QString> m_folderOf;   // by inotify's watch
    std::map<QString, TSeen> m_seen;  // by path
    QSet<QString> m_warned;
    std::deque<TJob> m_queue;
    std::unique_ptr<QProcess> m_child;
    TJob m_job;  // the one the child prints
    qint64 m_lastStamp = 0;
    bool m_stopping = false;
    bool m_unsettled = false;  // a job whose file could not leave the queue
};

}  // namespace

int WatchFolder(const PrintOptions &options, std::FILE *err)
{
    TFolderWatch watch(options, err);
    if (const auto status = watch.Start())
        return *status;
    return QCoreApplication::exec();
}

bool AskWatcherToPrint()
{
    std::fputs("print\n", stdout);
    std::fflush(stdout);
    char answer[8] = {};
    return std::fgets(answer, sizeof answer, stdin) && std::strcmp(answer, "go\n") == 0;
}
