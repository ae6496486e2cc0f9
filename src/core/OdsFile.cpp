/*
 * Reads one sheet of an OpenDocument spreadsheet, given as the bytes of a zip archive, into a
 * TDataTable. ReadOds gathers the styles of styles.xml and hands them to a TOdsReader, which adds
 * those of content.xml before it walks the tables. That order matters, because a cell without text
 * of its own is shown through its number style. One XML cursor is passed down from table to row,
 * cell and paragraph, and each step leaves it at the end of its element. Failures come back as
 * false or nullopt, with the reason held by the XML reader or the TSheetTable.
 */
#include "core/OdsFile.h"

#include "core/CellFormat.h"
#include "core/SheetTable.h"
#include "core/WorkbookXml.h"
#include "core/ZipArchive.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <vector>

namespace {

// Attributes are looked up by these namespace names, so the prefixes a document declares do not
// matter. Elements are compared by their local name alone.
const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString numberNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString calcextNs = QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");

// A number style as a format code, with its locale and the styles it hands
// values to by condition ("value()>=0": the positive numbers').
struct TDataStyle {
    QString Code;
    std::optional<QLocale> Locale;
    // Names another number style. It is looked up only in formatOf, as that style may come later
    // in the document.
    QString Positive;
};

// What the styles of the document say about cells and sheets.
struct TStyles {
    QHash<QString, TDataStyle> Data;      // number styles by name
    QHash<QString, QString> CellData;     // a cell style's number style
    QHash<QString, bool> HiddenTables;    // a table style that hides its sheet
    // Filled by formatOf at first use and not renewed, so the number styles have to be read before
    // a cell asks for its format.
    QHash<QString, TCellFormat> Formats;  // by cell style, as made
};

// Without a language there is no locale, even if a country is given; nullopt lets a currency style
// look for one at its symbol. The language de with the country AT becomes de_AT.
std::optional<QLocale> localeOf(const QXmlStreamAttributes &a)
{
    const QString language = a.value(numberNs, QStringLiteral("language")).toString();
    if (language.isEmpty())
        return std::nullopt;
    const QString country = a.value(numberNs, QStringLiteral("country")).toString();
    return QLocale(country.isEmpty() ? language : language + QLatin1Char('_') + country);
}

// A literal of a format code, quoted.
QString quoted(const QString &text)
{
    QString escaped = text;
    // A quotation mark in the text would end the literal early, so it gets a backslash.
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Two decimals, one whole digit and grouping give #,##0.00. Four decimals of which two are
// required, with one whole digit, give 0.00##.
QString numberCode(const QXmlStreamAttributes &a)
{
    const int decimals = std::clamp(a.value(numberNs, QStringLiteral("decimal-places")).toInt(), 0, 30);
    const QStringView minimum = a.value(numberNs, QStringLiteral("min-decimal-places"));
    // Without a stated minimum, all the decimals are required. The clamp to the number of decimals
    // keeps the count of # signs below from going negative.
    const int minDecimals = minimum.isEmpty() ? decimals : std::clamp(minimum.toInt(), 0, decimals);
    const int minWhole = std::clamp(a.value(numberNs, QStringLiteral("min-integer-digits")).toInt(), 0, 30);
    const bool grouped = a.value(numberNs, QStringLiteral("grouping")) == u"true";
    QString code = grouped ? QStringLiteral("#,##") : QString();
    code += minWhole == 0 ? QStringLiteral("#") : QString(minWhole, QLatin1Char('0'));
    if (grouped && minWhole > 0)
        code = QStringLiteral("#,##") + QString(minWhole, QLatin1Char('0'));
    if (decimals > 0)
        code += QLatin1Char('.') + QString(minDecimals, QLatin1Char('0'))
            + QString(decimals - minDecimals, QLatin1Char('#'));
    return code;
}

// A part of a date or time style as a format code.
QString dateCode(QStringView part, const QXmlStreamAttributes &a)
{
    // Months and minutes share the letters m and mm, as they do in format codes. A name that is no
    // part of a date or time gives an empty text, by which readDataStyle knows to pass it by.
    const bool longForm = a.value(numberNs, QStringLiteral("style")) == u"long";
    const bool textual = a.value(numberNs, QStringLiteral("textual")) == u"true";
    if (part == u"day")
        return longForm ? QStringLiteral("dd") : QStringLiteral("d");
    if (part == u"month")
        return textual ? (longForm ? QStringLiteral("mmmm") : QStringLiteral("mmm"))
                       : (longForm ? QStringLiteral("mm") : QStringLiteral("m"));
    if (part == u"year")
        return longForm ? QStringLiteral("yyyy") : QStringLiteral("yy");
    if (part == u"day-of-week")
        return longForm ? QStringLiteral("dddd") : QStringLiteral("ddd");
    if (part == u"hours")
        return longForm ? QStringLiteral("hh") : QStringLiteral("h");
    if (part == u"minutes")
        return longForm ? QStringLiteral("mm") : QStringLiteral("m");
    if (part == u"seconds")
        return longForm ? QStringLiteral("ss") : QStringLiteral("s");
    if (part == u"am-pm")
        return QStringLiteral("AM/PM");
    return QString();
}

// A number, currency, percentage, date, time or text style, up to its end.
TDataStyle readDataStyle(TWorkbookXml &xml)
{
    const QStringView kind = xml.Xml().name();
    TDataStyle style;
    style.Locale = localeOf(xml.Xml().attributes());
    // The elements inside a style stand in the order they are displayed, so appending the code of
    // one after another builds the whole format.
    while (xml.Next() && !(xml.Xml().isEndElement() && xml.Xml().name() == kind)) {
        if (!xml.Xml().isStartElement())
            continue;
        const QStringView name = xml.Xml().name();
        const auto a = xml.Xml().attributes();
        if (name == u"number") {
            style.Code += numberCode(a);
        } else if (name == u"text") {
            // The texts before and after the percent sign are quoted separately and the sign stays
            // bare between them. In other kinds of style it remains inside the quotes and is
            // merely shown.
            const QString text = xml.ElementText();
            // A percentage style shows its "%" as a text; in a format code
            // the sign also multiplies by 100.
            if (kind == u"percentage-style" && text.contains(QLatin1Char('%')))
                style.Code += quoted(text.section(QLatin1Char('%'), 0, 0)) + QLatin1Char('%')
                    + quoted(text.section(QLatin1Char('%'), 1));
            else
                style.Code += quoted(text);
        } else if (name == u"currency-symbol") {
            // The style's own locale goes first; the symbol's is used only when the style names
            // none.
            if (!style.Locale)
                style.Locale = localeOf(a);
            style.Code += quoted(xml.ElementText());
        } else if (name == u"text-content") {
            style.Code += QLatin1Char('@');
        } else if (name == u"map") {
            // Blanks are removed so that "value() >= 0" matches too. Maps with other conditions
            // have no effect on the format.
            const QString condition = a.value(styleNs, QStringLiteral("condition")).toString().remove(QLatin1Char(' '));
            if (condition == u"value()>=0" || condition == u"value()>0")
                style.Positive = a.value(styleNs, QStringLiteral("apply-style-name")).toString();
        } else if (const QString part = dateCode(name, a); !part.isEmpty()) {
            style.Code += part;
        }
    }
    return style;
}

bool isDataStyle(QStringView name)
{
    return name == u"number-style" || name == u"currency-style" || name == u"percentage-style" || name == u"date-style"
        || name == u"time-style" || name == u"text-style";
}

// The styles of a part (styles.xml, or content.xml up to its body).
void readStyles(TWorkbookXml &xml, TStyles &styles, bool untilBody)
{
    QString tableStyle;  // the table style being read
    while (xml.Next()) {
        if (!xml.Xml().isStartElement())
            continue;
        const QStringView name = xml.Xml().name();
        // Leaves the cursor at the start of the body, from where Read goes on to the tables with
        // the same reader.
        if (untilBody && name == u"body")
            return;
        const auto a = xml.Xml().attributes();
        if (isDataStyle(name)) {
            // The name is taken first because readDataStyle moves the cursor to the style's end. A
            // name met again replaces the earlier entry, so a style in content.xml wins over its
            // namesake in styles.xml.
            const QString styleName = a.value(styleNs, QStringLiteral("name")).toString();
            styles.Data.insert(styleName, readDataStyle(xml));
        } else if (name == u"style") {
            const QString styleName = a.value(styleNs, QStringLiteral("name")).toString();
            const QStringView family = a.value(styleNs, QStringLiteral("family"));
            if (family == u"table-cell")
                styles.CellData.insert(styleName, a.value(styleNs, QStringLiteral("data-style-name")).toString());
            // The properties element comes inside the style it belongs to. A style of another
            // family clears the name, so that properties found there are not credited to the last
            // table style.
            tableStyle = family == u"table" ? styleName : QString();
        } else if (name == u"table-properties" && !tableStyle.isEmpty()) {
            styles.HiddenTables.insert(tableStyle, a.value(tableNs, QStringLiteral("display")) == u"false");
        }
    }
}

// A cell style's format: its number style, with the style that takes the
// positive numbers as the first section.
TCellFormat formatOf(TStyles &styles, const QString &cellStyle)
{
    const auto known = styles.Formats.constFind(cellStyle);
    if (known != styles.Formats.constEnd())
        return *known;
    // A cell style that leads to no number style yields an empty code, which becomes General.
    const TDataStyle data = styles.Data.value(styles.CellData.value(cellStyle));
    QString code = data.Code.isEmpty() ? QStringLiteral("General") : data.Code;
    // In a format code the first section is for positive numbers and the second for negative ones.
    // A style with the code "-"0.00 that hands value()>=0 to one with 0.00 becomes 0.00;"-"0.00.
    // The locale stays that of the cell's own number style.
    if (!data.Positive.isEmpty() && styles.Data.contains(data.Positive))
        code = styles.Data.value(data.Positive).Code + QLatin1Char(';') + code;
    const TCellFormat format(code, data.Locale);
    styles.Formats.insert(cellStyle, format);
    return format;
}

// "PT12H30M05S" as a fraction of a day.
double durationDays(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^-?P(?:(\\d+)D)?T?(?:(\\d+)H)?(?:(\\d+)M)?(?:([\\d.]+)S)?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return 0;
    // PT12H30M05S gives 12/24 + 30/1440 + 5/86400, about 0.5209. Parts left out capture nothing
    // and count as 0, and hours may go beyond a day: PT36H gives 1.5.
    return m.captured(1).toDouble() + m.captured(2).toDouble() / 24 + m.captured(3).toDouble() / 1440
        + m.captured(4).toDouble() / 86400;
}

class TOdsReader {
public:
    // Both are kept by reference and must outlive the reader. The styles are also written to, when
    // content.xml adds its own and when formatOf stores a format.
    TOdsReader(TZipArchive &zip, TStyles &styles) : m_zip(zip), m_styles(styles) {}

    // The tables of content.xml: the chosen one read into a table, every
    // one's name, and which are hidden.
    std::optional<TDataTable> Read(const QString &sheet, QString *error)
    {
        m_names.clear();
        TWorkbookXml xml(m_zip, QStringLiteral("content.xml"));
        // Stops at the body, so the document's styles are known before the first table is met.
        readStyles(xml, m_styles, true);
        std::optional<TSheetTable> table;
        bool chosen = false;
        while (xml.Error().isEmpty() && xml.Next()) {
            if (!xml.AtStart(u"table"))
                continue;
            const auto a = xml.Xml().attributes();
            const QString name = a.value(tableNs, QStringLiteral("name")).toString();
            const bool hidden = m_styles.HiddenTables.value(a.value(tableNs, QStringLiteral("style-name")).toString());
            m_names << name;
            // Without a name the first sheet that is not hidden is taken, otherwise the first with
            // that name. Later tables are still visited for their names, which go into the result.
            if (!chosen && (sheet.isEmpty() ? !hidden : name == sheet)) {
                chosen = true;
                table.emplace(name, QStringList());
                if (!readTable(xml, *table))
                    break;
            } else {
                xml.SkipElement();
            }
        }
        // An error of the table goes first and is passed on as it stands; a failure of the XML is
        // worded as an invalid file.
        const QString reason = table && !table->Error().isEmpty() ? table->Error() : xml.Error();
        if (!reason.isEmpty()) {
            *error = table && !table->Error().isEmpty() ? reason : notASpreadsheet(reason);
            return std::nullopt;
        }
        if (!table) {
            // Every sheet hidden: the first.
            if (sheet.isEmpty() && !m_names.isEmpty())
                return Read(m_names.front(), error);
            *error = m_names.isEmpty() ? notASpreadsheet(QCoreApplication::translate("OdsFile", "nema nijednog lista"))
                                       : TSheetTable::NoSuchSheet(sheet, m_names);
            return std::nullopt;
        }
        auto result = table->Finish(error);
        if (result)
            result->SheetNames = m_names;
        return result;
    }

    // Static because ReadOds needs the wording before there is a reader.
    static QString notASpreadsheet(const QString &reason)
    {
        return QCoreApplication::translate("OdsFile", "datoteka nije ispravna proračunska tablica .ods: %1")
            .arg(reason);
    }

private:
    bool readTable(TWorkbookXml &xml, TSheetTable &table)
    {
        int row = 0;
        // A table-row is taken at whatever depth it stands, so rows inside header or group
        // elements are read like the others.
        while (xml.Next() && !xml.AtEnd(u"table")) {
            if (!xml.AtStart(u"table-row"))
                continue;
            const auto a = xml.Xml().attributes();
            // A missing or unreadable count converts to 0, which is raised to 1.
            const qint64 repeated =
                std::max<qint64>(1, a.value(tableNs, QStringLiteral("number-rows-repeated")).toLongLong());
            const QStringView visibility = a.value(tableNs, QStringLiteral("visibility"));
            const bool hidden = visibility == u"collapse" || visibility == u"filter";
            if (!readRow(xml, table, row, repeated, hidden))
                return false;
            // Blank rows move the position as well, so row numbers agree with the sheet. The cap
            // brings the 64-bit sum back into the range of an int.
            row = int(std::min<qint64>(row + repeated, TSheetTable::MaxSheetRows + 1));
        }
        return xml.Error().isEmpty();
    }

    struct TOdsCell {
        // Left at 0 by readCell; readRow sets it for each repetition of the cell.
        int Column;
        QString Shown;
        TFieldValue Value;
        // When set, this goes to the table in place of Shown and Value.
        QString Problem;
    };

    // A row and its cells, as often as it is repeated; a row that holds
    // nothing is passed by however often.
    bool readRow(TWorkbookXml &xml, TSheetTable &table, int row, qint64 repeated, bool hidden)
    {
        std::vector<TOdsCell> cells;
        int column = 0;
        while (xml.Next() && !xml.AtEnd(u"table-row")) {
            if (!xml.Xml().isStartElement())
                continue;
            // A cell covered by a merged one holds nothing but still takes up its columns, so the
            // cells after it keep their places.
            const bool covered = xml.Xml().name() == u"covered-table-cell";
            if (!covered && xml.Xml().name() != u"table-cell")
                continue;
            const auto a = xml.Xml().attributes();
            const qint64 times =
                std::max<qint64>(1, a.value(tableNs, QStringLiteral("number-columns-repeated")).toLongLong());
            const int rows = std::clamp(a.value(tableNs, QStringLiteral("number-rows-spanned")).toInt(), 1,
                                        TSheetTable::MaxSheetRows);
            TOdsCell cell = readCell(xml, covered);
            if (!xml.Error().isEmpty())
                return false;
            // Only shown text or a problem makes a cell count, not a value alone. A long run of
            // blank cells therefore just moves the column on.
            const bool holds = !cell.Shown.isEmpty() || !cell.Problem.isEmpty();
            // Repeated cells count only as far as their columns have names.
            for (qint64 k = 0; holds && k < times && column + k < table.ColumnLimit(); ++k) {
                cell.Column = int(column + k);
                cells.push_back(cell);
                // A span is reported only for a row that stands once, and with a width of one
                // column.
                if (rows > 1 && repeated == 1 && !table.Merge(row, cell.Column, rows, 1))
                    return false;
            }
            column = int(std::min<qint64>(column + times, TSheetTable::MaxSheetRows));
        }
        if (!xml.Error().isEmpty())
            return false;
        if (cells.empty())
            return true;
        // Asked before any cell is handed over. The last cell is the rightmost, since they are
        // gathered from left to right, and a blank row has already returned above, whatever its
        // count.
        if (!table.CanRepeat(row, repeated, cells.back().Column))
            return false;
        for (qint64 r = 0; r < repeated; ++r) {
            const int at = int(std::min<qint64>(row + r, TSheetTable::MaxSheetRows));
            for (const TOdsCell &cell : cells) {
                const bool given = cell.Problem.isEmpty() ? table.Cell(at, cell.Column, cell.Shown, cell.Value)
                                                          : table.Problem(at, cell.Column, cell.Problem);
                // A refusal by the table ends the reading, and Read then looks to the table's
                // Error for the reason.
                if (!given)
                    return false;
            }
            if (!table.EndRow(at, hidden))
                return false;
        }
        return true;
    }

    // A cell's text: its paragraphs, each a line, with their spaces, tabs and
    // line breaks; notes on the cell are not its text.
    QString cellText(TWorkbookXml &xml, bool &hasText)
    {
        QString text;
        int paragraphs = 0;
        while (xml.Next() && !xml.AtEnd(u"table-cell") && !xml.AtEnd(u"covered-table-cell")) {
            if (xml.AtStart(u"annotation")) {
                // A note has paragraphs of its own, which would otherwise be added to the cell's.
                xml.SkipElement();
            } else if (xml.AtStart(u"p") || xml.AtStart(u"h")) {
                // Paragraphs are counted rather than judged by their text, so an empty one between
                // two others still makes a blank line.
                if (paragraphs++ > 0)
                    text += QLatin1Char('\n');
                text += paragraph(xml);
            }
        }
        // Tells a cell with an empty paragraph, which stays empty, from one with no paragraph,
        // whose text readCell makes from its value.
        hasText = paragraphs > 0;
        return text;
    }

    QString paragraph(TWorkbookXml &xml)
    {
        QString text;
        const QString end = xml.Xml().name().toString();
        int depth = 1;
        // The depth counts open elements, beginning with the paragraph itself, so text inside
        // nested spans is gathered and the loop ends at the paragraph's own end.
        while (depth > 0 && xml.Next()) {
            auto &x = xml.Xml();
            if (x.isStartElement()) {
                ++depth;
                // An element s stands for a run of spaces. Without a count the conversion gives 0,
                // which the clamp raises to one space; a larger count stops at 1000.
                if (x.name() == u"s")
                    text += QString(std::clamp(x.attributes().value(textNs, QStringLiteral("c")).toInt(), 1, 1000),
                                    QLatin1Char(' '));
                else if (x.name() == u"tab")
                    text += QLatin1Char('\t');
                else if (x.name() == u"line-break")
                    text += QLatin1Char('\n');
                else if (x.name() == u"note" || x.name() == u"annotation") {
                    xml.SkipElement();
                    // SkipElement has consumed the end element too, so the level added for its
                    // start is taken back here.
                    --depth;
                }
            } else if (x.isEndElement()) {
                --depth;
            } else if (x.isCharacters() && text.size() <= TWorkbookXml::MaxTextLength) {
                // Past the limit no more characters are added, yet the loop runs on to the
                // paragraph's end so that the cursor stays in step with the document.
                text += x.text();
            }
        }
        return text;
    }

    TOdsCell readCell(TWorkbookXml &xml, bool covered)
    {
        // The attributes are taken out first, because cellText moves the cursor on to the cell's
        // end.
        const auto a = xml.Xml().attributes();
        const QString type = a.value(officeNs, QStringLiteral("value-type")).toString();
        const QString formula = a.value(tableNs, QStringLiteral("formula")).toString();
        const bool error = a.value(calcextNs, QStringLiteral("value-type")) == u"error";
        const QString style = a.value(tableNs, QStringLiteral("style-name")).toString();
        TFieldValue value;
        if (type == u"float" || type == u"percentage" || type == u"currency")
            value = {TValueKind::Number, a.value(officeNs, QStringLiteral("value")).toDouble()};
        else if (type == u"date") {
            const QString text = a.value(officeNs, QStringLiteral("date-value")).toString();
            // A date that does not read as a date with time is tried as a plain date at midnight;
            // if that fails too, the serial is 0.
            QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
            if (!at.isValid())
                at = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
            value = {TValueKind::Date, at.isValid() ? DateTimeToSerial(at) : 0};
        } else if (type == u"time")
            value = {TValueKind::Date, durationDays(a.value(officeNs, QStringLiteral("time-value")))};
        else if (type == u"boolean")
            value = {TValueKind::Boolean, a.value(officeNs, QStringLiteral("boolean-value")) == u"true" ? 1.0 : 0.0};
        bool hasText = false;
        // Runs for covered cells as well, since it brings the cursor to the cell's end, from where
        // readRow continues.
        QString shown = cellText(xml, hasText);
        TOdsCell cell{0, QString(), value, QString()};
        if (covered)
            return cell;
        // The order decides: an error, then a formula without a value, then text kept in the file,
        // and only last a text made from the value. The formula of:=SUM([.A1]) is reported as
        // =SUM([.A1]), without what precedes its first colon, and is cut at 60 characters.
        if (error)
            cell.Problem = TSheetTable::ErrorValue(shown);
        else if (!formula.isEmpty() && type.isEmpty())
            cell.Problem =
                TSheetTable::FormulaWithoutValue(formula.mid(formula.indexOf(QLatin1Char(':')) + 1).left(60));
        else if (hasText || type.isEmpty() || type == u"string")
            cell.Shown = shown;
        else if (value.Kind == TValueKind::Boolean)
            cell.Shown = TSheetTable::Truth(value.Number != 0);
        else
            cell.Shown = formatOf(m_styles, style).Format(value.Number);
        // With a style that is no date format, a date or time without text would come out as a
        // bare number, PT12H as one half. A built-in format chosen by the value's type replaces
        // that text.
        if (value.Kind == TValueKind::Date && !hasText && cell.Problem.isEmpty() && !formatOf(m_styles, style).IsDate())
            cell.Shown = TCellFormat(TCellFormat::BuiltIn(type == u"time" ? 21 : 14)).Format(value.Number);
        return cell;
    }

    TZipArchive &m_zip;
    TStyles &m_styles;
    QStringList m_names;
};

}  // namespace

std::optional<TDataTable> ReadOds(const QByteArray &bytes, const QString &sheet, QString *error)
{
    // The steps below write their reason here, and fail passes it on only when the caller gave a
    // place for it.
    QString reason;
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const auto zip = TZipArchive::Open(bytes, &reason);
    if (!zip)
        return fail(TOdsReader::notASpreadsheet(reason));
    TStyles styles;
    // An archive without styles.xml is still read, with the styles of content.xml alone; a
    // styles.xml that cannot be parsed ends the reading.
    if (zip->Contains(QStringLiteral("styles.xml"))) {
        TWorkbookXml xml(*zip, QStringLiteral("styles.xml"));
        readStyles(xml, styles, false);
        if (!xml.Error().isEmpty())
            return fail(TOdsReader::notASpreadsheet(xml.Error()));
    }
    TOdsReader reader(*zip, styles);
    const auto table = reader.Read(sheet, &reason);
    return table ? table : fail(reason);
}
