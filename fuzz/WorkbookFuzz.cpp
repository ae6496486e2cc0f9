#include "WorkbookFuzz.h"

#include "FuzzSupport.h"

#include "core/DataFile.h"
#include "sheet/DataMerge.h"

#include <cstdlib>

namespace WorkbookFuzz {

void ReadAndCheck(const QByteArray &workbook)
{
    const auto table = ReadDataBytes(workbook, QString());
    if (!table)
        return;  // damaged, or beyond the limits
    if (!table->Columns().isEmpty() && table->RecordCount() > 0)
        FuzzSupport::Reached();
    // Bytes that are no workbook are read as a text, which has no sheets.
    if (!table->SheetNames.isEmpty() && !table->SheetNames.contains(table->SheetName))
        std::abort();
    int line = 0;
    for (int record = 0; record < table->RecordCount(); ++record) {
        // A text's records may be longer than its header; a sheet's never.
        const bool tooWide = table->MissingFieldsAreEmpty && table->FieldCount(record) > table->Columns().size();
        if (table->Line(record) <= line || tooWide)
            std::abort();  // rows in order, none past the named columns
        line = table->Line(record);
        for (int column = 0; column < table->FieldCount(record); ++column)
            if (table->Field(record, column).toUtf8().size() > MaxDataFieldBytes)
                std::abort();
    }
    for (const auto &p : table->FieldProblems())
        if (p.Record < 0 || p.Record >= table->RecordCount() || p.Column < 0 || p.Column >= table->Columns().size())
            std::abort();
    QString fields;
    for (const QString &column : table->Columns())
        fields += QStringLiteral("${%1}").arg(column);
    (void)MergeProblems(*table, QStringLiteral("data.xlsx"), FieldNames(fields));
}

void ReadWholeOrPacked(const uint8_t *data, size_t size,
                       const std::function<QByteArray(const QList<QByteArray> &parts)> &pack)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    ReadAndCheck(input.startsWith("PK") ? input : pack(input.split('\x1e')));
}

}  // namespace WorkbookFuzz
