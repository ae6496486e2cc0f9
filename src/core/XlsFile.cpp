/*
 * Builds a data table from the bytes of a legacy workbook by reading them twice: FreeXL gives the
 * cell values from a temporary file, while ReadBiffSheet gives formats, saved formula results,
 * merged areas and hidden rows from the same bytes. ReadXls picks the sheet and walks it row by
 * row into a TSheetTable. The adding helpers return false when the table refuses a cell, which
 * ends the reading with the table's own error. The FreeXL functions are loaded once and shared,
 * and must be known to be present before a TFreeXl is made.
 */
#include "core/XlsFile.h"

#include "core/BiffRecords.h"
#include "core/CellFormat.h"
#include "core/SheetTable.h"
#include "core/SystemLibrary.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryFile>

#include <freexl.h>

#include <memory>
#include <optional>

namespace {

// FreeXL's return code goes into the message, as the failing calls give no other detail here.
QString notAWorkbook(int code)
{
    return QCoreApplication::translate("XlsFile", "datoteka nije ispravna radna knjiga .xls (FreeXL: pogreška %1)")
        .arg(code);
}

// The functions of FreeXL that the reading calls, loaded the first time a
// legacy workbook is read: a run on other data does not load FreeXL.
struct TFreeXlLibrary {
    // decltype takes each signature from freexl.h without using the function itself, so the
    // program needs no link to FreeXL. A member added here needs its Bind line in loadFreeXl too,
    // or it stays null.
    decltype(&::freexl_open) Open;
    decltype(&::freexl_close) Close;
    decltype(&::freexl_get_info) GetInfo;
    decltype(&::freexl_get_worksheet_name) GetWorksheetName;
    decltype(&::freexl_select_active_worksheet) SelectActiveWorksheet;
    decltype(&::freexl_worksheet_dimensions) WorksheetDimensions;
    decltype(&::freexl_get_cell_value) GetCellValue;
};

// Either Library is set and Error is empty, or Library is nullopt and Error says why.
struct TLoadedFreeXl {
    std::optional<TFreeXlLibrary> Library;
    QString Error;
};

// The function pointers are used long after the local TSystemLibrary is gone, so this relies on
// the library staying in memory past that object's life.
TLoadedFreeXl loadFreeXl()
{
    TSystemLibrary library(TESSAVO_LIBFREEXL);
    if (!library.Loaded())
        return {std::nullopt, library.LoadError()};
    TFreeXlLibrary freexl{};
    library.Bind(freexl.Open, "freexl_open");
    library.Bind(freexl.Close, "freexl_close");
    library.Bind(freexl.GetInfo, "freexl_get_info");
    library.Bind(freexl.GetWorksheetName, "freexl_get_worksheet_name");
    library.Bind(freexl.SelectActiveWorksheet, "freexl_select_active_worksheet");
    library.Bind(freexl.WorksheetDimensions, "freexl_worksheet_dimensions");
    library.Bind(freexl.GetCellValue, "freexl_get_cell_value");
    // Asked after the last Bind, so that one absent function is enough to refuse the whole
    // library: a partly filled table never gets out.
    if (!library.Complete())
        return {std::nullopt, QStringLiteral("%1 has no %2").arg(QLatin1String(TESSAVO_LIBFREEXL), library.Missing())};
    return {freexl, QString()};
}

const TLoadedFreeXl &loadedFreeXl()
{
    // A static local is set up once, even with several threads calling. A failure is kept as well:
    // loading is not tried again until the program restarts.
    static const TLoadedFreeXl loaded = loadFreeXl();
    return loaded;
}

// FreeXL's handle, closed however the reading ends; only once the library
// has loaded.
struct TFreeXl {
    const TFreeXlLibrary &Library = *loadedFreeXl().Library;
    const void *Handle = nullptr;
    ~TFreeXl()
    {
        if (Handle)
            Library.Close(Handle);
    }
};

// A cell's number format, from the records beside FreeXL: each style's
// parsed once.
class TXlsFormats {
public:
    // Keeps a reference, not a copy: the records must outlive this object.
    explicit TXlsFormats(const std::optional<TBiffSheet> &records) : m_records(records) {}
    TCellFormat Of(int row, int column)
    {
        if (!m_records)
            return TCellFormat();
        // A cell without a style record gets -1, and an index past the known styles is refused
        // below as well; both show in the default format.
        const int style = m_records->CellStyles.value(TBiffSheet::Key(row, column), -1);
        if (style < 0 || std::size_t(style) >= m_records->StyleFormats.size())
            return TCellFormat();
        // The cache is keyed by style index and filled on first use, since a sheet has far more
        // cells than styles.
        auto it = m_parsed.find(style);
        if (it == m_parsed.end())
            it = m_parsed.insert(style, TCellFormat(m_records->StyleFormats[std::size_t(style)]));
        return *it;
    }

private:
    const std::optional<TBiffSheet> &m_records;
    QHash<int, TCellFormat> m_parsed;
};

// The table gets both the text as the spreadsheet shows it and the bare number, so a rounded
// display loses no precision. The format alone decides whether the number counts as a date.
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
        // An empty result adds no cell and still counts as success, since false would stop the
        // whole reading.
        return f.Text.isEmpty() || table.Cell(row, column, format.FormatText(f.Text));
    case TBiffSheet::TFormula::TKind::Boolean:
        // The truth value travels in f.Number; whatever is not 0 becomes exactly 1.0.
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
    // Types not named here, the empty cell among them, add nothing and report success.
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
        // A time stands alone in the text, so it is section 0; otherwise it follows the blank. A
        // plain date has no section 1, which leaves the clock invalid and the time of day at 0.
        const QTime clock = QTime::fromString(text.section(QLatin1Char(' '), time ? 0 : 1), Qt::ISODate);
        const QDate date = QDate::fromString(text.section(QLatin1Char(' '), 0, 0), Qt::ISODate);
        // Only the part that the type promises must parse. When it does not, the text is kept as
        // it came rather than lost.
        if (time ? !clock.isValid() : !date.isValid())
            return table.Cell(row, column, text);
        // The time of day as a fraction of a day: 10:30 is 37,800,000 ms, and divided by
        // 86,400,000 gives 0.4375.
        const double day = double(clock.isValid() ? clock.msecsSinceStartOfDay() : 0) / 86400000.0;
        const double serial = time ? day : DateTimeToSerial(QDateTime(date, QTime(0, 0))) + day;
        // Used when the cell's own format is not a date format, as the bare serial number would
        // otherwise show: 21 for a time, 22 for a date with a time, 14 for a date alone.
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
    // Checked before FreeXL gets to see the bytes.
    if (!IsSoundLegacyWorkbook(bytes))
        return fail(QCoreApplication::translate("XlsFile",
                                                "datoteka nije ispravna radna knjiga .xls: njezini "
                                                "sektori, imenik ili zapisi ne drže se zajedno"));
    // FreeXL reads files by name.
    QTemporaryFile file;
    // The flush matters: FreeXL opens the file by name and would miss whatever is still in this
    // object's buffer.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return fail(QCoreApplication::translate("XlsFile", "nije moguće zapisati privremenu datoteku: %1")
                        .arg(file.errorString()));
    if (!loadedFreeXl().Library)
        return fail(
            QCoreApplication::translate("XlsFile", "radne knjige .xls ne mogu se čitati: nema knjižnice FreeXL (%1)")
                .arg(loadedFreeXl().Error));
    // Declared after the temporary file, so it is destroyed first: the handle is closed before the
    // file is removed. Its Library member dereferences the optional tested just above.
    TFreeXl xls;
    const TFreeXlLibrary &freexl = xls.Library;
    if (const int opened = freexl.Open(QFile::encodeName(file.fileName()).constData(), &xls.Handle);
        opened != FREEXL_OK)
        return fail(notAWorkbook(opened));
    unsigned int protection = 0;
    if (freexl.GetInfo(xls.Handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK
        && protection == FREEXL_BIFF_OBFUSCATED)
        return fail(QCoreApplication::translate("XlsFile", "radna knjiga zaštićena je lozinkom"));
    // Stays 0 when FreeXL cannot tell, which leaves names empty and ends in the message for an
    // unreadable workbook.
    unsigned int count = 0;
    freexl.GetInfo(xls.Handle, FREEXL_BIFF_SHEET_COUNT, &count);
    // The records beside FreeXL's values tell which sheets are hidden.
    const auto first = ReadBiffSheet(bytes, 0);
    QStringList names;
    int chosen = -1;
    // FreeXL takes the sheet index as an unsigned short, so 65535 is the last one that can be
    // asked for.
    for (unsigned int i = 0; i < count && i < 65536; ++i) {
        const char *name = nullptr;
        // A sheet whose name cannot be read still gets an empty entry, so that positions in names
        // stay equal to FreeXL's sheet indexes.
        names << (freexl.GetWorksheetName(xls.Handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name
                      ? QString::fromUtf8(name)
                      : QString());
        const bool hidden = first && i < first->SheetHidden.size() && first->SheetHidden[i];
        // The first match wins, but the loop runs on: the full list of names goes to the table and
        // into the message for a missing sheet.
        if (chosen < 0 && (sheet.isEmpty() ? !hidden : names.back() == sheet))
            chosen = int(i);
    }
    // With no sheet asked for and each one hidden, the first is taken rather than none.
    if (chosen < 0 && sheet.isEmpty() && !names.isEmpty())
        chosen = 0;
    if (chosen < 0)
        return fail(names.isEmpty() ? notAWorkbook(FREEXL_BIFF_WORKBOOK_NOT_FOUND)
                                    : TSheetTable::NoSuchSheet(sheet, names));
    if (const int selected = freexl.SelectActiveWorksheet(xls.Handle, static_cast<unsigned short>(chosen));
        selected != FREEXL_OK)
        return fail(notAWorkbook(selected));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int measured = freexl.WorksheetDimensions(xls.Handle, &rows, &columns); measured != FREEXL_OK)
        return fail(notAWorkbook(measured));
    const std::optional<TBiffSheet> records = ReadBiffSheet(bytes, chosen);
    TXlsFormats formats(records);
    TSheetTable table(names[chosen], names);
    // Merged areas go to the table before its first cell. Bounds are inclusive, hence the + 1: Top
    // 2 and Bottom 4 make 3 rows. Areas with Bottom above Top are passed by.
    if (records)
        for (const TBiffSheet::TMerged &m : records->Merged)
            if (m.Bottom >= m.Top && !table.Merge(m.Top, m.Left, m.Bottom - m.Top + 1, m.Right - m.Left + 1))
                return fail(table.Error());
    for (unsigned int row = 0; row < rows && int(row) < TSheetTable::MaxSheetRows; ++row) {
        for (unsigned short column = 0; column < columns && column < table.ColumnLimit(); ++column) {
            FreeXL_CellValue cell;
            // A cell that FreeXL cannot give is left out; it does not fail the sheet.
            if (freexl.GetCellValue(xls.Handle, row, column, &cell) != FREEXL_OK)
                continue;
            const TCellFormat format = formats.Of(int(row), column);
            // Formulas are looked up only where FreeXL reports an empty cell. Otherwise the
            // iterator is default-constructed and belongs to no hash, so the next statement must
            // test the same conditions before comparing it.
            const auto formula = records && cell.type == FREEXL_CELL_NULL
                ? records->Formulas.constFind(TBiffSheet::Key(int(row), column))
                : QHash<quint32, TBiffSheet::TFormula>::const_iterator();
            const bool added = records && cell.type == FREEXL_CELL_NULL && formula != records->Formulas.constEnd()
                ? addFormula(table, int(row), column, *formula, format)
                : addCell(table, int(row), column, cell, format);
            if (!added)
                return fail(table.Error());
        }
        // Called for each row walked, also for one without cells, after the last cell of that row.
        if (!table.EndRow(int(row), records && records->HiddenRows.count(int(row))))
            return fail(table.Error());
    }
    return table.Finish(error);
}
