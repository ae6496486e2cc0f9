/*
 * Draws report pages with a painter, as images or as PDF, through one path: a TPageMapping says
 * how thousandths of a millimetre become device units, and PagePainter walks the title band and
 * its regions with it. The finish stored in the report decides which labels are drawn and whether
 * the page is mirrored or gets crop marks, so it has to be set before drawing. For images,
 * PageColours first walks the same elements to see whether an 8-bit grey image will do. Runs are
 * handled as functions that return a page on request, and each page is drawn before the next is
 * asked for.
 */
#include "report/ReportRenderer.h"

#include "core/TextFile.h"
#include "core/Units.h"
#include "paint/CodePainter.h"
#include "paint/LabelPainter.h"
#include "report/PageFinish.h"
#include "report/Report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

// Where the elements of a page lie on a device.
class PageGeometry {
public:
    PageGeometry(const TReport &report, const TPageMapping &mapping) : m_report(report), m_map(mapping) {}

protected:
    QRectF rect(TThousandths left, TThousandths top, TThousandths width, TThousandths height) const
    {
        return QRectF(m_map.Origin.x() + Units::ThousandthsToDots(left, m_map.DpiX),
                      m_map.Origin.y() + Units::ThousandthsToDots(top, m_map.DpiY),
                      Units::ThousandthsToDots(width, m_map.DpiX), Units::ThousandthsToDots(height, m_map.DpiY));
    }
    QRectF box(const TReportElement &e) const { return rect(e.Left, e.Top, e.Width, e.Height); }
    // A pen width given in screen pixels, in device units.
    double screenPixels(double px) const { return px / m_report.PixelsPerInch() * m_map.DpiX; }

    // Held by reference, while the mapping is copied: the report must outlive the geometry object.
    const TReport &m_report;
    TPageMapping m_map;
};

// Whether nothing visible on the page has colour, so that it draws in grey
// alone: every pen, brush and text grey (a brush, a frame that is not drawn
// aside), every picture grey as a raster device of the mapping draws it,
// codes black.
class PageColours : PageGeometry {
public:
    using PageGeometry::PageGeometry;

    // A wrong yes would lose colour, whereas a wrong no only costs a colour image, so doubtful
    // cases answer no. Labels outside the finish's range are looked at too, and their colour also
    // leads to a colour image.
    bool InGrey() const
    {
        return std::all_of(m_report.Title().begin(), m_report.Title().end(),
                           [this](const auto &element) { return inGrey(*element); });
    }

private:
    static bool grey(TColor color)
    {
        const QColor c = Colors::ToQColor(color);
        // A fully transparent colour leaves no mark, so its red, green and blue do not matter.
        return c.alpha() == 0 || (c.red() == c.green() && c.green() == c.blue());
    }

    bool inGrey(const TReportElement &e) const
    {
        if (!e.Visible)
            return true;
        switch (e.ElementKind()) {
        case TReportElement::Kind::Region: {
            const auto &r = static_cast<const TReportRegion &>(e);
            // A region without a frame is not painted itself, and the fill of a framed one is
            // white, so only the pen and the children need a look.
            return (r.PenStyle == TPenStyle::psClear || grey(r.PenColor))
                && std::all_of(r.Children().begin(), r.Children().end(),
                               [this](const auto &child) { return inGrey(*child); });
        }
        case TReportElement::Kind::Shape: {
            const auto &s = static_cast<const TReportShape &>(e);
            return (s.Pen.Style == TPenStyle::psClear || grey(s.Pen.Color))
                && (s.Brush.Style == TBrushStyle::bsClear || grey(s.Brush.Color));
        }
        case TReportElement::Kind::Line:
            return grey(static_cast<const TReportLine &>(e).Pen.Color);
        case TReportElement::Kind::Memo:
            return grey(static_cast<const TReportMemo &>(e).Font.Color);
        case TReportElement::Kind::Image: {
            // A turned picture is drawn straight, not as dots of its own.
            const auto &i = static_cast<const TReportImage &>(e);
            if (i.Rotation != 0)
                return false;
            // The size must be worked out as PagePainter::Image does it, in the same mapping,
            // because GreyAt answers for the picture at one particular size in dots.
            QSizeF size = box(i).size();
            if (!i.Stretch) {
                const QSizeF inches = i.Picture.NaturalInches(m_report.PixelsPerInch());
                size = QSizeF(inches.width() * m_map.DpiX, inches.height() * m_map.DpiY);
            }
            return i.Picture.IsNull() || i.Picture.GreyAt(QSize(qRound(size.width()), qRound(size.height())));
        }
        case TReportElement::Kind::BarCode:
            return true;
        }
        return false;
    }
};

