#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TQuireSheet;

// The records of a sheet's data file as a table: a column that ticks the
// records to print, then the file's columns. A record that a filter leaves
// out shows grey; a record with a problem (a field whose value cannot be
// told, too few fields, a label that would print wrong) shows red, the
// problem in its tool tip. Read from the table as the view shows it, so
// that hundreds of thousands of records cost no more than a screenful.
class TRecordsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the sheet's table, the records chosen and the problems anew.
    void Refresh(const TQuireSheet *sheet);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A tick given or taken asks for the records ticked.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void TicksChanged(const std::vector<int> &ticked);

private:
    bool ticked(int record) const;
    const TQuireSheet *m_sheet = nullptr;
    std::vector<char> m_ticked;          // by record: in the list of records chosen
    std::vector<char> m_chosen;          // by record: printed
    QHash<int, QStringList> m_problems;  // by record
};

// The records a sheet prints, chosen in its editor: by ticks, a typed list
// of numbers and ranges ("5-20, 33"), all of them, or a filter of one
// column compared with a value; and whether the sheet keeps the choice
// ("Zapamti odabir").
class TRecordsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TRecordsPanel(QWidget *parent = nullptr);

    // The sheet whose records the panel chooses.
    void SetSheet(TQuireSheet *sheet) { m_sheet = sheet; }
    // Shows the sheet's data and choice as they are now.
    void Refresh();

signals:
    // The records chosen changed.
    void ChoiceChanged();

private:
    void applyTicks(const std::vector<int> &ticked);
    void applyList();
    void applyFilter();
    void chooseAll();
    void choose(const QString &records, const QString &where);
    // The filter's fields as the choice's filter has them.
    void showFilter();

    TQuireSheet *m_sheet = nullptr;
    TRecordsModel *m_model;
    bool m_showing = false;
    QTableView *tvRecords = nullptr;
    QLineEdit *edtRecords = nullptr;
    QPushButton *btnAllRecords = nullptr;
    QComboBox *cbWhereColumn = nullptr;
    QComboBox *cbWhereOperator = nullptr;
    QLineEdit *edtWhereValue = nullptr;
    QCheckBox *cbRememberChoice = nullptr;
    QLabel *lblChoiceError = nullptr;
};
