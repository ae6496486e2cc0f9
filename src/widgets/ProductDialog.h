#pragma once

#include "products/LabelProducts.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class QTreeWidget;
class TProductPreview;

// "Odaberi proizvod": label stock by maker and product code. The search
// finds products by maker, code, description, size ("70 x 37") and labels a
// sheet ("24"); the chosen one shows as a drawing of its sheet with
// "3 x 8 = 24 na arku", or says why this program cannot use it. In the
// search, the up and down arrows move through the products found and Enter
// chooses the one highlighted, or the only one found.
class TfrmProducts : public QDialog {
    Q_OBJECT
public:
    // The installed database's products unless others are given.
    explicit TfrmProducts(QWidget *parent = nullptr);
    TfrmProducts(std::vector<TLabelProduct> products, QWidget *parent = nullptr);
    ~TfrmProducts() override;

    // The product chosen with "Odaberi", or none.
    const TLabelProduct *Chosen() const;
    // The rows shown, after the search.
    int ShownCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void fill();
    void search();
    void current();
    const TLabelProduct *highlighted() const;
    // The rows the search leaves, in their order.
    QList<QTreeWidgetItem *> shownRows() const;
    // Up or down (step -1, 1) from the highlighted row among those shown.
    void step(int by);
    // Enter in the search.
    void chooseFromSearch();

    std::vector<TLabelProduct> m_products;
    std::vector<QString> m_kinds;  // each product's description as shown
    QLineEdit *edtSearch = nullptr;
    QTreeWidget *lvProducts = nullptr;
    TProductPreview *pbSheet = nullptr;
    QLabel *lblCount = nullptr;
    QLabel *lblReason = nullptr;
    QPushButton *btnChoose = nullptr;
    QPushButton *btnCancel = nullptr;
    int m_chosen = -1;
};

// The products of the installed database and the user's own, read once.
const std::vector<TLabelProduct> &InstalledProducts();
// What a product shows as its size, "70 x 37" or "ø 40" (millimetres).
QString ProductSizeText(const TLabelProduct &product);
