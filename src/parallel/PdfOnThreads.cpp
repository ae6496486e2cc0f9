#include "parallel/PdfOnThreads.h"

#include "parallel/InOrder.h"
#include "parallel/PdfJoin.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

}  // namespace

std::FILE *AnonymousTemporaryFile(QString *error)
{
    // The folder TMPDIR names, as it is: QDir::tempPath() makes one that is
    // not there an empty path.
    const QString named = qEnvironmentVariable("TMPDIR");
    const QString path = named.isEmpty() ? QStringLiteral("/tmp") : named;
    const QByteArray folder = QFile::encodeName(path);
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A file system without such files: a named one, unlinked at once.
        QByteArray name = folder + "/tessavo-pages-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    FILE *file = fd >= 0 ? ::fdopen(fd, "w+b") : nullptr;
    if (!file) {
        *error = QStringLiteral("cannot make a temporary file in %1: %2").arg(path, systemError(errno));
        if (fd >= 0)
            ::close(fd);
    }
    return file;
}

namespace {

using TFile = std::unique_ptr<FILE, int (*)(FILE *)>;

// A run of pages written as a PDF of its own, read from its start; or why
// it was not.
struct TRun {
    TFile File{nullptr, &std::fclose};
    QString Error;
};

TRun writeRun(const TPages &pages, int first, int end, TDotGrid grid, const TPrintCorrection &correction)
{
    TRun run;
    run.File.reset(AnonymousTemporaryFile(&run.Error));
    if (!run.File)
        return run;
    QFile out;
    if (!out.open(run.File.get(), QIODevice::WriteOnly)) {
        run.Error = QStringLiteral("cannot write a temporary file: %1").arg(out.errorString());
        run.File.reset();
        return run;
    }
    WritePdfPages(pages, first, end, out, grid, correction);
    const bool written = out.flush() && out.error() == QFileDevice::NoError;
    const QString reason = out.errorString();
    out.close();
    if (!written || std::fflush(run.File.get()) != 0 || std::fseek(run.File.get(), 0, SEEK_SET) != 0) {
        run.Error = QStringLiteral("cannot write a temporary file: %1").arg(written ? systemError(errno) : reason);
        run.File.reset();
    }
    return run;
}

// The pages go in runs, two for each thread: each run pays a PDF's fixed
// cost (its fonts) again, and a thread that a loaded machine slows holds
// the others up by a run at most. A run has no more pages than this, so
// that a long print's runs stay short too.
constexpr int MaxRunPages = 32;

}  // namespace

int AvailableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return int(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
}

bool WritePdfOnThreads(const TPages &pages, QIODevice &device, TDotGrid grid, const TPrintCorrection &correction,
                       QString *error)
{
    if (!pages.DrawnOnThreads()) {
        WritePdf(pages, device, grid, correction);
        return true;
    }
    const int runPages = std::clamp((pages.Count + 2 * pages.Jobs - 1) / (2 * pages.Jobs), 1, MaxRunPages);
    const int runs = (pages.Count + runPages - 1) / runPages;
    const int threads = std::min(pages.Jobs, runs);
    QString reason;
    try {
        const std::unique_ptr<TPdfJoin> joined = NewPdfJoin(
            [&device](const char *bytes, std::size_t length) {
                if (device.write(bytes, qint64(length)) != qint64(length))
                    throw std::runtime_error(device.errorString().toStdString());
            },
            &reason);
        // Without the module the pages are drawn on one thread.
        if (!joined) {
            WritePdf(pages, device, grid, correction);
            return true;
        }
        const bool whole = MakeInOrder<TPages, TRun>(
            runs, threads, 2 * threads, DrawingThreadPages(pages),
            [&](TPages &copy, int run) {
                return writeRun(copy, run * runPages, std::min(pages.Count, (run + 1) * runPages), grid, correction);
            },
            [&](int run, TRun &&written) {
                if (!written.File) {
                    reason = written.Error;
                    return false;
                }
                try {
                    joined->Add(written.File.release(), QStringLiteral("pages %1").arg(run + 1).toStdString());
                } catch (const std::exception &e) {
                    reason =
                        QStringLiteral("cannot join the pages drawn apart: %1").arg(QString::fromLocal8Bit(e.what()));
                    return false;
                }
                return true;
            });
        if (whole)
            joined->Finish();
        else if (error)
            *error = reason;
        return whole;
    } catch (const std::exception &e) {
        if (error)
            *error = reason.isEmpty() ? QString::fromLocal8Bit(e.what()) : reason;
        return false;
    }
}
