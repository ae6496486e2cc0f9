#pragma once

#include "catalogue/EntrySave.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QString>

class TCatalogue;

// The encodings and line ends that the catalogue's files are written in.
// Each file is written in the form it came in (see TextFile::EncodeOver): a
// catalogue, definition or layout file of the original program in
// Windows-1250 with CR LF, one that this program started in UTF-8 with LF. A
// definition or layout file that shows no form of its own (a new or an
// empty one) takes the catalogue file's.

// How the lines of the catalogue file that read both as UTF-8 and as
// Windows-1250 read (see TextFile::Decode): as its line ends lean (CR LF,
// which every file of the original program has: Windows-1250); where they
// lean neither way, as Windows-1250 in a file without this program's marks
// (only the original program wrote it), as UTF-8 in a marked or a new one.
TextFile::TLeaning CatalogueLeaning(const QByteArray &bytes);

// The form of the catalogue file as it is on disk now.
TextFile::TTextForm CatalogueForm(const TCatalogue &catalogue);

// How the lines of an entry's own file (its definition or layout file) that
// read both ways read: as UTF-8 where the entry's line says the file is in
// UTF-8 (TEntryMark::FileInUtf8); a definition file without millimetre keys,
// which only the original program writes, as Windows-1250; otherwise as its
// line ends lean, and as the catalogue file where they lean neither way.
TextFile::TLeaning OwnFileLeaning(const TCatalogue &catalogue, TEntryKind kind, const QByteArray &bytes, bool inUtf8);
// The same for the file of the design or the sheet of that id, as the
// catalogue read its line.
TextFile::TLeaning OwnFileLeaning(const TCatalogue &catalogue, TEntryKind kind, const QString &id,
                                  const QByteArray &bytes);

// The form an entry's own file is written in, from what the entry holds on
// disk now: the form its file shows, or the catalogue file's for a new or
// empty file; a file in UTF-8 by the user's word takes the catalogue's
// encoding again, so that it goes back to Windows-1250 once its text fits.
TextFile::TTextForm OwnFileForm(const TCatalogue &catalogue, TEntryKind kind, const TEntryOnDisk &now);

// The bytes of an entry's own file with the text, written over what it
// holds now; in UTF-8 where inUtf8 says so, in the form's line ends.
QByteArray OwnFileBytes(const TCatalogue &catalogue, TEntryKind kind, const TEntryOnDisk &now, const QString &text,
                        bool inUtf8);

// Writes the text into the entry's own file, atomically, in its form. On
// failure the previous file stays and *error says "Unable to write to
// <path>".
bool WriteOwnFile(const TCatalogue &catalogue, TEntryKind kind, const QString &id, const QString &text,
                  QString *error = nullptr);

// The characters, each in quotes, that Windows-1250 has not: empty where the
// text fits, or the form is not Windows-1250.
QString MissingCharacters(const QString &text, const TextFile::TTextForm &form);

// Why a design or a sheet cannot take this name in a catalogue of
// Windows-1250, which the original program reads: the characters that code
// page has not; empty where the name can be written.
QString NameEncodingProblem(const TCatalogue &catalogue, const QString &name);
