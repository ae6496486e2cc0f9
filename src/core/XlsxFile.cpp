/*
 * Reads one worksheet of a zipped XML workbook into a TSheetTable. ReadXlsx follows relationships
 * from the archive's root to the workbook part, and from there to the sheets, shared strings and
 * styles. Strings, styles and merged areas are loaded before the cells, because a cell holds only
 * indexes into the first two and the table is told of merges ahead of its contents. TSheetReader
 * then streams the sheet once, resolving each cell as it passes. Helpers report failure through
 * nullopt or false with a reason, and ReadXlsx adds the message for a broken workbook unless the
 * table itself refused.
 */
#include "core/XlsxFile.h"

#include "core/CellFormat.h"
#include "core/SheetTable.h"
#include "core/WorkbookXml.h"
#include "core/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <vector>

namespace {

// A part named from another part's folder ("worksheets/sheet1.xml" from
// xl/workbook.xml), or from the archive's root ("/xl/...").
QString resolvePart(const QString &from, const QString &target)
{
    // Archive names carry no leading slash, so it is dropped.
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    // The folder keeps its slash, and cleanPath then folds the steps upwards: "../styles.xml"
    // named from "xl/worksheets/sheet1.xml" becomes "xl/styles.xml".
    const qsizetype slash = from.lastIndexOf(QLatin1Char('/'));
    return QDir::cleanPath((slash < 0 ? QString() : from.left(slash + 1)) + target);
}

// The relationships of a part: id to the part it names, and the type of each.
struct TRelationships {
    // Both hashes have the same keys, so an id found by its type can be looked up in Target.
    QHash<QString, QString> Target;
    QHash<QString, QString> Type;
};

// A part without a relationships file gives empty hashes, which is no error; nullopt means that
// the file is there but cannot be read.
std::optional<TRelationships> readRelationships(TZipArchive &zip, const QString &part, QString *error)
{
    // The relationships lie in a _rels folder beside the part: for "xl/workbook.xml" they are in
    // "xl/_rels/workbook.xml.rels". Without a slash, lastIndexOf gives -1, so left(0) and mid(0)
    // still split the name rightly.
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    const QString rels =
        part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
    TRelationships found;
    if (!zip.Contains(rels))
        return found;
    TWorkbookXml xml(zip, rels);
    while (xml.Next()) {
        if (!xml.AtStart(u"Relationship"))
            continue;
        const auto a = xml.Xml().attributes();
        const QString id = a.value(QLatin1String("Id")).toString();
        found.Target.insert(id, resolvePart(part, a.value(QLatin1String("Target")).toString()));
        found.Type.insert(id, a.value(QLatin1String("Type")).toString());
    }
    if (!xml.Error().isEmpty()) {
        *error = xml.Error();
        return std::nullopt;
    }
    return found;
}

// A worksheet as the workbook part lists it; Part is already resolved to a name in the archive.
struct TSheetEntry {
    QString Name;
    QString Part;
    bool Hidden = false;
};

// Sheets keep the order of the workbook part. SharedStrings and Styles stay empty when no
// relationship names them, and their readers accept that.
struct TWorkbook {
    std::vector<TSheetEntry> Sheets;
    bool From1904 = false;
    QString SharedStrings;
    QString Styles;
};

std::optional<TWorkbook> readWorkbook(TZipArchive &zip, QString *error)
{
    // The usual place, kept when no relationship names another.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const auto root = readRelationships(zip, QStringLiteral(""), error);
    if (!root)
        return std::nullopt;
    // Only the end of the type is compared, since the transitional and strict forms of the format
    // use different addresses before it.
    for (auto it = root->Type.begin(); it != root->Type.end(); ++it)
        if (it.value().endsWith(QLatin1String("/officeDocument")))
            workbookPart = root->Target.value(it.key());
    const auto rels = readRelationships(zip, workbookPart, error);
    if (!rels)
        return std::nullopt;
    TWorkbook workbook;
    for (auto it = rels->Type.begin(); it != rels->Type.end(); ++it) {
        if (it.value().endsWith(QLatin1String("/sharedStrings")))
            workbook.SharedStrings = rels->Target.value(it.key());
        else if (it.value().endsWith(QLatin1String("/styles")))
            workbook.Styles = rels->Target.value(it.key());
    }
    TWorkbookXml xml(zip, workbookPart);
    while (xml.Next()) {
        if (xml.AtStart(u"workbookPr")) {
            // An XML boolean may be written as either "1" or "true".
            const QStringView from1904 = xml.Xml().attributes().value(QLatin1String("date1904"));
            workbook.From1904 = from1904 == u"1" || from1904 == u"true";
        } else if (xml.AtStart(u"sheet")) {
            const auto a = xml.Xml().attributes();
            QString id;
            // The id carries a namespace prefix that the writer may choose, commonly "r:id", so it
            // is matched by its local name. The neighbouring sheetId has a different local name
            // and is not caught.
            for (const auto &attribute : a)
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            // Chart sheets hold no cells.
            if (!rels->Type.value(id).endsWith(QLatin1String("/worksheet")))
                continue;
            const QStringView state = a.value(QLatin1String("state"));
            // "veryHidden" sheets, which Excel's own menu does not offer to show, count as hidden
            // too.
            workbook.Sheets.push_back({a.value(QLatin1String("name")).toString(), rels->Target.value(id),
                                       state == u"hidden" || state == u"veryHidden"});
        }
    }
    if (!xml.Error().isEmpty()) {
        *error = xml.Error();
        return std::nullopt;
    }
    return workbook;
}

// The shared strings: each one's plain text, its runs joined, without the
// phonetic guides of East Asian texts.
std::optional<QStringList> readSharedStrings(TZipArchive &zip, const QString &part, QString *error)
{
    // A workbook without this part is valid: its cells may hold numbers or inline strings only.
    QStringList strings;
    if (part.isEmpty() || !zip.Contains(part))
        return strings;
    TWorkbookXml xml(zip, part);
    // Cells refer to strings by position, so each si must add exactly one entry, even when its
    // text is empty.
    while (xml.Next())
        if (xml.AtStart(u"si"))
            strings << xml.ElementText(u"rPh");
    if (!xml.Error().isEmpty()) {
        *error = xml.Error();
        return std::nullopt;
    }
    return strings;
}

// The number format of each cell style (the styles' cellXfs, by index).
std::optional<std::vector<TCellFormat>> readStyles(TZipArchive &zip, const QString &part, QString *error)
{
    // Left empty when there is no styles part; the cells then fall back to the default format.
    std::vector<TCellFormat> formats;
    if (part.isEmpty() || !zip.Contains(part))
        return formats;
    QHash<int, QString> codes;
    std::vector<int> styleFormats;
    TWorkbookXml xml(zip, part);
    // xf elements also stand in cellStyleXfs, which cells do not index. Counting those would shift
    // each style, so only the ones inside cellXfs are taken.
    bool inCellStyles = false;
    while (xml.Next()) {
        if (xml.AtStart(u"numFmt")) {
            const auto a = xml.Xml().attributes();
            codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        } else if (xml.AtStart(u"cellXfs")) {
            inCellStyles = true;
        } else if (xml.AtEnd(u"cellXfs")) {
            inCellStyles = false;
        } else if (inCellStyles && xml.AtStart(u"xf")) {
            styleFormats.push_back(xml.Xml().attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }
    if (!xml.Error().isEmpty()) {
        *error = xml.Error();
        return std::nullopt;
    }
    // Each code is parsed once however many styles use it.
    QHash<int, std::size_t> parsed;
    std::vector<TCellFormat> distinct;
    for (const int id : styleFormats) {
        auto it = parsed.find(id);
        if (it == parsed.end()) {
            it = parsed.insert(id, distinct.size());
            // A code given by the workbook goes before the built-in one of the same id.
            distinct.emplace_back(codes.contains(id) ? codes.value(id) : TCellFormat::BuiltIn(id));
        }
        // One entry for each xf, repeats included, so that a cell's style number indexes the
        // result directly.
        formats.push_back(distinct[*it]);
    }
    return formats;
}

// A cell reference ("B12") as its row and column from 0; the column alone
// when the reference has no digits.
bool parseReference(QStringView ref, int &row, int &column)
{
    qsizetype i = 0;
    qint64 col = 0;
    // Letters are read as a number in base 26 whose digits run from 1 to 26: "AB" is 1 * 26 + 2 =
    // 28, so column 27 from 0. The bound on col stops a long run of letters before it can
    // overflow.
    for (; i < ref.size() && ref.at(i).isLetter(); ++i) {
        const char16_t c = ref.at(i).toUpper().unicode();
        if (c < u'A' || c > u'Z' || col > 100000)
            return false;
        col = col * 26 + (c - u'A' + 1);
    }
    // No letters at all, as with "12" or a missing reference.
    if (col == 0)
        return false;
    column = int(col - 1);
    // Here row keeps the value the caller gave it.
    if (i == ref.size())
        return true;
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    // Rows are counted from 1 in the file. The upper bound also makes the narrowing to int below
    // lossless.
    if (!ok || r < 1 || r > TSheetTable::MaxSheetRows)
        return false;
    row = int(r - 1);
    return true;
}

// The merged areas of a sheet, which its XML gives after the cells: read
// first, in a pass of their own, when the sheet has any.
bool readMerges(TZipArchive &zip, const QString &part, TSheetTable &table, QString *error)
{
    // Most sheets have none: found in the bytes before any XML is read.
    const auto reader = zip.OpenPart(part, error);
    if (!reader)
        return false;
    bool found = false;
    // The end of the previous piece. "mergeCell" has 9 letters, so 8 kept bytes are enough to find
    // it when split: "...merge" followed by "Cell..." joins up in the next window.
    QByteArray carry;
    for (;;) {
        const auto piece = reader->Next();
        if (!piece) {
            *error = reader->Error();
            return false;
        }
        if (piece->isEmpty())
            break;
        const QByteArray window = carry + *piece;
        // Also matches inside "mergeCells" or in a cell's text. A false hit costs only the XML
        // pass below, which then finds nothing to merge.
        if (window.contains("mergeCell")) {
            found = true;
            break;
        }
        carry = window.right(8);
    }
    if (!found)
        return true;
    TWorkbookXml xml(zip, part);
    while (xml.Next()) {
        if (xml.AtStart(u"sheetData")) {
            // The cells are the bulk of the part and hold no merges, so this pass steps over them.
            xml.SkipElement();
        } else if (xml.AtStart(u"mergeCell")) {
            const QStringView ref = xml.Xml().attributes().value(QLatin1String("ref"));
            const qsizetype colon = ref.indexOf(u':');
            int top = 0, left = 0, bottom = 0, right = 0;
            // "B2:C4" gives top 1, left 1, bottom 3, right 2, so an area of 3 rows and 2 columns.
            // A reference to a single cell, or one with its corners reversed, is ignored.
            if (colon < 0 || !parseReference(ref.left(colon), top, left)
                || !parseReference(ref.mid(colon + 1), bottom, right) || bottom < top || right < left)
                continue;
            if (!table.Merge(top, left, bottom - top + 1, right - left + 1)) {
                *error = table.Error();
                return false;
            }
        }
    }
    *error = xml.Error();
    return xml.Error().isEmpty();
}

// Streams the cells of one sheet into the table. It keeps references only, so the archive,
// workbook, strings, formats and table must outlive it.
class TSheetReader {
public:
    TSheetReader(TZipArchive &zip, const TWorkbook &workbook, const QStringList &strings,
                 const std::vector<TCellFormat> &formats, TSheetTable &table)
        : m_zip(zip), m_workbook(workbook), m_strings(strings), m_formats(formats), m_table(table)
    {
    }

    bool Read(const QString &part, QString *error)
    {
        TWorkbookXml xml(m_zip, part);
        // Both positions start at -1, so that the first row or cell without a number of its own
        // steps to 0.
        int row = -1;
        bool hidden = false;
        int column = -1;
        while (xml.Next()) {
            if (xml.AtStart(u"row")) {
                const auto a = xml.Xml().attributes();
                bool ok = false;
                const qint64 r = a.value(QLatin1String("r")).toLongLong(&ok);
                // r="5" is row 4; a row without a usable number follows the one before. Capping at
                // MaxSheetRows + 1 keeps a huge number from overflowing int and leaves it just
                // past the last row.
                row = ok && r >= 1 ? int(std::min<qint64>(r, TSheetTable::MaxSheetRows + 1) - 1) : row + 1;
                hidden = a.value(QLatin1String("hidden")) == u"1" || a.value(QLatin1String("hidden")) == u"true";
                column = -1;
            } else if (xml.AtEnd(u"row")) {
                // Leaving the loop is enough to report the refusal, since the table keeps its
                // reason.
                if (!m_table.EndRow(row, hidden))
                    break;
            } else if (xml.AtStart(u"c")) {
                // parseReference needs somewhere to put a row, but the cell is stored under the
                // number of its row element; only the column is taken from the reference.
                int cellRow = row;
                // A cell without a readable reference goes to the right of the one before.
                if (!parseReference(xml.Xml().attributes().value(QLatin1String("r")), cellRow, column))
                    ++column;
                if (!readCell(xml, std::max(row, 0), column))
                    break;
            }
        }
        *error = !m_table.Error().isEmpty() ? m_table.Error() : xml.Error();
        return error->isEmpty();
    }

private:
    // Runs from the cell's start to its end tag, gathers the value and formula, and only then
    // interprets them by type, so their order does not matter. False means that the XML broke or
    // the table refused.
    bool readCell(TWorkbookXml &xml, int row, int column)
    {
        const auto a = xml.Xml().attributes();
        const QString type = a.value(QLatin1String("t")).toString();
        // A missing s attribute reads as 0, the first style.
        const int style = a.value(QLatin1String("s")).toInt();
        QString value, formula, inline_;
        bool hasValue = false, hasFormula = false;
        while (xml.Next() && !xml.AtEnd(u"c")) {
            if (xml.AtStart(u"v")) {
                value = xml.ElementText();
                hasValue = true;
            } else if (xml.AtStart(u"f")) {
                formula = xml.ElementText();
                hasFormula = true;
            } else if (xml.AtStart(u"is")) {
                inline_ = xml.ElementText(u"rPh");
                hasValue = true;
            }
        }
        // The loop above also ends when the document breaks off; a half-read cell must not reach
        // the table.
        if (!xml.Error().isEmpty())
            return false;
        const TCellFormat format =
            style >= 0 && std::size_t(style) < m_formats.size() ? m_formats[std::size_t(style)] : TCellFormat();
        // A cell with neither value nor formula, such as one that only carries a style, adds
        // nothing. A formula alone becomes a problem showing at most its first 60 characters.
        if (!hasValue) {
            return !hasFormula
                || m_table.Problem(row, column,
                                   TSheetTable::FormulaWithoutValue(QStringLiteral("=") + formula.left(60)));
        }
        if (type == u"s") {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // An index that is no number or lies outside the list gives an empty text, not a
            // failure.
            return m_table.Cell(row, column, format.FormatText(ok ? m_strings.value(index) : QString()));
        }
        if (type == u"inlineStr")
            return m_table.Cell(row, column, format.FormatText(inline_));
        if (type == u"str")
            return m_table.Cell(row, column, format.FormatText(value));
        if (type == u"e")
            return m_table.Problem(row, column, TSheetTable::ErrorValue(value.trimmed()));
        if (type == u"b") {
            const bool truth = value.trimmed() == u"1";
            return m_table.Cell(row, column, TSheetTable::Truth(truth), {TValueKind::Boolean, truth ? 1.0 : 0.0});
        }
        if (type == u"d")
            return isoDate(row, column, value.trimmed(), format);
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        // Without a usable type the value should be a number. If it is not, a blank one is passed
        // by and other text is kept as it stands.
        if (!ok)
            return value.trimmed().isEmpty() || m_table.Cell(row, column, value);
        const bool date = format.IsDate();
        // Workbooks may count days from 1904 instead of 1900, and 1462 days lie between the two
        // counts: 0 there is 1462 here, 1 January 1904. Only dates are moved, as plain numbers
        // mean the same in both.
        const double shown = date && m_workbook.From1904 ? number + 1462 : number;
        return m_table.Cell(row, column, format.Format(shown), {date ? TValueKind::Date : TValueKind::Number, shown});
    }

    // A date written as its ISO 8601 text, which few programs write.
    bool isoDate(int row, int column, const QString &text, const TCellFormat &format)
    {
        // Tried as a date with a time first, then as a date alone, taken at midnight. A text that
        // is neither stays in the table as text.
        QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!at.isValid())
            at = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        if (!at.isValid())
            return m_table.Cell(row, column, text);
        const double serial = DateTimeToSerial(at);
        // Format 14 steps in when the cell's own format would show the serial as a bare number.
        const TCellFormat shown = format.IsDate() ? format : TCellFormat(TCellFormat::BuiltIn(14));
        return m_table.Cell(row, column, shown.Format(serial), {TValueKind::Date, serial});
    }

    TZipArchive &m_zip;
    const TWorkbook &m_workbook;
    const QStringList &m_strings;
    const std::vector<TCellFormat> &m_formats;
    TSheetTable &m_table;
};

QString notAWorkbook(const QString &reason)
{
    return QCoreApplication::translate("XlsxFile", "datoteka nije ispravna radna knjiga .xlsx: %1").arg(reason);
}

}  // namespace

std::optional<TDataTable> ReadXlsx(const QByteArray &bytes, const QString &sheet, QString *error)
{
    QString reason;
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const auto zip = TZipArchive::Open(bytes, &reason);
    if (!zip)
        return fail(notAWorkbook(reason));
    const auto workbook = readWorkbook(*zip, &reason);
    if (!workbook)
        return fail(notAWorkbook(reason));
    QStringList names;
    // Points into workbook->Sheets, which is const from here on, so the pointer stays valid.
    const TSheetEntry *chosen = nullptr;
    for (const TSheetEntry &entry : workbook->Sheets) {
        names << entry.Name;
        if (!chosen && (sheet.isEmpty() ? !entry.Hidden : entry.Name == sheet))
            chosen = &entry;
    }
    // With no name given and each sheet hidden, the first one is read.
    if (!chosen && sheet.isEmpty() && !workbook->Sheets.empty())
        chosen = &workbook->Sheets.front();
    if (!chosen)
        return fail(names.isEmpty() ? notAWorkbook(QCoreApplication::translate("XlsxFile", "nema nijednog lista"))
                                    : TSheetTable::NoSuchSheet(sheet, names));
    // Read only after the sheet is settled, so a wrong sheet name costs no unpacking of strings
    // and styles.
    const auto strings = readSharedStrings(*zip, workbook->SharedStrings, &reason);
    if (!strings)
        return fail(notAWorkbook(reason));
    const auto formats = readStyles(*zip, workbook->Styles, &reason);
    if (!formats)
        return fail(notAWorkbook(reason));
    TSheetTable table(chosen->Name, names);
    // A reason from the table is about its limits, not about a damaged file, so it is passed on
    // without the words for an invalid workbook.
    if (!readMerges(*zip, chosen->Part, table, &reason))
        return fail(table.Error().isEmpty() ? notAWorkbook(reason) : reason);
    TSheetReader reader(*zip, *workbook, *strings, *formats, table);
    if (!reader.Read(chosen->Part, &reason))
        return fail(table.Error().isEmpty() ? notAWorkbook(reason) : reason);
    const auto result = table.Finish(&reason);
    return result ? result : fail(reason);
}
