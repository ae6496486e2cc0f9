// What the designer shows is what the PDF holds: each object drawn in the
// designer and on the PDF page, rasterised at the same scale, covers the
// same place, texts keep their lines, and barcodes on a whole printed page
// scan with two independent readers.
#include "core/Units.h"
#include "report/ReportRenderer.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"
#include "sheet/SheetProblems.h"
#include "support/BarcodeCheck.h"
#include "support/DesignerFixture.h"
#include "support/Keyboard.h"
#include "support/Lengths.h"
#include "support/PdfRaster.h"
#include "widgets/NumberField.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Both sides are looked at with 192 pixels to the inch, where a pixel is
// about half the tolerance.
constexpr double kPpi = 192;
// A pixel at kPpi is 25.4 / 192 = 0.132 mm, so an edge one pixel off passes and one two whole
// pixels off, 0.265 mm, fails.
constexpr double kToleranceMm = 0.25;

// The inked part of an image (darker than the designer's grey margins), in
// millimetres from the image's corner at the given resolution; an empty
// rectangle when nothing is inked.
QRectF inkedMm(const QImage &image, double dpi)
{
    // The starting values lie outside the image on the far side of each edge, so the first inked
    // pixel sets all four; right stays -1 when nothing is inked.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the row as QRgb needs an image of 32 bits to a pixel; an image in another format
        // has to be converted before it is passed in.
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            // The darkest channel decides, so a strong colour counts as ink as black does: the
            // navy (0, 0, 128) of the test pictures has a lowest channel of 0, while a grey of 160
            // or lighter is background.
            if (std::min({qRed(c), qGreen(c), qBlue(c)}) >= 160)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    const double mm = 25.4 / dpi;
    // Right and bottom are the last inked pixels themselves, hence the + 1: columns 10 to 19 at
    // 192 dpi give a left of 1.32 mm and a width of 10 pixels, 1.32 mm.
    return QRectF(left * mm, top * mm, (right + 1 - left) * mm, (bottom + 1 - top) * mm);
}

std::string describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2) %3 x %4 mm")
        .arg(r.left(), 0, 'f', 2)
        .arg(r.top(), 0, 'f', 2)
        .arg(r.width(), 0, 'f', 2)
        .arg(r.height(), 0, 'f', 2)
        .toStdString();
}

// Left and Top count from the inside of the design's margins, not from the label's edge: with the
// left margin of 2.54 that design() types, a Left of 5 is drawn 7.54 mm into the label.
struct Box {
    double Left, Top, Width, Height;  // millimetres, as typed
};

// One object on a label: its kind, its box and what it holds, then the turn
// and the text alignment chosen in the designer.
struct Design {
    // Serves both as the name typed into the designer and, with other characters replaced, as the
    // name of the test case.
    const char *Name;
    TObjectKind Kind;
    Box Place;
    // Called by design() once the object has its box. The helpers below cast the object to their
    // own type without a check, so Kind must be the one that the chosen helper expects.
    std::function<void(TStickyObject &, QWidget &view)> Fill;
    // In degrees, and also the item data by which choose() finds the entry in the designer's list.
    int Rotation = 0;
    TTextAlign Align = TTextAlign::Left;
};

// googletest finds this by argument lookup, so it has to stay in the namespace of Design; without
// it a failing case would be printed as raw bytes.
void PrintTo(const Design &d, std::ostream *os) { *os << d.Name; }

const char *const kParagraph =
    "Domaći džem od šljiva kuhan je polagano u bakrenom kotlu po starom obiteljskom receptu iz Slavonije. "
    "Sadrži samo zrele šljive, malo šećera i limunov sok, bez konzervansa i bez umjetnih boja. Nakon "
    "otvaranja čuvati u hladnjaku i potrošiti u roku od četiri tjedna. Najbolje uz palačinke, kruh s "
    "maslacem ili sir.";

