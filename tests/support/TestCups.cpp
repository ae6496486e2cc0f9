#include "support/TestCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cups/cups.h>

namespace {

const char *const kFilesConf = R"(ServerRoot %1
RequestRoot %1/spool
CacheDir %1/cache
StateDir %1/state
TempDir %1/spool
AccessLog %1/log/access_log
ErrorLog %1/log/error_log
PageLog %1/log/page_log
Printcap %1/printcap
FileDevice Yes
)";

const char *const kConf = R"(Listen %1/cups.sock
Browsing No
WebInterface No
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

}  // namespace

TestCups::TestCups()
{
    const QString root = m_dir.Path();
    // The filters run as the scheduler's user, who must reach the spool.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                    | QFileDevice::ExeOther);
    for (const char *folder : {"spool", "cache", "state", "log"})
        QDir(root).mkdir(QLatin1String(folder));
    m_dir.Write(QStringLiteral("cups-files.conf"), QString::fromLatin1(kFilesConf).arg(root).toUtf8());
    m_dir.Write(QStringLiteral("cupsd.conf"), QString::fromLatin1(kConf).arg(root).toUtf8());
    const QString socket = m_dir.File(QStringLiteral("cups.sock"));
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    cupsSetServer(QFile::encodeName(socket).constData());
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                  {"-f", "-c", m_dir.File("cupsd.conf"), "-s", m_dir.File("cups-files.conf")});
    if (!m_cupsd.waitForStarted()) {
        m_error = QStringLiteral("cupsd does not start (is the package cups-daemon installed?): ")
            + m_cupsd.errorString();
        return;
    }
    const QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(socket) && m_cupsd.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(20);
    if (!QFileInfo::exists(socket))
        m_error = QStringLiteral("cupsd did not open its socket: ") + QString::fromLocal8Bit(m_cupsd.readAll())
            + QString::fromUtf8(m_dir.ReadBytes(QStringLiteral("log/error_log")));
}

TestCups::~TestCups()
{
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000))
        m_cupsd.kill();
    m_cupsd.waitForFinished();
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_previousServer);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

QString TestCups::run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3").arg(program, arguments.join(QLatin1Char(' ')),
                                                     QString::fromLocal8Bit(p.readAll()) + p.errorString());
    return QString();
}

QString TestCups::DeviceFile(const QString &name) const { return m_dir.File(name + QStringLiteral(".out")); }

bool TestCups::AddQueue(const QString &name, const QString &driver)
{
    m_error = run(QStringLiteral("/usr/sbin/lpadmin"),
                  {"-p", name, "-E", "-v", QStringLiteral("file://") + DeviceFile(name), "-m", driver});
    return m_error.isEmpty();
}

bool TestCups::WaitForJobs(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        cups_job_t *jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0)
            break;
        if (active < 0 || deadline.hasExpired()) {
            m_error = QStringLiteral("jobs still waiting: ") + QString::fromUtf8(cupsLastErrorString());
            return false;
        }
        QThread::msleep(50);
    }
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i)
        if (jobs[i].state != IPP_JSTATE_COMPLETED)
            m_error += QStringLiteral("job %1 ended in state %2\n").arg(jobs[i].id).arg(int(jobs[i].state));
    cupsFreeJobs(count, jobs);
    if (!m_error.isEmpty())
        m_error += QString::fromUtf8(m_dir.ReadBytes(QStringLiteral("log/error_log")));
    return m_error.isEmpty();
}
