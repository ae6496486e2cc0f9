#pragma once

#include "graphics/Picture.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Pictures that labels carry, read from files the user chose or from the
// copies in Data/.
namespace PictureFile {

// The picture and the bytes it was read from; nullopt, with the reason in
// *error, when the file is missing, not a regular file, too large or not a
// picture.
struct Loaded {
    TPicture Picture;
    QByteArray Bytes;
};
std::optional<Loaded> Load(const QString &path, QString *error = nullptr);

// The picture that the bytes of a picture file hold: an SVG (or any markup)
// and a Windows metafile as a drawing, any other format as an image;
// nullopt, with the reason in *error, when they hold none.
std::optional<TPicture> Read(const QByteArray &bytes, QString *error = nullptr);

// A picture of a catalogue, by the name a design gives it: only a plain
// file name inside the data folder, and only a file that stays inside it
// when links are followed. Anything else is refused with the reason.
std::optional<Loaded> LoadFromData(const QString &dataFolder, const QString &name, QString *error = nullptr);

// An SVG picture (or any markup, which Qt's SVG reader would take for one)
// as it is drawn: without any reference to what lies outside the file itself
// (other files, addresses), and nothing at all when it does not parse.
// Pictures of other formats come back as they are.
QByteArray SelfContained(const QByteArray &bytes);

}  // namespace PictureFile
