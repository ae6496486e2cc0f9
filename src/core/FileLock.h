#pragma once

#include <QString>

#include <chrono>

// A lock between programs, on a local disk or a network folder alike: a
// file created exclusively beside what it guards, holding the host, user,
// process and time of its holder. A lock whose holder is gone is taken
// over: on the same host when its process no longer runs, from another host
// once it is older than any holder keeps one. Within a process the lock
// nests: an inner holder of the same path shares the outer one's lock.
class FileLock {
public:
    // How long a holder keeps the lock at the most: it guards a few file
    // writes, never a user's pause.
    static constexpr std::chrono::seconds StaleAfter{30};

    // Waits for the lock up to the given time.
    explicit FileLock(QString path, std::chrono::milliseconds wait = std::chrono::seconds(10));
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool Locked() const { return m_locked; }
    // Why the lock could not be had: its holder, or the system's reason.
    const QString &ErrorString() const { return m_error; }

    // What a lock file says of its holder, for messages and tests.
    struct Holder {
        QString Host;
        QString User;
        qint64 Process = 0;
        QString Time;
    };
    static Holder ReadHolder(const QString &path);

private:
    bool tryCreate();
    bool breakIfStale();

    QString m_path;
    int m_fd = -1;
    bool m_locked = false;
    bool m_nested = false;
    QString m_error;
};
