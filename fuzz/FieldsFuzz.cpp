// Fields of texts and conditions: any text parses and fills without a
// crash; a text without fields fills as itself; a field that cannot be
// read keeps every record from filling; and a text of plain fields fills
// as the data merge always filled it. The input is a text, then after the
// byte 0x1E a data file (a shop's articles with both decimal marks when
// none is given) and after another a condition. Every problem lies in the
// text it names.
#include "FuzzSupport.h"

#include "core/CsvFile.h"
#include "fields/FieldText.h"
#include "sheet/DataMerge.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

namespace {

const char *const Articles = "Naziv;Cijena;Neto_g;Neto g;Najniza30;Datum;broj\n"
                             "Kava;4,99;250;250;5,99;31.12.2026.;1.234\n"
                             "Sok;1.005;1000;;;2026-12-31;\n"
                             "Med;\"1.234,56\";abc;0;1,99;x;2,5\n";

// A problem says something, and about its field where it stands in the
// text it was read from.
void checkProblem(const TFieldProblem &problem, const QString &text)
{
    if (problem.Message.isEmpty())
        std::abort();  // a problem that says nothing
    if (problem.Start < 0 || problem.Position < problem.Start || problem.Position > text.size()
        || text.mid(problem.Start, problem.Field.size()) != problem.Field)
        std::abort();  // a problem placed outside its field's text
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)).split('\x1e');
    const QString text = QString::fromUtf8(parts.value(0));
    const auto parsed = ParseCsv(parts.size() > 1 ? QString::fromUtf8(parts[1]) : QString::fromUtf8(Articles));
    if (!parsed)
        return 0;
    const TDataTable &table = *parsed;
    const TFieldText fields(text);
    const TFieldCondition condition(QString::fromUtf8(parts.value(2)));
    const TFieldData fieldData(table, fields.Columns() + condition.Columns());
    const auto problems = fields.Problems();
    for (const TFieldProblem &problem : problems)
        checkProblem(problem, text);
    if (condition.Problem())
        checkProblem(*condition.Problem(), condition.Text());
    if ((fields.HasFields() && problems.empty()) || (!condition.IsAlways() && !condition.Problem()))
        FuzzSupport::Reached();
    // Plain fields: no format, no expression, no built-in value.
    const bool plain = !text.contains(QLatin1Char(';')) && !text.contains(QLatin1String("${="))
        && std::none_of(BuiltInNames().begin(), BuiltInNames().end(),
                        [&](const QString &name) { return text.contains(name); });
    if (plain && fields.Columns() != FieldNames(text))
        std::abort();
    const bool columnsExist = std::all_of(fields.Columns().begin(), fields.Columns().end(),
                                          [&](const QString &c) { return table.ColumnIndex(c) >= 0; });
    for (int record = 0; record < std::min(table.RecordCount(), 8); ++record) {
        TFieldContext context;
        context.Data = &fieldData;
        context.Record = record;
        context.LabelNumber = record + 1;
        context.RecordNumber = record + 1;
        context.Today = QDate(2026, 12, 1);
        const auto filled = fields.Fill(context);
        if (const auto *problem = std::get_if<TFieldProblem>(&filled)) {
            checkProblem(*problem, text);
            if (plain && columnsExist)
                std::abort();  // plain fields of columns the data has always fill
        } else {
            const QString &out = std::get<QString>(filled);
            if (!problems.empty())
                std::abort();  // a field that cannot be read filled anyway
            if (!fields.HasFields() && out != text)
                std::abort();  // a text without fields changed
            if (plain && out != FillFields(text, table, record))
                std::abort();  // plain fields fill as they always have
        }
        const auto holds = condition.Holds(context);
        if (const auto *problem = std::get_if<TFieldProblem>(&holds))
            checkProblem(*problem, condition.Text());
        else if (condition.Problem())
            std::abort();
    }
    return 0;
}