// Returns a Fill that types the paragraphs by key events. Everything is captured by value, because
// the function runs long after this call has returned.
std::function<void(TStickyObject &, QWidget &)> text(double points, bool bold, QStringList paragraphs)
{
    return [=](TStickyObject &object, QWidget &view) {
        auto &t = static_cast<TStickyText &>(object);
        t.Element().Font = TFontDef{QStringLiteral("DejaVu Sans"), points, clBlack, bold};
        // The font was set straight on the element, behind the view's back, so the view is
        // refreshed before the first key arrives.
        RefreshElementView(&view, object);
        view.setFocus();
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            // Return goes between paragraphs only: {"Ulje", "Bučino 0,5 l"} is typed with a single
            // Return, and no empty line is left at the end.
            if (i > 0)
                QTest::keyClick(&view, Qt::Key_Return);
            TypeText(view, paragraphs[i]);
        }
    };
}

// Takes the digits without the check digit, twelve for EAN-13 and seven for EAN-8. For
// 400638133393 the weighted sum is 89, so the digit to be added is 1. Only the pointer is
// captured, so the code must outlive the function, as a literal does.
std::function<void(TStickyObject &, QWidget &)> ean(bool ean13, const char *code)
{
    return [=](TStickyObject &object, QWidget &) {
        auto &b = static_cast<TStickyBarCode &>(object);
        b.SetCodeType(ean13 ? 1 : 0);
        b.SetAddsCheckDigit(true);
        b.SetCode(QString::fromLatin1(code));
    };
}

std::function<void(TStickyObject &, QWidget &)> code(TSymbology symbology, const char *data)
{
    return [=](TStickyObject &object, QWidget &) {
        auto &b = static_cast<TStickyBarCode &>(object);
        b.SetSymbology(symbology);
        // Decoded as UTF-8, unlike the digits in ean(), because the QR case holds a letter outside
        // ASCII.
        b.SetCode(QString::fromUtf8(data));
    };
}

std::function<void(TStickyObject &, QWidget &)> line(TLineDirection direction)
{
    return [=](TStickyObject &object, QWidget &) {
        auto &e = static_cast<TStickyLine &>(object).Element();
        e.Direction = direction;
        // Solid black, so that inkedMm() counts the line as ink.
        e.Pen = TPenDef{clBlack, 3, TPenStyle::psSolid};
    };
}

std::function<void(TStickyObject &, QWidget &)> shape(TShapeType type)
{
    return [=](TStickyObject &object, QWidget &) {
        auto &e = static_cast<TStickyShape &>(object).Element();
        e.Shape = type;
        e.Pen = TPenDef{clBlack, 3, TPenStyle::psSolid};
        // With a clear brush only the outline is inked, and the box around the outline is what
        // gets compared.
        e.Brush = TBrushDef{clWhite, TBrushStyle::bsClear};
    };
}

// A 40 x 30 picture, white with a navy block, under the name; design()
// saves it in the catalogue's folder.
std::function<void(TStickyObject &, QWidget &)> picture(const char *name, QRect navy)
{
    // White is no ink to inkedMm(), so the comparison sees the navy block and not the picture's
    // edge. A block off the centre, as in the turned case, lands elsewhere if the picture is
    // turned the wrong way.
    return [=](TStickyObject &object, QWidget &) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so painting is over before the
        // image is copied into the element.
        QPainter(&image).fillRect(navy, QColor(0, 0, 128));
        auto &element = static_cast<TStickyImage &>(object);
        element.SetImageName(QLatin1String(name));
        element.Element().Picture = TPicture(image);
    };
}

// The lines of a text turned by a quarter: words whose boxes share a column
// (within a point) form a line; read top to bottom at 90 degrees, where the
// first line is rightmost, and bottom to top at 270, where it is leftmost.
QStringList turnedLines(std::vector<PdfWord> words, int rotation)
{
    const bool clockwise = rotation == 90;
    // This order relies on words of one line having centres within a point of each other and on
    // lines lying further apart. With centres at 100 and 88, the line at 100 comes first at 90
    // degrees and last at 270.
    std::sort(words.begin(), words.end(), [clockwise](const PdfWord &a, const PdfWord &b) {
        const double ax = a.Box.center().x(), bx = b.Box.center().x();
        if (std::abs(ax - bx) > 1)
            return clockwise ? ax > bx : ax < bx;
        return clockwise ? a.Box.top() < b.Box.top() : a.Box.top() > b.Box.top();
    });
    QStringList lines;
    // A place far off the page, so the first word opens a line and lines.last() is not called on
    // an empty list.
    double column = -1000;
    for (const PdfWord &w : words) {
        if (std::abs(w.Box.center().x() - column) > 1) {
            lines << w.Text;
            column = w.Box.center().x();
        } else {
            // Words are joined by a single space, which is why the designer's lines are simplified
            // before the two are compared.
            lines.last() += QLatin1Char(' ') + w.Text;
        }
    }
    return lines;
}

