/*
 * Implements the picture object of a label: its stored name, its starting size, and its drawing in
 * the designer and on the sheet. The name decides where the printed picture comes from: a plain
 * file name uses the picture held in the element, a name with fields asks the cell for one. Just
 * the name is saved, so after reading the element stays without a picture until SetPicture is
 * called.
 */
#include "label/StickyImage.h"

#include "label/ObjectKeys.h"
#include "paint/LabelPainter.h"
#include "report/Report.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double PictureMm = 25;

}  // namespace

TStickyImage::TStickyImage(const TObjectParent &) : TStickyImage()
{
    m_element.Width = m_element.Height = TLabelPixels(105);
}

bool TStickyImage::NamedByFields() const { return TakesDataFields(m_imageName); }

QStringList TStickyImage::FieldTexts() const { return NamedByFields() ? QStringList{m_imageName} : QStringList(); }

void TStickyImage::WriteKeys(TKeyWriter &keys) const { keys.String(QStringLiteral("ImageName"), m_imageName); }

void TStickyImage::ReadKeys(const TKeyReader &keys, QStringList *)
{
    // Kept as written: a name that is not a plain file name in Data/ is
    // refused where the picture is read, and said so.
    m_imageName = keys.String("ImageName");
}

QSizeF TStickyImage::StartSize(const QSizeF &area) const
{
    // The largest square that fits, up to 25 mm: an area of 60 by 18 gives 18 by 18, one of 100 by
    // 80 gives 25 by 25.
    const double side = std::min({area.width(), area.height(), PictureMm});
    return {side, side};
}

QString TStickyImage::PastTheEdge(const QString &sides) const
{
    return QCoreApplication::translate("StickyObject", "Slika izlazi izvan naljepnice: %1.").arg(sides);
}

TReportElement *TStickyImage::AddElement(TReport &report, TReportRegion *region, const TCellValues &cell) const
{
    auto *image = report.Create<TReportImage>(region);
    image->Stretch = true;
    // A record without a usable picture gets an empty one, and the element is still added.
    image->Picture = NamedByFields() ? cell.FieldPicture(m_imageName).value_or(TPicture()) : m_element.Picture;
    return image;
}

QString TStickyImage::Show(QPainter &painter, const TShownBox &shown) const
{
    // A name with fields usually ends up here, as PictureFile gives no name for LoadObjectPictures
    // to load.
    if (m_element.Picture.IsNull()) {
        // An empty picture box shows where it is; paper shows nothing.
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        // An outline one pixel wide is drawn one pixel beyond the rectangle's width and height, so
        // both are cut by one to stay inside the view.
        painter.drawRect(shown.View.adjusted(0, 0, -1, -1));
        return QString();
    }
    PaintRotated(painter, shown.Box, m_element.Rotation,
                 [&](const QRectF &turned) { PaintPicture(painter, turned, m_element.Picture); });
    return QString();
}