// Paints one page with the caller's painter. It is made for a single call in RenderPage and keeps
// references to both the report and the painter.
class PagePainter : PageGeometry {
public:
    PagePainter(const TReport &report, QPainter &painter, const TPageMapping &mapping)
        : PageGeometry(report, mapping), m_painter(painter)
    {
    }

    // The painter's state comes back as it was.
    void Page(bool whitePage)
    {
        m_painter.save();
        const TPageFinish &finish = m_report.Finish();
        // Set before anything is drawn, so that the white page, the elements and the crop marks
        // are all mirrored together.
        if (finish.Mirror)
            m_painter.setTransform(mirrored(), true);
        if (whitePage)
            m_painter.fillRect(rect({}, {}, m_report.PageWidth(), m_report.PageHeight()), Qt::white);
        int label = 0;  // the page's labels, counted as FinishPages counts them
        for (const auto &element : m_report.Title()) {
            // The count goes up once for each label region, drawn or not, between the two
            // comparisons. With FirstLabel 2 and EndLabel 4, labels 0 and 1 fail the first test, 2
            // and 3 pass both (the count is then 3 and 4), and label 4 fails the second with a
            // count of 5. Elements that hold no label are drawn whatever the range.
            if (element->ElementKind() == TReportElement::Kind::Region
                && static_cast<const TReportRegion &>(*element).HoldsLabel
                && (label++ < finish.FirstLabel || label > finish.EndLabel))
                continue;
            Element(*element);
        }
        if (finish.CropMarks)
            CropMarks();
        m_painter.restore();
    }

private:
    // The page mirrored left to right about its middle, moved to whole dots
    // of the codes' grid (by under half of one), so that bars on the dots
    // stay on them.
    QTransform mirrored() const
    {
        // The device's own resolution, not DpiX, which may carry the scale of a print correction.
        const double deviceDpi = m_map.DeviceDpi > 0 ? m_map.DeviceDpi : m_map.DpiX;
        const double dot = deviceDpi / (m_map.Grid.IsDevice() ? m_map.Grid.Dpi : AnyPrinterDpi);
        // A point x goes to across - x, so the page's left edge, at the origin, lands on its right
        // edge: hence twice the origin plus the width.
        const double across = 2 * m_map.Origin.x() + Units::ThousandthsToDots(m_report.PageWidth(), m_map.DpiX);
        // Example: A4 on a 300 dpi device with a grid of 300 has a dot of 1 and a width of 2480.3,
        // rounded to 2480. A bar from 100 to 103 then lies from 2377 to 2380, on whole dots again.
        return QTransform(-1, 0, 0, 1, std::round(across / dot) * dot, 0);
    }

    void CropMarks()
    {
        const auto dots = [this](QPointF mm) {
            return m_map.Origin + QPointF(mm.x() * m_map.DpiX / 25.4, mm.y() * m_map.DpiY / 25.4);
        };
        // At least a dot of the device wide.
        m_painter.setPen(
            QPen(Qt::black, std::max(CropMarkWidthMm * m_map.DpiX / 25.4, 1.0), Qt::SolidLine, Qt::FlatCap));
        for (const QLineF &line : CropMarkLines(m_report))
            m_painter.drawLine(QLineF(dots(line.p1()), dots(line.p2())));
    }

    TCodeDevice codeDevice(const TReportBarCode &b) const
    {
        const QSizeF mm(Units::ThousandthsToMm(b.Width).Value(), Units::ThousandthsToMm(b.Height).Value());
        // The code is measured by its size before turning, in millimetres. reach and Element both
        // take the device from here, so that the clipping is decided for the same code that is
        // painted.
        return CodeDevice(b.Code, UnrotatedSize(mm, b.Rotation), m_map.Grid, m_map.DpiX,
                          m_map.DeviceDpi > 0 ? m_map.DeviceDpi : m_map.DpiX);
    }

