// Texts laid out in their boxes: each request answers for its own text, font,
// box and shrinking, however requests before it went.
#include "paint/LabelPainter.h"

#include <QPaintDevice>
#include <QTextLayout>

#include <cmath>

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

// Each paragraph laid out whole by one QTextLayout, as texts were laid out
// before long ones went a piece at a time: at 1,200 dots per inch, to the
// box's width and 0.15 mm beyond it.
QStringList laidOutWhole(const QString &text, const TFontDef &font, double widthMm)
{
    QPaintDevice &device = MeasuringDevice(1200);
    QTextOption option = LabelTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, DeviceFont(font, 1200, &device), &device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth((widthMm + 0.15) / 25.4 * 1200);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

QString repeated(const char *piece, int characters)
{
    QString text;
    while (text.size() < characters)
        text += QString::fromUtf8(piece);
    return text.left(characters);
}

// A text of thousands of characters is laid out a piece at a time and, when
// it overflows its box, only as far as the box shows it: its lines are
// those of the text laid out whole, every one of them while it fits, and
// all that the box shows (one line past its room) when it does not.
TEST(TextFitTest, LongTextsWrapAsWhenLaidOutWhole)
{
    const TFontDef font{QStringLiteral("DejaVu Sans"), 10, clBlack};
    const QString words = repeated("Kava Đurđevac 250 g, ", 30000);
    const struct {
        const char *Name;
        QString Text;
        QSizeF BoxMm;
        bool Fits;
    } cases[] = {
        {"words in a box that holds them", words, {300, 3000}, true},
        {"a word in a narrow box", QString(20000, u'm'), {60, 6000}, true},
        {"words around a long word", words.left(9000) + QString(9000, u'W') + words.left(9000), {60, 6000}, true},
        {"words in a label's box", words, {60, 30}, false},
        {"a word in a label's box", QString(20000, u'm'), {60, 30}, false},
        {"thousands of short lines", repeated("Redak\n", 30000), {60, 30}, false},
        {"one line and thousands of empty ones", "Sol" + QString(6000, u'\n'), {60, 30}, true},
        {"a word after thousands of empty lines", "Sol" + QString(6000, u'\n') + "Papar", {60, 30}, false},
    };
    const double lineMm = TextLineHeight(font, 25.4);
    for (const auto &c : cases) {
        const TFittedText fitted = FitText({c.Text}, font, c.BoxMm, false);
        const QStringList whole = laidOutWhole(c.Text, font, c.BoxMm.width());
        EXPECT_EQ(fitted.Fits, c.Fits) << c.Name;
        ASSERT_LE(fitted.Lines.size(), whole.size()) << c.Name;
        EXPECT_EQ(fitted.Lines, whole.first(fitted.Lines.size())) << c.Name;
        if (c.Fits)
            EXPECT_EQ(fitted.Lines.size(), whole.size()) << c.Name;
        else
            EXPECT_GT(fitted.Lines.size(), qsizetype(std::floor(c.BoxMm.height() / lineMm + 1e-9))) << c.Name;
    }
}

}  // namespace
