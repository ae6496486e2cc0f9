#include "catalogue/LayoutFile.h"

#include "catalogue/Catalogue.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"
#include "core/TextFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>

namespace {

// The keys of one cell's section, as written, pointing into the text.
struct CellKeys {
    bool Present = false;
    std::optional<QStringView> Row;
    std::optional<QStringView> Col;
    std::optional<QStringView> Sticky;
};

// Thousands of files of hundreds of lines each: the text is looked at
// character by character, as QStringView would, without its calls.
QStringView trim(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].isSpace())
        ++begin;
    while (end > begin && text[end - 1].isSpace())
        --end;
    return text.mid(begin, end - begin);
}

qsizetype find(QStringView text, char16_t c)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == c)
            return i;
    return -1;
}

// Whether a key is the name without regard to case; letters outside ASCII
// are compared as Qt compares them.
bool isKey(QStringView key, QLatin1StringView name)
{
    if (key.size() != name.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c >= 0x80)
            return key.compare(name, Qt::CaseInsensitive) == 0;
        const auto lower = [](char16_t x) { return x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x; };
        if (lower(c) != lower(char16_t(name[i].unicode())))
            return false;
    }
    return true;
}

// The cell index a section name stands for: the name as the number is
// written ("0", "17"; not "017" or "+1"), or -1.
int cellIndex(QStringView name)
{
    if (name.isEmpty() || name.size() > 9 || (name.size() > 1 && name[0] == u'0'))
        return -1;
    int index = 0;
    for (QChar c : name) {
        if (c < u'0' || c > u'9')
            return -1;
        index = index * 10 + (c.unicode() - u'0');
    }
    return index;
}

// The cells' sections of a layout file, by index. A sheet of 270 labels has
// 270 sections and a catalogue thousands of sheets, so the keys are picked
// out as the text is read, without keeping its lines; they read as the INI
// reader reads them: lines end at CR LF, LF or CR; names, keys and values
// are trimmed; keys are without regard to case; the first section of a name
// and the first line of a key win.
// Calls line for every line of the text, without its line break (LF, CR
// or CR LF).
template <class Line>
void forEachLine(QStringView text, Line &&line)
{
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        line(text.mid(start, end - start));
        start = end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
    }
}

