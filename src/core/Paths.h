#pragma once

#include <QString>

// Where the catalogue file and the data folder live.
struct CataloguePaths {
    QString Folder;       // holds the catalogue file and Data/
    QString CatalogFile;  // Folder + program base name + ".ini"
    QString DataFolder;   // Folder + "Data/", with the trailing slash
    // Set by ForProgram when the program's folder cannot be written and the
    // catalogue is kept in the user's data folder instead: the folder and
    // the catalogue file that would have been used.
    QString UnwritableProgramFolder;
    QString CatalogueBesideProgram;

    // The places inside a given folder, for a program of the given base name.
    static CataloguePaths InFolder(const QString &folder, const QString &programBaseName = QStringLiteral("tessavo"));

    // The program's folder when it can be written to, otherwise the user's
    // application data folder. The catalogue is named after the program, or
    // after the base name given.
    static CataloguePaths ForProgram(const QString &programFilePath, const QString &baseName = QString());
};

// Whether a name read from a file names a file inside a folder and nothing
// else: no folder part, no "." or "..", no separator of either system.
bool IsPlainFileName(const QString &name);

// Whether the file at path, once every link is followed, lies outside the
// folder: a catalogue's files are read only from inside it. A path that
// does not exist leads nowhere.
bool LeadsOutside(const QString &folder, const QString &path);