// Runs one design through both paths. design() builds and saves it and returns the designer's
// picture; printed() then puts that saved design on a sheet, so it must come second. They leave
// shownLines and cellCorner behind for the test to read.
class WhatYouSeeTest : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // The designer has to draw at the resolution with which inkedMm() later turns its pixels
        // into millimetres.
        Screen::SetPixelsPerInch(kPpi);
        // Large enough for the boxes in kDesigns with the margins added: the furthest right ends
        // at 2.54 + 5 + 80 = 87.54 mm and the lowest at 1.5 + 20 + 30 = 51.5 mm.
        label = Size(90_mm, 60_mm, 2, 4);
        Catalogue.SortDimensions();
    }

    // Builds the design in the designer as a user would (typed millimetres,
    // typed text) and returns the designer's picture of the label.
    QImage design(const Design &d)
    {
        Open();
        W<QLineEdit>("edtName")->setText(QString::fromUtf8(d.Name));
        ChooseSize(label);
        // 2.54 mm is 19.2 pixels at 192 to the inch and 9.6 at 96, so the margin does not fall on
        // a whole pixel at either resolution used here.
        W<TNumberField>("seLeft")->setValue(2.54);
        W<TNumberField>("seTop")->setValue(1.5);
        TStickyObject *object = form->AddObject(d.Kind);
        W<TNumberField>("seLeftObject")->setValue(d.Place.Left);
        W<TNumberField>("seTopObject")->setValue(d.Place.Top);
        W<TNumberField>("seWidthObject")->setValue(d.Place.Width);
        W<TNumberField>("seHeightObject")->setValue(d.Place.Height);
        // The box is typed first, so that text typed by Fill meets the width it will be printed
        // with.
        d.Fill(*object, *form->ViewOf(object));
        if (object->Kind() == TObjectKind::Image) {
            const auto &image = static_cast<const TStickyImage &>(*object);
            // Fill sets the picture in memory only, whereas the sheet finds it by name in the data
            // folder. The folder and the name are joined as they are, so DataFolder must end in a
            // separator.
            EXPECT_TRUE(image.Element().Picture.Image().save(Catalogue.Paths.DataFolder + image.ImageName()));
        }
        form->ViewOf(object)->clearFocus();  // no caret
        choose("cbTextAlign", int(d.Align));
        choose("cbRotation", d.Rotation);
        // Lets pending events run before the lines are read and the picture is taken.
        QApplication::processEvents();
        if (object->Kind() == TObjectKind::Text)
            shownLines = static_cast<TStickyText &>(*object).Element().Lines;
        // The grabbed widget includes the margins, so its corner is the label's corner, the same
        // origin that subtracting cellCorner gives on the page.
        const QImage shown = W<QWidget>("pStickyWithMargins")->grab().toImage();
        W<QPushButton>("btnSave")->click();
        // printed() takes the first design of the catalogue, which is the right one only while
        // there is just one.
        EXPECT_EQ(Catalogue.Stickies.size(), 1u);
        return shown;
    }

    // Picks the entry of a code from one of the designer's lists, as the
    // user would; a list that the object does not show is left alone.
    void choose(const char *list, int code)
    {
        auto *box = W<QComboBox>(list);
        if (!box->isVisibleTo(form.get()) || !box->isEnabled() || box->currentData().toInt() == code)
            return;
        // The code must be the data of an entry: findData() gives -1 for an unknown one, which
        // would leave the list with nothing chosen.
        box->setCurrentIndex(box->findData(code));
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex(), so it
        // is sent by hand here.
        emit box->activated(box->currentIndex());
    }

    // The saved design alone in the sheet's first cell, as a PDF.
    QString printed()
    {
        TQuire &q = Sheet(QStringLiteral("1"), label);
        TQuireSheet sheet(Catalogue, q);
        sheet.BuildQuire();
        // A single cell is filled because inkedMm() draws one box around whatever ink the page
        // holds; a second label would stretch it.
        sheet.Fill(ChooseCells(sheet.Regions(), 2, 1, 1), Catalogue.Stickies.front().get());
        EXPECT_TRUE(TSheetProblems(sheet).FileErrors().isEmpty())
            << TSheetProblems(sheet).FileErrors().join('\n').toStdString();
        // Known only once the sheet has been set up, so a test must read cellCorner after calling
        // printed().
        cellCorner = QPointF(q.CalcLeft(0).Value(), q.CalcTop(0).Value());
        const QString pdf = m_dir.File("page.pdf");
        QString error;
        // Without() hides the cell frames while the page is written; their outlines would
        // otherwise count as ink.
        EXPECT_TRUE(sheet.Frames().Without([&](const TReport &r) {
            return WritePagesPdf(TPages::One(r), pdf, &error);
        })) << error.toStdString();
        return pdf;
    }

    TDimension *label = nullptr;
    // Set by design() for texts only, as the lines stand after alignment and turn have been
    // chosen.
    QStringList shownLines;
    QPointF cellCorner;  // millimetres
};

