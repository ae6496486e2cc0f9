#pragma once

#include <QByteArray>

// Whether a Windows metafile holds together before a library reads it.
// libemf2svg and libwmf take a file's sizes, counts and offsets as given, so
// a damaged file would have them read past its end. These walk the records
// the way the libraries do and check each size, and each count or offset
// inside a record that the library follows, against the bytes there are.
namespace MetafileCheck {

// An enhanced metafile (EMF, with any EMF+ records in its comments): the
// header first, records that tile the file up to the end-of-file record.
bool EmfIsSound(const QByteArray &bytes);

// A Windows metafile (WMF), with or without the placeable header: the
// nine-word header, records that tile the file up to the end record.
bool WmfIsSound(const QByteArray &bytes);

}  // namespace MetafileCheck
