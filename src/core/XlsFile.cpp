#include "core/XlsFile.h"

#include "core/BiffRecords.h"
#include "core/CellFormat.h"
#include "core/SheetTable.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryFile>

#include <freexl.h>

#include <memory>

namespace {

QString notAWorkbook(int code)
{
    return QCoreApplication::translate("XlsFile", "datoteka nije ispravna radna knjiga .xls (FreeXL: pogreška %1)")
        .arg(code);
}

// FreeXL's handle, closed however the reading ends.
struct TFreeXl {
    const void *Handle = nullptr;
    ~TFreeXl()
    {
        if (Handle)
            freexl_close(Handle);
    }
};

// A cell's number format, from the records beside FreeXL: each style's
// parsed once.
class TXlsFormats {
public:
    explicit TXlsFormats(const std::optional<TBiffSheet> &records) : m_records(records) {}
    TCellFormat Of(int row, int column)
    {
        if (!m_records)
            return TCellFormat();
        const int style = m_records->CellStyles.value(TBiffSheet::Key(row, column), -1);
        if (style < 0 || std::size_t(style) >= m_records->StyleFormats.size())
            return TCellFormat();
        auto it = m_parsed.find(style);
        if (it == m_parsed.end())
            it = m_parsed.insert(style, TCellFormat(m_records->StyleFormats[std::size_t(style)]));
        return *it;
    }

private:
    const std::optional<TBiffSheet> &m_records;
    QHash<int, TCellFormat> m_parsed;
};

bool addNumber(TSheetTable &table, int row, int column, double number, const TCellFormat &format)
{
    return table.Cell(row, column, format.Format(number),
                      {format.IsDate() ? TValueKind::Date : TValueKind::Number, number});
}

// A formula's cell, which FreeXL leaves empty: the value it was saved with.
bool addFormula(TSheetTable &table, int row, int column, const TBiffSheet::TFormula &f, const TCellFormat &format)
{
    switch (f.Kind) {
    case TBiffSheet::TFormula::TKind::Number:
        return addNumber(table, row, column, f.Number, format);
    case TBiffSheet::TFormula::TKind::Text:
        return f.Text.isEmpty() || table.Cell(row, column, format.FormatText(f.Text));
    case TBiffSheet::TFormula::TKind::Boolean:
        return table.Cell(row, column, TSheetTable::Truth(f.Number != 0),
                          {TValueKind::Boolean, f.Number != 0 ? 1.0 : 0.0});
    case TBiffSheet::TFormula::TKind::Error:
        return table.Problem(row, column, TSheetTable::ErrorValue(f.Text));
    case TBiffSheet::TFormula::TKind::Missing:
        return table.Problem(row, column, TSheetTable::FormulaWithoutValue(QString()));
    }
    return true;
}

// A cell as FreeXL gives it, shown through its number format.
bool addCell(TSheetTable &table, int row, int column, const FreeXL_CellValue &cell, const TCellFormat &format)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return addNumber(table, row, column, double(cell.value.int_value), format);
    case FREEXL_CELL_DOUBLE:
        return addNumber(table, row, column, cell.value.double_value, format);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return table.Cell(row, column, format.FormatText(QString::fromUtf8(cell.value.text_value)));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        // FreeXL writes them as "2026-12-31 10:30:00", "10:30:00".
        const QString text = QString::fromUtf8(cell.value.text_value);
        const bool time = cell.type == FREEXL_CELL_TIME;
        const QTime clock = QTime::fromString(text.section(QLatin1Char(' '), time ? 0 : 1), Qt::ISODate);
        const QDate date = QDate::fromString(text.section(QLatin1Char(' '), 0, 0), Qt::ISODate);
        if (time ? !clock.isValid() : !date.isValid())
            return table.Cell(row, column, text);
        const double day = double(clock.isValid() ? clock.msecsSinceStartOfDay() : 0) / 86400000.0;
        const double serial = time ? day : DateTimeToSerial(QDateTime(date, QTime(0, 0))) + day;
        const int builtIn = time ? 21 : cell.type == FREEXL_CELL_DATETIME ? 22 : 14;
        const TCellFormat shown = format.IsDate() ? format : TCellFormat(TCellFormat::BuiltIn(builtIn));
        return table.Cell(row, column, shown.Format(serial), {TValueKind::Date, serial});
    }
    default:
        return true;
    }
}

}  // namespace

