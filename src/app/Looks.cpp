/*
 * Switches the style and the palette of the whole application between three looks. Apply first
 * makes sure the platform style's name is stored, since that name is the only way back once
 * another style is set. Each branch then sets both style and palette, so no colours of the look
 * before are left behind. The dark look alone goes through a proxy style that adds outlines to the
 * indicators.
 */
#include "app/Looks.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace Looks {

namespace {

// A static inside the function is made on first use, so it does not depend on the order in which
// other statics are constructed.
QString &platformStyle()
{
    static QString name;
    return name;
}

QPalette icebergClassico()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xdc, 0xe9, 0xf7));
    p.setColor(QPalette::WindowText, QColor(0x10, 0x2a, 0x45));
    p.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::AlternateBase, QColor(0xee, 0xf4, 0xfb));
    p.setColor(QPalette::Text, QColor(0x10, 0x2a, 0x45));
    p.setColor(QPalette::Button, QColor(0xc7, 0xdc, 0xf2));
    p.setColor(QPalette::ButtonText, QColor(0x10, 0x2a, 0x45));
    p.setColor(QPalette::Highlight, QColor(0x3a, 0x7b, 0xc8));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe8));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Light, QColor(0xf4, 0xf8, 0xfd));
    p.setColor(QPalette::Mid, QColor(0x9d, 0xb7, 0xd5));
    p.setColor(QPalette::Dark, QColor(0x6d, 0x8d, 0xb3));
    // The calls without a group set the colour for all groups, so the disabled shades have to come
    // after them or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8a, 0x9a, 0xac));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8a, 0x9a, 0xac));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8a, 0x9a, 0xac));
    return p;
}

QPalette aquaGraphite()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2e, 0x33));
    p.setColor(QPalette::WindowText, QColor(0xe6, 0xe8, 0xeb));
    p.setColor(QPalette::Base, QColor(0x1e, 0x20, 0x24));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x37, 0x3d));
    p.setColor(QPalette::Text, QColor(0xe6, 0xe8, 0xeb));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3e, 0x45));
    p.setColor(QPalette::ButtonText, QColor(0xe6, 0xe8, 0xeb));
    p.setColor(QPalette::Highlight, QColor(0x4f, 0x9d, 0xd9));
    p.setColor(QPalette::HighlightedText, QColor(0x10, 0x12, 0x15));
    p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3e, 0x45));
    p.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe8, 0xeb));
    p.setColor(QPalette::Light, QColor(0x4a, 0x4f, 0x57));
    p.setColor(QPalette::Mid, QColor(0x25, 0x28, 0x2c));
    p.setColor(QPalette::Dark, QColor(0x18, 0x1a, 0x1d));
    p.setColor(QPalette::BrightText, QColor(0xff, 0x6b, 0x6b));
    p.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xee));
    // TCatalogueList paints its hint for an empty list in this colour.
    p.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8f, 0x97));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x7a, 0x7f, 0x87));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7a, 0x7f, 0x87));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x7a, 0x7f, 0x87));
    return p;
}

// Fusion outlines check boxes and radio buttons a shade darker than the
// window, which on a dark window is as dark as the box: the dark look draws
// a light ring and frame around them.
class TOutlinedIndicators : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style it wraps.
    TOutlinedIndicators() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // Fusion draws first, so that the outline ends up on top of its indicator; other elements
        // are left as Fusion drew them.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_IndicatorRadioButton && element != PE_IndicatorCheckBox)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        const bool enabled = option->state & State_Enabled;
        painter->setPen(QPen(enabled ? QColor(0x9a, 0xa0, 0xa8) : QColor(0x5a, 0x5f, 0x66), 1));
        // One pixel is taken off each side so that the pen stays inside the indicator: a 14 by 14
        // rectangle gives a 12 by 12 outline.
        const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
        if (element == PE_IndicatorRadioButton)
            painter->drawEllipse(box);
        else
            painter->drawRoundedRect(box, 1, 1);
        painter->restore();
    }
};

}  // namespace

// Only the first call stores a name. Later calls find it filled and cannot replace it with the
// style of a look chosen since.
void RememberPlatformLook()
{
    if (platformStyle().isEmpty())
        platformStyle() = QApplication::style()->name();
}

void Apply(int styleIx)
{
    // This has to precede the switch: after the first setStyle the platform's name could no longer
    // be read from the application.
    RememberPlatformLook();
    switch (styleIx) {
    case 1:
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(icebergClassico());
        break;
    case 2:
        QApplication::setStyle(new TOutlinedIndicators);
        QApplication::setPalette(aquaGraphite());
        break;
    default:
        QApplication::setStyle(QStyleFactory::create(platformStyle()));
        // Read after setStyle, so that the palette is that of the style just restored and the blue
        // or dark colours go.
        QApplication::setPalette(QApplication::style()->standardPalette());
        break;
    }
}

}  // namespace Looks
