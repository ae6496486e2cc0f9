// Texts laid out in their boxes: each request answers for its own text, font,
// box and shrinking, however requests before it went.
#include "paint/LabelPainter.h"

#include <gtest/gtest.h>

namespace {

const QStringList kCoffee{QStringLiteral("Kava Đurđevac 250 g")};

TEST(TextFitTest, EachRequestIsLaidOutForItself)
{
    const TFontDef font{QStringLiteral("DejaVu Sans"), 10, clBlack};
    TFontDef bold = font;
    bold.Bold = true;
    // The wide box returns after the narrow one, and neighbouring rows often differ in little, so
    // an answer kept from an earlier request would show as a wrong line count, fit or size.
    const struct {
        const char *Name;
        QStringList Lines;
        TFontDef Font;
        QSizeF BoxMm;
        bool Shrink;
        qsizetype LineCount;
        bool Fits;
        double Points;
    } cases[] = {
        {"wide box", kCoffee, font, {60, 15}, false, 1, true, 10},
        {"narrow box wraps", kCoffee, font, {20, 15}, false, 3, true, 10},
        {"wide box again", kCoffee, font, {60, 15}, false, 1, true, 10},
        {"low box does not fit", kCoffee, font, {20, 4}, false, 3, false, 10},
        {"low box shrinks", kCoffee, font, {20, 4}, true, 1, true, 5},
        {"another text", {QStringLiteral("Sol")}, font, {60, 15}, false, 1, true, 10},
        {"a hair narrower", kCoffee, font, {60 - 1e-9, 10}, false, 1, true, 10},
        {"bold", kCoffee, bold, {60, 10}, false, 1, true, 10},
    };
    // The second pass repeats the whole table, so its first row now follows the bold one.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto &c : cases) {
            const TFittedText fitted = FitText(c.Lines, c.Font, c.BoxMm, c.Shrink);
            EXPECT_EQ(fitted.Lines.size(), c.LineCount) << c.Name << ", pass " << pass;
            EXPECT_EQ(fitted.Fits, c.Fits) << c.Name << ", pass " << pass;
            // With shrinking, the 20 by 4 mm box brings 10 points down to 5 on one line; without
            // it the size stays 10, with three lines and Fits false.
            EXPECT_EQ(fitted.Font.Size, c.Points) << c.Name << ", pass " << pass;
            EXPECT_EQ(fitted.Font.Bold, c.Font.Bold) << c.Name << ", pass " << pass;
            // Spaces at a line break may be kept or dropped, so both sides are compared without
            // them: no letter may be lost or doubled.
            EXPECT_EQ(fitted.Lines.join(QString()).simplified().remove(u' '), c.Lines.join(QString()).remove(u' '))
                << c.Name << ", pass " << pass;
        }
}

}  // namespace
