// Codes as the one painter draws them for every output, read back by
// ZXing-cpp and zbar, measured on the image, or their text taken out of a
// PDF: interleaved 2 of 5 and ITF-14, Croatian letters in 2D codes, the
// digits of UPC-E.
#include "barcode/ScanCheck.h"
#include "core/NumberFormat.h"
#include "core/Units.h"
#include "paint/CodePainter.h"
#include "paint/LinearPainter.h"
#include "support/BarcodeCheck.h"
#include "support/PdfRaster.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using S = TSymbology;

constexpr double MarginMm = 5;

QRectF boxDots(QSizeF boxMm, double dpi)
{
    const auto dots = [dpi](double mm) { return Units::MmToDots(TMillimetres(mm), dpi); };
    return QRectF(dots(MarginMm), dots(MarginMm), dots(boxMm.width()), dots(boxMm.height()));
}

// The code painted into a box of that size with a white margin around it.
QImage painted(const TLabelCode &code, QSizeF boxMm, double dpi)
{
    const QRectF box = boxDots(boxMm, dpi);
    QImage page(qRound(box.right() + box.left()), qRound(box.bottom() + box.top()), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    PaintCode(painter, box, code, CodeDevice(code, boxMm, TDotGrid::Device(dpi), dpi, dpi));
    painter.end();
    return page;
}

TLabelCode labelCode(TSymbology symbology, const char *text, bool calc = false)
{
    TLabelCode code;
    code.Symbology = symbology;
    code.Code = QString::fromUtf8(text);
    code.CalcCheckDigit = calc;
    return code;
}

// Interleaved 2 of 5 of an even count of digits and ITF-14, printed and
// read by both readers as their digits; an odd count, and an ITF-14 short
// of digits, draw no code at all (with or without --force).
TEST(PaintedCodesTest, ItfAndItf14ReadBackAsTheirDigitsAndNoDigitIsAdded)
{
    const struct {
        TSymbology Symbology;
        const char *Code;
        bool Calc;
        const char *Reads;  // nullptr: nothing to read
    } cases[] = {
        {S::Interleaved2of5, "00385098765432", false, "00385098765432"},
        {S::Interleaved2of5, "12345670", false, "12345670"},
        {S::Interleaved2of5, "0385098765432", false, nullptr},
        {S::Itf14, "0385098765432", true, "03850987654324"},
        {S::Itf14, "03850987654324", false, "03850987654324"},
        {S::Itf14, "03850987654324", true, "03850987654324"},
        {S::Itf14, "13850987654321", false, "13850987654321"},
        {S::Itf14, "038509876543", true, nullptr},
    };
    TempFolder dir;
    for (const auto &c : cases) {
        const TLabelCode code = labelCode(c.Symbology, c.Code, c.Calc);
        const QSizeF box(80, 30);
        EXPECT_EQ(ScanProblem(code).isEmpty(), c.Reads != nullptr) << c.Code << ": " << ScanProblem(code).toStdString();
        const QImage image = painted(code, box, 300);
        const auto read = BarcodeCheck::DecodeAny(image);
        const auto zbar = ZbarCodes(image, dir.File(QStringLiteral("zbar.png")));
        ASSERT_TRUE(zbar) << "zbarimg is missing";
        if (!c.Reads) {
            EXPECT_FALSE(read.Valid) << c.Code << " read as " << read.Text.toStdString();
            EXPECT_TRUE(zbar->isEmpty()) << c.Code << " read as " << zbar->join(QLatin1Char('|')).toStdString();
            continue;
        }
        EXPECT_EQ(CodeFitProblem(code, box), QString()) << c.Code;
        EXPECT_EQ(read.Format, QStringLiteral("ITF")) << c.Code;
        EXPECT_EQ(read.Text, QString::fromLatin1(c.Reads)) << c.Code;
        EXPECT_EQ(*zbar, QStringList{QString::fromLatin1(c.Reads)}) << c.Code;
    }
}

// Dark runs down one column of the image, top to bottom.
std::vector<std::pair<int, int>> darkRuns(const QImage &image, int x)
{
    std::vector<std::pair<int, int>> runs;  // first row, rows
    for (int y = 0; y < image.height(); ++y) {
        if (qGray(image.pixel(x, y)) >= 128)
            continue;
        if (runs.empty() || runs.back().first + runs.back().second != y)
            runs.push_back({y, 0});
        ++runs.back().second;
    }
    return runs;
}

bool darkAlong(const QImage &image, int y, int from, int to)
{
    for (int x = from; x <= to; ++x)
        if (qGray(image.pixel(x, y)) >= 128)
            return false;
    return true;
}

// ITF-14 has a bearer bar above and below its bars, across the bars and
// their 10-module light margins, 4.8 mm thick at the largest module (a
// box wider than that module needs keeps it) and as much thinner as the
// module is; interleaved 2 of 5 of the same digits has none.
TEST(PaintedCodesTest, Itf14HasBearerBarsAcrossItsLightMargins)
{
    const struct {
        TSymbology Symbology;
        double BoxWidthMm;
        double Dpi;
    } cases[] = {
        {S::Itf14, 80, 300},  {S::Itf14, 80, 600},           {S::Itf14, 110, 300},
        {S::Itf14, 250, 300}, {S::Interleaved2of5, 80, 300},
    };
    for (const auto &c : cases) {
        const TLabelCode code = labelCode(c.Symbology, "03850987654324");
        const QSizeF boxMm(c.BoxWidthMm, 40);
        const double moduleMm = CodeModuleMm(code, boxMm, TDotGrid::Device(c.Dpi));
        if (c.BoxWidthMm > 200) {
            EXPECT_DOUBLE_EQ(moduleMm, Itf14MaxModuleMm);
        }
        const double module = Units::MmToDots(TMillimetres(moduleMm), c.Dpi);
        const QImage image = painted(code, boxMm, c.Dpi);
        const int middle = qRound(boxDots(boxMm, c.Dpi).center().y());
        int first = 0;
        while (first < image.width() && qGray(image.pixel(first, middle)) >= 128)
            ++first;
        int last = image.width() - 1;
        while (last > first && qGray(image.pixel(last, middle)) >= 128)
            --last;
        ASSERT_LT(first, last) << c.BoxWidthMm;
        // Half way into the left light margin.
        const auto runs = darkRuns(image, first - qRound(5 * module));
        const std::string what = std::to_string(c.BoxWidthMm) + " mm at " + std::to_string(int(c.Dpi)) + " dpi";
        if (c.Symbology != S::Itf14) {
            EXPECT_TRUE(runs.empty()) << what;
            continue;
        }
        ASSERT_EQ(runs.size(), 2u) << what;
        for (const auto &[top, rows] : runs) {
            EXPECT_NEAR(rows, Itf14BearerModules * module, 1) << what;
            EXPECT_GE(rows, 2 * module) << what;
            const int y = top + rows / 2;
            EXPECT_TRUE(darkAlong(image, y, first - qRound(10 * module) + 1, last + qRound(10 * module) - 1)) << what;
        }
        if (c.BoxWidthMm > 200) {
            EXPECT_NEAR(Units::DotsToMm(runs.front().second, c.Dpi).Value(), 4.8, 0.1) << what;
        }
    }
}

// GS1's module range for ITF-14: a module the box makes too small is
// refused, one larger than 1.016 mm is not used (a wide box keeps 1.016 mm),
// and a module asked for outside the range is refused.
TEST(PaintedCodesTest, Itf14KeepsGs1sModuleRange)
{
    const double dot = 25.4 / 300;
    const auto refused = [](double module) {
        return QStringLiteral("Modul je %1 mm, a ITF-14 traži modul od %2 do %3 mm. Proširite barkod ili promijenite "
                              "modul.")
            .arg(Numbers::FormatGeneral(module), Numbers::FormatGeneral(0.495), Numbers::FormatGeneral(1.016));
    };
    const struct {
        double BoxWidthMm;
        double AskedMm;
        double ModuleMm;
        QString Says;
    } cases[] = {
        // 140.5 modules with the light margins, at the ratio of 2.5.
        {65, 0, 5 * dot, refused(0.423)}, {75, 0, 6 * dot, QString()},          {250, 0, 12 * dot, QString()},
        {250, 0.6, 7 * dot, QString()},   {250, 0.45, 5 * dot, refused(0.423)}, {250, 1.1, 12 * dot, refused(1.101)},
    };
    for (const auto &c : cases) {
        TLabelCode code = labelCode(S::Itf14, "03850987654324");
        code.ModuleMm = c.AskedMm;
        const QSizeF box(c.BoxWidthMm, 40);
        EXPECT_NEAR(CodeModuleMm(code, box), c.ModuleMm, 1e-9) << c.BoxWidthMm << " mm, asked " << c.AskedMm;
        EXPECT_EQ(CodeFitProblem(code, box), c.Says) << c.BoxWidthMm << " mm, asked " << c.AskedMm;
    }
}

// Croatian letters in every 2D code go as UTF-8 marked with its ECI: both
// readers show the text, and a reader that passes over the ECI gets the
// same UTF-8 bytes. ASCII needs no ECI. zbar reads QR codes alone of them.
TEST(PaintedCodesTest, CroatianLettersInTwoDimensionalCodesAreUtf8)
{
    const char *const croatian = "Čokolada Ćevapi Đurđa Šljive Žito 4,99 €";
    const struct {
        TSymbology Symbology;
        const char *Code;
        QSizeF BoxMm;
        bool Zbar;
    } cases[] = {
        {S::QrCode, croatian, {30, 30}, true},       {S::DataMatrix, croatian, {30, 30}, false},
        {S::Aztec, croatian, {30, 30}, false},       {S::Pdf417, croatian, {80, 30}, false},
        {S::QrCode, "Tessavo 4,99", {30, 30}, true},
    };
    TempFolder dir;
    for (const auto &c : cases) {
        const TLabelCode code = labelCode(c.Symbology, c.Code);
        const QString text = QString::fromUtf8(c.Code);
        const char *key = SymbologyInfo(c.Symbology).Key;
        ASSERT_EQ(ScanProblem(code), QString()) << key;
        const QImage image = painted(code, c.BoxMm, 300);
        const auto read = BarcodeCheck::DecodeAny(image);
        EXPECT_EQ(read.Text, text) << key;
        EXPECT_EQ(read.Bytes, text.toUtf8()) << key;
        EXPECT_EQ(read.HasEci, text.toUtf8().size() != text.size()) << key;
        if (c.Zbar) {
            const auto zbar = ZbarCodes(image, dir.File(QStringLiteral("zbar.png")));
            ASSERT_TRUE(zbar) << "zbarimg is missing";
            EXPECT_EQ(*zbar, QStringList{text}) << key;
        }
    }
}

// GS1 Data Matrix takes what the program's table of identifiers takes,
// also where zint's own table lacks an identifier (7011) or a currency
// (926), with FNC1 where GS1-128 has it.
TEST(PaintedCodesTest, Gs1DataMatrixFollowsTheTableOfIdentifiers)
{
    for (const char *typed :
         {"(01)09521234543213(10)A1(17)261231", "(7011)270101(10)A1(21)7", "(01)09521234543213(3910)926100"}) {
        const TLabelCode code = labelCode(S::Gs1DataMatrix, typed);
        ASSERT_EQ(ScanProblem(code), QString()) << typed;
        const auto read = BarcodeCheck::DecodeAny(painted(code, {25, 25}, 300));
        EXPECT_EQ(read.Id, QStringLiteral("]d2")) << typed;
        EXPECT_EQ(read.Text, LinearData(labelCode(S::Gs1_128, typed)).Data) << typed;
    }
}

// UPC-E shows the digits its bars carry, as they are usually laid out: the
// number system digit small at the left, the six digits under the bars,
// the check digit small at the right (and an add-on's digits above it).
// The words are taken out of a PDF of the painted code.
TEST(PaintedCodesTest, UpcEShowsTheDigitsItsBarsCarry)
{
    const struct {
        TSymbology Symbology;
        const char *Code;
        bool Calc;
        const char *AddOn;
        bool ShowText;
        QStringList Words;  // left to right
    } cases[] = {
        {S::UpcE, "425261", true, "", true, {"0", "425261", "4"}},
        {S::UpcE, "4252614", false, "", true, {"0", "425261", "4"}},
        {S::UpcE, "123456", true, "", true, {"0", "123456", "5"}},
        {S::UpcE1, "123456", true, "", true, {"1", "123456", "2"}},
        {S::UpcE, "123456", true, "12", true, {"0", "123456", "5", "12"}},
        {S::UpcE, "123456", true, "", false, {}},
    };
    TempFolder dir;
    const QSizeF boxMm(40, 20);
    constexpr double dpi = 1200;
    for (const auto &c : cases) {
        TLabelCode code = labelCode(c.Symbology, c.Code, c.Calc);
        code.AddOn = QString::fromLatin1(c.AddOn);
        code.ShowText = c.ShowText;
        ASSERT_EQ(ScanProblem(code), QString()) << c.Code;
        const QString pdf = dir.File(QStringLiteral("upce.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(int(dpi));
            writer.setPageMargins(QMarginsF());
            writer.setPageSize(QPageSize(boxMm + QSizeF(2 * MarginMm, 2 * MarginMm), QPageSize::Millimeter));
            QPainter painter(&writer);
            PaintCode(painter, boxDots(boxMm, dpi), code, CodeDevice(code, boxMm, TDotGrid::AnyPrinter(), dpi, dpi));
        }
        auto words = PdfWords(pdf);
        ASSERT_TRUE(words) << "pdftotext is missing";
        std::sort(words->begin(), words->end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.Box.left() < b.Box.left(); });
        QStringList texts;
        for (const PdfWord &w : *words)
            texts << w.Text;
        EXPECT_EQ(texts, c.Words) << c.Code;
        if (texts.size() < 3 || texts != c.Words)
            continue;
        // The number system and check digits are the smaller ones, outside
        // the six.
        const QRectF &system = (*words)[0].Box, &six = (*words)[1].Box, &check = (*words)[2].Box;
        EXPECT_LT(system.height(), six.height() * 0.85) << c.Code;
        EXPECT_LT(check.height(), six.height() * 0.85) << c.Code;
        EXPECT_LT(system.right(), six.left()) << c.Code;
        EXPECT_GT(check.left(), six.right()) << c.Code;
    }
}

}  // namespace
