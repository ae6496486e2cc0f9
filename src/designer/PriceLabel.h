#pragma once

#include <QString>

class TLabelDocument;

// "Cjenovna naljepnica": a starting design for a shop's shelf label as the
// rules on showing retail prices ask for it, from a price list with the
// columns Naziv, Cijena, Neto_g (grams), EAN, StaraCijena (the price before
// a reduction) and Najniza30 (the lowest price of the last 30 days): the
// name, the price, the price per kilogram, an EAN-13, and the reduced-price
// block (the old price, the lowest price of the last 30 days and the
// discount from it) that prints only where the record has a reduced price.
// Every object is placed relative to the printable area, so that it suits
// the common shelf-label sizes (70 x 37 mm, 52,5 x 29,7 mm and the like),
// the code no narrower than a till's scanner reads.

// Puts the price label on the document's design in place of its objects,
// as one step of its history; nothing without a size.
void PlacePriceLabel(TLabelDocument &document);
