#include "sheet/DataMerge.h"

#include "core/ControlCharacters.h"
#include "core/DataFile.h"
#include "label/StickyObject.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QRegularExpression &fieldPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\$\\{([^}]*)\\}"));
    return pattern;
}

}  // namespace

QStringList FieldNames(const QString &text)
{
    QStringList names;
    if (!text.contains(QLatin1String("${")))
        return names;
    QSet<QString> seen;
    for (auto it = fieldPattern().globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1).trimmed();
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

QStringList ObjectFields(const TStickyObject &object)
{
    QStringList columns;
    for (const QString &text : object.FieldTexts())
        columns << FieldNames(text);
    return columns;
}

QString FillFields(const QString &text, const TDataTable &table, int record)
{
    if (!text.contains(QLatin1String("${")))
        return text;
    QString out;
    qsizetype at = 0;
    for (auto it = fieldPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        out += table.Field(record, table.ColumnIndex(m.captured(1).trimmed()));
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

namespace {

// Lines of problems as they are found: the first ones that are shown are
// put together, the rest only counted, so that a file of many columns or
// records is not written out in words that no one sees.
class TCappedLines {
public:
    explicit TCappedLines(int shown) : m_shown(shown) {}
    template <class Compose>
    void Add(Compose &&compose)
    {
        if (m_lines.size() < m_shown + 1)
            m_lines << compose();
        else
            ++m_more;
    }
    // As CapProblemLines gives them.
    QStringList Lines() const
    {
        if (m_lines.size() <= m_shown)
            return m_lines;
        return m_lines.first(m_shown)
            << QCoreApplication::translate("DataMerge", "… i još %1.").arg(m_lines.size() - m_shown + m_more);
    }

private:
    int m_shown;
    QStringList m_lines;  // at most one more than shown, to tell whether more follow
    int m_more = 0;
};

}  // namespace

QStringList CapProblemLines(const QStringList &lines, int shown)
{
    TCappedLines capped(shown);
    for (const QString &line : lines)
        capped.Add([&line] { return line; });
    return capped.Lines();
}

QStringList MergeProblems(const TDataTable &table, const QString &path, const QStringList &columns,
                          const std::vector<int> *records)
{
    const QStringList &names = table.Columns();
    if (names.isEmpty() || table.RecordCount() == 0)
        return {QCoreApplication::translate("DataMerge", "Datoteka podataka %1 nema nijednog zapisa.").arg(path)};
    TCappedLines problems(5);
    // A name given to two columns leaves open which one a field means.
    QHash<QString, int> count;
    for (const QString &column : names)
        if (!column.isEmpty())
            ++count[column];
    for (const QString &column : names) {
        if (count.value(column) < 2)
            continue;
        count.remove(column);  // named once
        problems.Add([&] {
            return QCoreApplication::translate("DataMerge", "Stupac „%1” dolazi više puta u datoteci podataka %2.")
                .arg(EscapeControlCharacters(column), path);
        });
    }
    for (const QString &column : columns)
        if (table.ColumnIndex(column) < 0)
            problems.Add([&] {
                return QCoreApplication::translate("DataMerge", "Stupca „%1” nema u datoteci podataka %2 (stupci: %3).")
                    .arg(EscapeControlCharacters(column), path,
                         EscapeControlCharacters(names.join(QStringLiteral(", "))));
            });
    const auto given = [&](int k) { return !records || std::binary_search(records->begin(), records->end(), k); };
    for (int k = 0; k < table.RecordCount() && !table.MissingFieldsAreEmpty; ++k)
        if (table.FieldCount(k) < names.size() && given(k))
            problems.Add([&] {
                return QCoreApplication::translate("DataMerge",
                                                   "Zapis %1 (redak %2 datoteke %3) ima %4 polja, a zaglavlje %5.")
                    .arg(QString::number(k + 1), QString::number(table.Line(k)), path,
                         QString::number(table.FieldCount(k)), QString::number(names.size()));
            });
    // A field whose value cannot be told matters where a field shows it.
    QSet<int> shown;
    for (const QString &column : columns)
        shown.insert(table.ColumnIndex(column));
    for (const auto &p : table.FieldProblems())
        if (shown.contains(p.Column) && given(p.Record))
            problems.Add([&] { return EscapeControlCharacters(p.Problem); });
    return problems.Lines();
}

TMergeSlot SlotOfRecord(int record, int filledCells, int firstCell)
{
    const int slot = record + std::max(0, firstCell - 1);
    return filledCells > 0 ? TMergeSlot{slot / filledCells, slot % filledCells} : TMergeSlot{0, 0};
}

int RecordOfSlot(int page, int filled, int filledCells, int firstCell)
{
    return page * filledCells + filled - std::max(0, firstCell - 1);
}

int MergePageCount(int records, int filledCells, int firstCell)
{
    if (filledCells <= 0)
        return 1;
    const int used = records + std::max(0, firstCell - 1);
    return std::max(1, (used + filledCells - 1) / filledCells);
}

bool TDataMerge::Read(const QString &path, const QString &sheet)
{
    if (path != m_path || sheet != m_sheet)
        m_choice = TRecordChoice{};
    const bool read = readFile(path, sheet);
    choose();
    return read;
}

bool TDataMerge::ReadAsSaved(const QString &path, const QString &sheet, const TRecordChoice &choice, bool remember)
{
    const bool read = readFile(path, sheet);
    m_choice = choice;
    m_rememberChoice = remember;
    choose();
    return read;
}

bool TDataMerge::readFile(const QString &path, const QString &sheet)
{
    m_error.clear();
    m_path = path;
    m_sheet = sheet;
    m_table.reset();
    if (path.isEmpty())
        return true;
    QString reason;
    if (auto table = ReadDataFile(path, sheet, &reason))
        m_table = std::make_shared<const TDataTable>(std::move(*table));
    else
        m_error = QCoreApplication::translate("QuireSheet", "Datoteka podataka %1 ne može se pročitati: %2")
                      .arg(path, reason);
    return m_table != nullptr;
}

void TDataMerge::Set(const TDataTable &table, const QString &name)
{
    m_error.clear();
    m_path = name;
    m_sheet.clear();
    m_table = std::make_shared<const TDataTable>(table);
    choose();
}

void TDataMerge::SetChoice(const TRecordChoice &choice)
{
    m_choice = choice;
    choose();
}

void TDataMerge::choose()
{
    m_chosen.clear();
    m_choiceError.clear();
    if (!m_table)
        return;
    if (const auto chosen = ChooseRecords(*m_table, m_choice, &m_choiceError))
        m_chosen = *chosen;
    else
        m_choiceError = QCoreApplication::translate("QuireSheet", "Odabir zapisa datoteke podataka %1: %2")
                            .arg(m_path, m_choiceError);
}

void TDataMerge::Use(const TShared &data)
{
    m_table = data.Table;
    m_path = data.Path;
    m_sheet = data.Sheet;
    m_error = data.Error;
    m_chosen = data.Chosen;
}

int TDataMerge::PageCount(int filledCells) const
{
    return m_table ? MergePageCount(ChosenCount(), filledCells, m_firstCell) : 1;
}

bool TDataMerge::Printed(int page, int filled, int filledCells, int &record) const
{
    const int k = RecordOfSlot(page, filled, filledCells, m_firstCell);
    if (k < 0)
        return false;  // before the first cell: already used
    if (!m_table)
        return page == 0;
    if (k >= ChosenCount())
        return false;
    record = m_chosen[std::size_t(k)];
    return true;
}

std::vector<std::pair<int, int>> TDataMerge::PrintedCells(const std::vector<int> &filled) const
{
    std::vector<std::pair<int, int>> printed;
    if (filled.empty())
        return printed;
    const int count = int(filled.size());
    if (!m_table) {
        for (int f = std::max(0, m_firstCell - 1); f < count; ++f)
            printed.emplace_back(filled[std::size_t(f)], -1);
        return printed;
    }
    for (int k = 0; k < ChosenCount(); ++k)
        printed.emplace_back(filled[std::size_t(SlotOfRecord(k, count, m_firstCell).Filled)], m_chosen[std::size_t(k)]);
    return printed;
}

QString TDataMerge::Filled(const QString &text, int record) const
{
    return record >= 0 ? FillFields(text, *m_table, record) : text;
}

QStringList TDataMerge::Problems(const QStringList &columns, const QStringList &withoutData) const
{
    if (!m_error.isEmpty())
        return {m_error};
    if (!m_table)
        return withoutData;
    if (!m_choiceError.isEmpty())
        return {m_choiceError};
    if (m_chosen.empty() && m_table->RecordCount() > 0)
        return {
            QCoreApplication::translate("QuireSheet", "Nijedan zapis datoteke podataka %1 nije odabran.").arg(m_path)};
    return MergeProblems(*m_table, m_path, columns, &m_chosen);
}
