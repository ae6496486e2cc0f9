/*
 * Runs a CUPS scheduler as a child process, with its whole state in a temporary folder, and drives
 * it for a test. The constructor writes the configuration, points CUPS clients at the private
 * socket, starts cupsd and waits until it takes connections; a test looks at Error() before it
 * goes on. Queues are changed through the CUPS command-line tools, while jobs are read through
 * libcups in this process. The queue calls each replace m_error with their own result, empty on
 * success.
 */
#include "support/TestCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cups/cups.h>

#include <map>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// Whether the scheduler takes a connection on its socket: the socket's file
// appears when it is bound, a moment before the scheduler listens on it.
bool acceptsConnections(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for the closing zero, which the zeroed structure supplies: with a
    // sun_path of 108 bytes, 107 is the longest name that fits.
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A connection that succeeds proves that the scheduler listens; it is closed at once, with no
    // request sent.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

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

// The socket in the folder is the only address listened on. The policy asks for no login, so
// lpadmin and cupsenable run without a password, and it keeps no job values private, so that
// titles can be read back.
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

// A driver whose only filter copies the document: the file device receives
// the PDF as it was sent.
const char *const kPdfPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PDFCOPY.PPD"
*Manufacturer: "Tessavo tests"
*Product: "(PDF copy)"
*ModelName: "PDF copy"
*ShortNickName: "PDF copy"
*NickName: "PDF copy"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea Letter/US Letter: "0 0 612 792"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*DefaultResolution: 600dpi
)ppd";

}  // namespace

TestCups::TestCups()
{
    const QString root = m_dir.Path();
    // The filters run as the scheduler's user, who must reach the spool.
    QFile::setPermissions(root,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                              | QFileDevice::ExeOther);
    // These are the folders that the configuration names; they are made before cupsd starts.
    for (const char *folder : {"spool", "cache", "state", "log"})
        QDir(root).mkdir(QLatin1String(folder));
    m_dir.Write(QStringLiteral("cups-files.conf"), QString::fromLatin1(kFilesConf).arg(root).toUtf8());
    m_dir.Write(QStringLiteral("cupsd.conf"), QString::fromLatin1(kConf).arg(root).toUtf8());
    const QString socket = m_dir.File(QStringLiteral("cups.sock"));
    // qgetenv gives an empty value both for an unset variable and for an empty one, so the flag
    // tells the destructor which of the two to restore.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    // The variable reaches the programs started from here; this call sets the server for libcups
    // within this process.
    cupsSetServer(QFile::encodeName(socket).constData());
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so m_cupsd is the scheduler itself: its state can be
    // watched below and the destructor can end it.
    m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                  {"-f", "-c", m_dir.File("cupsd.conf"), "-s", m_dir.File("cups-files.conf")});
    if (!m_cupsd.waitForStarted()) {
        m_error =
            QStringLiteral("cupsd does not start (is the package cups-daemon installed?): ") + m_cupsd.errorString();
        return;
    }
    const QDeadlineTimer deadline(20000);
    // Ends on the first connection, when cupsd exits, or after 20 seconds. The check after the
    // loop tells success from the other two.
    while (!acceptsConnections(socket) && m_cupsd.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(20);
    if (!acceptsConnections(socket))
        m_error = QStringLiteral("cupsd does not take connections on its socket: ")
            + QString::fromLocal8Bit(m_cupsd.readAll())
            + QString::fromUtf8(m_dir.ReadBytes(QStringLiteral("log/error_log")));
}

// Asks cupsd to finish and kills it after 10 seconds. The last wait makes sure that it is gone
// before the members are destroyed and its folder removed.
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
    // Null drops the server set by the constructor, so libcups goes back to its usual lookup.
    cupsSetServer(nullptr);
}

// Returns an empty string on success, else the command line with its output. A program still
// running after 30 seconds counts as failed and is killed as p is destroyed.
QString TestCups::run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3")
            .arg(program, arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAll()) + p.errorString());
    return QString();
}

