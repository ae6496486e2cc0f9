/*
 * Gives the parts of a zip archive held in memory, unpacked piece by piece under limits. Open
 * loads libzip on demand and checks the archive, OpenPart finds a part and tests what its entry
 * declares, and TPart::Next unpacks up to 64 KB at a time while counting the real output. The
 * count of unpacked bytes belongs to the archive and adds up over the parts read, so opening one
 * part twice counts it twice. A TPart refers back to its archive and must not outlive it.
 */
#include "core/ZipArchive.h"

#include "core/SystemLibrary.h"

#include <QCoreApplication>

#include <zip.h>

#include <algorithm>
#include <optional>

namespace {

// Whole megabytes, rounded down: 1,572,864 bytes show as 1.
QString megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

// The functions of libzip that the archive calls, loaded the first time a
// workbook is read: a run on other data loads neither libzip nor the
// cryptography and compression libraries it needs.
struct TZipLibrary {
    // Each member needs its Bind line in loadZip; one without it stays null and would crash when
    // called.
    decltype(&::zip_discard) Discard;
    decltype(&::zip_error_fini) ErrorFini;
    decltype(&::zip_error_init) ErrorInit;
    decltype(&::zip_error_strerror) ErrorStrerror;
    decltype(&::zip_fclose) Fclose;
    decltype(&::zip_file_strerror) FileStrerror;
    decltype(&::zip_fopen_index) FopenIndex;
    decltype(&::zip_fread) Fread;
    decltype(&::zip_name_locate) NameLocate;
    decltype(&::zip_open_from_source) OpenFromSource;
    decltype(&::zip_source_buffer_create) SourceBufferCreate;
    decltype(&::zip_source_free) SourceFree;
    decltype(&::zip_stat_index) StatIndex;
    decltype(&::zip_strerror) Strerror;
};

// Library set, or else Error with the reason.
struct TLoadedZip {
    std::optional<TZipLibrary> Library;
    QString Error;
};

// The pointers are copied out and called after the local TSystemLibrary has ended, so they depend
// on libzip remaining loaded.
TLoadedZip loadZip()
{
    TSystemLibrary library(TESSAVO_LIBZIP);
    if (!library.Loaded())
        return {std::nullopt, library.LoadError()};
    TZipLibrary zip{};
    library.Bind(zip.Discard, "zip_discard");
    library.Bind(zip.ErrorFini, "zip_error_fini");
    library.Bind(zip.ErrorInit, "zip_error_init");
    library.Bind(zip.ErrorStrerror, "zip_error_strerror");
    library.Bind(zip.Fclose, "zip_fclose");
    library.Bind(zip.FileStrerror, "zip_file_strerror");
    library.Bind(zip.FopenIndex, "zip_fopen_index");
    library.Bind(zip.Fread, "zip_fread");
    library.Bind(zip.NameLocate, "zip_name_locate");
    library.Bind(zip.OpenFromSource, "zip_open_from_source");
    library.Bind(zip.SourceBufferCreate, "zip_source_buffer_create");
    library.Bind(zip.SourceFree, "zip_source_free");
    library.Bind(zip.StatIndex, "zip_stat_index");
    library.Bind(zip.Strerror, "zip_strerror");
    // One absent function refuses the library, so callers need not test single pointers.
    if (!library.Complete())
        return {std::nullopt, QStringLiteral("%1 has no %2").arg(QLatin1String(TESSAVO_LIBZIP), library.Missing())};
    return {zip, QString()};
}

const TLoadedZip &loadedZip()
{
    // Loaded once for the whole process; a failed attempt is remembered and not repeated.
    static const TLoadedZip loaded = loadZip();
    return loaded;
}

// The library, once an archive is open.
const TZipLibrary &libzip() { return *loadedZip().Library; }

}  // namespace

TZipArchive::TZipArchive(QByteArray bytes) : m_bytes(std::move(bytes)) {}

TZipArchive::~TZipArchive()
{
    // The archive is only read, so it is discarded, not closed with its changes written. This runs
    // before m_bytes is destroyed, from which libzip still reads.
    if (m_zip)
        libzip().Discard(m_zip);
}

std::unique_ptr<TZipArchive> TZipArchive::Open(const QByteArray &bytes, QString *error)
{
    if (!loadedZip().Library) {
        if (error)
            *error =
                QCoreApplication::translate("ZipArchive", "radne knjige ne mogu se čitati: nema knjižnice libzip (%1)")
                    .arg(loadedZip().Error);
        return nullptr;
    }
    // The object is made before the source, because libzip does not copy the buffer: it must point
    // at the bytes that live as long as the archive does. The 0 passed below tells libzip not to
    // free them.
    std::unique_ptr<TZipArchive> archive(new TZipArchive(bytes));
    zip_error_t failure;
    libzip().ErrorInit(&failure);
    zip_source_t *source =
        libzip().SourceBufferCreate(archive->m_bytes.constData(), zip_uint64_t(archive->m_bytes.size()), 0, &failure);
    // ZIP_CHECKCONS makes libzip compare the archive's headers with each other and refuse it when
    // they disagree.
    if (source)
        archive->m_zip = libzip().OpenFromSource(source, ZIP_RDONLY | ZIP_CHECKCONS, &failure);
    if (!archive->m_zip) {
        if (error)
            *error = QCoreApplication::translate("ZipArchive", "datoteka nije ispravna zip-arhiva (%1)")
                         .arg(QString::fromUtf8(libzip().ErrorStrerror(&failure)));
        // Opening takes over the source only when it succeeds; after a failure it is still ours to
        // free. The error text was copied before, as it belongs to failure and ends with
        // ErrorFini.
        if (source)
            libzip().SourceFree(source);
        libzip().ErrorFini(&failure);
        return nullptr;
    }
    libzip().ErrorFini(&failure);
    return archive;
}