    // Where an element may leave marks: a shape and a text inside their
    // boxes (a text clips itself where its ink reaches out), a picture
    // clipped to its box, a line's stroke about the middle of its box, a
    // code as CodeReach says.
    QRectF reach(const TReportElement &e) const
    {
        const QRectF b = box(e);
        const auto widened = [&b](double pen) {
            // A pen thicker than the box's shorter side cannot stay inside it: a box of 2 by 50
            // with a pen of 6 is taken 3 larger on each side.
            return pen > std::min(b.width(), b.height()) ? b.adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2) : b;
        };
        switch (e.ElementKind()) {
        case TReportElement::Kind::Shape: {
            const auto &s = static_cast<const TReportShape &>(e);
            return widened(s.Pen.Style == TPenStyle::psClear ? 0 : screenPixels(s.Pen.Width));
        }
        case TReportElement::Kind::Line: {
            const double pen = screenPixels(static_cast<const TReportLine &>(e).Pen.Width);
            return b.adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2);
        }
        case TReportElement::Kind::BarCode: {
            // A turned code reaches as far about its box's centre, turned.
            const auto &c = static_cast<const TReportBarCode &>(e);
            // The reach is worked out for the upright code at the origin, and its size is then
            // turned back and centred on the box. Only the size is used, not where the reach lies.
            const QSizeF turned = UnrotatedSize(b.size(), c.Rotation);
            const QRectF upright = CodeReach(c.Code, QRectF(QPointF(), turned), codeDevice(c));
            const QSizeF size = UnrotatedSize(upright.size(), c.Rotation);
            return QRectF(b.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        default:
            return b;
        }
    }

    void Element(const TReportElement &e)
    {
        if (!e.Visible)
            return;
        switch (e.ElementKind()) {
        case TReportElement::Kind::Region:
            Region(static_cast<const TReportRegion &>(e));
            break;
        case TReportElement::Kind::Shape: {
            const auto &s = static_cast<const TReportShape &>(e);
            PaintShape(m_painter, box(s), s.Shape, s.Pen, screenPixels(s.Pen.Width), s.Brush);
            break;
        }
        case TReportElement::Kind::Line: {
            const auto &l = static_cast<const TReportLine &>(e);
            PaintLine(m_painter, box(l), l.Direction, l.Pen, screenPixels(l.Pen.Width));
            break;
        }
        case TReportElement::Kind::Memo:
            Memo(static_cast<const TReportMemo &>(e));
            break;
        case TReportElement::Kind::Image:
            Image(static_cast<const TReportImage &>(e));
            break;
        case TReportElement::Kind::BarCode: {
            const auto &b = static_cast<const TReportBarCode &>(e);
            const TCodeDevice device = codeDevice(b);
            PaintRotated(
                m_painter, box(b), b.Rotation,
                [&](const QRectF &turned) { PaintCode(m_painter, turned, b.Code, device); },
                device.OnGrid() ? device.Step : 1);
            break;
        }
        }
    }

    // What lies inside a region is clipped to it where some of it may
    // reach out; the rest is drawn as it is.
    void Region(const TReportRegion &r)
    {
        const QRectF b = box(r);
        // The frame is painted before the clip is set and before the children, which may therefore
        // cover it. With a clear pen the fill is left out as well.
        if (r.PenStyle != TPenStyle::psClear)
            PaintShape(m_painter, b, TShapeType::stRectangle, TPenDef{r.PenColor, r.PenWidth, r.PenStyle},
                       screenPixels(r.PenWidth),
                       TBrushDef{clWhite, r.Transparent ? TBrushStyle::bsClear : TBrushStyle::bsSolid});
        // A child often shares an edge with its region, and rounding in the conversion to dots
        // could put it outside by a hair. The tolerance keeps that from causing a needless clip.
        const QRectF inside = b.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        // This relies on reach being no smaller than what is painted: a child whose ink went
        // further than stated would spill over the region's edge unclipped.
        const bool clipped = std::any_of(r.Children().begin(), r.Children().end(), [&](const auto &child) {
            return child->Visible && !inside.contains(reach(*child));
        });
        if (clipped) {
            m_painter.save();
            // Intersected with the clip in force, so that a region inside another cannot draw
            // beyond the outer one.
            m_painter.setClipRect(b, Qt::IntersectClip);
        }
        for (const auto &child : r.Children())
            Element(*child);
        if (clipped)
            m_painter.restore();
    }

