/*
 * The catalogue is placed beside the program if that folder is writable, else in the user's data
 * folder, and names and paths are tested for staying inside a folder. LeadsOutside tries a cheap
 * test on the path text first and resolves links only when that cannot settle it.
 */
#include "core/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

CataloguePaths CataloguePaths::InFolder(const QString &folder, const QString &programBaseName)
{
    CataloguePaths p;
    p.Folder = QDir(folder).absolutePath();
    p.CatalogFile = QDir(p.Folder).filePath(programBaseName + QStringLiteral(".ini"));
    p.DataFolder = QDir(p.Folder).filePath(QStringLiteral("Data")) + QLatin1Char('/');
    return p;
}

CataloguePaths CataloguePaths::ForProgram(const QString &programFilePath, const QString &name)
{
    const QFileInfo program(programFilePath);
    QString baseName = name.isEmpty() ? program.completeBaseName() : name;
    if (baseName.isEmpty())
        baseName = QStringLiteral("tessavo");
    const QFileInfo folder(program.absolutePath());
    if (folder.isDir() && folder.isWritable())
        return InFolder(folder.absoluteFilePath(), baseName);
    // This only works out a location; the folder may not exist yet.
    CataloguePaths paths = InFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), baseName);
    paths.UnwritableProgramFolder = folder.absoluteFilePath();
    paths.CatalogueBesideProgram = InFolder(folder.absoluteFilePath(), baseName).CatalogFile;
    return paths;
}

bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..");
}

namespace {

// Whether the path names a file right in the folder by a plain name, and
// that file is no link: then it is inside, with nothing to resolve.
bool plainFileIn(const QString &folder, const QString &path)
{
    // Index of the name's first character, with or without a trailing slash on folder. The slash
    // required just before it keeps "/data2/x" from counting as inside "/data".
    const qsizetype nameStart = folder.endsWith(QLatin1Char('/')) ? folder.size() : folder.size() + 1;
    if (path.size() <= nameStart || !path.startsWith(folder) || path.at(nameStart - 1) != QLatin1Char('/')
        || !IsPlainFileName(path.sliced(nameStart)))
        return false;
    // lstat looks at the link itself, where stat would follow it.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISLNK(st.st_mode);
}

}  // namespace

bool LeadsOutside(const QString &folder, const QString &path)
{
    if (plainFileIn(folder, path))
        return false;
    const QFileInfo file(path);
    // A dangling link does not count as existing, yet it must go on: its empty canonical path
    // makes it lead outside.
    if (!file.isSymLink() && !file.exists())
        return false;
    const QString inside = QFileInfo(folder).canonicalFilePath();
    const QString target = file.canonicalFilePath();
    return target.isEmpty() || inside.isEmpty() || !target.startsWith(inside + QLatin1Char('/'));
}
