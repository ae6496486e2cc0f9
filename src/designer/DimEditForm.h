#pragma once

#include "products/LabelProducts.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QGroupBox;
class QPushButton;

// "Nova dimenzija": a new label size, a rectangle of width by height or a
// circle of a diameter, with how many fit across and down an A4 sheet, or
// a product of label stock. The dialog only asks; the caller builds the
// size from its fields or its product.
class TfrmDimEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDimEdit(QWidget *parent = nullptr);

    // 0 rectangle, 1 circle.
    int StickyType() const;
    void SetStickyType(int type);
    TMillimetres WidthValue() const;  // the width, or the diameter of a circle
    TMillimetres HeightValue() const;
    int MaxCol() const;
    int MaxRow() const;
    // The product chosen with "Iz proizvoda…", which closed the dialog: the
    // size is the product's, not the fields'.
    const std::optional<TLabelProduct> &Product() const { return m_product; }

private:
    void typeChanged();
    void applyLimits();
    void widthChanged(double value);
    void heightChanged(double value);

    QGroupBox *rgStickyType = nullptr;
    QButtonGroup *m_types = nullptr;
    QLabel *lblWidthObject = nullptr;
    QDoubleSpinBox *seWidthObject = nullptr;
    QLabel *lblWidthUnit = nullptr;
    QLabel *lblHeightObject = nullptr;
    QDoubleSpinBox *seHeightObject = nullptr;
    QLabel *lblHeightUnit = nullptr;
    QSpinBox *seMaxCol = nullptr;
    QSpinBox *seMaxRow = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnFromProduct = nullptr;
    std::optional<TLabelProduct> m_product;
};
