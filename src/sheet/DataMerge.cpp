/*
 * Turns the records of a data file into numbered labels on pages and fills each label's texts,
 * print conditions and pictures. Read, ReadAsSaved and Set load a table, choose() then selects its
 * records, and count() turns a quantity column into running label totals. The page and label
 * methods work from those results and m_firstCell, while Filled, Holds and Picture evaluate one
 * record with a label number. Having no table is a valid state: labels still have places on one
 * page, but their record is -1. Problems reports what stands in the way, one stage at a time.
 */
#include "sheet/DataMerge.h"

#include "core/ControlCharacters.h"
#include "core/DataFile.h"
#include "core/Paths.h"
#include "graphics/PictureFile.h"
#include "label/StickyObject.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Compiled once, on first use, and shared by FieldNames and FillFields so that both find the same
// fields. The name may be empty, and a "${" without a closing brace is no field and stays plain
// text.
const QRegularExpression &fieldPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\$\\{([^}]*)\\}"));
    return pattern;
}

}  // namespace

// Gives distinct names in the order they first appear, compared after trimming: "${b} ${a} ${ b }"
// gives b, a.
QStringList FieldNames(const QString &text)
{
    QStringList names;
    // Spares texts without fields the regular expression.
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

// Gathers the columns of the object's texts and of its print condition, since a condition can need
// a column that no text shows. The texts' columns come first, and a repeated one keeps its first
// place.
QStringList ObjectFields(const TStickyObject &object)
{
    QStringList columns;
    for (const QString &text : object.FieldTexts())
        if (text.contains(QLatin1String("${")))
            columns << TFieldText(text).Columns();
    columns << TFieldCondition(object.PrintIf()).Columns();
    columns.removeDuplicates();
    return columns;
}

// Copies the text between fields as it stands and puts the record's values in place of the fields.
// Values go straight to the output and are not searched again, so a value that itself contains
// "${...}" appears literally.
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
    // What follows the last field; the whole text where "${" opened no complete field.
    return out + text.mid(at);
}

