#include "parallel/PdfOnThreads.h"

#include "parallel/InOrder.h"

#include <QFile>
#include <QIODevice>

#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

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

// A file in the temporary folder that no name leads to: it goes when it is
// closed, or when the program ends however it ends.
FILE *anonymousFile(QString *error)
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
    run.File.reset(anonymousFile(&run.Error));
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

}  // namespace

// The document the runs are joined into: each run read as it comes, its
// pages added in order, its document information (title, creator) kept
// from the first. A run's streams are read from its file when the whole is
// written, so each stays open until then.
class TPdfOnThreads::TJoined {
public:
    TJoined()
    {
        m_out.setSuppressWarnings(true);
        m_out.emptyPDF();
    }

    void Add(TRun run, int index)
    {
        auto part = std::make_unique<QPDF>();
        part->setSuppressWarnings(true);
        part->processFile(QStringLiteral("pages %1").arg(index + 1).toUtf8().constData(), run.File.release(), true);
        QPDFPageDocumentHelper pages(m_out);
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*part).getAllPages())
            pages.addPage(page, false);
        if (m_parts.empty()) {
            QPDFObjectHandle info = part->getTrailer().getKey("/Info");
            if (info.isDictionary())
                m_out.getTrailer().replaceKey(
                    "/Info", info.isIndirect() ? m_out.copyForeignObject(info) : m_out.makeIndirectObject(info));
        }
        m_parts.push_back(std::move(part));
    }

    // Writes the whole into the device, every stream as its run wrote it.
    void Write(QIODevice &device)
    {
        Pl_Function out("device", nullptr, [&device](unsigned char const *bytes, size_t length) {
            if (device.write(reinterpret_cast<const char *>(bytes), qint64(length)) != qint64(length))
                throw std::runtime_error(device.errorString().toStdString());
        });
        QPDFWriter writer(m_out);
        writer.setOutputPipeline(&out);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.setMinimumPDFVersion("1.4");
        writer.write();
    }

private:
    QPDF m_out;
    std::vector<std::unique_ptr<QPDF>> m_parts;
};

namespace {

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

TPdfOnThreads::TPdfOnThreads(const TPages &pages, TDotGrid grid, const TPrintCorrection &correction)
    : m_pages(pages), m_grid(grid), m_correction(correction)
{
}

TPdfOnThreads::~TPdfOnThreads() = default;

bool TPdfOnThreads::Draw(QString *error)
{
    if (!m_pages.DrawnOnThreads())
        return true;
    const int count = m_pages.Count;
    const int runPages = std::clamp((count + 2 * m_pages.Jobs - 1) / (2 * m_pages.Jobs), 1, MaxRunPages);
    const int runs = (count + runPages - 1) / runPages;
    const int threads = std::min(m_pages.Jobs, runs);
    QString reason;
    try {
        auto joined = std::make_unique<TJoined>();
        const bool whole = MakeInOrder<TPages, TRun>(
            runs, threads, 2 * threads, m_pages.Copy,
            [&](TPages &copy, int run) {
                return writeRun(copy, run * runPages, std::min(count, (run + 1) * runPages), m_grid, m_correction);
            },
            [&](int run, TRun &&written) {
                if (!written.File) {
                    reason = written.Error;
                    return false;
                }
                try {
                    joined->Add(std::move(written), run);
                } catch (const std::exception &e) {
                    reason =
                        QStringLiteral("cannot read back pages drawn apart: %1").arg(QString::fromLocal8Bit(e.what()));
                    return false;
                }
                return true;
            });
        if (whole)
            m_joined = std::move(joined);
    } catch (const std::exception &e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    if (!m_joined && error)
        *error = reason;
    return m_joined != nullptr;
}

bool TPdfOnThreads::Write(QIODevice &device, QString *error)
{
    if (!m_pages.DrawnOnThreads()) {
        WritePdf(m_pages, device, m_grid, m_correction);
        return true;
    }
    if (!m_joined) {
        if (error)
            *error = QStringLiteral("the pages are not drawn");
        return false;
    }
    try {
        m_joined->Write(device);
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool WritePdfOnThreads(const TPages &pages, QIODevice &device, TDotGrid grid, const TPrintCorrection &correction,
                       QString *error)
{
    TPdfOnThreads pdf(pages, grid, correction);
    return pdf.Draw(error) && pdf.Write(device, error);
}
