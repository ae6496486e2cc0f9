#pragma once

#include "core/DataTable.h"

#include <QGroupBox>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TCatalogue;
class TLabelDocument;

// "Polja podataka": the columns of a data file beside the design, to put
// "${Column}" into the text or code being edited, with the fields of a
// chosen record beside them and the current object's text as that record
// fills it. The data file is that of a sheet that places the design, or one
// the user picks; what it shows changes no object and no file.
class TFieldList : public QGroupBox {
    Q_OBJECT
public:
    TFieldList(TLabelDocument &document, QWidget *parent);

    // Reads the data file of the first sheet of the catalogue that places
    // the design and has one; none, or one that cannot be read, leaves the
    // list empty.
    void ReadSheetData(const TCatalogue &catalogue, const QString &stickyId);
    // Reads a data file (a workbook's sheet given or its first); false, with
    // the reason shown, when it cannot be read.
    bool ReadData(const QString &path, const QString &sheet = QString());
    // Puts the field of the column into what is being edited: the box of a
    // text being typed into, else the current object's field at its cursor.
    // Given by the designer: it answers whether one took it.
    std::function<bool(const QString &field)> Insert;

    const std::optional<TDataTable> &Table() const { return m_table; }
    // The record shown, from 0.
    int Record() const;
    // The current object's texts filled from the record shown, a line each,
    // or the first problem met; empty without data or fields.
    QString Filled() const;

private:
    void chooseData();
    void showColumns();
    void showRecord();
    void insertChosen();

    TLabelDocument &m_document;
    std::optional<TDataTable> m_table;
    QLabel *lblDataFile = nullptr;
    QPushButton *btnChooseData = nullptr;
    QTreeWidget *twFields = nullptr;
    QSpinBox *seRecord = nullptr;
    QPushButton *btnInsertField = nullptr;
    QLabel *lblFilled = nullptr;
};

// The field that names the column in a text: "${Naziv}", or an expression
// "${=[a;b]}" for a name that a plain field cannot hold.
QString ColumnField(const QString &column);