namespace {

// Lines of problems as they are found: the first ones that are shown are
// put together, the rest only counted, so that a file of many columns or
// records is not written out in words that no one sees.
class TCappedLines {
public:
    explicit TCappedLines(int shown) : m_shown(shown) {}
    // Calls compose at once or not at all, so a lambda may capture loop variables by reference.
    // With 5 shown and 8 problems, six lines are composed and m_more ends at 2.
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
        // The extra line is shown only through the count: six lines kept, 5 shown and m_more 2
        // give 6 - 5 + 2 = 3 more.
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

// Checks the table against the columns that the sheet uses. A null records means the whole table;
// otherwise the list must be in ascending order, because it is searched by halving. Problems of
// the header come before those of records, so they are the first to get one of the five places.
QStringList MergeProblems(const TDataTable &table, const QString &path, const QStringList &columns,
                          const std::vector<int> *records)
{
    const QStringList &names = table.Columns();
    if (names.isEmpty() || table.RecordCount() == 0)
        return {QCoreApplication::translate("DataMerge", "Datoteka podataka %1 nema nijednog zapisa.").arg(path)};
    TCappedLines problems(5);
    // A name given to two columns leaves open which one a field means.
    QHash<QString, int> count;
    // Columns with an empty heading are left out, so several of them are not reported as
    // duplicates.
    for (const QString &column : names)
        if (!column.isEmpty())
            ++count[column];
    for (const QString &column : names) {
        if (count.value(column) < 2)
            continue;
        // The later columns of the same name now find a count of 0 and are passed over.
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
    // Only records shorter than the header are reported, and none where the table takes missing
    // fields as empty. The cheap length test comes before the search in the chosen records.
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
    // Problems of values are tied to column indices, so the names are turned into indices once,
    // before the loop.
    for (const QString &column : columns)
        shown.insert(table.ColumnIndex(column));
    for (const auto &p : table.FieldProblems())
        if (shown.contains(p.Column) && given(p.Record))
            problems.Add([&] { return EscapeControlCharacters(p.Problem); });
    return problems.Lines();
}

// Cells are counted from firstCell, which starts at 1; 0 or less skips nothing, just as 1 does.
// With 8 cells a page and firstCell 4, record 5 takes slot 5 + 3 = 8, which is page 1, cell 0.
// Without cells the first slot is given, to avoid dividing by zero.
TMergeSlot SlotOfRecord(int record, int filledCells, int firstCell)
{
    const int slot = record + std::max(0, firstCell - 1);
    return filledCells > 0 ? TMergeSlot{slot / filledCells, slot % filledCells} : TMergeSlot{0, 0};
}

// The inverse of SlotOfRecord: page 1, cell 0 of 8 with firstCell 4 gives 8 + 0 - 3 = 5. A
// negative result marks a cell before the first one, which Printed relies on.
int RecordOfSlot(int page, int filled, int filledCells, int firstCell)
{
    return page * filledCells + filled - std::max(0, firstCell - 1);
}

// The skipped cells count as used and the division rounds up: 10 records on 8 cells from cell 8
// use 17 slots, so (17 + 7) / 8 = 3 pages. Even no records give one page.
int MergePageCount(int records, int filledCells, int firstCell)
{
    if (filledCells <= 0)
        return 1;
    const int used = records + std::max(0, firstCell - 1);
    return std::max(1, (used + filledCells - 1) / filledCells);
}

// A choice of records belongs to its file and sheet, so another one starts with the default choice
// while rereading the same one keeps it. The comparison must come before readFile, which
// overwrites m_path and m_sheet.
bool TDataMerge::Read(const QString &path, const QString &sheet)
{
    if (path != m_path || sheet != m_sheet)
        m_choice = TRecordChoice{};
    const bool read = readFile(path, sheet);
    choose();
    return read;
}

// Takes the given choice whatever was open before, unlike Read. It must be in place before
// choose() applies it.
bool TDataMerge::ReadAsSaved(const QString &path, const QString &sheet, const TRecordChoice &choice, bool remember)
{
    const bool read = readFile(path, sheet);
    m_choice = choice;
    m_rememberChoice = remember;
    choose();
    return read;
}

// Drops the old table first, so a failed read leaves no data rather than the previous file's. An
// empty path means no data file and counts as success. The chosen records are not updated here:
// callers must run choose() afterwards.
bool TDataMerge::readFile(const QString &path, const QString &sheet)
{
    m_error.clear();
    m_path = path;
    m_sheet = sheet;
    m_table.reset();
    m_fields.reset();
    if (path.isEmpty())
        return true;
    QString reason;
    if (auto table = ReadDataFile(path, sheet, &reason))
        setTable(std::move(*table));
    else
        m_error = QCoreApplication::translate("QuireSheet", "Datoteka podataka %1 ne može se pročitati: %2")
                      .arg(path, reason);
    return m_table != nullptr;
}

// Takes a copy of a table that is already in memory; the name stands in for the path in messages.
// The present choice of records stays and is applied to the new table.
void TDataMerge::Set(const TDataTable &table, const QString &name)
{
    m_error.clear();
    m_path = name;
    m_sheet.clear();
    setTable(TDataTable(table));
    choose();
}

// m_fields is built from *m_table, so the table must be moved into place first. Both are held as
// shared constant data, which lets Use take them over without copying the table.
void TDataMerge::setTable(TDataTable &&table)
{
    m_table = std::make_shared<const TDataTable>(std::move(table));
    m_fields = std::make_shared<const TFieldData>(*m_table, m_table->Columns());
}

void TDataMerge::SetChoice(const TRecordChoice &choice)
{
    m_choice = choice;
    choose();
}

// Must run after each change of table or choice, as the labels are counted from m_chosen. Without
// a table it stops before count(), so LabelCount and RecordOfLabel test m_table before they look
// at m_labelEnds.
void TDataMerge::choose()
{
    m_chosen.clear();
    m_choiceError.clear();
    if (!m_table)
        return;
    // A failed choice leaves no records chosen, and the reason is wrapped in a message that names
    // the file.
    if (const auto chosen = ChooseRecords(*m_table, m_choice, &m_choiceError))
        m_chosen = *chosen;
    else
        m_choiceError = QCoreApplication::translate("QuireSheet", "Odabir zapisa datoteke podataka %1: %2")
                            .arg(m_path, m_choiceError);
    count();
}

void TDataMerge::SetQuantityColumn(const QString &column)
{
    m_quantityColumn = column;
    count();
}

namespace {

// A record's number of labels as its field writes it: empty one, else a
// whole number from 0 to the most (a workbook's number too), or nullopt.
std::optional<int> quantityOf(const TDataTable &table, int record, int column)
{
    const QString text = table.Field(record, column).trimmed();
    if (text.isEmpty())
        return 1;
    // A typed number is judged by its value, not its text: 2.0 passes, 2.5 and -1 do not.
    if (const TFieldValue value = table.Value(record, column); value.Kind == TValueKind::Number)
        return value.Number >= 0 && value.Number <= TDataMerge::MaxQuantity && value.Number == std::floor(value.Number)
            ? std::optional(int(value.Number))
            : std::nullopt;
    // Only the digits 0 to 9 pass, so "+3" and "3,0" are refused. At most five characters keep
    // toInt within range, before the value is compared with MaxQuantity.
    if (text.size() > 5 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int quantity = text.toInt();
    return quantity <= TDataMerge::MaxQuantity ? std::optional(quantity) : std::nullopt;
}

}  // namespace

// Builds running totals parallel to m_chosen: quantities 2, 0 and 3 give the ends 2, 2 and 5. An
// empty m_labelEnds stands for one label a record, which is also what remains when the quantity
// column is missing.
void TDataMerge::count()
{
    m_labelEnds.clear();
    m_quantityProblems.clear();
    if (!m_table || m_quantityColumn.isEmpty())
        return;
    const int column = m_table->ColumnIndex(m_quantityColumn);
    if (column < 0) {
        m_quantityProblems << QCoreApplication::translate(
                                  "DataMerge",
                                  "Stupca „%1” (količina iz stupca) nema u datoteci podataka %2 (stupci: %3).")
                                  .arg(EscapeControlCharacters(m_quantityColumn), m_path,
                                       EscapeControlCharacters(m_table->Columns().join(QStringLiteral(", "))));
        return;
    }
    TCappedLines problems(5);
    int end = 0;
    for (const int record : m_chosen) {
        const auto quantity = quantityOf(*m_table, record, column);
        if (!quantity)
            problems.Add([&] {
                return QCoreApplication::translate("DataMerge",
                                                   "Zapis %1 (%2, stupac %3): količina „%4” nije cijeli broj od 0 "
                                                   "do %5.")
                    .arg(QString::number(record + 1), EscapeControlCharacters(m_table->RecordPlace(record)),
                         EscapeControlCharacters(m_quantityColumn),
                         EscapeControlCharacters(m_table->Field(record, column)), QString::number(MaxQuantity));
            });
        // An unreadable quantity counts as 0 but still gets its entry, as RecordOfLabel uses the
        // position in m_labelEnds as an index into m_chosen.
        end += quantity.value_or(0);
        m_labelEnds.push_back(end);
    }
    m_quantityProblems = problems.Lines();
}

// Takes over results already worked out, so neither choose() nor count() runs. m_firstCell stays
// this object's own, and the places of labels depend on it.
void TDataMerge::Use(const TShared &data)
{
    m_table = data.Table;
    m_fields = data.Fields;
    m_path = data.Path;
    m_sheet = data.Sheet;
    m_error = data.Error;
    m_chosen = data.Chosen;
    m_quantityColumn = data.QuantityColumn;
    m_labelEnds = data.LabelEnds;
    m_quantityProblems = data.QuantityProblems;
    m_today = data.Today;
    m_pictureFolder = data.PictureFolder;
}

// Without a table, the cells left on one sheet: 8 cells from cell 4 give 5. With a table the
// number of cells plays no part.
int TDataMerge::LabelCount(int filledCells) const
{
    if (!m_table)
        return std::max(0, filledCells - std::max(0, m_firstCell - 1));
    return m_labelEnds.empty() ? ChosenCount() : m_labelEnds.back();
}

// The label must lie from 0 to LabelCount - 1; it is not checked here.
int TDataMerge::RecordOfLabel(int label) const
{
    if (!m_table)
        return -1;
    if (m_labelEnds.empty())
        return m_chosen[std::size_t(label)];
    // Finds the first end greater than the label, which passes over records with quantity 0: with
    // ends 2, 2 and 5, label 2 belongs to the third chosen record.
    const auto end = std::upper_bound(m_labelEnds.begin(), m_labelEnds.end(), label);
    return m_chosen[std::size_t(end - m_labelEnds.begin())];
}

// The label's place from 0 in the whole print run, counted across copies. Sheets repeat the entire
// run, so each earlier copy adds all the labels.
std::int64_t TDataMerge::LabelOfCopy(int label, int page, const TPageCopy &copy, int filledCells, bool onRoll) const
{
    const std::int64_t labels = LabelCount(filledCells);
    if (!onRoll)
        return copy.Copy * labels + label;
    // A roll prints each page the copies times before the next.
    const int before = std::max(0, m_firstCell - 1);
    // The bounds cut off the skipped cells of the first page and the empty ones of the last. With
    // 7 labels, 3 a page from cell 1 and 2 copies, label 4 on page 1 has first 3 and end 6; in
    // copy 1 it is 2 × 3 + 1 × 3 + 1 = 10.
    const std::int64_t first = std::max<std::int64_t>(0, std::int64_t(page) * filledCells - before);
    const std::int64_t end = std::min<std::int64_t>(labels, std::int64_t(page + 1) * filledCells - before);
    return copy.Copies * first + copy.Copy * (end - first) + (label - first);
}

int TDataMerge::PageCount(int filledCells) const
{
    return m_table ? MergePageCount(LabelCount(filledCells), filledCells, m_firstCell) : 1;
}

// Sets record only when a table has a label for this cell, so without data the caller's value
// stands. Without a table, only page 0 is printed.
bool TDataMerge::Printed(int page, int filled, int filledCells, int &record, int &label) const
{
    const int k = RecordOfSlot(page, filled, filledCells, m_firstCell);
    if (k < 0)
        return false;  // before the first cell: already used
    label = k;
    if (!m_table)
        return page == 0;
    if (k >= LabelCount(filledCells))
        return false;
    record = RecordOfLabel(k);
    return true;
}

// Lists the labels of the whole run in order, so a cell comes up again for each page that uses it.
// The check for no cells also keeps the index into filled valid.
std::vector<TPrintedLabel> TDataMerge::PrintedCells(const std::vector<int> &filled) const
{
    std::vector<TPrintedLabel> printed;
    if (filled.empty())
        return printed;
    const int count = int(filled.size());
    const int labels = LabelCount(count);
    for (int k = 0; k < labels; ++k)
        printed.push_back({filled[std::size_t(SlotOfRecord(k, count, m_firstCell).Filled)], RecordOfLabel(k), k});
    return printed;
}

// Parses each distinct text once, as the same one is filled for label after label. The cache is
// written from const methods without a lock, so threads must not fill through one object at the
// same time.
const TFieldText &TDataMerge::text(const QString &text) const
{
    auto it = m_texts.find(text);
    if (it == m_texts.end())
        it = m_texts.emplace(text, TFieldText(text)).first;
    return it->second;
}

const TFieldCondition &TDataMerge::condition(const QString &text) const
{
    auto it = m_conditions.find(text);
    if (it == m_conditions.end())
        it = m_conditions.emplace(text, TFieldCondition(text)).first;
    return it->second;
}

// Without a record, Data is null, Record is held at 0 and RecordNumber becomes 0.
TFieldContext TDataMerge::context(int record, std::int64_t labelNumber) const
{
    // Today named here, so that no label asks the clock (and the time
    // zone file) for a date the run has fixed.
    return TFieldContext{.Data = m_table && record >= 0 ? m_fields.get() : nullptr,
                         .Record = std::max(0, record),
                         .LabelNumber = labelNumber,
                         .RecordNumber = record + 1,
                         .Today = m_today,
                         .Separators = {}};
}

// Returns nullopt only when filling failed, with the reason in *problem if asked for. Without a
// table, a text that names columns comes back with its fields visible, while one whose fields need
// no column is still filled.
std::optional<QString> TDataMerge::Filled(const QString &text, int record, std::int64_t labelNumber,
                                          std::optional<TFieldProblem> *problem) const
{
    if (!text.contains(QLatin1String("${")))
        return text;
    const TFieldText &fields = this->text(text);
    if (!m_table && !fields.Columns().isEmpty())
        return text;
    auto filled = fields.Fill(context(record, labelNumber));
    if (auto *failed = std::get_if<TFieldProblem>(&filled)) {
        if (problem)
            *problem = std::move(*failed);
        return std::nullopt;
    }
    return std::get<QString>(std::move(filled));
}

// An empty condition prints, and so does one on columns while there is no table. A condition that
// fails to evaluate gives false, so only *problem tells it from one that does not hold.
bool TDataMerge::Holds(const QString &condition, int record, std::int64_t labelNumber,
                       std::optional<TFieldProblem> *problem) const
{
    if (condition.trimmed().isEmpty())
        return true;
    const TFieldCondition &printIf = this->condition(condition);
    if (!m_table && !printIf.Columns().isEmpty())
        return true;
    const auto holds = printIf.Holds(context(record, labelNumber));
    if (const auto *failed = std::get_if<TFieldProblem>(&holds)) {
        if (problem)
            *problem = *failed;
        return false;
    }
    return std::get<bool>(holds);
}

// An empty result has two meanings: with *problem set the picture failed, without it there is none
// to draw. A record of 0 or more requires a table, because the message asks it for the record's
// place.
std::optional<TPicture> TDataMerge::Picture(const QString &name, int record, std::int64_t labelNumber,
                                            QString *problem) const
{
    const TFieldText &fields = text(name);
    if (!m_table && !fields.Columns().isEmpty())
        return std::nullopt;  // no data: the sheet's problems name the fields
    // Said of the record where there is one.
    const auto fail = [&](const QString &why) -> std::optional<TPicture> {
        if (problem)
            *problem = record < 0
                ? why
                : QCoreApplication::translate("DataMerge", "Zapis %1 (%2, stupac %3): %4")
                      .arg(QString::number(record + 1), EscapeControlCharacters(m_table->RecordPlace(record)),
                           EscapeControlCharacters(fields.Columns().join(QStringLiteral(", "))), why);
        return std::nullopt;
    };
    std::optional<TFieldProblem> unfilled;
    const auto filled = Filled(name, record, labelNumber, &unfilled);
    if (!filled)
        return fail(unfilled->Message);
    const QString file = filled->trimmed();
    if (file.isEmpty())
        return std::nullopt;  // no picture for this record
    const QString shown = EscapeControlCharacters(file);
    if (m_pictureFolder.isEmpty())
        return fail(
            QCoreApplication::translate("DataMerge", "slika „%1” traži mapu slika, a arak je nema.").arg(shown));
    const QString folder = QDir(m_pictureFolder).absolutePath() + QLatin1Char('/');
    const QString path = folder + file;
    // The name comes from the data, so both the bare name and the full path are checked before the
    // file is opened.
    if (!IsPlainFileName(file) || LeadsOutside(folder, path))
        return fail(
            QCoreApplication::translate("DataMerge", "„%1” nije ime datoteke u mapi slika %2.").arg(shown, folder));
    // Failures are remembered too, so a missing file is not tried again for each label. A file
    // that changes on disk is not read again while its entry stands.
    auto known = m_pictures.find(path);
    if (known == m_pictures.end()) {
        // Emptying the whole cache at 64 entries bounds its memory; pictures are returned by
        // value, so no caller holds a reference into it.
        if (m_pictures.size() >= 64)
            m_pictures.clear();
        QString error;
        auto loaded = PictureFile::Load(path, &error);
        known = m_pictures
                    .emplace(path,
                             loaded ? std::variant<TPicture, QString>(std::move(loaded->Picture))
                                    : std::variant<TPicture, QString>(error))
                    .first;
    }
    if (const auto *error = std::get_if<QString>(&known->second))
        return fail(QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2").arg(path, *error));
    return std::get<TPicture>(known->second);
}

// Turns the label's index into its number: Start 100 and Step 5 give label 3 the number 115.
std::optional<QString> TRecordValues::Filled(const QString &text, TLabelNumbering numbering) const
{
    std::optional<TFieldProblem> problem;
    auto filled = m_data.Filled(text, m_record, numbering.Start + m_label * numbering.Step, &problem);
    // Keeps the first problem of the label; later ones do not replace it.
    if (problem && !m_problem)
        m_problem = std::move(problem);
    return filled;
}

// Passes no place for a problem, so a failed picture looks the same here as no picture.
std::optional<TPicture> TRecordValues::FieldPicture(const QString &name) const
{
    return m_data.Picture(name, m_record, TLabelNumbering{}.Start + m_label, nullptr);
}

// An object whose condition cannot be evaluated is not printed, and the reason is kept in
// m_problem unless an earlier one is there.
bool TRecordValues::Prints(const TStickyObject &object) const
{
    std::optional<TFieldProblem> problem;
    const bool holds = m_data.Holds(object.PrintIf(), m_record, TLabelNumbering{}.Start + m_label, &problem);
    if (problem && !m_problem)
        m_problem = std::move(problem);
    return holds;
}

// The first stage that fails answers alone: reading, then choosing, then the columns and records,
// then the quantities. Later stages would only repeat the consequences of an earlier failure.
QStringList TDataMerge::Problems(const QStringList &columns, const QStringList &withoutData) const
{
    if (!m_error.isEmpty())
        return {m_error};
    if (!m_table)
        return withoutData;
    if (!m_choiceError.isEmpty())
        return {m_choiceError};
    // A table without records is left to MergeProblems, which says that the file has none.
    if (m_chosen.empty() && m_table->RecordCount() > 0)
        return {
            QCoreApplication::translate("QuireSheet", "Nijedan zapis datoteke podataka %1 nije odabran.").arg(m_path)};
    // The quantities count once the records can fill the labels.
    const QStringList problems = MergeProblems(*m_table, m_path, columns, &m_chosen);
    return problems.isEmpty() ? m_quantityProblems : problems;
}
