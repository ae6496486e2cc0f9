/*
 * Finds or creates the catalogue size that fits a product's sheet, then lays the sheet's grid,
 * margins and gaps on a quire. SizeForProduct settles shape, size and largest grid;
 * ApplyProductSheet then sets only the part of that grid in use and where it lies, so the quire
 * needs its size first.
 */
#include "products/ProductSizes.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/Dimension.h"
#include "catalogue/Quire.h"

#include <memory>

using namespace Units::Literals;

TDimension *SizeForProduct(TCatalogue &catalogue, const TProductSheet &sheet, QString *error)
{
    // The size with the product's grid, else one whose grid holds it (the
    // sheet then uses part of it), else a new one.
    const auto same = [&sheet](const TDimension &d) {
        // Lengths less than 0.005 mm apart count as equal: 70.004 mm matches 70 mm, 70.01 mm does
        // not.
        return d.IsCircle() == sheet.Circle && Units::Abs(d.Width() - sheet.Width) < 0.005_mm
            && Units::Abs(d.Height() - sheet.Height) < 0.005_mm;
    };
    for (const auto &d : catalogue.Dimensions)
        if (same(*d) && d->MaxCol() == sheet.Across && d->MaxRow() == sheet.Down)
            return d.get();
    // A separate second pass, so that an exact grid late in the catalogue still wins over a larger
    // one before it.
    for (const auto &d : catalogue.Dimensions)
        if (same(*d) && d->MaxCol() >= sheet.Across && d->MaxRow() >= sheet.Down)
            return d.get();
    auto size = std::make_unique<TDimension>();
    if (sheet.Circle) {
        size->SetStickyType(stCircle);
        size->SetFi(sheet.Width);
    } else {
        size->SetWidth(sheet.Width);
        size->SetHeight(sheet.Height);
    }
    size->SetMaxCol(sheet.Across);
    size->SetMaxRow(sheet.Down);
    return AddDimension(catalogue, std::move(size), error);
}

void ApplyProductSheet(TQuire &quire, const TProductSheet &sheet)
{
    quire.SetColumnUser(sheet.Across);
    quire.SetRowUser(sheet.Down);
    quire.SetLeftMargin(sheet.Left);
    quire.SetTopMargin(sheet.Top);
    quire.SetColumnDistance(sheet.ColumnGap);
    quire.SetRowDistance(sheet.RowGap);
}
