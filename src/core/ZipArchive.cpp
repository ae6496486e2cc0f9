#include "core/ZipArchive.h"

#include <QCoreApplication>

#include <zip.h>

#include <algorithm>

namespace {

QString megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

}  // namespace

TZipArchive::TZipArchive(QByteArray bytes) : m_bytes(std::move(bytes)) {}

TZipArchive::~TZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

std::unique_ptr<TZipArchive> TZipArchive::Open(const QByteArray &bytes, QString *error)
{
    std::unique_ptr<TZipArchive> archive(new TZipArchive(bytes));
    zip_error_t failure;
    zip_error_init(&failure);
    zip_source_t *source =
        zip_source_buffer_create(archive->m_bytes.constData(), zip_uint64_t(archive->m_bytes.size()), 0, &failure);
    if (source)
        archive->m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &failure);
    if (!archive->m_zip) {
        if (error)
            *error = QCoreApplication::translate("ZipArchive", "datoteka nije ispravna zip-arhiva (%1)")
                         .arg(QString::fromUtf8(zip_error_strerror(&failure)));
        if (source)
            zip_source_free(source);
        zip_error_fini(&failure);
        return nullptr;
    }
    zip_error_fini(&failure);
    return archive;
}

bool TZipArchive::Contains(const QString &name) const
{
    return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0;
}

std::unique_ptr<TZipArchive::TPart> TZipArchive::OpenPart(const QString &name, QString *error)
{
    const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
    zip_stat_t stat;
    if (index < 0 || zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0) {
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
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file) {
        *error = QCoreApplication::translate("ZipArchive", "dio %1 ne može se raspakirati (%2)")
                     .arg(name, QString::fromUtf8(zip_strerror(m_zip)));
        return nullptr;
    }
    return std::unique_ptr<TPart>(new TPart(*this, file, name, std::min<qint64>(packed, m_bytes.size())));
}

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

TZipArchive::TPart::~TPart() { zip_fclose(m_file); }

std::optional<QByteArray> TZipArchive::TPart::Next()
{
    if (!m_error.isEmpty())
        return std::nullopt;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    const zip_int64_t read = zip_fread(m_file, piece.data(), zip_uint64_t(piece.size()));
    if (read < 0) {
        m_error = QCoreApplication::translate("ZipArchive", "dio %1 je oštećen (%2)")
                      .arg(m_name, QString::fromUtf8(zip_file_strerror(m_file)));
        return std::nullopt;
    }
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
    if (m_archive.m_unpacked > MaxUnpackedBytes) {
        m_error = QCoreApplication::translate("ZipArchive", "raspakirana radna knjiga veća je od %1 MB")
                      .arg(megabytes(MaxUnpackedBytes));
        return std::nullopt;
    }
    return piece;
}
