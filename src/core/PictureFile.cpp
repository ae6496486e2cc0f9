#include "core/PictureFile.h"

#include "core/TextFile.h"

#include <QBuffer>
#include <QImageReader>

namespace PictureFile {

std::optional<Loaded> Load(const QString &path, QString *error)
{
    auto bytes = TextFile::ReadBytes(path, TextFile::MaxPictureBytes, error);
    if (!bytes)
        return std::nullopt;
    QBuffer buffer(&*bytes);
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

}  // namespace PictureFile