bool TZipArchive::Contains(const QString &name) const
{
    // Without flags the name must match exactly, upper and lower case included.
    return libzip().NameLocate(m_zip, name.toUtf8().constData(), 0) >= 0;
}

std::unique_ptr<TZipArchive::TPart> TZipArchive::OpenPart(const QString &name, QString *error)
{
    const zip_int64_t index = libzip().NameLocate(m_zip, name.toUtf8().constData(), 0);
    zip_stat_t stat;
    // StatIndex marks in stat.valid which fields it has filled, so each one is tested there before
    // it is used below.
    if (index < 0 || libzip().StatIndex(m_zip, zip_uint64_t(index), 0, &stat) != 0) {
        *error = QCoreApplication::translate("ZipArchive", "u arhivi nema dijela %1").arg(name);
        return nullptr;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        *error = QCoreApplication::translate("ZipArchive", "dio %1 zaštićen je lozinkom").arg(name);
        return nullptr;
    }
    // What the archive declares is checked before anything is unpacked,
    // and what is unpacked is counted as it comes.
    const qint64 packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(stat.comp_size) : m_bytes.size();
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(MaxUnpackedBytes - m_unpacked)) {
        *error = QCoreApplication::translate("ZipArchive", "dio %1 raspakiran je veći od %2 MB")
                     .arg(name, megabytes(MaxUnpackedBytes));
        return nullptr;
    }
    zip_file_t *file = libzip().FopenIndex(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        *error = QCoreApplication::translate("ZipArchive", "dio %1 ne može se raspakirati (%2)")
                     .arg(name, QString::fromUtf8(libzip().Strerror(m_zip)));
        return nullptr;
    }
    // The cap keeps an entry from declaring a huge packed size and so raising the output that the
    // ratio in Next allows.
    return std::unique_ptr<TPart>(new TPart(*this, file, name, std::min<qint64>(packed, m_bytes.size())));
}

// Holds the whole part in memory. An empty part gives an empty array; nullopt is kept for errors.
std::optional<QByteArray> TZipArchive::ReadPart(const QString &name, QString *error)
{
    const auto part = OpenPart(name, error);
    if (!part)
        return std::nullopt;
    QByteArray whole;
    for (;;) {
        const auto piece = part->Next();
        if (!piece) {
            *error = part->Error();
            return std::nullopt;
        }
        if (piece->isEmpty())
            return whole;
        whole += *piece;
    }
}

TZipArchive::TPart::TPart(TZipArchive &archive, zip_file *file, QString name, qint64 packed)
    : m_archive(archive), m_file(file), m_name(std::move(name)), m_packed(packed)
{
}

// Runs through the archive's library table and needs no check, as a TPart is made only with an
// open file.
TZipArchive::TPart::~TPart() { libzip().Fclose(m_file); }

// Three outcomes: a piece with data, an empty piece at the end of the part, and nullopt on an
// error. Callers must tell the last two apart, or a damaged part would pass for a short one.
std::optional<QByteArray> TZipArchive::TPart::Next()
{
    // An error is final: further calls do not read on past it.
    if (!m_error.isEmpty())
        return std::nullopt;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    const zip_int64_t read = libzip().Fread(m_file, piece.data(), zip_uint64_t(piece.size()));
    if (read < 0) {
        m_error = QCoreApplication::translate("ZipArchive", "dio %1 je oštećen (%2)")
                      .arg(m_name, QString::fromUtf8(libzip().FileStrerror(m_file)));
        return std::nullopt;
    }
    // Fread may fill less than the buffer, and the rest of it is uninitialized. At the end it
    // returns 0, which makes the piece empty.
    piece.truncate(qsizetype(read));
    m_unpacked += read;
    m_archive.m_unpacked += read;
    // A small part may pack well: the ratio counts from a megabyte on.
    if (m_unpacked > 1024 * 1024 && m_unpacked > MaxPackRatio * std::max<qint64>(1, m_packed)) {
        m_error = QCoreApplication::translate(
                      "ZipArchive",
                      "dio %1 raspakira se u više od %2 puta više podataka nego što zauzima: to je zip-bomba, a "
                      "ne radna knjiga")
                      .arg(m_name, QString::number(MaxPackRatio));
        return std::nullopt;
    }
    // Tested on the real count, since the size checked in OpenPart is only what the entry declares
    // and may be absent.
    if (m_archive.m_unpacked > MaxUnpackedBytes) {
        m_error = QCoreApplication::translate("ZipArchive", "raspakirana radna knjiga veća je od %1 MB")
                      .arg(megabytes(MaxUnpackedBytes));
        return std::nullopt;
    }
    return piece;
}
