/*
 * Lets the user pick which records are printed and shows how each one stands. The sheet owns the
 * choice, a text for the record list and one for the filter; ticks, typed list, filter and button
 * all reach it through choose, which then emits ChoiceChanged. Nothing here redraws after that, so
 * the owner must call Refresh to show the result. Refresh copies ticks, chosen records and
 * problems into containers by record number, while field texts are read from the table when the
 * view asks. While it writes the fields, m_showing keeps their signals from being taken for the
 * user's.
 */
#include "sheeteditor/RecordsPanel.h"

#include "core/ControlCharacters.h"
#include "core/ScopedFlag.h"
#include "graphics/Colors.h"
#include "sheet/QuireSheet.h"
#include "sheet/SheetProblems.h"

#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The filter's operators as the list shows them, and as a filter writes
// them.
const struct {
    const char *Shown;
    // Goes into the filter text between column and value, and is how showFilter finds the entry
    // again, so it must equal what TRecordFilter::OperatorText gives.
    const char *Written;
} filterOperators[] = {
    {"=", "="}, {"\u2260", "!="}, {"<", "<"}, {">", ">"}, {QT_TRANSLATE_NOOP("TRecordsPanel", "sadrži"), "~"}};

}  // namespace

// Everything is read between beginResetModel and endResetModel, so the view drops its old indexes
// before the row count changes. Without a sheet or a table the containers end up empty and the
// model has no rows.
void TRecordsModel::Refresh(const TQuireSheet *sheet)
{
    beginResetModel();
    m_sheet = sheet;
    const TDataTable *table = m_sheet ? m_sheet->Data().Table() : nullptr;
    const int count = table ? table->RecordCount() : 0;
    m_ticked.assign(std::size_t(count), 0);
    m_chosen.assign(std::size_t(count), 0);
    m_problems.clear();
    if (table) {
        // The ticks are the list's; the filter greys what it leaves out.
        const auto listed = ChooseRecords(*table, {m_sheet->Data().Choice().Records, QString()});
        // If the list text cannot be read there is no result, and no record is ticked.
        for (const int k : listed.value_or(std::vector<int>{}))
            m_ticked[std::size_t(k)] = 1;
        // These are the records left after both list and filter, so a record can be ticked and
        // still be grey.
        for (const int k : m_sheet->Data().Chosen())
            m_chosen[std::size_t(k)] = 1;
        for (const auto &p : table->FieldProblems())
            m_problems[p.Record] << p.Problem;
        // Where missing fields count as empty, no record is too short and the loop ends before its
        // first turn. Otherwise, under a header of 5 columns, a record with 3 fields gets a
        // problem naming 3 and 5.
        for (int k = 0; k < count && !table->MissingFieldsAreEmpty; ++k)
            if (table->FieldCount(k) < table->Columns().size())
                m_problems[k]
                    << tr("Zapis ima %1 polja, a zaglavlje %2.").arg(table->FieldCount(k)).arg(table->Columns().size());
        // Problems with a negative record belong to no row. A record on three labels with the same
        // problem lists it once. value() adds no entry to the hash, which matters because data()
        // paints red every record found in it.
        for (const auto &p : TSheetProblems(*m_sheet).PrintProblems())
            if (p.Record >= 0 && !m_problems.value(p.Record).contains(p.Problem))
                m_problems[p.Record] << p.Problem;
    }
    endResetModel();
}

// Counted from m_ticked and not from the table, so the rows always match the vectors that data()
// indexes. A valid parent has no children in a flat table.
int TRecordsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_ticked.size()); }

int TRecordsModel::columnCount(const QModelIndex &parent) const
{
    const TDataTable *table = m_sheet ? m_sheet->Data().Table() : nullptr;
    // One more than the file's columns, for the tick column: 4 columns in the file make 5 here.
    return parent.isValid() || !table ? 0 : int(table->Columns().size()) + 1;
}

// Does not check the range; data() has done so before calling.
bool TRecordsModel::ticked(int record) const { return m_ticked[std::size_t(record)] != 0; }

