// The sheet editor's data: the file chosen and its sheet, what the sheet
// takes from it beside the fields' values, and the line that counts its
// records, labels and pages.
#include "sheeteditor/QuireDefForm.h"

#include "sheet/QuireSheet.h"
#include "sheeteditor/QuantityPictureFields.h"
#include "sheeteditor/RecordsPanel.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

void TfrmQuireDef::chooseData()
{
    const QString path = Messages::Current().OpenFileName(
        this, tr("Datoteka podataka"),
        tr("Podaci: CSV, TSV, radne knjige (*.csv *.tsv *.txt *.xlsx *.ods *.xls);;Sve (*)"));
    if (path.isEmpty())
        return;
    if (!m_sheet->SetDataFile(path))
        ShowMessage(this, m_sheet->Data().Error());
    showData();
}

void TfrmQuireDef::chooseDataSheet()
{
    if (!m_sheet->SetDataFile(m_sheet->Data().File(), cbDataSheet->currentText()))
        ShowMessage(this, m_sheet->Data().Error());
    showData();
}

QString TfrmQuireDef::dataLine() const
{
    const TDataMerge &data = m_sheet->Data();
    if (data.File().isEmpty())
        return QString();
    const int records = data.RecordCount();
    QString info = data.ChosenCount() == records ? tr("Zapisi: %1").arg(records)
                                                 : tr("Zapisi: %1 od %2").arg(data.ChosenCount()).arg(records);
    // The records' quantities make the labels, which make the pages.
    if (!data.QuantityColumn().isEmpty())
        info += tr(", naljepnice: %1").arg(data.LabelCount(m_sheet->FilledCellCount()));
    info += tr(", stranice: %1").arg(m_sheet->PageCount());
    if (const int skipped = data.EmptyRows(); skipped > 0)
        info += tr(", preskočeni prazni retci: %1").arg(skipped);
    if (const int hidden = data.HiddenRows(); hidden > 0)
        info += tr(", izostavljeni skriveni retci: %1").arg(hidden);
    return info;
}

// The data file, its sheet, records and pages, the column of quantities and
// the folder of pictures, the starting cell and the page shown.
void TfrmQuireDef::showData()
{
    const bool drawing = m_drawDisabled;
    m_drawDisabled = true;
    const TDataMerge &data = m_sheet->Data();
    edtDataFile->setText(QFileInfo(data.File()).fileName());
    edtDataFile->setToolTip(data.File());
    btnClearData->setEnabled(!data.File().isEmpty());
    const QStringList sheets = data.Table() ? data.Table()->SheetNames : QStringList();
    cbDataSheet->clear();
    cbDataSheet->addItems(sheets);
    cbDataSheet->setCurrentIndex(data.Table() ? int(sheets.indexOf(data.Table()->SheetName)) : -1);
    cbDataSheet->setVisible(!sheets.isEmpty());
    lblDataInfo->setText(dataLine());
    m_quantityPicture->Refresh();
    pnRecords->Refresh();
    seFirstCell->setRange(1, std::max(1, m_sheet->FilledCellCount()));
    seFirstCell->setValue(data.FirstCell());
    sePage->setRange(1, m_sheet->PageCount());
    sePage->setValue(m_sheet->Page() + 1);
    m_drawDisabled = drawing;
    updateWarnings();
}