// Built before main() runs, so the helpers called here may only capture values; whatever needs a
// running application, such as views and painters, belongs in the functions they return. Many
// places are fractions of a millimetre, so that edges do not fall neatly on pixels.
const Design kDesigns[] = {
    {"7 pt", TObjectKind::Text, {1, 1, 60, 10}, text(7, false, {"Cijena 12,50 € / kg"})},
    {"7.5 pt", TObjectKind::Text, {1, 1, 60, 10}, text(7.5, false, {"Šljive 500 g, 12,50 €"})},
    {"8 pt bold", TObjectKind::Text, {3.2, 2.1, 60, 10}, text(8, true, {"Šljive, 500 g", "Rok: 12. 2027."})},
    {"10 pt paragraph", TObjectKind::Text, {1, 1, 70, 45}, text(10, false, {kParagraph})},
    {"10 pt bold", TObjectKind::Text, {10.4, 20.6, 40, 10}, text(10, true, {"Džem od šljiva"})},
    {"12 pt wrapped", TObjectKind::Text, {0, 0, 35, 25}, text(12, false, {"Domaći džem od šljiva iz Slavonije"})},
    {"13 pt bold lines", TObjectKind::Text, {5, 5, 60, 20}, text(13, true, {"Ulje", "Bučino 0,5 l"})},
    {"16 pt bold wrapped", TObjectKind::Text, {2, 8, 38, 20}, text(16, true, {"Džem od šljiva"})},
    {"16 pt", TObjectKind::Text, {2, 8, 80, 12}, text(16, false, {"Džem od šljiva"})},
    {"19 pt bold", TObjectKind::Text, {0, 30, 80, 12}, text(19, true, {"12,50 €"})},
    {"19 pt wrapped", TObjectKind::Text, {20, 2, 45, 40}, text(19, false, {"Med od kadulje s otoka"})},
    {"EAN-13 just large enough", TObjectKind::BarCode, {3, 5, 38.5, 20}, ean(true, "400638133393")},
    {"EAN-13 generous", TObjectKind::BarCode, {10, 10, 70, 35}, ean(true, "590123412345")},
    {"EAN-8 just large enough", TObjectKind::BarCode, {4, 4, 27.5, 15}, ean(false, "9638507")},
    {"EAN-8 generous", TObjectKind::BarCode, {2, 20, 50, 30}, ean(false, "5512345")},
    {"picture", TObjectKind::Image, {7.3, 9.1, 31.7, 22.2}, picture("IMG_pic.png", QRect(10, 5, 20, 20))},
    {"rectangle", TObjectKind::Shape, {5, 5, 40, 20}, shape(TShapeType::stRectangle)},
    {"square", TObjectKind::Shape, {5, 5, 40, 20}, shape(TShapeType::stSquare)},
    {"rounded rectangle", TObjectKind::Shape, {5.5, 6.5, 60, 30}, shape(TShapeType::stRoundRect)},
    {"rounded square", TObjectKind::Shape, {5, 5, 30, 40}, shape(TShapeType::stRoundSquare)},
    {"ellipse", TObjectKind::Shape, {12.7, 3.3, 50, 25}, shape(TShapeType::stEllipse)},
    {"circle", TObjectKind::Shape, {2, 2, 25, 25}, shape(TShapeType::stCircle)},
    {"12 pt centred", TObjectKind::Text, {5, 5, 80, 20}, text(12, false, {"Džem", "od šljiva"}), 0, TTextAlign::Center},
    {"12 pt right", TObjectKind::Text, {5, 5, 80, 20}, text(12, true, {"12,50 €", "kg"}), 0, TTextAlign::Right},
    {"10 pt turned 90", TObjectKind::Text, {5, 5, 50, 20}, text(10, false, {"Rok trajanja", "12. 2027."}), 90},
    {"10 pt turned 270 right",
     TObjectKind::Text,
     {5, 5, 50, 20},
     text(10, false, {"Rok", "12. 2027."}),
     270,
     TTextAlign::Right},
    {"14 pt turned 180", TObjectKind::Text, {5, 5, 70, 20}, text(14, false, {"Šljive"}), 180},
    {"QR turned 90", TObjectKind::BarCode, {5, 3, 40, 30}, code(TSymbology::QrCode, "https://tessavo.hr/čokolada"), 90},
    {"Code 128 turned 270", TObjectKind::BarCode, {5, 3, 50, 20}, code(TSymbology::Code128B, "Tess-42"), 270},
    {"EAN-13 turned 180", TObjectKind::BarCode, {5, 3, 45, 25}, ean(true, "590123412345"), 180},
    {"picture turned 90",
     TObjectKind::Image,
     {7.3, 9.1, 31.7, 22.2},
     picture("IMG_turned.png", QRect(0, 0, 20, 10)),
     90},
    {"line across", TObjectKind::Line, {5, 5, 60, 4}, line(TLineDirection::ldHorizontal)},
    {"line down", TObjectKind::Line, {5, 5, 10, 40}, line(TLineDirection::ldVertical)},
    {"line falling", TObjectKind::Line, {5, 5, 60, 30}, line(TLineDirection::ldFalling)},
    {"line rising", TObjectKind::Line, {8.2, 3.7, 40, 30}, line(TLineDirection::ldRising)},
};

