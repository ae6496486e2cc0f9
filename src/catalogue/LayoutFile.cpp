#include "catalogue/LayoutFile.h"

#include "catalogue/Catalogue.h"
#include "catalogue/FileForms.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"
#include "core/TextFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>

const QString OriginalPlacementKey = QStringLiteral("Original");

namespace {

// The text of a layout file as code units: the bytes themselves when every
// byte is ASCII, as a sheet's cells and numbers are, so that thousands of
// files are read without decoding; otherwise the decoded UTF-16.
template <class Char>
using Text = std::basic_string_view<Char>;

char16_t unit(char c) { return char16_t(static_cast<unsigned char>(c)); }
char16_t unit(char16_t c) { return c; }

// QChar's notion of a blank; ASCII text has only the ASCII ones.
template <class Char>
bool isSpace(Char c)
{
    const char16_t u = unit(c);
    const bool ascii = u == u' ' || (u >= u'\t' && u <= u'\r');
    if constexpr (std::is_same_v<Char, char>)
        return ascii;
    else
        return ascii || (u >= 0x80 && QChar::isSpace(u));
}

template <class Char>
Text<Char> trimStart(Text<Char> text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

template <class Char>
Text<Char> trimEnd(Text<Char> text)
{
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

template <class Char>
Text<Char> trim(Text<Char> text)
{
    return trimEnd(trimStart(text));
}

// The text as Qt's view of the same code units.
QLatin1StringView asQt(Text<char> text) { return QLatin1StringView(text.data(), qsizetype(text.size())); }
QStringView asQt(Text<char16_t> text) { return QStringView(text.data(), qsizetype(text.size())); }

// Whether a key is the name without regard to case; letters outside ASCII
// are compared as Qt compares them.
template <class Char>
bool isKey(Text<Char> key, std::string_view name)
{
    if (key.size() != name.size())
        return false;
    const auto lower = [](char16_t x) { return x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x; };
    for (size_t i = 0; i < key.size(); ++i) {
        const char16_t c = unit(key[i]);
        if constexpr (std::is_same_v<Char, char16_t>)
            if (c >= 0x80)
                return asQt(key).compare(QLatin1StringView(name.data(), qsizetype(name.size())), Qt::CaseInsensitive)
                    == 0;
        if (lower(c) != lower(unit(name[i])))
            return false;
    }
    return true;
}

// The cell index a section name stands for: the name as the number is
// written ("0", "17"; not "017" or "+1"), or -1.
template <class Char>
int cellIndex(Text<Char> name)
{
    if (name.empty() || name.size() > 9 || (name.size() > 1 && name[0] == '0'))
        return -1;
    int index = 0;
    for (const Char c : name) {
        if (c < '0' || c > '9')
            return -1;
        index = index * 10 + (c - '0');
    }
    return index;
}

// A value read as the INI reader reads a number; -1 without one.
template <class Char>
int numberOf(std::optional<Text<Char>> value)
{
    return value ? Numbers::ParseIniInt(asQt(*value)).value_or(-1) : -1;
}

// Calls line for every line of the text, without its line break (LF, CR
// or CR LF).
template <class Char, class Line>
void forEachLine(Text<Char> text, Line &&line)
{
    while (!text.empty()) {
        // One comparison for most characters: both breaks lie below '\x0e'.
        const auto breakAt =
            std::find_if(text.begin(), text.end(), [](Char c) { return unit(c) <= u'\r' && (c == '\n' || c == '\r'); });
        const auto end = size_t(breakAt - text.begin());
        line(text.substr(0, end));
        const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        text.remove_prefix(std::min(text.size(), end + (crLf ? 2 : 1)));
    }
}

// The keys of one cell's section, as written, pointing into the text.
template <class Char>
struct CellKeys {
    bool Present = false;
    std::optional<Text<Char>> Row;
    std::optional<Text<Char>> Col;
    std::optional<Text<Char>> Sticky;
};

// The cells' sections of a layout file, by index. A sheet of 270 labels has
// 270 sections and a catalogue thousands of sheets, so the keys are picked
// out as the text is read, without keeping its lines; they read as the INI
// reader reads them: lines end at CR LF, LF or CR; names, keys and values
// are trimmed; keys are without regard to case; the first section of a name
// and the first line of a key win. The lines of the sections beside the
// cells ([Data], [Stock]) go to extras, so that one pass reads both.
template <class Char>
std::vector<CellKeys<Char>> readCells(Text<Char> text, QString &extras)
{
    bool extraSection = false;
    std::vector<CellKeys<Char>> cells;
    // A cell counts only when every cell before it has a section, so no
    // index reaches the number of sections; a damaged "[999999999]" takes
    // no room.
    size_t sections = 0;
    for (const Char c : text)
        sections += c == '[';
    cells.reserve(sections);
    CellKeys<Char> *current = nullptr;
    forEachLine(text, [&](Text<Char> line) {
        const Text<Char> trimmed = trim(line);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const Text<Char> name = trim(trimmed.substr(1, trimmed.find(Char(']')) - 1));
            extraSection = isKey(name, "Data") || isKey(name, "Stock");
            if (extraSection)
                extras.append(asQt(line)).append(u'\n');
            const int index = cellIndex(name);
            current = nullptr;
            if (index >= 0 && size_t(index) < sections) {
                if (size_t(index) >= cells.size())
                    cells.resize(size_t(index) + 1);
                if (!cells[size_t(index)].Present) {
                    current = &cells[size_t(index)];
                    current->Present = true;
                }
            }
            return;
        }
        if (extraSection)
            extras.append(asQt(line)).append(u'\n');
        if (!current)
            return;
        const auto eq = size_t(std::find(trimmed.begin(), trimmed.end(), Char('=')) - trimmed.begin());
        if (eq == trimmed.size())
            return;
        // The line is trimmed already: the key ends and the value starts
        // at the "=".
        const Text<Char> key = trimEnd(trimmed.substr(0, eq));
        std::optional<Text<Char>> *target = isKey(key, "Row") ? &current->Row
            : isKey(key, "Col")                               ? &current->Col
            : isKey(key, "Sticky")                            ? &current->Sticky
                                                              : nullptr;
        if (target && !*target)
            *target = trimStart(trimmed.substr(eq + 1));
    });
    return cells;
}

// What the sections beside the cells hold, from their lines alone: a sheet
// of hundreds of cells is not parsed whole for them.
TLayoutExtras extrasOf(const QString &sections)
{
    if (sections.isEmpty())
        return TLayoutExtras{};
    const IniDocument doc = IniDocument::Parse(sections);
    const QString stock = QStringLiteral("Stock");
    const QString data = QStringLiteral("Data");
    return TLayoutExtras{
        doc.ReadString(data, QStringLiteral("File")),
        TProductRef{doc.ReadString(stock, QStringLiteral("Brand")), doc.ReadString(stock, QStringLiteral("Part"))},
        doc.ReadString(stock, QStringLiteral("Paper")),
        doc.ReadString(stock, QStringLiteral("Placement")),
        doc.ReadString(data, QStringLiteral("Sheet")),
        doc.ReadString(data, QStringLiteral("Records")),
        doc.ReadString(data, QStringLiteral("Where")),
        doc.ReadString(data, QStringLiteral("QuantityColumn")),
        doc.ReadString(data, QStringLiteral("PictureFolder"))};
}

// The entries of sections 0, 1, 2, ... up to the first missing one.
template <class Char>
TLayoutExtras visitCells(Text<Char> text, const TLayoutEntryVisitor &entry)
{
    QString extraSections;
    for (const CellKeys<Char> &cell : readCells(text, extraSections)) {
        if (!cell.Present)
            break;
        entry(numberOf(cell.Row), numberOf(cell.Col),
              cell.Sticky ? QAnyStringView(asQt(*cell.Sticky)) : QAnyStringView());
    }
    return extrasOf(extraSections);
}

// The layout file's bytes, never from outside Data/; nullopt with the
// reason when it cannot be read (a missing file reads as empty).
std::optional<QByteArray> readLayoutBytes(const TCatalogue &catalogue, const QString &path, QString *reason)
{
    if (LeadsOutside(catalogue.Paths.DataFolder, path)) {
        *reason = QCoreApplication::translate("TextFile", "datoteka vodi izvan mape Data");
        return std::nullopt;
    }
    return TextFile::ReadTextBytes(path, reason);
}

}  // namespace

bool VisitLayoutFile(const TCatalogue &catalogue, const QString &quireId, const TLayoutEntryVisitor &entry,
                     QString *error, TLayoutExtras *extras)
{
    const QString path = catalogue.QuireDefFileName(quireId);
    QString reason;
    const auto bytes = readLayoutBytes(catalogue, path, &reason);
    if (!bytes) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2").arg(path, reason);
        return false;
    }
    TLayoutExtras found;
    if (TextFile::IsAscii(*bytes)) {
        found = visitCells(Text<char>(bytes->constData(), size_t(bytes->size())), entry);
    } else {
        const QString text = TextFile::Decode(*bytes, OwnFileLeaning(catalogue, TEntryKind::Quire, quireId, *bytes));
        found =
            visitCells(Text<char16_t>(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())), entry);
    }
    if (extras)
        *extras = std::move(found);
    return true;
}

