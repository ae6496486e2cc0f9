// How a sheet starts in the sheet editor: from a label design, every cell
// filled with it, or from a product of label stock.
#include "sheeteditor/QuireDefForm.h"

#include "catalogue/Catalogue.h"
#include "core/ScopedFlag.h"
#include "products/ProductSizes.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"
#include "widgets/Messages.h"
#include "widgets/ProductDialog.h"
#include "widgets/SizeList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// An unknown id or a design without a dimension leaves the window as it was, and the history is
// not started from here.
void TfrmQuireDef::StartWith(const QString &stickyId)
{
    TSticky *sticky = m_catalogue.FindStickyById(stickyId);
    if (!sticky || !sticky->Dim())
        return;
    // The size goes first: Fill below works on the regions the sheet has at that moment, and the
    // slots of this change run before it.
    cbDim->setCurrentIndex(cbDim->findText(sticky->Dim()->Caption()));
    edtName->setText(sticky->Name());
    // Matched by the id kept in the item's data, since two designs may show the same name.
    for (int i = 0; i < lvStickyList->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *item = lvStickyList->topLevelItem(i); item->data(0, Qt::UserRole).toString() == stickyId)
            lvStickyList->setCurrentItem(item);
    m_sheet->Fill(ChooseCells(m_sheet->Regions(), 0, 1, 1), sticky);
    // Comes before the state is taken below, because that state also keeps whether the size is
    // locked.
    lockSize();
    // The window opens so: there is nothing before it to go back to.
    m_history->Start(state());
}

void TfrmQuireDef::showProduct()
{
    const TProductRef &product = m_sheet->Product();
    lblProduct->setText(tr("Proizvod: %1 %2").arg(product.Brand, product.Part));
    // Without a product the text would be the bare caption, so the label is hidden.
    lblProduct->setVisible(!product.IsEmpty());
}

void TfrmQuireDef::chooseProduct()
{
    TfrmProducts products(this);
    // Chosen() is tested too, as accepting the dialog need not mean that a product was picked. The
    // product is used while the dialog that gave it still exists.
    if (ExecDialog(products) == QDialog::Accepted && products.Chosen())
        StartWithProduct(*products.Chosen());
}

void TfrmQuireDef::StartWithProduct(const TLabelProduct &product)
{
    const TProductSheet sheet = ProductSheet(product);
    QString error;
    TDimension *size = SizeForProduct(m_catalogue, sheet, &error);
    // An error is told but does not end the work: the size returned is used below all the same.
    if (!error.isEmpty())
        ShowMessage(this, error);
    // Added first if the list lacks it, so that the search below finds an entry to select.
    if (cbDim->findText(size->Caption()) < 0)
        AddSize(cbDim, *size);
    // The product's size is part of the product's one step.
    if (const int index = cbDim->findText(size->Caption()); index != cbDim->currentIndex()) {
        {
            // Without the flag, the change of index would be recorded as a step of its own, ahead
            // of the product's. applySize is then called directly, after the flag is let go.
            ScopedFlag guard(m_drawDisabled);
            cbDim->setCurrentIndex(index);
        }
        applySize(false);
    }
    // A product that gives no page size keeps the paper already set.
    if (!product.Page.isEmpty())
        m_quire->SetPaper(PaperOfSize(TMillimetres(product.Page.width()), TMillimetres(product.Page.height())));
    ApplyProductSheet(*m_quire, sheet);
    m_sheet->SetProduct({product.Brand, product.Part});
    // The fields are filled only after the quire has its new paper and layout, and the sheet is
    // rebuilt after both.
    showPaper();
    showFields();
    rebuild();
    showProduct();
    // A name the user has given is kept. setText does not emit textEdited, so the name belongs to
    // the product's step.
    if (edtName->text().trimmed().isEmpty())
        edtName->setText(product.Brand + QLatin1Char(' ') + product.Part);
}