QVariant TRecordsModel::data(const QModelIndex &index, int role) const
{
    const TDataTable *table = m_sheet ? m_sheet->Data().Table() : nullptr;
    if (!table || !index.isValid() || index.row() >= int(m_ticked.size()))
        return QVariant();
    const int record = index.row();
    const bool marked = m_problems.contains(record);
    switch (role) {
    case Qt::DisplayRole:
        // Records count from 0 inside and from 1 on screen, so row 0 shows 1. View column 1 is the
        // file's column 0, hence the shift by one.
        return index.column() == 0 ? QVariant(record + 1)
                                   : QVariant(EscapeControlCharacters(table->Field(record, index.column() - 1)));
    case Qt::CheckStateRole:
        // An empty value in the other columns means that no check box is drawn there.
        return index.column() == 0 ? QVariant(ticked(record) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::ToolTipRole:
        // Problem texts may quote what the file holds, so they are escaped like the fields.
        return marked ? QVariant(EscapeControlCharacters(m_problems.value(record).join(QLatin1Char('\n'))))
                      : QVariant();
    case Qt::BackgroundRole:
        return marked ? QVariant(QBrush(QColor(255, 215, 215))) : QVariant();
    case Qt::ForegroundRole:
        // A chosen record returns nothing, which leaves the view's own text colour.
        return m_chosen[std::size_t(record)] ? QVariant() : QVariant(QBrush(Qt::gray));
    default:
        return QVariant();
    }
}

QVariant TRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const TDataTable *table = m_sheet ? m_sheet->Data().Table() : nullptr;
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !table)
        return QVariant();
    // value() gives an empty text for a section past the last column instead of failing.
    return section == 0 ? tr("Zapis") : EscapeControlCharacters(table->Columns().value(section - 1));
}

Qt::ItemFlags TRecordsModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the first column can be checked; without this flag a click on its box would not reach
    // setData.
    return index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

bool TRecordsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= int(m_ticked.size()))
        return false;
    // The value is a Qt::CheckState, and anything but Checked takes the tick away.
    m_ticked[std::size_t(index.row())] = value.toInt() == Qt::Checked;
    std::vector<int> records;
    // The whole list is sent, not just the change, in rising order and counted from 0: ticks in
    // the first and third rows send 0 and 2.
    for (std::size_t k = 0; k < m_ticked.size(); ++k)
        if (m_ticked[k])
            records.push_back(int(k));
    emit TicksChanged(records);
    return true;
}

