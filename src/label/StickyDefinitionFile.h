#pragma once

#include "label/StickyObject.h"

#include <QString>

class TCatalogue;

// The definition file of a label design: Data/STK_<padded id>.def of the
// catalogue, one section per object, named by the object's tag.

// Writes the objects to the design's file, whole and atomically (a design
// without objects gets an empty file); with deleteOnly removes the file
// instead. On failure the previous file stays as it was and *error says
// "Unable to write to <path>".
bool SaveStickyObjects(const TCatalogue &catalogue, const QString &stickyId, const TStickyObjectList &objects,
                       bool deleteOnly = false, QString *error = nullptr);
// The text SaveStickyObjects writes for the objects.
QString StickyObjectsText(const TStickyObjectList &objects);
QString StickyObjectsText(const std::vector<const TStickyObject *> &objects);

// What a missing definition file means: the designer opens it as a design
// without objects, while printing a design whose file is gone is an error.
enum class MissingDefinition { NoObjects, Error };

// Appends the objects of the design's file to the list, in the order of
// the file's sections, which is their drawing order. A file that
// cannot be read (or is missing, when that is an error) gives false and the
// reason, naming the file, in *error. Damaged values take their defaults.
// What the file holds that this program does not know (an object kind, a
// key, a value) is left out, and *skipped gets a line for each object. What
// the original program passes by is left out too, and *leftOut gets a line
// for each: a section that is no object (one not numbered from 1, such as
// [0], [-1] or [Opis]), and the lines of a text after its first missing
// "Text_<n>", up to which a text's lines are read.
bool LoadStickyObjects(const TCatalogue &catalogue, const QString &stickyId, const TObjectParent &parent,
                       TStickyObjectList &into, QString *error = nullptr,
                       MissingDefinition missing = MissingDefinition::NoObjects, QStringList *skipped = nullptr,
                       QStringList *leftOut = nullptr);

// Reads the picture of every object that draws one from the file it names
// in the data folder, as the designer shows it and a sheet prints it; a
// line for each picture that cannot be read ("Nije moguće pročitati ...").
QStringList LoadObjectPictures(TStickyObjectList &objects, const QString &dataFolder);

// What the user is told about what was left out of the file at path.
QString SkippedMessage(const QString &path, const QStringList &skipped);
// What the user is told about what was left out of the file at path as the
// original program leaves it out.
QString LeftOutMessage(const QString &path, const QStringList &leftOut);

// Appends the objects of a definition file's text to the list.
void ReadStickyObjects(const QString &text, const TObjectParent &parent, TStickyObjectList &into,
                       QStringList *skipped = nullptr, QStringList *leftOut = nullptr);

// A text line as the file holds it: in single quotes, quotes inside doubled.
QString QuoteTextLine(const QString &line);
QString UnquoteTextLine(const QString &value);
