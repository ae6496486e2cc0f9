#pragma once

#include <QByteArray>

#include <optional>

// Windows metafiles (WMF, and EMF with its EMF+ records), the vector
// pictures of Windows clip-art, as SVG that the program's SVG reader draws.
namespace Metafile {

// Whether the bytes begin as a metafile of either kind.
bool IsMetafile(const QByteArray &bytes);

// The picture as an SVG document whose longer side is about longSide
// pixels; nullopt when the bytes are not a metafile that the libraries can
// read.
std::optional<QByteArray> ToSvg(const QByteArray &bytes, int longSide = 1600);

}  // namespace Metafile
