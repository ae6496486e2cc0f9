#pragma once

#include "graphics/Picture.h"
#include "label/StickyObject.h"

struct TImageElement : TElementBox {
    TPicture Picture;  // always drawn stretched to the box

    bool operator==(const TImageElement &) const = default;
};

// A picture, from the design's own copy of its file in Data/, or named by
// a field of the data ("${Slika}"): a file of the sheet's picture folder
// for each record.
class TStickyImage : public TFixedKind<TStickyImage> {
public:
    TStickyImage() : TFixedKind(TObjectKind::Image, m_element) {}
    // A new picture box of 105 pixels.
    explicit TStickyImage(const TObjectParent &parent);
    TImageElement &Element() { return m_element; }
    const TImageElement &Element() const { return m_element; }
    bool operator==(const TStickyImage &) const = default;

    // File name, without folder, of the picture's copy in Data/, or a name
    // with fields.
    const QString &ImageName() const { return m_imageName; }
    void SetImageName(const QString &value) { m_imageName = value; }
    // Whether the name is made of fields of the data.
    bool NamedByFields() const;

    void WriteKeys(TKeyWriter &keys) const override;
    void ReadKeys(const TKeyReader &keys, QStringList *leftOut) override;
    bool Turns() const override { return true; }
    QSizeF StartSize(const QSizeF &area) const override;
    QString PastTheEdge(const QString &sides) const override;
    TReportElement *AddElement(TReport &report, TReportRegion *region, const TCellValues &cell) const override;
    QString Show(QPainter &painter, const TShownBox &shown) const override;
    QStringList FieldTexts() const override;
    // None for a name with fields, which names no file of Data/.
    QString PictureFile() const override { return NamedByFields() ? QString() : m_imageName; }
    void SetPictureFile(const QString &name) override { m_imageName = name; }
    void SetPicture(const TPicture &picture) override { m_element.Picture = picture; }

private:
    TImageElement m_element;
    QString m_imageName;
};