TRecordsPanel::TRecordsPanel(QWidget *parent) : QWidget(parent), m_model(new TRecordsModel(this))
{
    setObjectName(QStringLiteral("pnRecords"));
    tvRecords = new QTableView(this);
    tvRecords->setObjectName(QStringLiteral("tvRecords"));
    tvRecords->setModel(m_model);
    tvRecords->verticalHeader()->hide();
    tvRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    edtRecords = new QLineEdit(this);
    edtRecords->setObjectName(QStringLiteral("edtRecords"));
    edtRecords->setPlaceholderText(tr("svi, ili npr. 5-20, 33"));
    btnAllRecords = new QPushButton(tr("Svi"), this);
    btnAllRecords->setObjectName(QStringLiteral("btnAllRecords"));
    // In a dialog, an auto-default button would be pressed by Enter in the fields beside it and
    // would drop the choice being typed.
    btnAllRecords->setAutoDefault(false);
    cbWhereColumn = new QComboBox(this);
    cbWhereColumn->setObjectName(QStringLiteral("cbWhereColumn"));
    cbWhereOperator = new QComboBox(this);
    cbWhereOperator->setObjectName(QStringLiteral("cbWhereOperator"));
    // The item shows the translated sign and carries the written one as its data, so the filter
    // text does not depend on the language.
    for (const auto &op : filterOperators)
        cbWhereOperator->addItem(tr(op.Shown), QString::fromLatin1(op.Written));
    edtWhereValue = new QLineEdit(this);
    edtWhereValue->setObjectName(QStringLiteral("edtWhereValue"));
    cbRememberChoice = new QCheckBox(tr("Zapamti odabir"), this);
    cbRememberChoice->setObjectName(QStringLiteral("cbRememberChoice"));
    cbRememberChoice->setToolTip(tr("Arak sprema i ovaj odabir zapisa; inače se pri otvaranju ispisuju svi zapisi"));
    lblChoiceError = new QLabel(this);
    lblChoiceError->setObjectName(QStringLiteral("lblChoiceError"));
    lblChoiceError->setWordWrap(true);
    lblChoiceError->setStyleSheet(Colors::WarningStyle());
    lblChoiceError->hide();

    auto *choice = new QGridLayout;
    choice->addWidget(new QLabel(tr("Zapisi"), this), 0, 0);
    choice->addWidget(edtRecords, 0, 1, 1, 3);
    choice->addWidget(btnAllRecords, 0, 4);
    choice->addWidget(new QLabel(tr("Filtar"), this), 1, 0);
    choice->addWidget(cbWhereColumn, 1, 1);
    choice->addWidget(cbWhereOperator, 1, 2);
    choice->addWidget(edtWhereValue, 1, 3, 1, 2);
    choice->addWidget(cbRememberChoice, 2, 0, 1, 5);
    choice->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(lblChoiceError);
    layout->addWidget(tvRecords, 1);

    connect(m_model, &TRecordsModel::TicksChanged, this,
            [this](const std::vector<int> &ticked) { applyTicks(ticked); });
    // editingFinished also comes when the field merely loses focus, so applyList and applyFilter
    // compare with the present choice before acting.
    connect(edtRecords, &QLineEdit::editingFinished, this, [this] { applyList(); });
    connect(btnAllRecords, &QPushButton::clicked, this, [this] { chooseAll(); });
    connect(cbWhereColumn, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(cbWhereOperator, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(edtWhereValue, &QLineEdit::editingFinished, this, [this] { applyFilter(); });
    connect(cbRememberChoice, &QCheckBox::toggled, this, [this](bool on) {
        // toggled fires for setChecked as well, so Refresh would otherwise write back what it is
        // only showing.
        if (m_showing || !m_sheet)
            return;
        m_sheet->SetRememberChoice(on);
        // The records stay the same, but the signal is sent so that listeners, the history among
        // them, learn of the change.
        emit ChoiceChanged();
    });
}

void TRecordsPanel::Refresh()
{
    ScopedFlag guard(m_showing);
    m_model->Refresh(m_sheet);
    setEnabled(m_sheet && m_sheet->Data().HasData());
    if (!m_sheet)
        return;
    edtRecords->setText(m_sheet->Data().Choice().Records);
    // Reads m_sheet unchecked, so it has to stay below the test for null.
    showFilter();
    cbRememberChoice->setChecked(m_sheet->Data().RemembersChoice());
    lblChoiceError->setText(m_sheet->Data().ChoiceError());
    lblChoiceError->setVisible(!m_sheet->Data().ChoiceError().isEmpty());
}

void TRecordsPanel::showFilter()
{
    const TDataTable *table = m_sheet->Data().Table();
    const QStringList columns = table ? table->Columns() : QStringList();
    // No result means no filter that can be shown, and the fields fall back to the first column
    // entry, "=" and an empty value.
    const auto filter = ParseRecordFilter(m_sheet->Data().Choice().Where);
    // Clearing and refilling change the current index and so call applyFilter; without m_showing
    // that would wipe the sheet's filter halfway through.
    cbWhereColumn->clear();
    cbWhereColumn->addItem(tr("(bez filtra)"), QString());
    // The name is shown escaped but kept raw as data, because the filter text needs it as the file
    // has it.
    for (const QString &column : columns)
        cbWhereColumn->addItem(EscapeControlCharacters(column), column);
    // findData gives -1 for a column the present file lacks, and max turns that into 0, the entry
    // for no filter.
    cbWhereColumn->setCurrentIndex(filter ? std::max(0, cbWhereColumn->findData(filter->Column)) : 0);
    const QString op = filter ? TRecordFilter::OperatorText(filter->Operator) : QStringLiteral("=");
    cbWhereOperator->setCurrentIndex(std::max(0, cbWhereOperator->findData(op)));
    edtWhereValue->setText(filter ? filter->Value : QString());
}

// The sheet is changed before the signal, so that whoever hears it reads the new choice. Callers
// make sure there is a sheet.
void TRecordsPanel::choose(const QString &records, const QString &where)
{
    m_sheet->SetRecordChoice({records, where});
    emit ChoiceChanged();
}

void TRecordsPanel::applyTicks(const std::vector<int> &ticked)
{
    const TDataTable *table = m_sheet->Data().Table();
    // With every record ticked the list is stored as an empty text, the form that stands for all:
    // 40 ticks of 40 give no list, while the filter stays as it was.
    const bool all = table && int(ticked.size()) == table->RecordCount();
    choose(all ? QString() : RecordListText(ticked), m_sheet->Data().Choice().Where);
}

void TRecordsPanel::applyList()
{
    // Both sides are trimmed, so added spaces alone do not count as a change.
    if (!m_showing && edtRecords->text().trimmed() != m_sheet->Data().Choice().Records.trimmed())
        choose(edtRecords->text().trimmed(), m_sheet->Data().Choice().Where);
}

void TRecordsPanel::applyFilter()
{
    if (m_showing || !m_sheet)
        return;
    const QString column = cbWhereColumn->currentData().toString();
    // The parts are joined without spaces: column Grad, operator != and value Split give
    // Grad!=Split. With no column picked, operator and value are ignored and the filter is empty.
    const QString where = column.isEmpty()
        ? QString()
        : column + cbWhereOperator->currentData().toString() + edtWhereValue->text().trimmed();
    // Without this test, leaving the value field untouched would send ChoiceChanged and so ask for
    // a step in the history.
    if (where != m_sheet->Data().Choice().Where)
        choose(m_sheet->Data().Choice().Records, where);
}

void TRecordsPanel::chooseAll()
{
    if (m_sheet)
        choose(QString(), QString());
}