std::optional<std::vector<TLayoutEntry>> ReadLayoutFile(const TCatalogue &catalogue, const QString &quireId,
                                                        QString *error, TLayoutExtras *extras)
{
    std::vector<TLayoutEntry> entries;
    const bool read = VisitLayoutFile(
        catalogue, quireId,
        [&entries](int row, int col, QAnyStringView sticky) {
            // A sheet mostly repeats one design: cells in a row share its id.
            const bool repeated =
                !sticky.isEmpty() && !entries.empty() && QAnyStringView::equal(entries.back().StickyId, sticky);
            entries.push_back({row, col, repeated ? entries.back().StickyId : sticky.toString()});
        },
        error, extras);
    return read ? std::optional(std::move(entries)) : std::nullopt;
}

TLayoutExtras ReadLayoutExtras(const TCatalogue &catalogue, const QString &quireId)
{
    TLayoutExtras extras;
    VisitLayoutFile(
        catalogue, quireId, [](int, int, QAnyStringView) {}, nullptr, &extras);
    return extras;
}

namespace {

// A value on one line: a line break in a product's name from a user's own
// product file would start a section of its own.
QString oneLine(QString value)
{
    for (QChar &c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return value;
}

}  // namespace

std::optional<QString> LayoutFileText(const std::vector<TLayoutEntry> &entries, const TLayoutExtras &extras)
{
    if (entries.empty())
        return std::nullopt;
    QString text;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TLayoutEntry &e = entries[i];
        text += QStringLiteral("[%1]\nRow=%2\nCol=%3\nSticky=%4\n").arg(i).arg(e.Row).arg(e.Col).arg(e.StickyId);
    }
    // The quantities and pictures of a sheet without a data file of its own
    // hold for the data that tessavo-print gives it.
    const std::pair<const char *, const QString &> ofFile[] = {
        {"Sheet", extras.DataSheet}, {"Records", extras.Records}, {"Where", extras.Where}};
    const std::pair<const char *, const QString &> ofRecords[] = {{"QuantityColumn", extras.QuantityColumn},
                                                                  {"PictureFolder", extras.PictureFolder}};
    const bool records = !extras.QuantityColumn.isEmpty() || !extras.PictureFolder.isEmpty();
    if (!extras.DataFile.isEmpty() || records)
        text += QStringLiteral("[Data]\n");
    if (!extras.DataFile.isEmpty()) {
        text += QStringLiteral("File=%1\n").arg(extras.DataFile);
        for (const auto &[key, value] : ofFile)
            if (!value.isEmpty())
                text += QStringLiteral("%1=%2\n").arg(QLatin1String(key), oneLine(value));
    }
    for (const auto &[key, value] : ofRecords)
        if (!value.isEmpty())
            text += QStringLiteral("%1=%2\n").arg(QLatin1String(key), oneLine(value));
    if (!extras.Product.IsEmpty() || !extras.Paper.isEmpty() || !extras.Placement.isEmpty())
        text += QStringLiteral("[Stock]\n");
    if (!extras.Product.IsEmpty())
        text += QStringLiteral("Brand=%1\nPart=%2\n").arg(oneLine(extras.Product.Brand), oneLine(extras.Product.Part));
    if (!extras.Paper.isEmpty())
        text += QStringLiteral("Paper=%1\n").arg(oneLine(extras.Paper));
    if (!extras.Placement.isEmpty())
        text += QStringLiteral("Placement=%1\n").arg(oneLine(extras.Placement));
    return text;
}

bool WriteLayoutFile(const TCatalogue &catalogue, const QString &quireId, const std::vector<TLayoutEntry> &entries,
                     QString *error, const TLayoutExtras &extras)
{
    const auto text = LayoutFileText(entries, extras);
    return text ? WriteOwnFile(catalogue, TEntryKind::Quire, quireId, *text, error)
                : TextFile::RemoveFile(catalogue.QuireDefFileName(quireId), error);
}
