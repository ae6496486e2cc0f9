#pragma once

#include "products/LabelProducts.h"

#include <QString>

class TCatalogue;
class TDimension;
class TQuire;

// The catalogue's label size of a product's sheet: the one that has its
// shape, size and grid, else one of its shape and size whose grid holds the
// product's, else a new one added to the catalogue. *error says
// when the catalogue could not be written (the size is there all the same).
TDimension *SizeForProduct(TCatalogue &catalogue, const TProductSheet &sheet, QString *error);

// Puts a sheet's labels where the product has them: its rows and columns
// in use, margins and gaps. The sheet has the product's size already.
void ApplyProductSheet(TQuire &quire, const TProductSheet &sheet);
