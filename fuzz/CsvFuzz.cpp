// Data files: any text parses into a header and records whose lines rise,
// and fields filled from any record never keep a field's mark.
#include "FuzzSupport.h"

#include "core/CsvFile.h"
#include "core/TextFile.h"
#include "sheet/DataMerge.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        TextFile::Decode(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    const auto parsed = ParseCsv(text);
    if (!parsed)
        return 0;  // a row or a field beyond the limits
    const TDataTable &table = *parsed;
    if (!table.Columns().isEmpty() && table.RecordCount() > 0)
        FuzzSupport::Reached();
    int line = 1;
    for (int record = 0; record < table.RecordCount(); ++record) {
        if (table.Line(record) <= line)
            std::abort();  // records start after the header, in order
        line = table.Line(record);
    }
    QString fields;
    for (const QString &column : table.Columns())
        fields += QStringLiteral("${%1}").arg(column);
    (void)MergeProblems(table, QStringLiteral("data.csv"), FieldNames(fields));
    // A column whose name holds "}" cannot be named by a field: "${a}b}"
    // is the field "a" and the text "b}".
    const QString first = QStringLiteral("${%1}").arg(table.Columns().value(0));
    if (FieldNames(first) != QStringList{table.Columns().value(0).trimmed()})
        return 0;
    for (int record = 0; record < table.RecordCount(); ++record)
        if (FillFields(first, table, record).contains(QLatin1String("${"))
            && !table.Field(record, 0).contains(QLatin1String("${")))
            std::abort();  // a field left in the label
    return 0;
}
