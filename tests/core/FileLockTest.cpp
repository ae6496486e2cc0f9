/*
 * Checks a lock that is a file on disk naming its holder: how it is taken, nested, released, taken
 * over from a holder that is gone, and refused. Other holders are not run as programs; a helper
 * writes the file they would leave and sets its age. Each test works in a temporary folder of its
 * own, so no lock file carries over from one case to the next.
 */
#include "core/FileLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <chrono>

#include <utime.h>

using namespace std::chrono_literals;

namespace {

// The number of a process that has ended.
qint64 endedProcess()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}

// A lock file as another holder leaves it, made secondsOld seconds ago.
void leaveLock(const QString &path, const QString &host, qint64 process, int secondsOld)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // With process 0 nothing is written, which gives the empty file of a holder that has not put
    // its name in yet.
    if (process > 0)
        f.write(QStringLiteral("host=%1\nuser=ana\nprocess=%2\ntime=2026-12-14T08:00:00Z\n")
                    .arg(host)
                    .arg(process)
                    .toUtf8());
    // Closing comes before setting the time, since data flushed later would make the file new
    // again.
    f.close();
    // The age lies in the file's modification time. The time written inside is the same in every
    // case, so it cannot tell a recent lock from an old one.
    const time_t when = time(nullptr) - secondsOld;
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

}  // namespace

TEST(FileLockTest, HeldWhileInScopeAndNestedWithinAThread)
{
    TempFolder dir;
    const QString path = dir.File("tessavo.ini.lock");
    {
        const FileLock outer(path);
        ASSERT_TRUE(outer.Locked());
        const FileLock::Holder h = FileLock::ReadHolder(path);
        EXPECT_EQ(h.Host, QSysInfo::machineHostName());
        EXPECT_EQ(h.Process, QCoreApplication::applicationPid());
        EXPECT_FALSE(h.User.isEmpty());
        EXPECT_FALSE(h.Time.isEmpty());
        {
            // The same thread asks again for a lock it holds. This must succeed at once, and the
            // end of the inner lock must leave the file for the outer one.
            const FileLock inner(path);
            EXPECT_TRUE(inner.Locked());
        }
        EXPECT_TRUE(QFileInfo::exists(path));  // the outer one still holds it
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(FileLockTest, ALockLeftBehindIsTakenOverAndALiveOneIsWaitedFor)
{
    const QString here = QSysInfo::machineHostName();
    const qint64 live = QCoreApplication::applicationPid();
    // Five seconds past the limit, so that the case does not sit on the boundary.
    const int stale = int(FileLock::StaleAfter.count()) + 5;
    // On this host an ended process gives up its lock at any age. A process of another host cannot
    // be looked up from here, and an empty file names nobody, so for these the age decides.
    struct Case {
        const char *Name;
        QString Host;
        qint64 Process;  // 0: an empty file
        int SecondsOld;
        bool TakenOver;
    } const cases[] = {
        {"a process of this host that has ended", here, endedProcess(), 0, true},
        {"a process of this host that runs", here, live, 0, false},
        {"another host, lately", QStringLiteral("blagajna-2"), 4242, 0, false},
        {"another host, long ago", QStringLiteral("blagajna-2"), 4242, stale, true},
        {"an empty file just made", here, 0, 0, false},
        {"an empty file left behind", here, 0, stale, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        const QString path = dir.File("tessavo.ini.lock");
        leaveLock(path, c.Host, c.Process, c.SecondsOld);
        // The live case names this very process and is still refused, so nesting cannot be judged
        // from the process number in the file. The short wait keeps the refused cases quick.
        const FileLock lock(path, 300ms);
        EXPECT_EQ(lock.Locked(), c.TakenOver);
        if (c.TakenOver) {
            EXPECT_EQ(FileLock::ReadHolder(path).Process, QCoreApplication::applicationPid());
        } else {
            EXPECT_TRUE(QFileInfo::exists(path));  // the other holder's lock stays
            // An empty file has no holder to name, so the message is checked only where leaveLock
            // wrote one.
            if (c.Process > 0) {
                EXPECT_TRUE(lock.ErrorString().contains(QStringLiteral("ana@") + c.Host))
                    << lock.ErrorString().toStdString();
            }
        }
    }
}

TEST(FileLockTest, AFolderThatCannotBeWrittenIsAReasonNotAWait)
{
    TempFolder dir;
    const auto start = std::chrono::steady_clock::now();
    // The folder "missing" does not exist, so waiting could not help. A lock that waited out its 5
    // seconds would break the limit of 2 seconds below.
    const FileLock lock(dir.File("missing/tessavo.ini.lock"), 5s);
    EXPECT_FALSE(lock.Locked());
    EXPECT_FALSE(lock.ErrorString().isEmpty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}
