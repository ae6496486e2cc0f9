#pragma once

#include <QString>

struct TObjectParent;

// The definition file of a label design: Data/STK_<padded id>.def, one
// section per object of StickyObjects, named by the object's tag.

// Writes StickyObjects to the design's file, whole and atomically; with
// deleteOnly, or when there are no objects, removes the file instead. On
// failure the previous file stays as it was and *error says
// "Unable to write to <path>".
bool SaveStickyObjects(const QString &stickyId, bool deleteOnly, QString *error = nullptr);

// Appends the objects of the design's file to StickyObjects. A missing file
// holds no objects; a file that exists but cannot be read gives false and
// its reason in *error. Damaged values take their defaults.
bool LoadStickyObjects(const QString &stickyId, const TObjectParent &parent, QString *error = nullptr);

// A text line as the file holds it: in single quotes, quotes inside doubled.
QString QuoteTextLine(const QString &line);
QString UnquoteTextLine(const QString &value);
