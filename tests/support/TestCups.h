#pragma once

#include "support/TempFolder.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// A printing system of the test's own: cupsd started on a socket in a
// temporary folder, with queues whose device is a file there. CUPS_SERVER
// points this process, and every program it starts, at it; the machine's
// own printing is not touched. Stopped, and CUPS_SERVER restored, when it
// goes.
class TestCups {
public:
    TestCups();
    ~TestCups();
    TestCups(const TestCups &) = delete;
    TestCups &operator=(const TestCups &) = delete;

    // Empty when cupsd runs; else why it does not.
    const QString &Error() const { return m_error; }

    // Adds a queue on a driver of CUPS ("drv:///sample.drv/zebra.ppd"),
    // its device the file DeviceFile(name); false with Error() on failure.
    bool AddQueue(const QString &name, const QString &driver);
    // Adds a queue that hands a PDF job's document to its device file
    // unchanged, as the program sent it.
    bool AddPdfQueue(const QString &name);
    QString DeviceFile(const QString &name) const;
    // Stops the queue as cupsdisable does, with the reason, or starts it
    // again (cupsenable): while stopped it takes jobs and keeps them.
    bool StopQueue(const QString &name, const QString &reason);
    bool StartQueue(const QString &name);
    // The value of a job attribute ("media") of every job, oldest first.
    QStringList JobValues(const char *attribute);
    // The name of every job, oldest first, as lpstat lists them: of a job
    // that waits for its document too.
    QStringList JobNames();
    // Waits until no job is pending or printing; then true when every job
    // completed (none stopped, aborted or cancelled), else false with
    // Error() naming the job and the scheduler's log.
    bool WaitForJobs(int timeoutMs = 60000);

private:
    QString run(const QString &program, const QStringList &arguments);

    TempFolder m_dir;
    QProcess m_cupsd;
    QByteArray m_previousServer;
    bool m_hadServer = false;
    QString m_error;
};
