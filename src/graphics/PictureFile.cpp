#include "graphics/PictureFile.h"

#include "core/Paths.h"
#include "core/TextFile.h"
#include "graphics/Metafile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

namespace PictureFile {

namespace {

// The bytes of a gzip stream (an .svgz), or nullopt when they do not unpack
// or would unpack beyond the picture limit.
std::optional<QByteArray> gunzip(const QByteArray &bytes)
{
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

// Markup of any kind: Qt's SVG reader takes any XML text for a picture, so
// every one is made self-contained. Picture formats of other kinds never
// begin with "<".
bool looksLikeMarkup(const QByteArray &bytes)
{
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size() && QChar::isSpace(uchar(bytes[at])))
        ++at;
    return at < bytes.size() && bytes[at] == '<';
}

bool isGzip(const QByteArray &bytes) { return bytes.startsWith("\x1f\x8b"); }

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

// The elements that animate a drawing. Paper cannot move, and Qt's renderer
// would draw each by the time that has passed since it began: a picture is
// drawn as its elements stand without them.
bool animates(QStringView element)
{
    for (const char *name : {"animate", "animateColor", "animateMotion", "animateTransform", "set"})
        if (element == QLatin1String(name))
            return true;
    return false;
}

// Copies the document, leaving out every element that refers outside the
// file or animates, with all it holds, and processing instructions and
// document type declarations (which may name entities).
QByteArray withoutOutsideReferences(const QByteArray &svg)
{
    QXmlStreamReader in(svg);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    int skipping = 0;  // depth inside an element left out
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement:
            if (skipping > 0 || refersOutside(in.attributes()) || animates(in.name())) {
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
    // A compressed picture is an SVG to Qt, whatever it holds: drawn only
    // when it unpacks within the limit, and then as any markup.
    if (isGzip(bytes)) {
        const auto unpacked = gunzip(bytes);
        return unpacked ? withoutOutsideReferences(*unpacked) : QByteArray();
    }
    return looksLikeMarkup(bytes) ? withoutOutsideReferences(bytes) : bytes;
}

std::optional<TPicture> Read(const QByteArray &bytes, QString *error)
{
    const auto fail = [&](const QString &reason) -> std::optional<TPicture> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    QByteArray drawn = bytes;
    // A Windows metafile is drawn from the SVG that it converts to.
    if (Metafile::IsMetafile(drawn)) {
        const auto svg = Metafile::ToSvg(drawn);
        if (!svg)
            return fail(
                QCoreApplication::translate("PictureFile", "metadatoteka sustava Windows koja se ne može pročitati"));
        drawn = *svg;
    }
    // What Qt would read as an SVG is drawn as one, as vector graphics.
    if (isGzip(drawn) || looksLikeMarkup(drawn)) {
        TPicture drawing = TPicture::FromSvg(drawn);
        if (drawing.IsNull())
            return fail(QCoreApplication::translate("PictureFile", "slika SVG koja se ne može pročitati"));
        return drawing;
    }
    QBuffer buffer(&drawn);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage picture = reader.read();
    if (picture.isNull())
        return fail(reader.errorString());
    return TPicture(std::move(picture));
}

std::optional<Loaded> Load(const QString &path, QString *error)
{
    auto bytes = TextFile::ReadBytes(path, TextFile::MaxPictureBytes, error);
    if (!bytes)
        return std::nullopt;
    auto picture = Read(*bytes, error);
    if (!picture)
        return std::nullopt;
    return Loaded{std::move(*picture), std::move(*bytes)};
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
    if (LeadsOutside(dataFolder, path))
        return fail(QCoreApplication::translate("PictureFile", "slika vodi izvan mape Data"));
    return Load(path, error);
}

}  // namespace PictureFile
