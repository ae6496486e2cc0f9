#include "graphics/Picture.h"

#include "graphics/PictureFile.h"

#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

struct TPicture::TDrawing {
    QByteArray Document;  // as drawn: self-contained, unpacked
    QSvgRenderer Renderer;
    QSizeF Pixels;  // the natural size in CSS pixels
    QImage Dots;    // drawn at the size in dots that a raster device last took
    bool DotsGrey = false;

    // The drawing as dots of that size, kept for the next cell.
    const QImage &DotsOf(QSize size)
    {
        if (Dots.size() != size) {
            Dots = QImage(size, QImage::Format_ARGB32_Premultiplied);
            Dots.fill(Qt::transparent);
            QPainter onDots(&Dots);
            Renderer.render(&onDots, QRectF(QPointF(), size));
            onDots.end();
            DotsGrey = Dots.allGray();
        }
        return Dots;
    }
};

namespace {

constexpr double CssPixelsPerInch = 96;

// The most dots of a drawing kept for raster devices: 8 million, 32 MB (an
// 80 x 40 mm picture at 1200 dpi); a larger one is drawn straight.
constexpr qint64 MaxKeptDots = 8'000'000;

// The box as whole dots of a raster device that the painter neither turns
// nor mirrors; nullopt on any other device (a PDF, a printer, a screen of
// several dots to the pixel) and for a box beyond the dots kept.
std::optional<QRect> rasterDots(const QPainter &painter, const QRectF &box)
{
    const QTransform t = painter.deviceTransform();
    if (painter.paintEngine()->type() != QPaintEngine::Raster || painter.device()->devicePixelRatio() != 1
        || t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0)
        return std::nullopt;
    const QRectF exact = t.mapRect(box);
    const QRect dots(QPoint(qRound(exact.left()), qRound(exact.top())),
                     QSize(qRound(exact.width()), qRound(exact.height())));
    if (dots.isEmpty() || qint64(dots.width()) * dots.height() > MaxKeptDots)
        return std::nullopt;
    return dots;
}

// A length of the document's root in CSS pixels; nullopt for a percentage,
// a unit relative to a font, and anything but a positive finite length.
std::optional<double> cssPixels(QStringView length)
{
    static const struct {
        const char *Unit;
        double Pixels;
    } units[] = {{"px", 1},
                 {"in", CssPixelsPerInch},
                 {"mm", CssPixelsPerInch / 25.4},
                 {"cm", CssPixelsPerInch / 2.54},
                 {"pt", 4.0 / 3},
                 {"pc", 16}};
    QStringView number = length.trimmed();
    double scale = 1;
    for (const auto &u : units)
        if (number.endsWith(QLatin1String(u.Unit), Qt::CaseInsensitive)) {
            number.chop(2);
            scale = u.Pixels;
            break;
        }
    bool ok = false;
    const double value = number.toDouble(&ok) * scale;  // always with a decimal point
    if (!ok || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return value;
}

// What the root element says of the document's size.
struct TRootSize {
    std::optional<double> Width, Height;  // CSS pixels
    bool HasViewBox = false;
};

TRootSize rootSize(const QByteArray &svg)
{
    QXmlStreamReader xml(svg);
    if (!xml.readNextStartElement())
        return {};
    const QXmlStreamAttributes a = xml.attributes();
    return {cssPixels(a.value(QLatin1String("width"))), cssPixels(a.value(QLatin1String("height"))),
            a.hasAttribute(QLatin1String("viewBox"))};
}

// The natural size in CSS pixels: the root's width and height, a missing
// side from the shape of the viewBox (or of what Qt makes of the document),
// and without either the viewBox or Qt's own size.
QSizeF naturalPixels(const TRootSize &root, const QSvgRenderer &renderer)
{
    const QRectF viewBox = root.HasViewBox ? renderer.viewBoxF() : QRectF();
    const QSizeF shape = viewBox.isEmpty() ? QSizeF(renderer.defaultSize()) : viewBox.size();
    if (root.Width && root.Height)
        return {*root.Width, *root.Height};
    if (shape.isEmpty())
        return shape;
    if (root.Width)
        return {*root.Width, *root.Width * shape.height() / shape.width()};
    if (root.Height)
        return {*root.Height * shape.width() / shape.height(), *root.Height};
    return shape;
}

}  // namespace

TPicture TPicture::FromSvg(const QByteArray &svg)
{
    auto drawing = std::make_shared<TDrawing>();
    drawing->Document = PictureFile::SelfContained(svg);
    if (drawing->Document.isEmpty() || !drawing->Renderer.load(drawing->Document))
        return {};
    const TRootSize root = rootSize(drawing->Document);
    drawing->Pixels = naturalPixels(root, drawing->Renderer);
    if (drawing->Pixels.isEmpty())
        return {};
    // Without a viewBox, user units are CSS pixels.
    if (!root.HasViewBox && (root.Width || root.Height))
        drawing->Renderer.setViewBox(QRectF(QPointF(), drawing->Pixels));
    TPicture picture;
    picture.m_drawing = std::move(drawing);
    return picture;
}

const QSvgRenderer *TPicture::Drawing() const { return m_drawing ? &m_drawing->Renderer : nullptr; }

void TPicture::Draw(QPainter &painter, const QRectF &box) const
{
    if (!m_drawing)
        return;
    QSvgRenderer &renderer = m_drawing->Renderer;
    // A raster device takes the drawing as dots of its own; the cells of a
    // sheet, all of one size, share them.
    const auto dots = rasterDots(painter, box);
    if (!dots) {
        renderer.render(&painter, box);
        return;
    }
    const QImage &kept = m_drawing->DotsOf(dots->size());
    painter.save();
    painter.resetTransform();
    painter.drawImage(dots->topLeft(), kept);
    painter.restore();
}

bool TPicture::GreyAt(QSize dots) const
{
    if (!m_drawing)
        return m_image.allGray();
    if (dots.isEmpty() || qint64(dots.width()) * dots.height() > MaxKeptDots)
        return false;
    m_drawing->DotsOf(dots);
    return m_drawing->DotsGrey;
}

QSizeF TPicture::NaturalInches(double pixelsPerInch) const
{
    if (m_drawing)
        return m_drawing->Pixels / CssPixelsPerInch;
    return QSizeF(m_image.size()) / pixelsPerInch;
}

bool TPicture::operator==(const TPicture &other) const
{
    if (m_drawing || other.m_drawing)
        return m_drawing == other.m_drawing
            || (m_drawing && other.m_drawing && m_drawing->Document == other.m_drawing->Document);
    return m_image == other.m_image;
}
