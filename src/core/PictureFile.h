#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// Pictures that labels carry, read from files the user chose or from the
// copies in Data/.
namespace PictureFile {

// The picture and the bytes it was read from; nullopt, with the reason in
// *error, when the file is missing, not a regular file, too large or not a
// picture.
struct Loaded {
    QImage Picture;
    QByteArray Bytes;
};
std::optional<Loaded> Load(const QString &path, QString *error = nullptr);

}  // namespace PictureFile
