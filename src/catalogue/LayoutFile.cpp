#include "catalogue/LayoutFile.h"

#include "catalogue/Catalogue.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/TextFile.h"

#include <QCoreApplication>

std::optional<std::vector<TLayoutEntry>> ReadLayoutFile(const QString &quireId, QString *error)
{
    const QString path = QuireDefFileName(quireId);
    QString reason;
    const auto text = TextFile::Read(path, &reason);
    if (!text) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2").arg(path, reason);
        return std::nullopt;
    }
    const IniDocument doc = IniDocument::Parse(*text);
    std::vector<TLayoutEntry> entries;
    for (int i = 0;; ++i) {
        const QString section = QString::number(i);
        if (!doc.HasSection(section))
            break;
        TLayoutEntry e;
        e.Row = Numbers::ParseIniInt(doc.ReadString(section, QStringLiteral("Row"))).value_or(-1);
        e.Col = Numbers::ParseIniInt(doc.ReadString(section, QStringLiteral("Col"))).value_or(-1);
        e.StickyId = doc.ReadString(section, QStringLiteral("Sticky"));
        entries.push_back(std::move(e));
    }
    return entries;
}

QString ReadLayoutDataFile(const QString &quireId)
{
    const auto text = TextFile::Read(QuireDefFileName(quireId));
    return text ? IniDocument::Parse(*text).ReadString(QStringLiteral("Data"), QStringLiteral("File")) : QString();
}

bool WriteLayoutFile(const QString &quireId, const std::vector<TLayoutEntry> &entries, QString *error,
                     const QString &dataFile)
{
    const QString path = QuireDefFileName(quireId);
    if (entries.empty())
        return TextFile::RemoveFile(path, error);
    QString text;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TLayoutEntry &e = entries[i];
        text += QStringLiteral("[%1]\nRow=%2\nCol=%3\nSticky=%4\n").arg(i).arg(e.Row).arg(e.Col).arg(e.StickyId);
    }
    if (!dataFile.isEmpty())
        text += QStringLiteral("[Data]\nFile=%1\n").arg(dataFile);
    return TextFile::SaveText(path, text, error);
}
