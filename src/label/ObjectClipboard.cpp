/*
 * Turns label objects into one INI text for the clipboard and back. CopyObjects gathers the
 * definition text and the picture bytes, ObjectsMimeData adds a section for each picture to that
 * text, and ObjectsFromMimeData takes the pictures out of it again. Both picture maps are keyed by
 * the object's tag, which also ends the section's name and so ties a picture to its object across
 * the trip.
 */
#include "label/ObjectClipboard.h"

#include "core/IniFile.h"
#include "core/TextFile.h"
#include "label/StickyDefinitionFile.h"

#include <QFileInfo>
#include <QMimeData>

namespace {

// The pictures travel in the same INI text as the objects, one section
// each, base64-encoded, so that one MIME format carries everything.
const QString PictureSection = QStringLiteral("Picture %1");

}  // namespace

TCopiedObjects CopyObjects(const std::vector<const TStickyObject *> &objects, const QString &dataFolder)
{
    TCopiedObjects copied;
    copied.Definition = StickyObjectsText(objects);
    for (const TStickyObject *object : objects) {
        const QString name = object->PictureFile();
        if (name.isEmpty())
            continue;
        // A picture that cannot be read leaves its object in the definition but enters neither
        // map. Both maps are filled together, since ObjectsMimeData looks up a suffix with at()
        // for every picture.
        if (const auto bytes = TextFile::ReadBytes(dataFolder + name, TextFile::MaxPictureBytes)) {
            copied.Pictures[object->Box().Tag] = *bytes;
            copied.PictureSuffixes[object->Box().Tag] = QFileInfo(name).suffix();
        }
    }
    return copied;
}

QMimeData *ObjectsMimeData(const TCopiedObjects &copied)
{
    IniDocument doc = IniDocument::Parse(copied.Definition);
    for (const auto &[tag, bytes] : copied.Pictures) {
        const QString section = PictureSection.arg(tag);
        doc.WriteString(section, QStringLiteral("Suffix"), copied.PictureSuffixes.at(tag));
        doc.WriteString(section, QStringLiteral("Bytes"), QString::fromLatin1(bytes.toBase64()));
    }
    auto *data = new QMimeData;
    data->setData(QLatin1String(ObjectsMimeType), doc.Text().toUtf8());
    return data;
}

std::optional<TCopiedObjects> ObjectsFromMimeData(const QMimeData *data)
{
    if (!data || !data->hasFormat(QLatin1String(ObjectsMimeType)))
        return std::nullopt;
    const IniDocument doc = IniDocument::Parse(QString::fromUtf8(data->data(QLatin1String(ObjectsMimeType))));
    // The definition reader takes the numbered sections and passes over the
    // pictures' own.
    TCopiedObjects copied;
    copied.Definition = doc.Text();
    for (const QString &section : doc.SectionNames()) {
        if (!section.startsWith(QStringLiteral("Picture ")))
            continue;
        // The tag follows the eight characters of "Picture ", so "Picture 12" gives 12. Text that
        // is no number gives 0.
        const std::int32_t tag = section.mid(8).toInt();
        copied.Pictures[tag] =
            QByteArray::fromBase64(doc.Value(section, QStringLiteral("Bytes")).value_or(QString()).toLatin1());
        copied.PictureSuffixes[tag] = doc.Value(section, QStringLiteral("Suffix")).value_or(QString());
    }
    return copied;
}
