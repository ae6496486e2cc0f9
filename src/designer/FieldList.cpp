/*
 * Lets the user look through a table of data one record at a time and put its columns, as fields,
 * into the label's text. Both ways of loading a table end in showColumns, which rebuilds the
 * column list and the record range and then calls showRecord. That also runs when the record, the
 * selection or the current object changes, and fills in the values and the preview from Filled.
 * The document is only read here: a chosen field is handed to the Insert callback.
 */
#include "designer/FieldList.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/LayoutFile.h"
#include "core/DataFile.h"
#include "designer/FieldMarks.h"
#include "fields/FieldText.h"
#include "label/LabelDocument.h"
#include "widgets/Messages.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <variant>

// "Ime" gives ${Ime}, while "Cijena;EUR", "=x" or a name with a blank at either end gives the
// bracketed form, as in ${=[Cijena;EUR]}.
QString ColumnField(const QString &column)
{
    // A plain name runs to the first ";" or "}", without the blanks around
    // it; an expression's brackets hold anything but "]" and "}".
    if (column.contains(QLatin1Char(';')) || column.startsWith(QLatin1Char('=')) || column.trimmed() != column)
        return QStringLiteral("${=[%1]}").arg(column);
    return QStringLiteral("${%1}").arg(column);
}

TFieldList::TFieldList(TLabelDocument &document, QWidget *parent)
    : QGroupBox(tr("Polja podataka"), parent), m_document(document)
{
    setObjectName(QStringLiteral("gbFields"));
    auto *layout = new QVBoxLayout(this);
    auto *fileRow = new QHBoxLayout;
    lblDataFile = new QLabel(this);
    lblDataFile->setObjectName(QStringLiteral("lblDataFile"));
    lblDataFile->setWordWrap(true);
    btnChooseData = new QPushButton(tr("Odaberi…"), this);
    btnChooseData->setObjectName(QStringLiteral("btnChooseData"));
    // In a dialog, an auto-default button could be pressed by Enter typed elsewhere.
    btnChooseData->setAutoDefault(false);
    fileRow->addWidget(lblDataFile, 1);
    fileRow->addWidget(btnChooseData);
    layout->addLayout(fileRow);
    twFields = new QTreeWidget(this);
    twFields->setObjectName(QStringLiteral("twFields"));
    twFields->setHeaderLabels({tr("Polje"), tr("Vrijednost")});
    twFields->setRootIsDecorated(false);
    twFields->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    twFields->setMinimumHeight(120);
    layout->addWidget(twFields);
    auto *form = new QFormLayout;
    seRecord = new QSpinBox(this);
    seRecord->setObjectName(QStringLiteral("seRecord"));
    seRecord->setRange(1, 1);
    form->addRow(tr("Zapis"), seRecord);
    layout->addLayout(form);
    btnInsertField = new QPushButton(tr("Umetni polje"), this);
    btnInsertField->setObjectName(QStringLiteral("btnInsertField"));
    btnInsertField->setAutoDefault(false);
    btnInsertField->setToolTip(tr("Umeće odabrano polje na mjesto pokazivača u tekstu koji se uređuje, ili u "
                                  "označeni tekst ili barkod."));
    layout->addWidget(btnInsertField);
    lblFilled = new QLabel(this);
    lblFilled->setObjectName(QStringLiteral("lblFilled"));
    lblFilled->setWordWrap(true);
    // Data may contain characters that look like markup; they are shown as they stand.
    lblFilled->setTextFormat(Qt::PlainText);
    layout->addWidget(lblFilled);
    // The text being edited keeps the keyboard while a field is chosen and
    // put in.
    for (QWidget *w : std::initializer_list<QWidget *>{twFields, btnInsertField, btnChooseData})
        w->setFocusPolicy(Qt::NoFocus);
    connect(btnChooseData, &QPushButton::clicked, this, &TFieldList::chooseData);
    connect(btnInsertField, &QPushButton::clicked, this, &TFieldList::insertChosen);
    connect(twFields, &QTreeWidget::itemDoubleClicked, this, &TFieldList::insertChosen);
    connect(seRecord, &QSpinBox::valueChanged, this, &TFieldList::showRecord);
    connect(&document, &TLabelDocument::SelectionChanged, this, &TFieldList::showRecord);
    // The preview depends on the current object alone, so changes to others are passed over.
    connect(&document, &TLabelDocument::ObjectChanged, this, [this](TStickyObject *object) {
        if (object == m_document.Current())
            showRecord();
    });
    showColumns();
}

