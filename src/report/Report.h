#pragma once

#include "report/ReportElements.h"

#include <climits>
#include <memory>
#include <type_traits>
#include <vector>

// How a page is finished when it is drawn, beside what it holds: mirrored
// left to right (for the back of transparent stock), with crop marks at its
// labels' corners, and of its labels (the regions that hold one, counted in
// their order from 0) only those from FirstLabel to EndLabel - 1.
struct TPageFinish {
    bool Mirror = false;
    bool CropMarks = false;
    int FirstLabel = 0;
    int EndLabel = INT_MAX;

    bool operator==(const TPageFinish &) const = default;
};

// A portrait page of elements (A4 unless set otherwise), all placed in its
// title band. Positions and sizes are kept in thousandths of a millimetre.
class TReport {
public:
    TThousandths PageWidth() const { return m_pageWidth; }
    TThousandths PageHeight() const { return m_pageHeight; }
    void SetPageSize(TThousandths width, TThousandths height)
    {
        m_pageWidth = width;
        m_pageHeight = height;
    }

    // Screen pixels are counted at this many per inch.
    double PixelsPerInch() const { return m_ppi; }
    void SetPixelsPerInch(double ppi) { m_ppi = ppi; }

    // Millimetres as whole thousandths.
    TThousandths ToThousandths(TMillimetres value) const;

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
    void SetBounds(TReportElement &element, TMillimetres left, TMillimetres top, TMillimetres width,
                   TMillimetres height) const;

    // Destroys a region of the title band with everything inside it.
    void DestroyRegion(TReportRegion *region);
    void Clear() { m_title.clear(); }

    const std::vector<std::unique_ptr<TReportElement>> &Title() const { return m_title; }

    // How the page is drawn next (see FinishPages): a state of the drawing,
    // set on pages that are handed out to be drawn, not what they hold.
    const TPageFinish &Finish() const { return m_finish; }
    void SetFinish(const TPageFinish &finish) const { m_finish = finish; }

private:
    void adopt(std::unique_ptr<TReportElement> element, TReportRegion *region);

    double m_ppi = 96;
    TThousandths m_pageWidth{210000};
    TThousandths m_pageHeight{297000};
    std::vector<std::unique_ptr<TReportElement>> m_title;
    mutable TPageFinish m_finish;
};
