#include "designer/PriceLabel.h"

#include "label/LabelDocument.h"
#include "label/StickyBarCode.h"
#include "label/StickyText.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// EAN-13 with its light margins is 113 modules: at the 0.264 mm that till
// scanners need, 29.8 mm; on the dots of every printer (whole 1/600 inch)
// a module of 0.296 mm, from 33.5 mm on.
constexpr double LeastCodeWidthMm = 34;

// A text of the price label: its box in parts of the printable area, what
// it holds (in Croatian, as the rules ask, whatever the program's
// language), its font and when it prints.
struct TPriceText {
    QRectF Part;
    const char *Text;
    double Points;
    bool Bold;
    TTextAlign Align;
    const char *PrintIf;
};

// The name across the top; the price, its price per kilogram and the old
// price at the left of the code (a width of -1), the discount under the
// code; the lowest price of the last 30 days across the bottom. The
// reduced-price block prints where the record has an old price, a lowest
// price of the last 30 days, and a discount from that lowest price.
const TPriceText PriceTexts[] = {
    {{0, 0, 1, 0.18}, "${Naziv}", 10, true, TTextAlign::Left, ""},
    {{0, 0.18, -1, 0.3}, "${Cijena;0,00 €}", 22, true, TTextAlign::Left, ""},
    {{0, 0.48, -1, 0.18}, "${=Cijena/Neto_g*1000;0,00 €/kg}", 7, false, TTextAlign::Left, ""},
    {{0, 0.66, -1, 0.18}, "Stara cijena: ${StaraCijena;0,00 €}", 7, false, TTextAlign::Left, "StaraCijena"},
    {{0, 0.84, 1, 0.16},
     "Najniža cijena u zadnjih 30 dana: ${Najniza30;0,00 €}",
     6,
     false,
     TTextAlign::Left,
     "Najniza30"},
};
// The discount, as large as it goes, under the code.
const TPriceText Discount = {{-1, 0.66, -1, 0.18},
                             "${=round((Najniza30-Cijena)/Najniza30*100;0);-0 %}",
                             10,
                             true,
                             TTextAlign::Right,
                             "Najniza30 and Najniza30 > Cijena"};

}  // namespace

namespace {

void placeText(TLabelDocument &document, const TPriceText &t, const QRectF &box)
{
    const QString font = document.Parent().FontName;
    document.Place(TObjectKind::Text, box, [&](TStickyObject &object) {
        auto &text = static_cast<TStickyText &>(object);
        TTextElement &e = text.Element();
        e.Lines = {QString::fromUtf8(t.Text)};
        e.Font.Name = font;
        e.Font.Size = t.Points;
        e.Font.Bold = t.Bold;
        e.Font.Color = clBlack;
        e.Align = t.Align;
        // Values are shorter or longer than the fields that hold them.
        e.Shrink = true;
        text.SetPrintIf(QString::fromUtf8(t.PrintIf));
    });
}

}  // namespace

void PlacePriceLabel(TLabelDocument &document)
{
    const QSizeF area = document.AreaMm();
    if (area.isEmpty())
        return;
    // The code at the right, as wide as it scans; the prices at its left.
    const double codeWidth = std::min(area.width(), std::max(LeastCodeWidthMm, area.width() * 0.46));
    const double codeLeft = area.width() - codeWidth;
    const double left = std::max(0.0, codeLeft - std::min(1.0, area.width() / 50));
    const auto box = [&](const QRectF &part) {
        return QRectF(part.left() < 0 ? codeLeft : part.left() * area.width(), part.top() * area.height(),
                      part.width() < 0 ? (part.left() < 0 ? codeWidth : left) : part.width() * area.width(),
                      part.height() * area.height());
    };
    QUndoStack &history = document.History();
    history.beginMacro(QCoreApplication::translate("PriceLabel", "cjenovnu naljepnicu"));
    document.DeleteAll();
    for (const TPriceText &t : PriceTexts)
        placeText(document, t, box(t.Part));
    document.Place(TObjectKind::BarCode, box({-1, 0.18, -1, 0.48}), [](TStickyObject &object) {
        auto &code = static_cast<TStickyBarCode &>(object);
        code.SetSymbology(TSymbology::Ean13);
        code.SetCode(QStringLiteral("${EAN}"));
        code.SetAddsCheckDigit(false);
        code.SetShowText(true);
    });
    placeText(document, Discount, box(Discount.Part));
    history.endMacro();
}