    void Memo(const TReportMemo &m)
    {
        PaintRotated(m_painter, box(m), m.Rotation, [&](const QRectF &turned) {
            const QSizeF mm(Units::ThousandthsToMm(m.Width).Value(), Units::ThousandthsToMm(m.Height).Value());
            PaintText(m_painter, turned, UnrotatedSize(mm, m.Rotation), m.Lines, m.Font, m_map.DpiY, m.Align, m.Shrink);
        });
    }

    // A picture at its natural size is clipped to its box; one stretched
    // to it stays there (a drawing clips itself, see PaintPicture).
    void Image(const TReportImage &i)
    {
        if (!i.Stretch) {
            m_painter.save();
            // The clip is set before the turn, since the box in page coordinates is already the
            // area that the turned picture covers.
            m_painter.setClipRect(box(i), Qt::IntersectClip);
        }
        PaintRotated(m_painter, box(i), i.Rotation, [&](QRectF turned) {
            if (!i.Stretch) {
                const QSizeF inches = i.Picture.NaturalInches(m_report.PixelsPerInch());
                // setSize keeps the top-left corner, so the picture starts at the corner of the
                // turned box and runs past its right and bottom edges when it is larger.
                turned.setSize(QSizeF(inches.width() * m_map.DpiX, inches.height() * m_map.DpiY));
            }
            PaintPicture(m_painter, turned, i.Picture);
        });
        if (!i.Stretch)
            m_painter.restore();
    }

    QPainter &m_painter;
};

}  // namespace