// The cells of the text; with extras, also the lines of the sections beside
// the cells ([Data], [Stock]), so that one pass reads both.
std::vector<CellKeys> readCells(QStringView text, QString *extras = nullptr)
{
    bool extraSection = false;
    std::vector<CellKeys> cells;
    // A cell counts only when every cell before it has a section, so no
    // index reaches the number of sections; a damaged "[999999999]" takes
    // no room.
    const auto sections = size_t(std::count(text.begin(), text.end(), u'['));
    CellKeys *current = nullptr;
    forEachLine(text, [&](QStringView line) {
        const QStringView trimmed = trim(line);
        if (trimmed.startsWith(u'[')) {
            const qsizetype bracket = find(trimmed, u']');
            const QStringView name = trim(bracket < 0 ? trimmed.mid(1) : trimmed.mid(1, bracket - 1));
            extraSection = name.compare(QLatin1StringView("Data"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1StringView("Stock"), Qt::CaseInsensitive) == 0;
            if (extras && extraSection)
                extras->append(line).append(u'\n');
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
        if (extras && extraSection)
            extras->append(line).append(u'\n');
        const qsizetype eq = current ? find(line, u'=') : -1;
        if (eq < 0)
            return;
        const QStringView key = trim(line.left(eq));
        std::optional<QStringView> *target = isKey(key, QLatin1StringView("Row")) ? &current->Row
            : isKey(key, QLatin1StringView("Col"))                                ? &current->Col
            : isKey(key, QLatin1StringView("Sticky"))                             ? &current->Sticky
                                                                                  : nullptr;
        if (target && !*target)
            *target = trim(line.mid(eq + 1));
    });
    return cells;
}

}  // namespace

namespace {

// The layout file's text, never from outside Data/; nullopt with the reason
// when it cannot be read (a missing file reads as empty).
std::optional<QString> readLayoutText(const TCatalogue &catalogue, const QString &path, QString *reason)
{
    if (LeadsOutside(catalogue.Paths.DataFolder, path)) {
        *reason = QCoreApplication::translate("TextFile", "datoteka vodi izvan mape Data");
        return std::nullopt;
    }
    return TextFile::Read(path, reason);
}

// What the sections beside the cells hold, from their lines alone: a sheet
// of hundreds of cells is not parsed whole for them.
TLayoutExtras extrasOf(const QString &sections)
{
    const IniDocument doc = IniDocument::Parse(sections);
    const QString stock = QStringLiteral("Stock");
    return TLayoutExtras{
        doc.ReadString(QStringLiteral("Data"), QStringLiteral("File")),
        TProductRef{doc.ReadString(stock, QStringLiteral("Brand")), doc.ReadString(stock, QStringLiteral("Part"))},
        doc.ReadString(stock, QStringLiteral("Paper"))};
}

}  // namespace

std::optional<std::vector<TLayoutEntry>> ReadLayoutFile(const TCatalogue &catalogue, const QString &quireId,
                                                        QString *error, TLayoutExtras *extras)
{
    const QString path = catalogue.QuireDefFileName(quireId);
    QString reason;
    const auto text = readLayoutText(catalogue, path, &reason);
    if (!text) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2").arg(path, reason);
        return std::nullopt;
    }
    QString extraSections;
    const std::vector<CellKeys> cells = readCells(*text, &extraSections);
    if (extras)
        *extras = extrasOf(extraSections);
    std::vector<TLayoutEntry> entries;
    for (const CellKeys &cell : cells) {
        if (!cell.Present)
            break;
        TLayoutEntry e;
        e.Row = Numbers::ParseIniInt(cell.Row.value_or(QStringView())).value_or(-1);
        e.Col = Numbers::ParseIniInt(cell.Col.value_or(QStringView())).value_or(-1);
        e.StickyId = cell.Sticky.value_or(QStringView()).toString();
        entries.push_back(std::move(e));
    }
    return entries;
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

TLayoutExtras ReadLayoutExtras(const TCatalogue &catalogue, const QString &quireId)
{
    QString reason;
    const auto text = readLayoutText(catalogue, catalogue.QuireDefFileName(quireId), &reason);
    if (!text)
        return TLayoutExtras{};
    QString extraSections;
    readCells(*text, &extraSections);
    return extrasOf(extraSections);
}

std::optional<QString> LayoutFileText(const std::vector<TLayoutEntry> &entries, const TLayoutExtras &extras)
{
    if (entries.empty())
        return std::nullopt;
    QString text;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TLayoutEntry &e = entries[i];
        text += QStringLiteral("[%1]\nRow=%2\nCol=%3\nSticky=%4\n").arg(i).arg(e.Row).arg(e.Col).arg(e.StickyId);
    }
    if (!extras.DataFile.isEmpty())
        text += QStringLiteral("[Data]\nFile=%1\n").arg(extras.DataFile);
    if (!extras.Product.IsEmpty() || !extras.Paper.isEmpty())
        text += QStringLiteral("[Stock]\n");
    if (!extras.Product.IsEmpty())
        text += QStringLiteral("Brand=%1\nPart=%2\n").arg(oneLine(extras.Product.Brand), oneLine(extras.Product.Part));
    if (!extras.Paper.isEmpty())
        text += QStringLiteral("Paper=%1\n").arg(oneLine(extras.Paper));
    return text;
}

bool WriteLayoutFile(const TCatalogue &catalogue, const QString &quireId, const std::vector<TLayoutEntry> &entries,
                     QString *error, const TLayoutExtras &extras)
{
    const QString path = catalogue.QuireDefFileName(quireId);
    const auto text = LayoutFileText(entries, extras);
    return text ? TextFile::SaveText(path, *text, error) : TextFile::RemoveFile(path, error);
}