// Kept apart from the fixture so that a plain TEST_F can use WhatYouSeeTest without a parameter.
class WhatYouSeeCase : public WhatYouSeeTest, public ::testing::WithParamInterface<Design> {};

TEST_P(WhatYouSeeCase, TheDesignerAndThePdfAgree)
{
    const Design &d = GetParam();
    const QRectF shown = inkedMm(design(d), kPpi);
    ASSERT_FALSE(shown.isEmpty()) << "the designer shows nothing";
    const QString pdf = printed();
    const QImage page = RasterisePdf(pdf, int(kPpi));
    ASSERT_FALSE(page.isNull()) << "pdftoppm failed";
    const QRectF inked = inkedMm(page, kPpi);
    ASSERT_FALSE(inked.isEmpty()) << "the page is blank";
    // Moves the ink from page to label coordinates: with the cell's corner at 15 mm, ink at 22.54
    // mm on the page is at 7.54 mm on the label.
    const QRectF onLabel = inked.translated(-cellCorner);
    for (const auto &[name, a, b] : {std::tuple{"left", shown.left(), onLabel.left()},
                                     {"top", shown.top(), onLabel.top()},
                                     {"right", shown.right(), onLabel.right()},
                                     {"bottom", shown.bottom(), onLabel.bottom()}})
        EXPECT_NEAR(a, b, kToleranceMm) << name << ": designer " << describe(shown) << ", PDF " << describe(onLabel);

    // For the other kinds the four edges are the whole comparison; only texts go on to have their
    // lines checked.
    if (d.Kind != TObjectKind::Text)
        return;
    const auto words = PdfWords(pdf);
    ASSERT_TRUE(words) << "pdftotext failed";
    QStringList designerLines;
    for (const QString &line : shownLines)
        designerLines << line.simplified();
    // An empty line leaves no words in the PDF, so it has no counterpart to be compared with.
    designerLines.removeAll(QString());
    // 90 and 270 leave a remainder of 90 and are read by columns; 0 and 180 leave none, as their
    // lines lie across the page. Upside down, several lines would be met in reverse order, but the
    // one text turned by 180 in the table is a single word.
    EXPECT_EQ(d.Rotation % 180 ? turnedLines(*words, d.Rotation) : PdfLines(*words), designerLines);
}