QString TestCups::DeviceFile(const QString &name) const { return m_dir.File(name + QStringLiteral(".out")); }

bool TestCups::AddQueue(const QString &name, const QString &driver)
{
    // After -p, -E enables the queue and lets it accept jobs. A queue "a" prints to a.out in the
    // folder.
    m_error = run(QStringLiteral("/usr/sbin/lpadmin"),
                  {"-p", name, "-E", "-v", QStringLiteral("file://") + DeviceFile(name), "-m", driver});
    return m_error.isEmpty();
}

bool TestCups::AddPdfQueue(const QString &name)
{
    const QString ppd = m_dir.Write(QStringLiteral("pdfcopy.ppd"), kPdfPpd);
    // -P takes a PPD file by its path, where AddQueue names a driver known to CUPS with -m.
    m_error = run(QStringLiteral("/usr/sbin/lpadmin"),
                  {"-p", name, "-E", "-v", QStringLiteral("file://") + DeviceFile(name), "-P", ppd});
    return m_error.isEmpty();
}

bool TestCups::StopQueue(const QString &name, const QString &reason)
{
    m_error = run(QStringLiteral("/usr/sbin/cupsdisable"), {"-r", reason, name});
    return m_error.isEmpty();
}

bool TestCups::StartQueue(const QString &name)
{
    m_error = run(QStringLiteral("/usr/sbin/cupsenable"), {name});
    return m_error.isEmpty();
}

// Asks for the attribute together with the job's id, which gives the order. A job without the
// attribute is left out, so the list can be shorter than that of JobNames().
QStringList TestCups::JobValues(const char *attribute)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    const char *wanted[] = {"job-id", attribute};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest frees the request, so only the response is deleted below. Without a response
    // the loop finds nothing and the list is empty.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // Each job's attributes form a group of their own, in any order.
    std::map<int, QString> values;
    int job = 0;
    std::optional<QString> value;
    // Stores the finished group and resets both variables, so that nothing carries over into the
    // next job. Id and value may have come in either order.
    const auto endOfJob = [&] {
        if (job != 0 && value)
            values[job] = *value;
        job = 0;
        value.reset();
    };
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // An attribute without a name separates two groups; one outside a job group ends the job
        // as well.
        if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB) {
            endOfJob();
            continue;
        }
        if (qstrcmp(ippGetName(a), "job-id") == 0)
            job = ippGetInteger(a, 0);
        // A test of its own rather than an else, so that "job-id" itself can be the attribute
        // asked for.
        if (qstrcmp(ippGetName(a), attribute) == 0) {
            char text[256];
            ippAttributeString(a, text, sizeof text);
            value = QString::fromUtf8(text);
        }
    }
    // No separator follows the last job, so it is stored here.
    endOfJob();
    ippDelete(response);
    QStringList ordered;
    for (const auto &[id, value] : values)
        ordered << value;
    return ordered;
}

QStringList TestCups::JobNames()
{
    cups_job_t *jobs = nullptr;
    // No queue name and 0 take in the jobs of every queue and user. On failure the count is -1 and
    // the loop is skipped.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    // Keyed by job id, which counts up, so that walking the map gives the oldest job first.
    std::map<int, QString> names;
    for (int i = 0; i < count; ++i)
        names[jobs[i].id] = QString::fromUtf8(jobs[i].title);
    cupsFreeJobs(count, jobs);
    QStringList ordered;
    for (const auto &[id, name] : names)
        ordered << name;
    return ordered;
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
        // A negative count means that the request itself failed, which ends the wait at once
        // instead of at the deadline.
        if (active < 0 || deadline.hasExpired()) {
            m_error = QStringLiteral("jobs still waiting: ") + QString::fromUtf8(cupsLastErrorString());
            return false;
        }
        QThread::msleep(50);
    }
    // No active job means only that all have ended. The second query finds those that ended in
    // another way than completed.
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