QPageLayout PageLayoutOf(const TReport &report)
{
    // A standard size by its name (A4, Letter, ...), so that a printer
    // takes its paper; any other by its millimetres.
    const QSizeF mm(Units::ThousandthsToMm(report.PageWidth()).Value(),
                    Units::ThousandthsToMm(report.PageHeight()).Value());
    // With margins of 0 the painter's origin on a PDF page is the corner of the paper, which is
    // what the elements' positions count from.
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void RenderPage(const TReport &report, QPainter &painter, const TPageMapping &mapping, bool whitePage)
{
    PagePainter(report, painter, mapping).Page(whitePage);
}

TPageMapping CorrectedMapping(double dpi, const TPrintCorrection &correction, TDotGrid grid)
{
    return TPageMapping{dpi * correction.ScaleX, dpi * correction.ScaleY,
                        QPointF(Units::MmToDots(correction.OffsetX, dpi), Units::MmToDots(correction.OffsetY, dpi)),
                        grid, dpi};
}

namespace {

QImage renderPage(const TReport &report, const TPageMapping &mapping, double dpi, QImage::Format format)
{
    // The image has the paper's size at the uncorrected dpi: A4 at 300 gives 2480 by 3508 dots. A
    // correction moves or scales the drawing within it, not the image.
    const int w = int(std::lround(Units::ThousandthsToDots(report.PageWidth(), dpi)));
    const int h = int(std::lround(Units::ThousandthsToDots(report.PageHeight(), dpi)));
    QImage image(w, h, format);
    // An inch is 0.0254 m, so 300 dpi become 11811 dots per metre.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds undefined dots, and the white page drawn below may be shifted or scaled
    // by the correction and leave a strip at the edges uncovered.
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPage(report, painter, mapping, true);
    return image;
}

}  // namespace

QImage RenderPageImage(const TReport &report, double dpi, const TPrintCorrection &correction)
{
    return renderPage(report, CorrectedMapping(dpi, correction, TDotGrid::Device(dpi)), dpi, QImage::Format_RGB32);
}

QImage RenderPageImageInGrey(const TReport &report, double dpi, const TPrintCorrection &correction)
{
    // One mapping serves both the check and the drawing, so that pictures are judged at the size
    // they are drawn at.
    const TPageMapping mapping = CorrectedMapping(dpi, correction, TDotGrid::Device(dpi));
    const bool inGrey = PageColours(report, mapping).InGrey();
    return renderPage(report, mapping, dpi, inGrey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

QImage GreyIfUncoloured(const QImage &page)
{
    // In this format each dot is one QRgb, whatever the page came in, so the rows can be read as
    // plain arrays.
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    grey.setDotsPerMeterX(rgb.dotsPerMeterX());
    grey.setDotsPerMeterY(rgb.dotsPerMeterY());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        // Asked for row by row, because QImage pads its rows to a multiple of four bytes.
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb dot = in[x];
            // The first coloured dot ends the work, and the page goes back in the format it came
            // in.
            if (qRed(dot) != qBlue(dot) || qGreen(dot) != qBlue(dot))
                return page;
            out[x] = uchar(qBlue(dot));
        }
    }
    return grey;
}

TPages RepeatPages(const TPages &pages, int copies)
{
    TPages repeated = pages;
    repeated.Count = pages.Count * copies;
    repeated.Page = [pages, copies](int k) -> const TReport & {
        // On a roll the copies of a page follow each other, on sheets the whole run is repeated.
        // Three pages in two copies come as 0, 0, 1, 1, 2, 2 on a roll and as 0, 1, 2, 0, 1, 2 on
        // sheets. With no copies or no pages Count is 0, and Page must not be called, as it would
        // divide by zero.
        const int page = pages.OnRoll ? k / copies : k % pages.Count;
        if (!pages.PageOfCopy)
            return pages.Page(page);
        // The number of the copy, from 0, is the other half of the same division: k % copies on a
        // roll, k / Count on sheets.
        return pages.PageOfCopy(page, pages.OnRoll ? k % copies : k / pages.Count, copies);
    };
    // The new Page has already chosen the copy, so repeating the result once more repeats its
    // pages as they are.
    repeated.PageOfCopy = nullptr;
    if (pages.Copy)
        repeated.Copy = [copy = pages.Copy, copies] { return RepeatPages(copy(), copies); };
    return repeated;
}

namespace {

// The PDF's units: 1200 to the inch, or for a printer the whole multiple of
// its dots nearest to that, so that its dots are whole units.
int pdfResolution(TDotGrid grid)
{
    constexpr double Fine = 1200;
    // A grid of 203 dpi goes 5.9 times into 1200, so it is taken 6 times and gives 1218. Above
    // 2400 dpi the rounding would give 0; the lower bound of 1 then keeps the printer's own
    // resolution.
    return int(std::lround(grid.IsDevice() ? grid.Dpi * std::max(1.0, std::round(Fine / grid.Dpi)) : Fine));
}

}  // namespace

void WritePdf(const TPages &pages, QIODevice &device, TDotGrid grid, const TPrintCorrection &correction)
{
    WritePdfPages(pages, 0, pages.Count, device, grid, correction);
}

// Writes the pages from first up to, but not including, end. The range must hold at least one
// page, because page first is asked for before the loop to set up the layout.
void WritePdfPages(const TPages &pages, int first, int end, QIODevice &device, TDotGrid grid,
                   const TPrintCorrection &correction)
{
    QPdfWriter pdf(&device);
    pdf.setTitle(pages.Title);
    pdf.setCreator(QStringLiteral("Tessavo"));
    // The layout and the resolution have to be in place before the painter starts, since that
    // opens the first page.
    pdf.setPageLayout(PageLayoutOf(pages.Page(first)));
    pdf.setResolution(pdfResolution(grid));
    QPainter painter(&pdf);
    // Takes the resolution from the writer, so that the mapping counts in the units the painter
    // really uses.
    const TPageMapping mapping = CorrectedMapping(pdf.resolution(), correction, grid);
    for (int k = first; k < end; ++k) {
        const TReport &page = pages.Page(k);
        if (k > first) {
            // The layout comes before newPage, as it takes effect with the page that is started
            // next; pages of one run may differ in size.
            pdf.setPageLayout(PageLayoutOf(page));
            pdf.newPage();
        }
        // No white ground is painted here, so the PDF holds just the page's own elements.
        RenderPage(page, painter, mapping, false);
    }
}

bool WritePagesPdf(const TPages &pages, const QString &path, QString *error)
{
    return TextFile::WriteStreamAtomic(
        path,
        [&pages](QIODevice &device) {
            WritePdf(pages, device);
            return true;
        },
        error);
}
