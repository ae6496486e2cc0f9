#include "sheet/QuireLayout.h"

#include "catalogue/Catalogue.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/TextFile.h"
#include "label/StickyObject.h"

#include <QFile>

bool SaveQuireLayout(const QString &quireId, const TRegionList *cells, bool deleteOnly, QString *error)
{
    const QString path = QuireDefFileName(quireId);
    const auto fail = [&] {
        if (error)
            *error = QStringLiteral("Unable to write to %1").arg(path);
        return false;
    };
    if (deleteOnly || !cells || cells->empty()) {
        if (QFile::exists(path) && !QFile::remove(path))
            return fail();
        return true;
    }
    QString text;
    for (size_t i = 0; i < cells->size(); ++i) {
        const TRegionDef &cell = *(*cells)[i];
        text += QStringLiteral("[%1]\nRow=%2\nCol=%3\nSticky=%4\n")
                    .arg(i)
                    .arg(cell.RowIx)
                    .arg(cell.ColIx)
                    .arg(cell.Sticky ? cell.Sticky->ID() : QString());
    }
    return TextFile::WriteAtomic(path, text) || fail();
}

void LoadQuireLayout(TRegionList &cells, const QString &quireId)
{
    const IniDocument doc = IniDocument::Parse(TextFile::Read(QuireDefFileName(quireId)).value_or(QString()));
    for (int i = 0;; ++i) {
        const QString section = QString::number(i);
        if (!doc.HasSection(section))
            break;
        const int row = Numbers::ParseIniInt(doc.ReadString(section, QStringLiteral("Row"))).value_or(-1);
        const int col = Numbers::ParseIniInt(doc.ReadString(section, QStringLiteral("Col"))).value_or(-1);
        for (const auto &cell : cells) {
            if (cell->RowIx == row && cell->ColIx == col) {
                cell->Sticky = FindStickyById(doc.ReadString(section, QStringLiteral("Sticky")));
                break;
            }
        }
    }
}

std::vector<TRegionDef *> ChooseCells(const TRegionList &cells, int workMode, int row, int column)
{
    std::vector<TRegionDef *> chosen;
    for (const auto &cell : cells) {
        const bool rowMatches = cell->RowIx == row - 1;
        const bool columnMatches = cell->ColIx == column - 1;
        const bool take = workMode == 0 || (workMode == 1 && rowMatches) || (workMode == 2 && rowMatches && columnMatches)
            || (workMode == 3 && columnMatches);
        if (take)
            chosen.push_back(cell.get());
    }
    return chosen;
}
