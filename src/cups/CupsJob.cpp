/*
 * Finds print queues, checks the options that a user passes on, and sends documents to a queue as
 * jobs, with the calls to CUPS going through the table of functions that CupsLibrary loads.
 * Queries are IPP requests to the scheduler; when one fails, the message is made from the
 * library's last error, which a later request overwrites, so it has to be read first. A
 * TCupsPrinter gives SubmitCupsJob the queue and its options; that function opens the job, lets a
 * callback stream the document through WriteToCupsJob, and then finishes or cancels it.
 */
#include "cups/CupsJob.h"

#include <QCoreApplication>

#include "cups/CupsLibrary.h"

#include <initializer_list>
#include <memory>

namespace {

using TResponse = std::unique_ptr<ipp_t, void (*)(ipp_t *)>;

// The library, which FindCupsPrinter loads before anything else prints.
const TCupsLibrary &cups() { return *CupsLibrary(); }

QString lastCupsError() { return QString::fromUtf8(cups().LastErrorString()); }

// Where this program asks the printing system: its scheduler's socket, or
// host and port.
QString schedulerAddress()
{
    // A server that starts with a slash is a socket's path and stands alone; a host gets the port
    // behind a colon.
    const QString server = QString::fromUtf8(cups().Server());
    return server.startsWith(QLatin1Char('/')) ? server : QStringLiteral("%1:%2").arg(server).arg(cups().IppPort());
}

// When the last request found no scheduler to answer it (none listens, or
// it cannot serve): what to say instead of blaming a printer.
std::optional<QString> schedulerMissing()
{
    // This looks at the last request made, so it has to be called before another one is sent. Any
    // other error gives nullopt, and callers then use their own message through value_or.
    if (cups().LastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return std::nullopt;
    return QStringLiteral("the printing system (CUPS) does not answer at %1: is its scheduler cupsd running?")
        .arg(schedulerAddress());
}

// The queue's attributes of those wanted; null when the printing system did
// not answer them (cups().LastError() says why).
TResponse queueAttributes(const QByteArray &queue, std::initializer_list<const char *> wanted)
{
    char uri[HTTP_MAX_URI];
    // Assembling the URI through the library percent-encodes the queue's name: č, for one, goes
    // out as %C4%8D.
    cups().AssembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                       queue.constData());
    ipp_t *request = cups().NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups().AddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups().AddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(wanted.size()), nullptr,
                      wanted.begin());
    // cupsDoRequest frees the request whether it succeeds or not, so only the answer needs an
    // owner.
    TResponse response(cups().DoRequest(CUPS_HTTP_DEFAULT, request, "/"), cups().Delete);
    // Status codes up to IPP_STATUS_OK_CONFLICTING (0x0002) are successes. A higher one, such as
    // 0x0406 for a queue not found, drops the answer, so that callers need to test for null alone.
    if (response && cups().StatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING)
        response.reset();
    return response;
}

// The queue's resolution as its driver gives it (0 when it does not say),
// or nullopt when the printing system did not answer.
std::optional<double> queueResolution(const QByteArray &queue)
{
    const TResponse response = queueAttributes(queue, {"printer-resolution-default"});
    if (!response)
        return std::nullopt;
    ipp_attribute_t *attribute = cups().FindAttribute(response.get(), "printer-resolution-default", IPP_TAG_RESOLUTION);
    // An answer without the attribute is still an answer: 0 keeps it apart from nullopt, which
    // FindCupsPrinter turns into an error.
    if (!attribute)
        return 0.0;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = cups().Resolution(attribute, 0, &down, &units);
    // Only the resolution across the feed is used, and it is not rounded here: 118 dots per
    // centimetre give 118 * 2.54 = 299.72 dpi.
    return units == IPP_RES_PER_CM ? across * 2.54 : double(across);
}

}  // namespace

