/*
 * Looks up a print queue and sends one document to it as a job, over the default CUPS connection.
 * A lookup settles the queue's name and asks the server for its resolution; a submission creates
 * the job, starts its document, lets the caller's function write the bytes, and finishes.
 * WriteToCupsJob names no job: it adds to the document started on that connection, so it works
 * only while the caller's function runs.
 */
#include "cups/CupsJob.h"

#include <cups/cups.h>

#include <memory>

namespace {

QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

// The queue's resolution as its driver gives it (0 when it does not say),
// or nullopt for a queue that the printing system does not know.
std::optional<double> queueResolution(const QByteArray &queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-resolution-default");
    // cupsDoRequest frees the request itself, so only the response needs an owner here.
    const std::unique_ptr<ipp_t, decltype(&ippDelete)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"),
                                                                &ippDelete);
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING)
        return std::nullopt;
    ipp_attribute_t *attribute = ippFindAttribute(response.get(), "printer-resolution-default", IPP_TAG_RESOLUTION);
    if (!attribute)
        return 0.0;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(attribute, 0, &down, &units);
    // A resolution per centimetre is turned into one per inch: 118 gives 299.72. Only the
    // resolution across is used.
    return units == IPP_RES_PER_CM ? across * 2.54 : double(across);
}

}  // namespace

std::optional<TCupsPrinter> FindCupsPrinter(const QString &name, QString *error)
{
    QByteArray queue = name.toUtf8();
    // With no default queue this is a null pointer, which makes an empty array and is caught by
    // the next test.
    if (queue.isEmpty())
        queue = cupsGetDefault2(CUPS_HTTP_DEFAULT);
    if (queue.isEmpty()) {
        *error = QStringLiteral("there is no default printer");
        return std::nullopt;
    }
    const std::optional<double> dpi = queueResolution(queue);
    if (!dpi) {
        *error = QStringLiteral("there is no printer %1").arg(QString::fromUtf8(queue));
        return std::nullopt;
    }
    return TCupsPrinter{QString::fromUtf8(queue), *dpi};
}

bool WriteToCupsJob(const char *bytes, std::size_t length)
{
    return cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes, length) == HTTP_STATUS_CONTINUE;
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
        count = cupsAddOption(option, value.constData(), count, &jobOptions);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), name.constData(), count, jobOptions);
    // The job has been created from the options by now, so they are freed before either way out.
    cupsFreeOptions(count, jobOptions);
    if (job == 0) {
        *error = QStringLiteral("printer %1 takes no job: %2").arg(printer.Name, lastCupsError());
        return false;
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, name.constData(), format, 1)
        == HTTP_STATUS_CONTINUE;
    // Nothing is written when the document did not start, but the finish below runs in each case.
    sent = sent && write();
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
    if (!sent || finished > IPP_STATUS_OK_CONFLICTING) {
        *error = QStringLiteral("printing on %1 failed: %2").arg(printer.Name, lastCupsError());
        // Cancelled after the message is built, since a further request replaces the last error.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return false;
    }
    return true;
}
