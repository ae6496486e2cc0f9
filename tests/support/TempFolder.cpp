/*
 * Writes and reads whole files inside the temporary folder.
 */
#include "support/TempFolder.h"

#include <QFile>

TempFolder::TempFolder() = default;

QString TempFolder::Write(const QString &name, const QByteArray &bytes) const
{
    const QString path = File(name);
    QFile f(path);
    // Opening for writing empties a file that is already there.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray TempFolder::ReadBytes(const QString &name) const
{
    QFile f(File(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