std::optional<TCupsPrinter> FindCupsPrinter(const QString &name, QString *error)
{
    if (!CupsLibrary(error))
        return std::nullopt;
    QByteArray queue = name.toUtf8();
    if (queue.isEmpty())
        queue = cups().DefaultPrinter(CUPS_HTTP_DEFAULT);
    // A null from DefaultPrinter also makes an empty QByteArray, so this one test covers it.
    if (queue.isEmpty()) {
        *error = schedulerMissing().value_or(QStringLiteral("there is no default printer"));
        return std::nullopt;
    }
    // Asking for the resolution doubles as the test that the queue exists. A driver that does not
    // say gives 0, which is a value and passes.
    const std::optional<double> dpi = queueResolution(queue);
    if (!dpi) {
        *error = schedulerMissing().value_or(QStringLiteral("there is no printer %1").arg(QString::fromUtf8(queue)));
        return std::nullopt;
    }
    // Name is the queue that was settled on, so an empty name comes back as the default queue's;
    // Options stay empty.
    return TCupsPrinter{QString::fromUtf8(queue), *dpi};
}

std::optional<QStringList> CupsQueueNames(QString *error)
{
    if (!CupsLibrary(error))
        return std::nullopt;
    ipp_t *request = cups().NewRequest(IPP_OP_CUPS_GET_PRINTERS);
    const char *const wanted[] = {"printer-name"};
    cups().AddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, wanted);
    const TResponse response(cups().DoRequest(CUPS_HTTP_DEFAULT, request, "/"), cups().Delete);
    QStringList names;
    // A scheduler without a queue answers that it found none.
    if (cups().LastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return names;
    if (!response || cups().StatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
        *error = schedulerMissing().value_or(
            QStringLiteral("the printing system does not list its printers: %1").arg(lastCupsError()));
        return std::nullopt;
    }
    // The search goes on from where the previous one in this response stopped, so nothing else may
    // search the response inside the loop.
    for (ipp_attribute_t *name = cups().FindAttribute(response.get(), "printer-name", IPP_TAG_NAME); name;
         name = cups().FindNextAttribute(response.get(), "printer-name", IPP_TAG_NAME))
        names << QString::fromUtf8(cups().String(name, 0, nullptr));
    return names;
}

// Needs the library loaded already, as cups() does not check for it. No answer, no state in it and
// a state other than stopped all give the empty string.
QString StoppedQueueWarning(const TCupsPrinter &printer)
{
    const TResponse response = queueAttributes(printer.Name.toUtf8(), {"printer-state", "printer-state-message"});
    ipp_attribute_t *state = response ? cups().FindAttribute(response.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
    if (!state || cups().Integer(state, 0) != IPP_PSTATE_STOPPED)
        return QString();
    QString warning =
        QCoreApplication::translate(
            "CupsPrinting", "Pisač %1 je zaustavljen: ispis čeka u redu pisača dok se pisač ponovno ne pokrene.")
            .arg(printer.Name);
    // The response needs no test here, since state was found in it.
    const QString reason = QString::fromUtf8(
        cups().String(cups().FindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT), 0, nullptr));
    if (!reason.trimmed().isEmpty())
        warning += QLatin1Char(' ')
            + QCoreApplication::translate("CupsPrinting", "Sustav ispisa kaže: %1").arg(reason.trimmed());
    return warning;
}