// Takes the first sheet using the label whose data file can be read. If there is none, the table
// and captions stay as they were.
void TFieldList::ReadSheetData(const TCatalogue &catalogue, const QString &stickyId)
{
    for (const TQuire *sheet : SheetsUsingSticky(catalogue, stickyId)) {
        const TLayoutExtras extras = ReadLayoutExtras(catalogue, sheet->ID());
        if (extras.DataFile.isEmpty())
            continue;
        // No reason is asked for: a file that cannot be read is skipped without a message and the
        // next sheet is tried.
        if (auto table = ReadDataFile(extras.DataFile, extras.DataSheet)) {
            m_table = std::move(table);
            lblDataFile->setText(tr("Podaci arka „%1”: %2").arg(sheet->Name(), QFileInfo(extras.DataFile).fileName()));
            showColumns();
            return;
        }
    }
}

// On failure the user is told why and the table already loaded stays in use; it is replaced only
// once the new one has been read.
bool TFieldList::ReadData(const QString &path, const QString &sheet)
{
    QString reason;
    auto table = ReadDataFile(path, sheet, &reason);
    if (!table) {
        ShowMessage(this, tr("Datoteka podataka %1 ne može se pročitati: %2").arg(path, reason));
        return false;
    }
    m_table = std::move(table);
    lblDataFile->setText(QFileInfo(path).fileName());
    showColumns();
    return true;
}

void TFieldList::chooseData()
{
    const QString path = Messages::Current().OpenFileName(
        this, tr("Datoteka podataka"),
        tr("Podaci: CSV, TSV, radne knjige (*.csv *.tsv *.txt *.xlsx *.ods *.xls);;Sve (*)"));
    // The path is empty when no file was chosen.
    if (!path.isEmpty())
        ReadData(path);
}

void TFieldList::showColumns()
{
    twFields->clear();
    if (!m_table) {
        lblDataFile->setText(tr("Nema podataka: odaberite datoteku podataka."));
        seRecord->setEnabled(false);
        btnInsertField->setEnabled(false);
        lblFilled->clear();
        return;
    }
    for (const QString &column : m_table->Columns())
        new QTreeWidgetItem(twFields, {column});
    if (twFields->topLevelItemCount() > 0)
        twFields->setCurrentItem(twFields->topLevelItem(0));
    // The list must be filled by now: if the old record lies beyond the new range, the spin box
    // changes its value and showRecord runs at once. A table without records still gets the range
    // 1 to 1, but disabled.
    seRecord->setRange(1, std::max(1, m_table->RecordCount()));
    seRecord->setEnabled(m_table->RecordCount() > 0);
    btnInsertField->setEnabled(!m_table->Columns().isEmpty());
    // Needed even after setRange, which signals nothing when the record number stays the same.
    showRecord();
}

// The box counts from 1 and the table from 0, so 3 in the box is record 2.
int TFieldList::Record() const { return seRecord->value() - 1; }

void TFieldList::showRecord()
{
    if (!m_table)
        return;
    const int record = Record();
    const bool present = record < m_table->RecordCount();
    // Row i of the list is column i of the table, since showColumns adds them in that order;
    // sorting the list would break this.
    for (int i = 0; i < twFields->topLevelItemCount(); ++i)
        twFields->topLevelItem(i)->setText(1, present ? m_table->Field(record, i) : QString());
    lblFilled->setText(Filled());
}

// Fills the current object's texts from the chosen record, leaving out those without fields. The
// first problem met is returned alone, in place of any texts already filled.
QString TFieldList::Filled() const
{
    const TStickyObject *object = m_document.Current();
    if (!m_table || !object || Record() >= m_table->RecordCount())
        return QString();
    QStringList filled;
    for (const QString &written : object->FieldTexts()) {
        const TFieldText text(written);
        if (!text.HasFields())
            continue;
        const TFieldData data(*m_table, text.Columns());
        TFieldContext context;
        // The context holds only a pointer, so data has to outlive the call to Fill.
        context.Data = &data;
        context.Record = Record();
        // The preview counts one label per record: with 3 in the box, Record is 2 and both numbers
        // are 3.
        context.LabelNumber = Record() + 1;
        context.RecordNumber = Record() + 1;
        const auto result = text.Fill(context);
        if (const auto *problem = std::get_if<TFieldProblem>(&result))
            return problem->Message;
        filled << std::get<QString>(result);
    }
    return filled.isEmpty() ? QString() : tr("Ispis: %1").arg(filled.join(QLatin1Char('\n')));
}

// Does nothing while no column is current or no Insert callback is set.
void TFieldList::insertChosen()
{
    const QTreeWidgetItem *item = twFields->currentItem();
    if (item && Insert)
        Insert(ColumnField(item->text(0)));
}