std::optional<TDataTable> ReadXls(const QByteArray &bytes, const QString &sheet, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!IsSoundLegacyWorkbook(bytes))
        return fail(QCoreApplication::translate("XlsFile",
                                                "datoteka nije ispravna radna knjiga .xls: njezini "
                                                "sektori, imenik ili zapisi ne drže se zajedno"));
    // FreeXL reads files by name.
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return fail(QCoreApplication::translate("XlsFile", "nije moguće zapisati privremenu datoteku: %1")
                        .arg(file.errorString()));
    TFreeXl xls;
    if (const int opened = freexl_open(QFile::encodeName(file.fileName()).constData(), &xls.Handle);
        opened != FREEXL_OK)
        return fail(notAWorkbook(opened));
    unsigned int protection = 0;
    if (freexl_get_info(xls.Handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK
        && protection == FREEXL_BIFF_OBFUSCATED)
        return fail(QCoreApplication::translate("XlsFile", "radna knjiga zaštićena je lozinkom"));
    unsigned int count = 0;
    freexl_get_info(xls.Handle, FREEXL_BIFF_SHEET_COUNT, &count);
    // The records beside FreeXL's values tell which sheets are hidden.
    const auto first = ReadBiffSheet(bytes, 0);
    QStringList names;
    int chosen = -1;
    for (unsigned int i = 0; i < count && i < 65536; ++i) {
        const char *name = nullptr;
        names << (freexl_get_worksheet_name(xls.Handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name
                      ? QString::fromUtf8(name)
                      : QString());
        const bool hidden = first && i < first->SheetHidden.size() && first->SheetHidden[i];
        if (chosen < 0 && (sheet.isEmpty() ? !hidden : names.back() == sheet))
            chosen = int(i);
    }
    if (chosen < 0 && sheet.isEmpty() && !names.isEmpty())
        chosen = 0;
    if (chosen < 0)
        return fail(names.isEmpty() ? notAWorkbook(FREEXL_BIFF_WORKBOOK_NOT_FOUND)
                                    : TSheetTable::NoSuchSheet(sheet, names));
    if (const int selected = freexl_select_active_worksheet(xls.Handle, static_cast<unsigned short>(chosen));
        selected != FREEXL_OK)
        return fail(notAWorkbook(selected));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int measured = freexl_worksheet_dimensions(xls.Handle, &rows, &columns); measured != FREEXL_OK)
        return fail(notAWorkbook(measured));
    const std::optional<TBiffSheet> records = ReadBiffSheet(bytes, chosen);
    TXlsFormats formats(records);
    TSheetTable table(names[chosen], names);
    if (records)
        for (const TBiffSheet::TMerged &m : records->Merged)
            if (m.Bottom >= m.Top && !table.Merge(m.Top, m.Left, m.Bottom - m.Top + 1, m.Right - m.Left + 1))
                return fail(table.Error());
    for (unsigned int row = 0; row < rows && int(row) < TSheetTable::MaxSheetRows; ++row) {
        for (unsigned short column = 0; column < columns && column < table.ColumnLimit(); ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xls.Handle, row, column, &cell) != FREEXL_OK)
                continue;
            const TCellFormat format = formats.Of(int(row), column);
            const auto formula = records && cell.type == FREEXL_CELL_NULL
                ? records->Formulas.constFind(TBiffSheet::Key(int(row), column))
                : QHash<quint32, TBiffSheet::TFormula>::const_iterator();
            const bool added = records && cell.type == FREEXL_CELL_NULL && formula != records->Formulas.constEnd()
                ? addFormula(table, int(row), column, *formula, format)
                : addCell(table, int(row), column, cell, format);
            if (!added)
                return fail(table.Error());
        }
        if (!table.EndRow(int(row), records && records->HiddenRows.count(int(row))))
            return fail(table.Error());
    }
    return table.Finish(error);
}