// Parses all the values first and checks the names afterwards, so one refused option rejects the
// whole list: "media=A4 sides=one-sided" gives two pairs and is refused for media.
std::optional<TJobOptions> ParseJobOptions(const QStringList &values, QString *error)
{
    // What the sheet decides, and the copies that --copies makes.
    static const QByteArrayList decided{"media",
                                        "media-col",
                                        "PageSize",
                                        "PageRegion",
                                        "print-scaling",
                                        "fit-to-page",
                                        "scaling",
                                        "natural-scaling",
                                        "ppi",
                                        "position",
                                        "number-up",
                                        "number-up-layout",
                                        "orientation-requested",
                                        "landscape",
                                        "page-left",
                                        "page-right",
                                        "page-top",
                                        "page-bottom",
                                        "page-ranges",
                                        "page-set",
                                        "mirror",
                                        "Resolution",
                                        "printer-resolution",
                                        "copies",
                                        "raw",
                                        "document-format"};
    TJobOptions parsed;
    // Without values there is nothing to parse, so the library is not loaded for them.
    if (values.isEmpty())
        return parsed;
    // This pointer hides the function cups() for the rest of the body. It is tested because
    // options may be parsed before a printer has been looked up.
    const TCupsLibrary *cups = CupsLibrary(error);
    if (!cups)
        return std::nullopt;
    for (const QString &value : values) {
        cups_option_t *options = nullptr;
        const int count = cups->ParseOptions(value.toUtf8().constData(), 0, &options);
        // The pairs copy the names and values, because FreeOptions releases the parsed array right
        // after the loop.
        for (int i = 0; i < count; ++i)
            parsed.emplace_back(options[i].name, options[i].value);
        cups->FreeOptions(count, options);
        if (count == 0) {
            *error = QStringLiteral("-o %1 names no option").arg(value);
            return std::nullopt;
        }
    }
    // Names are compared exactly, upper and lower case included, so an entry in the list has to be
    // spelled as the option is.
    for (const auto &[name, value] : parsed)
        if (decided.contains(name)) {
            *error = name == "copies"
                ? QStringLiteral("-o copies is not passed on: --copies gives the copies")
                : QStringLiteral("-o %1 is not passed on: it would change what is printed, which the sheet "
                                 "decides (its paper, its scale and the labels' places)")
                      .arg(QString::fromUtf8(name));
            return std::nullopt;
        }
    return parsed;
}

// CUPS_HTTP_DEFAULT is the calling thread's own connection, and StartDocument opened the request
// on it. The bytes therefore have to be written from within SubmitCupsJob's write callback, on the
// thread that called SubmitCupsJob.
bool WriteToCupsJob(const char *bytes, std::size_t length)
{
    return cups().WriteRequestData(CUPS_HTTP_DEFAULT, bytes, length) == HTTP_STATUS_CONTINUE;
}

bool SubmitCupsJob(const TCupsPrinter &printer, const QString &title, const char *format,
                   const std::vector<std::pair<const char *, QByteArray>> &options, const std::function<bool()> &write,
                   QString *error)
{
    const QByteArray queue = printer.Name.toUtf8();
    const QByteArray name = title.isEmpty() ? QByteArrayLiteral("Tessavo") : title.toUtf8();
    cups_option_t *jobOptions = nullptr;
    int count = 0;
    for (const auto &[option, value] : options)
        count = cups().AddOption(option, value.constData(), count, &jobOptions);
    // AddOption replaces an option of the same name, so the printer's options, added last, win
    // over the job's own.
    for (const auto &[option, value] : printer.Options)
        count = cups().AddOption(option.constData(), value.constData(), count, &jobOptions);
    // The scheduler numbers its jobs from 1; 0 means that none was created, so there is nothing to
    // cancel on that path.
    const int job = cups().CreateJob(CUPS_HTTP_DEFAULT, queue.constData(), name.constData(), count, jobOptions);
    cups().FreeOptions(count, jobOptions);
    if (job == 0) {
        *error = QStringLiteral("printer %1 takes no job: %2").arg(printer.Name, lastCupsError());
        return false;
    }
    // The final 1 marks this document as the job's last, so the scheduler waits for no other.
    bool sent = cups().StartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, name.constData(), format, 1)
        == HTTP_STATUS_CONTINUE;
    // The callback runs only when the scheduler is ready for data.
    sent = sent && write();
    // Finishing reads the scheduler's verdict on the document. Both it and sent must be good,
    // since a document can be written in full and still be refused.
    const ipp_status_t finished = cups().FinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
    if (!sent || finished > IPP_STATUS_OK_CONFLICTING) {
        *error = QStringLiteral("printing on %1 failed: %2").arg(printer.Name, lastCupsError());
        // Cancelling is a request of its own and sets the last error anew, so it comes after the
        // message has been built.
        cups().CancelJob(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return false;
    }
    return true;
}
