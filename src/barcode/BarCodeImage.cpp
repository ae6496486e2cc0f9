/*
 * Keeps a barcode as an image that is redrawn when its symbol reports a change, while paintEvent
 * merely copies that image to the screen.
 */
#include "barcode/BarCodeImage.h"

#include "barcode/BarcodeErrors.h"

#include <QPainter>

void InitBarCodeSymbol(TBarcodeSymbol &symbol)
{
    symbol.SetTop(0);
    symbol.SetLeft(0);
    symbol.SetHeight(50);
    symbol.SetWidth(100);
    symbol.SetTyp(bcCodeEAN8);
    symbol.SetModul(2);
    symbol.SetRatio(2.0);
    symbol.SetText(QStringLiteral("12345678"));
}

void ShowCodeAtBottom(TBarcodeSymbol &symbol)
{
    symbol.SetShowText(bcoCode);
    // The handler is taken out while the position changes, so that this setting causes no repaint
    // of its own.
    auto onChange = symbol.OnChange();
    symbol.SetOnChange({});
    symbol.SetShowTextPosition(stpBottomCenter);
    symbol.SetOnChange(std::move(onChange));
}

TBarCode::TBarCode(QWidget *parent)
    : QWidget(parent), m_owned(std::make_unique<TBarcodeSymbol>()), m_symbol(m_owned.get())
{
    resize(100, 50);
    // Set before the handler is installed, so no half-configured symbol is painted.
    InitBarCodeSymbol(*m_symbol);
    m_symbol->SetOnChange([this](TBarcodeSymbol *) { ReDrawBarCode(); });
    ShowCodeAtBottom(*m_symbol);
}

TBarCode::TBarCode(TBarcodeSymbol &shown, QWidget *parent) : QWidget(parent), m_symbol(&shown)
{
    // Whoever changes a shown symbol is not the widget's owner: a code that
    // cannot be drawn leaves the picture blank rather than failing them.
    m_symbol->SetOnChange([this](TBarcodeSymbol *) {
        try {
            ReDrawBarCode();
        } catch (const EBarcodeError &) {
        }
    });
}

TBarCode::~TBarCode()
{
    // The handler captures this widget, and a symbol owned elsewhere lives on after it.
    if (!m_owned)
        m_symbol->SetOnChange({});
}

void TBarCode::ReDrawBarCode()
{
    // At least 1 by 1, since a QImage without area cannot be painted on.
    m_picture = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_RGB32);
    m_picture.fill(Qt::white);
    // Requested before drawing, so the blank picture reaches the screen even when DrawBarcode
    // throws.
    update();
    QPainter painter(&m_picture);
    m_symbol->DrawBarcode(painter);
}

void TBarCode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
