#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    QString Path() const { return m_dir.path(); }
    QString File(const QString &name) const { return m_dir.filePath(name); }
    // Writes raw bytes to a file in the folder and returns its path.
    QString Write(const QString &name, const QByteArray &bytes) const;
    // The bytes of a file in the folder (empty when missing).
    QByteArray ReadBytes(const QString &name) const;

private:
    QTemporaryDir m_dir;
};
