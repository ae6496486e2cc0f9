#include "report/ReportRenderer.h"

#include "core/TextFile.h"
#include "core/Units.h"
#include "paint/CodePainter.h"
#include "paint/LabelPainter.h"
#include "report/Report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

class PagePainter {
public:
    PagePainter(const TReport &report, QPainter &painter, const TPageMapping &mapping)
        : m_report(report), m_painter(painter), m_map(mapping)
    {
    }

    void Page(bool whitePage)
    {
        if (whitePage)
            m_painter.fillRect(rect({}, {}, m_report.PageWidth(), m_report.PageHeight()), Qt::white);
        for (const auto &element : m_report.Title())
            Element(*element);
    }

private:
    QRectF rect(TThousandths left, TThousandths top, TThousandths width, TThousandths height) const
    {
        return QRectF(m_map.Origin.x() + Units::ThousandthsToDots(left, m_map.DpiX),
                      m_map.Origin.y() + Units::ThousandthsToDots(top, m_map.DpiY),
                      Units::ThousandthsToDots(width, m_map.DpiX), Units::ThousandthsToDots(height, m_map.DpiY));
    }
    QRectF box(const TReportElement &e) const { return rect(e.Left, e.Top, e.Width, e.Height); }
    // A pen width given in screen pixels, in device units.
    double screenPixels(double px) const { return px / m_report.PixelsPerInch() * m_map.DpiX; }

    void Element(const TReportElement &e)
    {
        if (!e.Visible)
            return;
        m_painter.save();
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
            const QSizeF mm(Units::ThousandthsToMm(b.Width).Value(), Units::ThousandthsToMm(b.Height).Value());
            const TCodeDevice device = CodeDevice(b.Code, UnrotatedSize(mm, b.Rotation), m_map.Grid, m_map.DpiX,
                                                  m_map.DeviceDpi > 0 ? m_map.DeviceDpi : m_map.DpiX);
            PaintRotated(
                m_painter, box(b), b.Rotation,
                [&](const QRectF &turned) { PaintCode(m_painter, turned, b.Code, device); },
                device.OnGrid() ? device.Step : 1);
            break;
        }
        }
        m_painter.restore();
    }

    void Region(const TReportRegion &r)
    {
        const QRectF b = box(r);
        if (r.PenStyle != TPenStyle::psClear)
            PaintShape(m_painter, b, TShapeType::stRectangle, TPenDef{r.PenColor, r.PenWidth, r.PenStyle},
                       screenPixels(r.PenWidth),
                       TBrushDef{clWhite, r.Transparent ? TBrushStyle::bsClear : TBrushStyle::bsSolid});
        m_painter.setClipRect(b, Qt::IntersectClip);
        for (const auto &child : r.Children())
            Element(*child);
    }

    void Memo(const TReportMemo &m)
    {
        PaintRotated(m_painter, box(m), m.Rotation, [&](const QRectF &turned) {
            const QSizeF mm(Units::ThousandthsToMm(m.Width).Value(), Units::ThousandthsToMm(m.Height).Value());
            PaintText(m_painter, turned, UnrotatedSize(mm, m.Rotation), m.Lines, m.Font, m_map.DpiY, m.Align, m.Shrink);
        });
    }

    void Image(const TReportImage &i)
    {
        m_painter.setClipRect(box(i), Qt::IntersectClip);
        PaintRotated(m_painter, box(i), i.Rotation, [&](QRectF turned) {
            if (!i.Stretch) {
                const QSizeF inches = i.Picture.NaturalInches(m_report.PixelsPerInch());
                turned.setSize(QSizeF(inches.width() * m_map.DpiX, inches.height() * m_map.DpiY));
            }
            PaintPicture(m_painter, turned, i.Picture);
        });
    }

    const TReport &m_report;
    QPainter &m_painter;
    TPageMapping m_map;
};

}  // namespace

QPageLayout PageLayoutOf(const TReport &report)
{
    // A standard size by its name (A4, Letter, ...), so that a printer
    // takes its paper; any other by its millimetres.
    const QSizeF mm(Units::ThousandthsToMm(report.PageWidth()).Value(),
                    Units::ThousandthsToMm(report.PageHeight()).Value());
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

QImage RenderPageImage(const TReport &report, double dpi, const TPrintCorrection &correction)
{
    const int w = int(std::lround(Units::ThousandthsToDots(report.PageWidth(), dpi)));
    const int h = int(std::lround(Units::ThousandthsToDots(report.PageHeight(), dpi)));
    QImage image(w, h, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderPage(report, painter, CorrectedMapping(dpi, correction, TDotGrid::Device(dpi)), true);
    return image;
}

QImage GreyIfUncoloured(const QImage &page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    grey.setDotsPerMeterX(rgb.dotsPerMeterX());
    grey.setDotsPerMeterY(rgb.dotsPerMeterY());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb dot = in[x];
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
        return pages.Page(pages.OnRoll ? k / copies : k % pages.Count);
    };
    return repeated;
}

namespace {

// The PDF's units: 1200 to the inch, or for a printer the whole multiple of
// its dots nearest to that, so that its dots are whole units.
int pdfResolution(TDotGrid grid)
{
    constexpr double Fine = 1200;
    return int(std::lround(grid.IsDevice() ? grid.Dpi * std::max(1.0, std::round(Fine / grid.Dpi)) : Fine));
}

}  // namespace

void WritePdf(const TPages &pages, QIODevice &device, TDotGrid grid, const TPrintCorrection &correction)
{
    QPdfWriter pdf(&device);
    pdf.setTitle(pages.Title);
    pdf.setCreator(QStringLiteral("Tessavo"));
    pdf.setPageLayout(PageLayoutOf(pages.Page(0)));
    pdf.setResolution(pdfResolution(grid));
    QPainter painter(&pdf);
    const TPageMapping mapping = CorrectedMapping(pdf.resolution(), correction, grid);
    for (int k = 0; k < pages.Count; ++k) {
        const TReport &page = pages.Page(k);
        if (k > 0) {
            pdf.setPageLayout(PageLayoutOf(page));
            pdf.newPage();
        }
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
