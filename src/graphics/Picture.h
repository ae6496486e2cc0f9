#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;
class QSvgRenderer;

// A picture that a label carries: a raster image, or a drawing (an SVG, or a
// Windows metafile through the SVG it converts to) kept as vector graphics,
// so that every device draws it at its own resolution. A drawing is parsed
// once; its copies share it, and are drawn from one thread at a time.
class TPicture {
public:
    TPicture() = default;
    explicit TPicture(QImage image) : m_image(std::move(image)) {}
    // The drawing of an SVG document (compressed or not), without anything
    // it names outside itself (see PictureFile::SelfContained); a null
    // picture when it does not parse or has no size.
    static TPicture FromSvg(const QByteArray &svg);

    bool IsNull() const { return !m_drawing && m_image.isNull(); }
    // The raster image; null for a drawing.
    const QImage &Image() const { return m_image; }
    // The parsed drawing, nullptr for an image. Its user units are CSS
    // pixels when the document sets a size without a viewBox, as SVG has
    // them (Qt would count units at 90 to the inch).
    const QSvgRenderer *Drawing() const;
    // Draws the drawing over the box (nothing for an image): as vector
    // graphics, or on a raster device as dots of its own, drawn once for
    // each size in dots and placed on whole dots (a drawing holds no
    // animation: PictureFile leaves it out).
    void Draw(QPainter &painter, const QRectF &box) const;
    // Whether the picture drawn over a raster device's box of that many
    // dots holds no colour (every dot grey): an image by its pixels, a
    // drawing by the dots Draw draws it as there; false for an animated
    // drawing and one too large to keep as dots, which Draw draws straight.
    bool GreyAt(QSize dots) const;

    // The size the picture has of itself, in inches: a drawing's width and
    // height in their units (px at 96 to the inch), a side left out or given
    // in percent following the viewBox's shape, else the viewBox's size in
    // pixels; an image's pixels at the given pixels per inch.
    QSizeF NaturalInches(double pixelsPerInch) const;

    // Images by their pixels, drawings by the document they were made from.
    bool operator==(const TPicture &other) const;

private:
    struct TDrawing;
    QImage m_image;
    std::shared_ptr<TDrawing> m_drawing;
};
