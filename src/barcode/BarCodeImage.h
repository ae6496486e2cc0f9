#pragma once

#include "barcode/Barcode.h"

#include <QImage>
#include <QWidget>

#include <memory>

// Gives a symbol the bar settings that a new barcode image starts with: an
// EAN-8 of 12345678 at module 2, 50 pixels high.
void InitBarCodeSymbol(TBarcodeSymbol &symbol);
// Then its code printed centred over the bottom of the bars; the first
// call notifies, so an image paints itself here for the first time.
void ShowCodeAtBottom(TBarcodeSymbol &symbol);

// A picture of one barcode. It owns its symbol (or shows one that somebody
// else owns) and paints it afresh, at the widget's current size, on every
// change of the symbol's settings.
class TBarCode : public QWidget {
    Q_OBJECT
public:
    explicit TBarCode(QWidget *parent = nullptr);
    // Shows a symbol owned elsewhere; the symbol must outlive the widget.
    explicit TBarCode(TBarcodeSymbol &shown, QWidget *parent = nullptr);
    ~TBarCode() override;

    TBarcodeSymbol *Symbol() const { return m_symbol; }
    // Clears the picture and paints the symbol on a new blank one of the
    // widget's size. Errors of the symbol reach the caller; the picture then
    // stays blank.
    void ReDrawBarCode();
    const QImage &Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<TBarcodeSymbol> m_owned;
    TBarcodeSymbol *m_symbol = nullptr;
    QImage m_picture;
};
