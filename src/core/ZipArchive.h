#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct zip;
struct zip_file;

// A zip archive held in memory, as workbooks (.xlsx, .ods) are: their parts
// are read through libzip, checked against their CRC, and bounded. A part
// whose unpacked bytes pass MaxUnpackedBytes, all parts together passing
// it, or a part that unpacks to more than MaxPackRatio times its packed
// size (a zip bomb: a few kilobytes that unpack to gigabytes) is refused as
// soon as its reading passes the limit, whatever the archive declares.
class TZipArchive {
public:
    static constexpr qint64 MaxUnpackedBytes = 256LL * 1024 * 1024;
    static constexpr qint64 MaxPackRatio = 200;

    // nullopt, with the reason, when the bytes are not a zip archive that
    // can be read.
    static std::unique_ptr<TZipArchive> Open(const QByteArray &bytes, QString *error);
    ~TZipArchive();
    TZipArchive(const TZipArchive &) = delete;
    TZipArchive &operator=(const TZipArchive &) = delete;

    bool Contains(const QString &name) const;

    // One part read a piece at a time: Next gives the next piece, an empty
    // one at the end; nullopt with the reason in Error() when the part is
    // damaged or passes the limits.
    class TPart {
    public:
        ~TPart();
        TPart(const TPart &) = delete;
        TPart &operator=(const TPart &) = delete;
        std::optional<QByteArray> Next();
        const QString &Error() const { return m_error; }

    private:
        friend class TZipArchive;
        TPart(TZipArchive &archive, zip_file *file, QString name, qint64 packed);
        TZipArchive &m_archive;
        zip_file *m_file;
        QString m_name;
        qint64 m_packed;
        qint64 m_unpacked = 0;
        QString m_error;
    };
    // nullopt, with the reason, when the archive has no such part or it
    // cannot be opened.
    std::unique_ptr<TPart> OpenPart(const QString &name, QString *error);
    // A whole part, for the small ones.
    std::optional<QByteArray> ReadPart(const QString &name, QString *error);

private:
    explicit TZipArchive(QByteArray bytes);
    QByteArray m_bytes;  // what the archive reads from
    zip *m_zip = nullptr;
    qint64 m_unpacked = 0;  // of every part read so far
};
