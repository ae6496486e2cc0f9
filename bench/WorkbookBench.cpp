// How reading a workbook grows with its records: a sheet of 2,700 and of
// 27,000 articles (a name, a price in euros, a date), as .xlsx and .ods.
#include "Growth.h"

#include "core/DataFile.h"
#include "support/Workbooks.h"

#include <cstdlib>

namespace {

// Builds the sheet XML and the shared string table side by side in one loop. The bytes depend on
// the record count alone, so equal counts give equal workbooks.
QByteArray xlsxOf(int records)
{
    // The headings are inline strings, which keeps the shared table for article names alone:
    // record k's name is entry k, counted from 0.
    QByteArray cells = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Naziv</t></is></c><c r=\"B1\" "
                       "t=\"inlineStr\"><is><t>Cijena</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>Do</t></is>"
                       "</c></row>";
    QByteArray strings;
    for (int k = 0; k < records; ++k) {
        // Row 1 holds the headings, so record 0 goes to row 2 and record 2699 to row 2701.
        const QByteArray r = QByteArray::number(k + 2);
        strings += "<si><t>Artikl " + QByteArray::number(k) + "</t></si>";
        // The price cycles from 1 to 10.99 as % and / bind before +: k = 1250 gives 250 / 100.0 +
        // 1 = 3.5. The date is a serial day number from 46000 to 46699.
        cells += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + QByteArray::number(k) + "</v></c><c r=\"B" + r
            + "\" s=\"1\"><v>" + QByteArray::number(1 + k % 1000 / 100.0) + "</v></c><c r=\"C" + r + "\" s=\"2\"><v>"
            + QByteArray::number(46000 + k % 700) + "</v></c></row>";
    }
    return MakeXlsx({{QStringLiteral("Artikli"), cells}}, strings,
                    "<numFmt numFmtId=\"164\" formatCode=\"#,##0.00\\ [$€-41A]\"/>", {164, 14});
}

QByteArray odsOf(int records)
{
    // Puts the text in unescaped, so it must hold no XML markup characters.
    const auto text = [](const QByteArray &t) {
        return "<table:table-cell office:value-type=\"string\"><text:p>" + t + "</text:p></table:table-cell>";
    };
    QByteArray rows = "<table:table-row>" + text("Naziv") + text("Cijena") + text("Do") + "</table:table-row>";
    // Records differ only in their name; price and date are constant.
    for (int k = 0; k < records; ++k)
        rows += "<table:table-row>" + text("Artikl " + QByteArray::number(k))
            + "<table:table-cell office:value-type=\"currency\" office:value=\"1.5\"><text:p>1,50 €</text:p>"
              "</table:table-cell><table:table-cell office:value-type=\"date\" office:date-value=\"2026-12-31\">"
              "<text:p>31.12.2026</text:p></table:table-cell></table:table-row>";
    return MakeOds({}, "<table:table table:name=\"Artikli\">" + rows + "</table:table>");
}

void read(const QByteArray &workbook)
{
    const auto table = ReadDataBytes(workbook, QString());
    // There is no benchmark state here to report through, so a failed read ends the process. The
    // zero check also keeps the last record's index below from becoming -1.
    if (!table || table->RecordCount() == 0)
        std::abort();
    benchmark::DoNotOptimize(table->Field(table->RecordCount() - 1, 1));
}

void BM_GrowthWorkbookRows(benchmark::State &state) { MeasureGrowth(state, xlsxOf, read); }
BENCHMARK(BM_GrowthWorkbookRows)->Arg(2700)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GrowthSpreadsheetRows(benchmark::State &state) { MeasureGrowth(state, odsOf, read); }
BENCHMARK(BM_GrowthSpreadsheetRows)->Arg(2700)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
