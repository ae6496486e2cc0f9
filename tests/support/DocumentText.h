#pragma once

#include "catalogue/Catalogue.h"
#include "label/LabelDocument.h"
#include "label/StickyDefinitionFile.h"

// A design as its file and catalogue line would hold it: its objects, its
// size and its margins.
inline QString SavedDesign(const TLabelDocument &d)
{
    const TSticky &e = d.Entry();
    return StickyObjectsText(d.Objects())
        + QStringLiteral("%1 %2 %3 %4 %5")
              .arg(e.Dim() ? e.Dim()->Caption() : QString())
              .arg(e.LeftMargin().Value())
              .arg(e.RightMargin().Value())
              .arg(e.TopMargin().Value())
              .arg(e.BottomMargin().Value());
}
