#include "core/PictureFile.h"

#include "core/Paths.h"
#include "core/TextFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

namespace PictureFile {

namespace {

// The bytes of a gzip stream (an .svgz), or nullopt when they are not one
// or would unpack beyond the picture limit.
std::optional<QByteArray> gunzip(const QByteArray &bytes)
{
    if (!bytes.startsWith("\x1f\x8b"))
        return std::nullopt;
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    int status = Z_OK;
    while (status == Z_OK && out.size() < TextFile::MaxPictureBytes) {
        const qsizetype at = out.size();
        out.resize(at + 65536);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + at);
        z.avail_out = 65536;
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(at + 65536 - qsizetype(z.avail_out));
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

bool looksLikeSvg(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(4096);
    return head.contains("<svg") || head.contains(":svg");
}

// A reference that stays inside the file: a fragment ("#id") or data
// carried in the reference itself.
bool insideFile(QStringView reference)
{
    const QStringView r = reference.trimmed();
    return r.startsWith(u'#') || r.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

bool refersOutside(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &a : attributes) {
        if (a.name() == QLatin1String("href") && !insideFile(a.value()))
            return true;
        // Style sheets and presentation attributes may name an address too.
        const QStringView value = a.value();
        for (qsizetype at = value.indexOf(QLatin1String("url(")); at >= 0;
             at = value.indexOf(QLatin1String("url("), at + 4)) {
            QStringView target = value.mid(at + 4).trimmed();
            if (target.startsWith(u'\'') || target.startsWith(u'"'))
                target = target.mid(1);
            if (!insideFile(target))
                return true;
        }
    }
    return false;
}

// Copies the document, leaving out every element that refers outside the
// file with all it holds, and processing instructions and document type
// declarations (which may name entities).
QByteArray withoutOutsideReferences(const QByteArray &svg)
{
    QXmlStreamReader in(svg);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    int skipping = 0;  // depth inside an element left out
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement:
            if (skipping > 0 || refersOutside(in.attributes())) {
                ++skipping;
                break;
            }
            writer.writeCurrentToken(in);
            break;
        case QXmlStreamReader::EndElement:
            if (skipping > 0)
                --skipping;
            else
                writer.writeCurrentToken(in);
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            break;
        default:
            if (skipping == 0)
                writer.writeCurrentToken(in);
            break;
        }
    }
    // A document that does not parse is drawn as nothing rather than by a
    // reader that might follow what it names.
    return in.hasError() ? QByteArray() : out;
}

}  // namespace

QByteArray SelfContained(const QByteArray &bytes)
{
    const auto unpacked = gunzip(bytes);
    const QByteArray &text = unpacked ? *unpacked : bytes;
    if (!looksLikeSvg(text))
        return bytes;
    return withoutOutsideReferences(text);
}

std::optional<Loaded> Load(const QString &path, QString *error)
{
    auto bytes = TextFile::ReadBytes(path, TextFile::MaxPictureBytes, error);
    if (!bytes)
        return std::nullopt;
    QByteArray drawn = SelfContained(*bytes);
    QBuffer buffer(&drawn);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage picture = reader.read();
    if (picture.isNull()) {
        if (error)
            *error = reader.errorString();
        return std::nullopt;
    }
    return Loaded{std::move(picture), std::move(*bytes)};
}

std::optional<Loaded> LoadFromData(const QString &dataFolder, const QString &name, QString *error)
{
    const auto fail = [&](const QString &reason) -> std::optional<Loaded> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (!IsPlainFileName(name))
        return fail(QCoreApplication::translate("PictureFile", "ime slike nije ime datoteke u mapi Data"));
    const QString path = dataFolder + name;
    const QFileInfo file(path);
    if (file.isSymLink() || file.exists()) {
        const QString folder = QFileInfo(dataFolder).canonicalFilePath();
        const QString target = file.canonicalFilePath();
        if (target.isEmpty() || folder.isEmpty() || !target.startsWith(folder + QLatin1Char('/')))
            return fail(QCoreApplication::translate("PictureFile", "slika vodi izvan mape Data"));
    }
    return Load(path, error);
}

}  // namespace PictureFile
