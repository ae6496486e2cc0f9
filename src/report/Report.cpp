/*
 * Rounds boxes given in millimetres to the whole thousandths a report keeps, and puts each new
 * element into exactly one owning list, its region's or the title band's.
 */
#include "report/Report.h"

#include "core/Units.h"

#include <algorithm>

TThousandths TReport::ToThousandths(TMillimetres value) const { return Units::RoundToThousandths(value); }

void TReport::SetBounds(TReportElement &element, TMillimetres left, TMillimetres top, TMillimetres width,
                        TMillimetres height) const
{
    element.Left = ToThousandths(left);
    element.Top = ToThousandths(top);
    element.Width = ToThousandths(width);
    element.Height = ToThousandths(height);
}

void TReport::adopt(std::unique_ptr<TReportElement> element, TReportRegion *region)
{
    element->m_region = region;
    if (region)
        region->m_children.push_back(std::move(element));
    else
        m_title.push_back(std::move(element));
}

// Searches the title band only, so a region inside another stays. Pointers to the region or its
// children dangle afterwards.
void TReport::DestroyRegion(TReportRegion *region)
{
    std::erase_if(m_title, [region](const auto &e) { return e.get() == region; });
}