// A length typed in the designer is kept to the thousandth: 69.0 mm is 69.0
// after a save and a reload, and on the PDF page, at the screen's usual 96
// pixels per inch, where a pixel is 0.26 mm.
TEST_F(WhatYouSeeTest, ATypedLengthIsKeptAndPrintedExactly)
{
    // At this resolution 69.0 mm is 260.79 pixels. Rounded to 261 it would come back as 69.056 mm,
    // which the checks below would notice.
    Screen::SetPixelsPerInch(96);
    const Design block{"block", TObjectKind::Shape, {69.0, 10.0, 10.0, 5.0}, [](TStickyObject &object, QWidget &) {
                           auto &e = static_cast<TStickyShape &>(object).Element();
                           // With no pen the ink is the filled box alone, and no line width has to
                           // be allowed for in the expected edges.
                           e.Pen = TPenDef{clBlack, 1, TPenStyle::psClear};
                           e.Brush = TBrushDef{clBlack, TBrushStyle::bsSolid};
                       }};
    design(block);
    // Opens the design again from what was saved, so the values checked next have been through the
    // file and are not left over from typing.
    Open(0);
    form->SelectObject(Designed().at(0).get());
    EXPECT_DOUBLE_EQ(W<TNumberField>("seLeftObject")->value(), 69.0);
    EXPECT_EQ(Designed().at(0)->Box().ExactLeft(), TThousandths(69000));
    form.reset();

    // The label's cell, at 600 dpi, where a pixel is 0.04 mm.
    const QString pdf = printed();
    // Cut down to a whole pixel, because the raster can only start at one. The ink is later moved
    // by this cut corner, not by the exact one, so the fraction lost here does not shift the
    // result.
    const QPoint corner(int(Units::MmToDots(TMillimetres(cellCorner.x()), 600)),
                        int(Units::MmToDots(TMillimetres(cellCorner.y()), 600)));
    // 2200 x 1500 pixels at 600 dpi are 93.1 x 63.5 mm, enough for the 90 x 60 label without
    // rasterising the whole page so finely.
    const QImage cell = RasterisePdf(pdf, 600, QRect(corner, QSize(2200, 1500)));
    ASSERT_FALSE(cell.isNull()) << "pdftoppm failed";
    const QRectF inked = inkedMm(cell, 600).translated(
        QPointF(Units::DotsToMm(corner.x(), 600).Value(), Units::DotsToMm(corner.y(), 600).Value()) - cellCorner);
    // The typed margin plus the typed place. The tolerance of 0.05 mm is little more than one
    // pixel at 600 dpi, 0.042 mm.
    EXPECT_NEAR(inked.left(), 2.54 + 69.0, 0.05) << describe(inked);
    EXPECT_NEAR(inked.top(), 1.5 + 10.0, 0.05) << describe(inked);
    EXPECT_NEAR(inked.width(), 10.0, 0.05) << describe(inked);
}

INSTANTIATE_TEST_SUITE_P(Designs, WhatYouSeeCase, ::testing::ValuesIn(kDesigns),
                         [](const ::testing::TestParamInfo<Design> &info) {
                             QString name = QString::fromUtf8(info.param.Name);
                             // googletest accepts only letters, digits and underscores here and
                             // needs the names to differ: "7.5 pt" becomes "7_5_pt". Two designs
                             // whose names differ only in punctuation would clash.
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

}  // namespace
