#pragma once

#include "report/ReportElements.h"

#include <memory>
#include <type_traits>
#include <vector>


// An A4 portrait page of elements, all placed in its title band. Positions
// and sizes are set in the report's current units and kept in thousandths
// of a millimetre, so switching units moves nothing.
class TReport {
public:
    static constexpr TThousandths mmPaperWidth = 210000;
    static constexpr TThousandths mmPaperHeight = 297000;

    // Screen pixels are counted at this many per inch.
    double PixelsPerInch() const { return m_ppi; }
    void SetPixelsPerInch(double ppi) { m_ppi = ppi; }

    // A value in the current units as thousandths of a millimetre.
    TThousandths ToThousandths(double value) const;

    // Creates an element in the title band, inside the region when one is
    // given (the region then owns it).
    template <class T>
    T *Create(TReportRegion *region = nullptr)
    {
        static_assert(std::is_base_of_v<TReportElement, T>);
        auto element = std::make_unique<T>();
        T *raw = element.get();
        adopt(std::move(element), region);
        return raw;
    }
    void SetBounds(TReportElement &element, double left, double top, double width, double height) const;

    // Destroys a region of the title band with everything inside it.
    void DestroyRegion(TReportRegion *region);
    void Clear() { m_title.clear(); }

    const std::vector<std::unique_ptr<TReportElement>> &Title() const { return m_title; }

private:
    void adopt(std::unique_ptr<TReportElement> element, TReportRegion *region);

    double m_ppi = 96;
    std::vector<std::unique_ptr<TReportElement>> m_title;
};
