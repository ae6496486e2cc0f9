/*
 * Connects two settings of a sheet, the column of quantities and the folder of pictures, with
 * their controls. Refresh() carries the sheet's values to the controls. The user's choices go the
 * other way, through chooseColumn() and setFolder(), which write to the sheet first and then emit
 * a signal, so a listener already reads the new value. Until SetSheet() has given a sheet, the
 * controls change nothing.
 */
#include "sheeteditor/QuantityPictureFields.h"

#include "core/ControlCharacters.h"
#include "sheet/QuireSheet.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Without the auto default, Enter typed elsewhere in the dialog does not press the button.
QPushButton *plainButton(const char *name, const QString &caption, QWidget *window)
{
    auto *button = new QPushButton(caption, window);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The widgets belong to the window and are laid out in its grid, in rows row to row + 2. The
// caller has to keep those three rows free.
TQuantityPictureFields::TQuantityPictureFields(QWidget *window, QGridLayout &grid, int row)
    : QObject(window), m_window(window), cbQuantityColumn(new QComboBox(window)),
      edtPictureFolder(new QLineEdit(window)), btnPictureFolder(plainButton("btnPictureFolder", tr("…"), window)),
      btnClearPictureFolder(plainButton("btnClearPictureFolder", tr("Ukloni"), window))
{
    cbQuantityColumn->setObjectName(QStringLiteral("cbQuantityColumn"));
    cbQuantityColumn->setToolTip(
        tr("Stupac čiji cijeli broj kaže koliko naljepnica ispisuje svaki zapis; bez stupca po jednu"));
    edtPictureFolder->setObjectName(QStringLiteral("edtPictureFolder"));
    edtPictureFolder->setReadOnly(true);
    edtPictureFolder->setPlaceholderText(tr("bez mape slika"));
    btnPictureFolder->setToolTip(tr("Mapa iz koje slike imenovane poljem (${Slika}) uzimaju datoteke"));
    btnClearPictureFolder->setToolTip(tr("Arak bez mape slika"));

    grid.addWidget(new QLabel(tr("Količina iz stupca"), window), row, 0);
    grid.addWidget(cbQuantityColumn, row, 1);
    grid.addWidget(new QLabel(tr("Mapa slika"), window), row + 1, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPictureFolder);
    buttons->addWidget(btnClearPictureFolder);
    buttons->addStretch(1);
    grid.addLayout(buttons, row + 1, 1);
    // The whole width for the folder's path, as for the data file's.
    grid.addWidget(edtPictureFolder, row + 2, 0, 1, 2);

    // activated comes from the user's choice alone, so Refresh() can empty and refill the list
    // without writing back to the sheet.
    connect(cbQuantityColumn, &QComboBox::activated, this, [this] { chooseColumn(); });
    connect(btnPictureFolder, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(btnClearPictureFolder, &QPushButton::clicked, this, [this] { setFolder(QString()); });
}

// Keeps the pointer without owning the sheet. With null the controls keep what they last showed.
void TQuantityPictureFields::SetSheet(TQuireSheet *sheet)
{
    m_sheet = sheet;
    Refresh();
}

void TQuantityPictureFields::Refresh()
{
    if (!m_sheet)
        return;
    // Null when there is no readable data. The list then holds no columns of a file, and the box
    // is disabled further down.
    const TDataTable *table = m_sheet->Data().Table();
    QStringList columns = table ? table->Columns() : QStringList();
    // A column the file lacks shows as chosen, which the sheet's problems
    // name.
    const QString &chosen = m_sheet->QuantityColumn();
    if (!chosen.isEmpty() && !columns.contains(chosen))
        columns << chosen;
    cbQuantityColumn->clear();
    cbQuantityColumn->addItem(tr("(po jednu)"), QString());
    // The text is the name made fit to show, the item's data is the name as the file has it.
    // Lookups and the sheet use the data, so a name with a line break in it still matches.
    for (const QString &column : columns)
        cbQuantityColumn->addItem(EscapeControlCharacters(column), column);
    // The first entry stands for one label a record, and is also where a failed lookup (-1) ends
    // up.
    cbQuantityColumn->setCurrentIndex(std::max(0, cbQuantityColumn->findData(chosen)));
    cbQuantityColumn->setEnabled(table != nullptr);
    const QString folder = QDir::toNativeSeparators(m_sheet->PictureFolder());
    edtPictureFolder->setText(folder);
    edtPictureFolder->setToolTip(folder);
    // A path too long for the field shows its beginning.
    edtPictureFolder->setCursorPosition(0);
    btnClearPictureFolder->setEnabled(!folder.isEmpty());
}

void TQuantityPictureFields::chooseColumn()
{
    const QString column = cbQuantityColumn->currentData().toString();
    // The signal comes also when the entry already chosen is picked again; that must not redraw
    // the sheet.
    if (!m_sheet || column == m_sheet->QuantityColumn())
        return;
    m_sheet->SetQuantityColumn(column);
    emit QuantityColumnChanged();
}

void TQuantityPictureFields::chooseFolder()
{
    if (!m_sheet)
        return;
    // From the folder chosen before, else from the data file's.
    const QString start = !m_sheet->PictureFolder().isEmpty() ? m_sheet->PictureFolder()
        : m_sheet->Data().File().isEmpty()                    ? QDir::homePath()
                                                              : QFileInfo(m_sheet->Data().File()).absolutePath();
    const QString folder = Messages::Current().FolderName(m_window, tr("Mapa slika"), start);
    // An empty name, as from a cancelled dialog, keeps the present folder. The path is cleaned, so
    // that C:/a/../b and C:/b count as the same folder in setFolder().
    if (!folder.isEmpty())
        setFolder(QDir::cleanPath(folder));
}

// Takes a chosen folder, or an empty string to remove it. The same folder again is no change and
// emits nothing.
void TQuantityPictureFields::setFolder(const QString &folder)
{
    if (!m_sheet || folder == m_sheet->PictureFolder())
        return;
    m_sheet->SetPictureFolder(folder);
    emit PictureFolderChanged();
}
