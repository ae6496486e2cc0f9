#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TQuireSheet;

// The sheet editor's fields of what a sheet takes from its data beside the
// values of the fields: "Količina iz stupca", the column whose whole number
// says how many labels each record prints (none chosen: one each), and
// "Mapa slika", the folder that the pictures a field names ("${Slika}")
// come from, chosen with "…" and emptied with "Ukloni". A change goes to
// the sheet, which redraws, and then its signal says so.
class TQuantityPictureFields : public QObject {
    Q_OBJECT
public:
    // The fields, in three rows of the grid from row on: the column and the
    // folder's buttons beside their captions, then the folder across the
    // grid. window is where they are made.
    TQuantityPictureFields(QWidget *window, QGridLayout &grid, int row);

    // The sheet whose fields they are, shown.
    void SetSheet(TQuireSheet *sheet);
    // Shows the sheet's column among the columns of its data, and its
    // folder.
    void Refresh();

signals:
    void QuantityColumnChanged();
    void PictureFolderChanged();

private:
    void chooseColumn();
    void chooseFolder();
    void setFolder(const QString &folder);

    QWidget *m_window;
    TQuireSheet *m_sheet = nullptr;
    QComboBox *cbQuantityColumn;
    QLineEdit *edtPictureFolder;
    QPushButton *btnPictureFolder;
    QPushButton *btnClearPictureFolder;
};
