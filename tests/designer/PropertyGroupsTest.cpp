#include "designer/PropertyGroups.h"
#include "core/NumberFormat.h"
#include "support/BarcodeCheck.h"
#include "support/DesignerFixture.h"
#include "support/SystemError.h"
#include "widgets/ColorBox.h"
#include "widgets/NumberField.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QTest>
#include <QToolButton>

namespace {

class PropertyGroupsTest : public DesignerFixture {
protected:
    // An existing design 12 of the 50 x 25 size, opened.
    void OpenDesign12()
    {
        auto design = std::make_unique<TSticky>();
        design->SetID("12");
        design->SetName("Dvanaest");
        design->SetDim(label50);
        Catalogue.Stickies.push_back(std::move(design));
        Open(0);
    }
    TStickyText &AddText(const QStringList &lines)
    {
        auto &text = *static_cast<TStickyText *>(form->AddObject(TObjectKind::Text));
        text.Element().Lines = lines;
        RefreshElementView(form->ViewOf(&text), text);
        return text;
    }
    TSymbology ShownSymbology() const
    {
        return static_cast<TSymbology>(W<QComboBox>("cbSymbology")->currentData().toInt());
    }
    QString WritePicture(const QString &name, const QColor &color)
    {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(color);
        const QString path = m_dir.File(name);
        image.save(path, "PNG");
        return path;
    }
};

TEST_F(PropertyGroupsTest, OnlyTheSelectedKindsGroupShows)
{
    Open();
    ChooseSize(label50);
    const char *groups[] = {"gbLabelProperties", "gbImageProperties", "gbBarCodeProperties", "gbShapeProperties"};
    for (int kind = 0; kind < 4; ++kind) {
        form->AddObject(TObjectKind(kind));
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(W<QGroupBox>(groups[g])->isVisible(), g == kind) << kind << " " << groups[g];
    }
    W<QToolButton>("btnDeleteAll")->click();
    for (const char *g : groups)
        EXPECT_FALSE(W<QGroupBox>(g)->isVisible());
}

TEST_F(PropertyGroupsTest, AutoNumberingAddsAndRemovesTheMark)
{
    Open();
    ChooseSize(label50);
    TStickyText &text = AddText({"Serija", ""});
    auto *box = W<QCheckBox>("cbAutoNumber");
    EXPECT_FALSE(W<QSpinBox>("seAutoNumberStart")->isEnabled());
    box->click();
    EXPECT_TRUE(W<QSpinBox>("seAutoNumberStart")->isEnabled());
    EXPECT_EQ(text.Element().Lines, QStringList({"Serija %x%"}));
    EXPECT_EQ(W<QPlainTextEdit>("edtText")->toPlainText(), QStringLiteral("Serija %x%"));  // the text's field too
    EXPECT_TRUE(text.AutoNumber());
    EXPECT_EQ(text.AutoNumberStart(), 1);
    EXPECT_EQ(text.AutoNumberStep(), 1);
    EXPECT_EQ(text.AutoNumberEnd(), 0);
    W<QSpinBox>("seAutoNumberStart")->setValue(5);
    EXPECT_EQ(text.AutoNumberStart(), 5);
    W<QSpinBox>("seAutoNumberEnd")->setValue(90);
    EXPECT_EQ(text.AutoNumberEnd(), 90);
    box->click();
    EXPECT_EQ(text.Element().Lines, QStringList({"Serija"}));
    EXPECT_FALSE(text.AutoNumber());

    // A text that holds the mark keeps its text and only stores the numbers.
    TStickyText &marked = AddText({"Br. %x% / kom"});
    W<QSpinBox>("seAutoNumberStep")->setValue(3);  // disabled field: no object yet
    box->click();
    EXPECT_EQ(marked.Element().Lines, QStringList({"Br. %x% / kom"}));
    EXPECT_EQ(marked.AutoNumberStep(), 3);
    EXPECT_EQ(marked.AutoNumberStart(), 5);
}

TEST_F(PropertyGroupsTest, TypingStaysWithinTheBoxsLines)
{
    Open();
    ChooseSize(label50);
    TStickyText &text = AddText({});
    W<TNumberField>("seHeightObject")->setValue(20);
    auto *view = qobject_cast<TTextElementView *>(form->ViewOf(&text));
    ASSERT_NE(view, nullptr);
    const int fit = text.MaxLines();
    ASSERT_GE(fit, 2);
    view->setFocus();
    for (int i = 0; i < fit + 3; ++i) {
        QTest::keyClicks(view, "x");
        QTest::keyClick(view, Qt::Key_Return);
    }
    EXPECT_EQ(text.Element().Lines.size(), fit);
    // A line too long for the box wraps and is cut back at the bottom.
    QTest::keyClicks(view, QString(200, QLatin1Char('w')));
    EXPECT_LE(view->ShownLines().size(), fit);
    EXPECT_EQ(text.Element().Lines, view->ShownLines());
}

TEST_F(PropertyGroupsTest, TheBarcodeCodeField)
{
    Open();
    ChooseSize(label50);
    auto &barcode = *static_cast<TStickyBarCode *>(form->AddObject(TObjectKind::BarCode));
    W<TNumberField>("seWidthObject")->setValue(45);  // bars wide enough to scan
    auto *code = W<QLineEdit>("edtBarCode");
    auto *check = W<QCheckBox>("cbControlNumber");
    QWidget *view = form->ViewOf(&barcode);
    ASSERT_NE(view, nullptr);
    auto *problem = W<QLabel>("lblCodeProblem");
    EXPECT_EQ(ShownSymbology(), TSymbology::Ean13);  // what a new catalogue's codes start as

    ChooseSymbology(TSymbology::Ean13);
    EXPECT_EQ(barcode.CodeType(), 1);
    code->setFocus();
    // What is typed stays as typed; the field says what is wrong.
    QTest::keyClicks(code, "40063813339319");
    EXPECT_EQ(barcode.Code(), QStringLiteral("40063813339319"));
    EXPECT_EQ(problem->text(), QStringLiteral("EAN-13 treba 13 znamenki s kontrolnim brojem (upisano: 14)."));
    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_EQ(barcode.Code(), QStringLiteral("4006381333931"));
    EXPECT_TRUE(problem->isHidden());
    const QImage drawn13 = view->grab().toImage();

    check->click();
    EXPECT_TRUE(barcode.AddsCheckDigit());
    EXPECT_EQ(problem->text(), QStringLiteral("EAN-13 treba 12 znamenki bez kontrolnog broja (upisano: 13)."));
    code->setText(QStringLiteral("4006381"));
    ChooseSymbology(TSymbology::Ean8);
    EXPECT_EQ(barcode.Code(), QStringLiteral("4006381"));
    EXPECT_EQ(barcode.LabelCode().Symbology, TSymbology::Ean8);
    EXPECT_NE(view->grab().toImage(), drawn13);  // redrawn

    QTest::keyClick(code, Qt::Key_Backspace);
    QTest::keyClicks(code, "a");
    EXPECT_EQ(barcode.Code(), QStringLiteral("400638a"));
    EXPECT_EQ(problem->text(), QStringLiteral("Kod smije sadržavati samo znamenke."));
}

// A code that would not scan, or whose box is too small for it, is drawn
// as a crossed box with its reason and no symbol that a scanner would read;
// a good one as its symbol.
TEST_F(PropertyGroupsTest, ACodeThatWouldNotScanIsDrawnAsACrossedBox)
{
    Open();
    ChooseSize(label50);
    auto &barcode = *static_cast<TStickyBarCode *>(form->AddObject(TObjectKind::BarCode));
    W<TNumberField>("seWidthObject")->setValue(45);
    W<TNumberField>("seHeightObject")->setValue(20);
    QWidget *view = form->ViewOf(&barcode);
    auto *code = W<QLineEdit>("edtBarCode");
    const struct {
        TSymbology Symbology;
        const char *Typed;
        double WidthMm;
        const char *Says;  // the start of the reason; empty: the symbol is drawn
    } cases[] = {
        {TSymbology::Ean13, "385123456789", 45, "EAN-13 treba 13 znamenki"},
        {TSymbology::Ean13, "3851234567890", 45, "Kontrolni broj treba biti"},
        {TSymbology::Ean13, "3851234567893", 45, ""},
        {TSymbology::Ean13, "3851234567893", 25, "Crtice su preuske"},
        {TSymbology::Code128, "Tessavo-2026-000123", 45, ""},
        {TSymbology::Code128, "Tessavo-2026-000123", 10, "Okvir je premalen za kod"},
        // Filled from a data file: judged record by record, not as typed.
        {TSymbology::Ean13, "${EAN}", 45, ""},
    };
    for (const auto &c : cases) {
        ChooseSymbology(c.Symbology);
        code->setText(QString::fromLatin1(c.Typed));
        W<TNumberField>("seWidthObject")->setValue(c.WidthMm);
        const QImage shown = view->grab().toImage();
        const auto read = BarcodeCheck::DecodeAny(shown);
        const QString problem = barcode.ShownProblem();
        // Where the cross would run: near a corner, in a symbol's light margin.
        const QPoint along(shown.width() / 16, shown.height() / 16);
        if (*c.Says) {
            EXPECT_TRUE(problem.startsWith(QString::fromUtf8(c.Says)))
                << c.Typed << " in " << c.WidthMm << ": " << problem.toStdString();
            EXPECT_TRUE(W<QLabel>("lblCodeProblem")->text().contains(problem)) << c.Typed;
            EXPECT_FALSE(read.Valid) << c.Typed << " reads as " << read.Text.toStdString();
            bool crossed = false;
            for (int d = -2; d <= 2 && !crossed; ++d)
                crossed = qGray(shown.pixel(along + QPoint(d, 0))) < 160;
            EXPECT_TRUE(crossed) << c.Typed << " in " << c.WidthMm;
        } else {
            EXPECT_TRUE(problem.isEmpty()) << c.Typed << ": " << problem.toStdString();
            EXPECT_TRUE(W<QLabel>("lblCodeProblem")->isHidden())
                << c.Typed << ": " << W<QLabel>("lblCodeProblem")->text().toStdString();
            EXPECT_GT(qGray(shown.pixel(along)), 200) << c.Typed;
        }
    }
}

// The module asked for and the bar width reduction reach the code; a module
// that the box cannot hold is said at once.
TEST_F(PropertyGroupsTest, TheModuleAndTheBarReductionAreKeptPerCode)
{
    Open();
    ChooseSize(label50);
    auto &barcode = *static_cast<TStickyBarCode *>(form->AddObject(TObjectKind::BarCode));
    W<TNumberField>("seWidthObject")->setValue(45);
    ChooseSymbology(TSymbology::Ean13);
    W<QLineEdit>("edtBarCode")->setText(QStringLiteral("5901234123457"));
    auto *module = W<QDoubleSpinBox>("seModule");
    EXPECT_EQ(module->text(), QStringLiteral("prema okviru"));
    module->setValue(0.33);
    EXPECT_DOUBLE_EQ(barcode.LabelCode().ModuleMm, 0.33);
    EXPECT_TRUE(W<QLabel>("lblCodeProblem")->isHidden());
    module->setValue(0.5);
    EXPECT_TRUE(W<QLabel>("lblCodeProblem")
                    ->text()
                    .startsWith(QStringLiteral("Modul od %1 mm ne stane u okvir").arg(Numbers::FormatGeneral(0.508))))
        << W<QLabel>("lblCodeProblem")->text().toStdString();
    W<QDoubleSpinBox>("seBarReduction")->setValue(0.02);
    EXPECT_DOUBLE_EQ(barcode.LabelCode().BarReductionMm, 0.02);
}

// Typing a code, or changing its type or check digit, redraws it to fit its
// box at once: the designer never shows it cut off, nor shrunk to nothing.
TEST_F(PropertyGroupsTest, ACodeFitsItsBoxAsItIsTyped)
{
    Open();
    ChooseSize(label50);
    auto &barcode = *static_cast<TStickyBarCode *>(form->AddObject(TObjectKind::BarCode));
    W<TNumberField>("seWidthObject")->setValue(40);
    QWidget *view = form->ViewOf(&barcode);
    auto *code = W<QLineEdit>("edtBarCode");
    // The columns of the view that hold dark pixels, from the first to the
    // last: the bars as drawn.
    const auto barsSpan = [&] {
        const QImage drawn = view->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        int first = drawn.width(), last = -1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qGray(drawn.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    const auto fitsWhole = [&](const char *step) {
        EXPECT_TRUE(barcode.FitProblem().isEmpty()) << step << ": " << barcode.FitProblem().toStdString();
        const auto [first, last] = barsSpan();
        EXPECT_GT(last - first, view->width() / 2) << step;  // fitted, not just shrunk to nothing
        EXPECT_GT(first, 0) << step;                         // the quiet zones inside the box
        EXPECT_LT(last, view->width() - 1) << step;
    };
    ChooseSymbology(TSymbology::Ean13);
    code->clear();
    QTest::keyClicks(code, "4006381333931");
    fitsWhole("EAN-13 typed");
    QTest::keyClick(code, Qt::Key_Backspace);
    W<QCheckBox>("cbControlNumber")->click();
    fitsWhole("check digit added");
    code->setText(QStringLiteral("4006381"));
    ChooseSymbology(TSymbology::Ean8);
    fitsWhole("EAN-8");
}

// The code field says, as the user types, why a code would not scan; saving
// such a design asks first.
TEST_F(PropertyGroupsTest, ACodeThatWouldNotScanIsShownAndAskedAbout)
{
    Open();
    W<QLineEdit>("edtName")->setText("Cijena");
    ChooseSize(label50);
    form->AddObject(TObjectKind::BarCode);
    W<TNumberField>("seWidthObject")->setValue(45);  // bars wide enough to scan
    auto *code = W<QLineEdit>("edtBarCode");
    auto *check = W<QCheckBox>("cbControlNumber");
    auto *problem = W<QLabel>("lblCodeProblem");
    ChooseSymbology(TSymbology::Ean13);
    ASSERT_FALSE(check->isChecked());
    const struct {
        const char *Typed;
        bool Calc;
        const char *Says;
    } cases[] = {
        {"400638133393", false, "EAN-13 treba 13 znamenki s kontrolnim brojem (upisano: 12)."},
        {"4006381333932", false, "Kontrolni broj treba biti 1."},
        {"4006381333931", false, ""},
        {"400638133393", true, ""},
        {"40063813", true, "EAN-13 treba 12 znamenki bez kontrolnog broja (upisano: 8)."},
    };
    for (const auto &c : cases) {
        if (check->isChecked() != c.Calc)
            check->click();
        code->clear();
        QTest::keyClicks(code, c.Typed);
        EXPECT_EQ(problem->text(), QString::fromUtf8(c.Says)) << c.Typed;
        EXPECT_EQ(problem->isVisibleTo(form.get()), *c.Says != 0) << c.Typed;
    }

    // Saving with a wrong check digit asks; "Ne" keeps the window open and
    // writes nothing.
    check->click();
    code->clear();
    QTest::keyClicks(code, "4006381333932");
    messages.ConfirmAnswer = false;
    W<QPushButton>("btnSave")->click();
    ASSERT_EQ(messages.Asked.size(), 1);
    EXPECT_TRUE(messages.Asked[0].contains("Kontrolni broj treba biti 1.")) << messages.Asked[0].toStdString();
    EXPECT_FALSE(QFile::exists(DataFile("STK_000002.def")));
    EXPECT_NE(form->result(), QDialog::Accepted);
    messages.ConfirmAnswer = true;
    W<QPushButton>("btnSave")->click();
    EXPECT_TRUE(QFile::exists(DataFile("STK_000002.def")));
}

// A code filled from a data file is judged record by record when the sheet
// prints: the designer shows the fields that fill it, warns of nothing and
// saves it without a question.
TEST_F(PropertyGroupsTest, ACodeOfDataFieldsShowsItsFieldsAndSavesWithoutAQuestion)
{
    Open();
    W<QLineEdit>("edtName")->setText("Cijena");
    ChooseSize(label50);
    TStickyObject *code = form->AddObject(TObjectKind::BarCode);
    W<TNumberField>("seWidthObject")->setValue(45);
    ChooseSymbology(TSymbology::Ean13);
    auto *field = W<QLineEdit>("edtBarCode");
    QWidget *view = form->ViewOf(code);
    const struct {
        const char *Typed;
        const char *Names;  // as the hint lists them
    } cases[] = {
        {"${EAN}", "EAN"},
        {"385${Broj}", "Broj"},
        {"${Prefiks}${Kod artikla}", "Prefiks, Kod artikla"},
    };
    for (const auto &c : cases) {
        field->clear();
        QTest::keyClicks(field, c.Typed);
        EXPECT_FALSE(W<QLabel>("lblCodeProblem")->isVisibleTo(form.get())) << c.Typed;
        EXPECT_EQ(static_cast<TStickyBarCode &>(*code).ShownProblem(), QString()) << c.Typed;
        // What the view draws: the code as typed, fields and all.
        QBuffer drawn;
        QSvgGenerator svg;
        svg.setOutputDevice(&drawn);
        svg.setSize(view->size());
        view->render(&svg);
        EXPECT_TRUE(drawn.data().contains(c.Typed)) << c.Typed << "\n" << drawn.data().toStdString();
        EXPECT_TRUE(view->toolTip().contains(QString::fromUtf8(c.Names))) << view->toolTip().toStdString();
    }
    W<QPushButton>("btnSave")->click();
    EXPECT_TRUE(messages.Asked.isEmpty()) << messages.Asked.join('\n').toStdString();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(Catalogue.Stickies.size(), 1u);
    const QString file = QStringLiteral("STK_%1.def").arg(Catalogue.Stickies[0]->ID(), 6, QLatin1Char('0'));
    EXPECT_TRUE(DataBytes(file).contains("${Prefiks}${Kod artikla}")) << DataBytes(file).toStdString();
}

TEST_F(PropertyGroupsTest, PicturesAreCopiedIntoData)
{
    OpenDesign12();
    form->AddObject(TObjectKind::Shape);
    form->AddObject(TObjectKind::Text);
    auto &image = *static_cast<TStickyImage *>(form->AddObject(TObjectKind::Image));
    ASSERT_EQ(image.Box().Tag, 3);
    messages.OpenAnswer = WritePicture("Logo.PNG", Qt::red);
    W<QPushButton>("btnLoadImage")->click();
    EXPECT_TRUE(messages.Shown.isEmpty());
    EXPECT_EQ(image.ImageName(), QStringLiteral("IMG_12_3.PNG"));
    EXPECT_EQ(image.Element().Picture.Image().pixel(0, 0), qRgb(255, 0, 0));
    // Nothing reaches Data/ before the design is saved.
    EXPECT_FALSE(QFile::exists(DataFile("IMG_12_3.PNG")));

    // A file the loader cannot read: its message, nothing changes.
    messages.OpenAnswer = m_dir.Write("broken.png", "not a picture");
    W<QPushButton>("btnLoadImage")->click();
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_FALSE(messages.Shown[0].isEmpty());
    EXPECT_EQ(image.ImageName(), QStringLiteral("IMG_12_3.PNG"));
    EXPECT_EQ(image.Element().Picture.Image().pixel(0, 0), qRgb(255, 0, 0));

    // A copy that cannot be written: the save says so, the window stays,
    // and neither the copy nor the design's new file is there.
    messages.Shown.clear();
    const QByteArray before = DataBytes("STK_000012.def");
    TextFile::SetWriteFault([](const QString &path) { return path.contains("IMG_"); });
    W<QLineEdit>("edtName")->setText("Dvanaest");
    W<QPushButton>("btnSave")->click();
    TextFile::SetWriteFault({});
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_TRUE(messages.Shown[0].contains("IMG_12_3.PNG"));
    EXPECT_FALSE(form->isHidden());
    EXPECT_FALSE(QFile::exists(DataFile("IMG_12_3.PNG")));
    EXPECT_EQ(DataBytes("STK_000012.def"), before);

    // Saved: the copy holds the chosen file's bytes, and opening the design
    // again loads the picture from it.
    W<QPushButton>("btnSave")->click();
    EXPECT_EQ(DataBytes("IMG_12_3.PNG"), m_dir.ReadBytes("Logo.PNG"));
    Open(0);
    ASSERT_EQ(Designed().size(), 3u);
    const auto &loaded = static_cast<TStickyImage &>(*Designed()[2]);
    EXPECT_EQ(loaded.Element().Picture.Image().pixel(0, 0), qRgb(255, 0, 0));
}

// A new design that is cancelled leaves no picture behind in Data/.
TEST_F(PropertyGroupsTest, ACancelledNewDesignLeavesNoPicture)
{
    Open();
    ChooseSize(label50);
    form->AddObject(TObjectKind::Image);
    messages.OpenAnswer = WritePicture("Logo.png", Qt::blue);
    W<QPushButton>("btnLoadImage")->click();
    ASSERT_TRUE(messages.Shown.isEmpty());
    messages.ThreeWayAnswer = Messages::Answer::No;
    W<QPushButton>("btnCancel")->click();
    EXPECT_EQ(messages.Asked, QStringList({"Spremiti promjene?"}));
    EXPECT_TRUE(QDir(Catalogue.Paths.DataFolder).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(Catalogue.Paths.DataFolder).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

TEST_F(PropertyGroupsTest, ShapeChoicesReachTheElementAndTheFile)
{
    OpenDesign12();
    auto &shape = *static_cast<TStickyShape *>(form->AddObject(TObjectKind::Shape));
    auto *kind = W<QComboBox>("cbShapeKind");
    kind->setCurrentIndex(kind->findText("Krug"));
    EXPECT_EQ(shape.Element().Shape, TShapeType::stCircle);
    kind->setCurrentIndex(kind->findText("Elipsa"));
    EXPECT_EQ(shape.Element().Shape, TShapeType::stEllipse);
    kind->setCurrentIndex(kind->findText("Pravokutnik"));

    W<QSpinBox>("sePenSize")->setValue(4);
    auto *penStyle = W<QComboBox>("cbPenStyle");
    penStyle->setCurrentIndex(penStyle->findText("Linija"));
    auto *brushStyle = W<QComboBox>("cbBrushStyle");
    brushStyle->setCurrentIndex(brushStyle->findText("Puno"));
    auto *penColor = W<TColorBox>("cbPenColor");
    penColor->setCurrentIndex(penColor->findText(QStringLiteral("Crvena")));
    emit penColor->activated(penColor->currentIndex());
    auto *brushColor = W<TColorBox>("cbBrushColor");
    messages.PickedColor = QColor(0x12, 0x34, 0x56);
    brushColor->setCurrentIndex(brushColor->count() - 1);
    emit brushColor->activated(brushColor->count() - 1);  // the custom colour
    EXPECT_EQ(shape.Element().Pen.Width, 4);
    EXPECT_EQ(shape.Element().Pen.Style, TPenStyle::psSolid);
    EXPECT_EQ(shape.Element().Pen.Color, 0x000000FFu);
    EXPECT_EQ(shape.Element().Brush.Style, TBrushStyle::bsSolid);
    EXPECT_EQ(shape.Element().Brush.Color, 0x00563412u);

    // The drawn shape uses them: red outline, the custom fill inside.
    const QImage drawn = form->ViewOf(&shape)->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(1, 30), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(30, 30), QColor(0x12, 0x34, 0x56));

    W<QLineEdit>("edtName")->setText("Dvanaest");
    W<QPushButton>("btnSave")->click();
    Open(0);
    const auto &back = static_cast<TStickyShape &>(*Designed()[0]).Element();
    EXPECT_EQ(back.Pen.Color, 0x000000FFu);
    EXPECT_EQ(back.Pen.Width, 4);
    EXPECT_EQ(back.Brush.Color, 0x00563412u);
    EXPECT_EQ(back.Brush.Style, TBrushStyle::bsSolid);
    // Selecting the shape fills the group from it.
    Mouse(MouseTarget(Designed()[0].get()), QEvent::MouseButtonPress, {5, 5});
    Mouse(MouseTarget(Designed()[0].get()), QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(W<QSpinBox>("sePenSize")->value(), 4);
    EXPECT_EQ(W<QComboBox>("cbPenStyle")->currentText(), QStringLiteral("Linija"));
    EXPECT_EQ(W<TColorBox>("cbBrushColor")->Value(), 0x00563412u);
}

TEST_F(PropertyGroupsTest, ChangesWithoutAMatchingSelectionChangeNothing)
{
    Open();
    ChooseSize(label50);
    auto &shape = *static_cast<TStickyShape *>(form->AddObject(TObjectKind::Shape));
    auto &text = AddText({"A"});  // now the text is selected
    W<QSpinBox>("sePenSize")->setValue(7);
    EXPECT_EQ(shape.Element().Pen.Width, 1);
    W<QToolButton>("btnDeleteSelected")->click();  // nothing selected
    W<QSpinBox>("sePenSize")->setValue(9);
    EXPECT_EQ(shape.Element().Pen.Width, 1);
    (void)text;
}

// Half points are kept, in the panel, in the text and through the file,
// where FontSize stays a whole number for older readers.
TEST_F(PropertyGroupsTest, FontSizesTakeHalfPoints)
{
    Open();
    ChooseSize(label50);
    TStickyText &text = AddText({"Cijena"});
    const struct {
        double Typed, Takes;
        const char *File;
    } cases[] = {{7.5, 7.5, "FontSize=8\nFontPoints=7.5\n"},
                 {7.3, 7.5, "FontSize=8\nFontPoints=7.5\n"},
                 {9, 9, "FontSize=9\n"},
                 {10.5, 10.5, "FontSize=11\nFontPoints=10.5\n"}};
    for (const auto &c : cases) {
        W<QDoubleSpinBox>("seFontSize")->setValue(c.Typed);
        EXPECT_EQ(text.Element().Font.Size, c.Takes) << c.Typed;
        const QString file = StickyObjectsText(Designed());
        EXPECT_TRUE(file.contains(QString::fromLatin1(c.File))) << c.Typed << ": " << file.toStdString();
        EXPECT_EQ(file.contains(QLatin1String("FontPoints")), c.Takes != std::trunc(c.Takes)) << c.Typed;
    }
}

// A text that does not fit its box is framed in red in the designer; with
// "Smanji da stane" it is drawn smaller and fits, and the file keeps it.
TEST_F(PropertyGroupsTest, ATextThatDoesNotFitIsMarkedUntilShrunk)
{
    Open();
    ChooseSize(label50);
    TStickyText &text = AddText({"Čokoladne pločice s lješnjacima i grožđicama 100 g"});
    W<QDoubleSpinBox>("seFontSize")->setValue(14);
    W<TNumberField>("seWidthObject")->setValue(30);
    W<TNumberField>("seHeightObject")->setValue(8);
    auto *view = static_cast<TTextElementView *>(form->ViewOf(&text));
    view->clearFocus();
    (void)view->grab();
    EXPECT_FALSE(view->TextFits());
    EXPECT_FALSE(view->toolTip().isEmpty());
    W<QCheckBox>("cbShrinkToFit")->click();
    EXPECT_TRUE(text.Element().Shrink);
    (void)view->grab();
    EXPECT_TRUE(view->TextFits());
    EXPECT_TRUE(view->toolTip().isEmpty());
    EXPECT_TRUE(StickyObjectsText(Designed()).contains(QLatin1String("ShrinkToFit=1\n")));
}

// A text of fields is judged by the values it prints, record by record
// when the sheet prints: as typed, a price's format may not fit its box,
// and the designer says so without framing it as a text that would not fit.
TEST_F(PropertyGroupsTest, ATextOfFieldsIsNotFramedForItsTypedLength)
{
    Open();
    ChooseSize(label50);
    const struct {
        const char *Line;
        bool Framed;
    } cases[] = {{"${Cijena;0,00 €} ${=Cijena/Neto_g*1000;0,00 €/kg}", false},
                 {"Cijena 0,00 € za kilogram, 0,00 € za komad", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Line);
        TStickyText &text = AddText({QString::fromUtf8(c.Line)});
        W<QDoubleSpinBox>("seFontSize")->setValue(14);
        W<TNumberField>("seWidthObject")->setValue(20);
        W<TNumberField>("seHeightObject")->setValue(6);
        auto *view = static_cast<TTextElementView *>(form->ViewOf(&text));
        view->clearFocus();
        const QImage shown = view->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += shown.pixel(x, y) == qRgb(255, 0, 0);
        EXPECT_EQ(red > 0, c.Framed);
        EXPECT_EQ(view->toolTip().contains(QStringLiteral("provjerava se za svaki zapis")), !c.Framed)
            << view->toolTip().toStdString();
        form->Document().Select(&text);
        form->Document().DeleteSelection();
    }
}

TEST_F(PropertyGroupsTest, FontChangesReachTheText)
{
    Open();
    ChooseSize(label50);
    TStickyText &text = AddText({"Cijena"});
    W<QDoubleSpinBox>("seFontSize")->setValue(20);
    W<QCheckBox>("cbFontBold")->click();
    W<QCheckBox>("cbFontUnderLine")->click();
    auto *color = W<TColorBox>("cbFontColor");
    color->setCurrentIndex(color->findText(QStringLiteral("Tamnoplava")));
    emit color->activated(color->currentIndex());
    EXPECT_EQ(text.Element().Font.Size, 20);
    EXPECT_TRUE(text.Element().Font.Bold);
    EXPECT_TRUE(text.Element().Font.Underline);
    EXPECT_FALSE(text.Element().Font.Italic);
    EXPECT_EQ(text.Element().Font.Color, 0x00800000u);
    EXPECT_EQ(form->ViewOf(&text)->font().pointSize(), 20);
    EXPECT_TRUE(form->ViewOf(&text)->font().bold());
    // Another font from the list.
    auto *fonts = W<QFontComboBox>("cbFontName");
    fonts->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
    EXPECT_EQ(text.Element().Font.Name, QStringLiteral("DejaVu Serif"));
}

// A font the machine lacks, as files of the original program name it,
// shows by its name and stays in the file through other changes.
TEST_F(PropertyGroupsTest, AFontThisMachineLacksKeepsItsName)
{
    Open();
    ChooseSize(label50);
    TStickyText &text = AddText({"Cijena"});
    ASSERT_EQ(text.Element().Font.Name, QStringLiteral("Tahoma"));
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    form->SelectObject(nullptr);
    form->SelectObject(&text);
    EXPECT_EQ(W<QFontComboBox>("cbFontName")->currentText(), QStringLiteral("Tahoma"));
    W<QDoubleSpinBox>("seFontSize")->setValue(16);
    W<QCheckBox>("cbFontItalic")->click();
    EXPECT_EQ(text.Element().Font.Size, 16);
    EXPECT_EQ(text.Element().Font.Name, QStringLiteral("Tahoma"));
    EXPECT_TRUE(StickyObjectsText(Designed()).contains(QStringLiteral("FontName=Tahoma")));
}

}  // namespace

// Bars narrower than retail scanners are made for are flagged as the box
// narrows, and the flag goes when it is wide enough again. An EAN-13 needs
// 113 modules of at least 0.264 mm: 4/300 inch from 38.3 mm, 7/600 inch
// (0.296 mm, whole dots at 600 and 1200 dpi) from 33.5 mm.
TEST_F(PropertyGroupsTest, NarrowBarsAreFlagged)
{
    Open();
    ChooseSize(label50);
    form->AddObject(TObjectKind::BarCode);
    ChooseSymbology(TSymbology::Ean13);
    auto *code = W<QLineEdit>("edtBarCode");
    code->clear();
    QTest::keyClicks(code, "400638133393");
    W<QCheckBox>("cbControlNumber")->setChecked(true);
    auto *problem = W<QLabel>("lblCodeProblem");
    const struct {
        double Width;
        bool Flagged;
    } cases[] = {{30, true}, {38.5, false}, {38.2, false}, {33.5, false}, {33.4, true}, {45, false}};
    for (const auto &c : cases) {
        W<TNumberField>("seWidthObject")->setValue(c.Width);
        EXPECT_EQ(problem->isVisibleTo(form.get()), c.Flagged) << c.Width;
        EXPECT_EQ(problem->text().contains(QStringLiteral("0,264 mm")), c.Flagged)
            << c.Width << " " << problem->text().toStdString();
    }
}

// A wrapped text flows again when its font changes, before and after a save
// and a reload: its soft line breaks never turn into hard ones.
TEST_F(PropertyGroupsTest, AWrappedTextFlowsAgainWhenItsFontChanges)
{
    const QString typed = QStringLiteral("Domaci dzem od sljiva iz Slavonije");
    Open();
    W<QLineEdit>("edtName")->setText("Dzem");
    ChooseSize(label50);
    auto &text = *static_cast<TStickyText *>(form->AddObject(TObjectKind::Text));
    W<TNumberField>("seWidthObject")->setValue(30);
    W<TNumberField>("seHeightObject")->setValue(24);
    QTest::keyClicks(form->ViewOf(&text), typed);
    const auto flowsAsTyped = [&] {
        EXPECT_EQ(text.Element().Lines.join(QString()), typed);
        EXPECT_EQ(text.Element().Paragraphs(), typed);  // no hard break anywhere
        EXPECT_EQ(text.Element().SoftBreaks.size(), text.Element().Lines.size() - 1);
    };
    const qsizetype at12 = text.Element().Lines.size();
    ASSERT_GE(at12, 3);
    flowsAsTyped();

    W<QDoubleSpinBox>("seFontSize")->setValue(7);
    EXPECT_LT(text.Element().Lines.size(), at12);
    flowsAsTyped();

    W<QPushButton>("btnSave")->click();
    ASSERT_EQ(Catalogue.Stickies.size(), 1u);
    const QString file = QStringLiteral("STK_%1.def").arg(Catalogue.Stickies[0]->ID(), 6, QLatin1Char('0'));
    EXPECT_TRUE(DataBytes(file).contains("\nSoftBreaks=1\n")) << DataBytes(file).toStdString();
    Open(0);
    auto &loaded = *static_cast<TStickyText *>(Designed().at(0).get());
    EXPECT_EQ(loaded.Element().Paragraphs(), typed);
    form->SelectObject(&loaded);
    form->Properties().FillFrom(loaded);
    W<QDoubleSpinBox>("seFontSize")->setValue(12);
    EXPECT_EQ(loaded.Element().Lines.size(), at12);
    EXPECT_EQ(loaded.Element().Paragraphs(), typed);
}

namespace {

// The barcode group shows, for each symbology, only the settings it has.
TEST_F(PropertyGroupsTest, EachSymbologyShowsOnlyItsSettings)
{
    Open();
    ChooseSize(label50);
    form->AddObject(TObjectKind::BarCode);
    const struct {
        TSymbology Symbology;
        bool Check, Ratio, Correction, Text, AddOn;
        const char *FirstLevel;
        double MinRatio = 2.0;
    } cases[] = {
        {TSymbology::Ean13, true, false, false, true, true, ""},
        {TSymbology::Ean8, true, false, false, true, false, ""},
        {TSymbology::UpcE, true, false, false, true, true, ""},
        {TSymbology::Code128B, false, false, false, true, false, ""},
        {TSymbology::Gs1_128, false, false, false, true, false, ""},
        {TSymbology::Code39, true, true, false, true, false, ""},
        {TSymbology::Interleaved2of5, false, true, false, true, false, ""},
        {TSymbology::Itf14, true, true, false, true, false, "", 2.25},
        {TSymbology::Matrix2of5, false, true, false, true, false, "", 2.25},
        {TSymbology::Codabar, false, true, false, true, false, ""},
        {TSymbology::Msi, false, false, false, true, false, ""},
        {TSymbology::QrCode, false, false, true, false, false, "L (7 %)"},
        {TSymbology::Aztec, false, false, true, false, false, "10 % + 3 kodne riječi"},
        {TSymbology::DataMatrix, false, false, false, false, false, ""},
        {TSymbology::Pdf417, false, false, false, false, false, ""},
    };
    for (const auto &c : cases) {
        ChooseSymbology(c.Symbology);
        const char *key = SymbologyInfo(c.Symbology).Key;
        const auto shown = [&](const char *name) { return W<QWidget>(name)->isVisibleTo(form.get()); };
        EXPECT_EQ(shown("cbControlNumber"), c.Check) << key;
        EXPECT_EQ(shown("seRatio"), c.Ratio) << key;
        EXPECT_EQ(shown("cbErrorCorrection"), c.Correction) << key;
        EXPECT_EQ(shown("cbShowText"), c.Text) << key;
        EXPECT_EQ(shown("edtAddOn"), c.AddOn) << key;
        if (c.Correction) {
            auto *level = W<QComboBox>("cbErrorCorrection");
            EXPECT_EQ(level->itemText(0), QString::fromUtf8(c.FirstLevel)) << key;
            // The level shown is the one the code has and its file says.
            const auto &code = static_cast<const TStickyBarCode &>(*form->Selected()).LabelCode();
            EXPECT_EQ(level->currentIndex(), code.Correction) << key;
        }
        if (c.Ratio) {
            EXPECT_DOUBLE_EQ(W<QDoubleSpinBox>("seRatio")->minimum(), c.MinRatio) << key;
            EXPECT_DOUBLE_EQ(W<QDoubleSpinBox>("seRatio")->maximum(), 3.0) << key;
        }
    }
}

// A QR code with its settings, chosen in the group, is drawn at once and
// saved by name; reopened, the group shows it again.
TEST_F(PropertyGroupsTest, CodeSettingsReachTheObjectTheViewAndTheFile)
{
    OpenDesign12();
    auto &barcode = *static_cast<TStickyBarCode *>(form->AddObject(TObjectKind::BarCode));
    W<TNumberField>("seWidthObject")->setValue(30);
    W<TNumberField>("seHeightObject")->setValue(30);
    ChooseSymbology(TSymbology::QrCode);
    auto *code = W<QLineEdit>("edtBarCode");
    code->setText(QStringLiteral("https://tessavo.hr/džem"));
    auto *level = W<QComboBox>("cbErrorCorrection");
    level->setCurrentIndex(3);
    emit level->activated(3);
    EXPECT_EQ(barcode.Symbology(), TSymbology::QrCode);
    EXPECT_EQ(barcode.LabelCode().Correction, 3);
    EXPECT_TRUE(W<QLabel>("lblCodeProblem")->isHidden());
    const auto read = BarcodeCheck::DecodeAny(form->ViewOf(&barcode)->grab().toImage());
    EXPECT_EQ(read.Format, QStringLiteral("QRCode"));
    EXPECT_EQ(read.Text, QStringLiteral("https://tessavo.hr/džem"));

    W<QLineEdit>("edtName")->setText("QR");
    W<QPushButton>("btnSave")->click();
    EXPECT_TRUE(QString::fromUtf8(DataBytes("STK_000012.def"))
                    .contains(QStringLiteral("Symbology=QRCode\nErrorCorrection=H\n")));
    Open(0);
    Mouse(MouseTarget(Designed()[0].get()), QEvent::MouseButtonPress, {5, 5});
    Mouse(MouseTarget(Designed()[0].get()), QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(ShownSymbology(), TSymbology::QrCode);
    EXPECT_EQ(W<QComboBox>("cbErrorCorrection")->currentIndex(), 3);
    EXPECT_EQ(W<QLineEdit>("edtBarCode")->text(), QStringLiteral("https://tessavo.hr/džem"));
}

// A quarter turn swaps the box about its corner; the code is drawn turned.
TEST_F(PropertyGroupsTest, ATurnSwapsTheBoxAndTurnsTheDrawing)
{
    Open();
    ChooseSize(label50);
    auto &barcode = *static_cast<TStickyBarCode *>(form->AddObject(TObjectKind::BarCode));
    ChooseSymbology(TSymbology::Code128B);
    W<QLineEdit>("edtBarCode")->setText(QStringLiteral("Tess-42"));
    W<TNumberField>("seWidthObject")->setValue(40);
    W<TNumberField>("seHeightObject")->setValue(15);
    auto *turn = W<QComboBox>("cbRotation");
    turn->setCurrentIndex(turn->findData(90));
    emit turn->activated(turn->currentIndex());
    EXPECT_EQ(barcode.Box().Rotation, 90);
    EXPECT_DOUBLE_EQ(W<TNumberField>("seWidthObject")->value(), 15);
    EXPECT_DOUBLE_EQ(W<TNumberField>("seHeightObject")->value(), 40);
    // The bars lie across: many changes from dark to light down the middle,
    // none along it.
    const QImage drawn = form->ViewOf(&barcode)->grab().toImage();
    EXPECT_GT(drawn.height(), drawn.width());
    const auto changes = [&](QPoint from, QPoint step, int count) {
        int n = 0;
        for (int i = 1; i < count; ++i)
            n += (qGray(drawn.pixel(from + step * i)) < 128) != (qGray(drawn.pixel(from + step * (i - 1))) < 128);
        return n;
    };
    EXPECT_GT(changes({drawn.width() / 2, 0}, {0, 1}, drawn.height()), 40);
    EXPECT_EQ(changes({drawn.width() / 4, drawn.height() / 2}, {1, 0}, drawn.width() / 3), 0);
    // Shapes and lines do not turn.
    form->AddObject(TObjectKind::Line);
    EXPECT_FALSE(turn->isEnabled());
}

// A line from the toolbar: its group shows, and its choices reach the
// element, the view and the file.
TEST_F(PropertyGroupsTest, LineChoicesReachTheElementAndTheFile)
{
    OpenDesign12();
    Place("btnLine", {5, 5});
    ASSERT_EQ(Designed().size(), 1u);
    auto &line = static_cast<TStickyLine &>(*Designed()[0]);
    EXPECT_TRUE(W<QGroupBox>("gbLineProperties")->isVisibleTo(form.get()));
    EXPECT_FALSE(W<QGroupBox>("gbShapeProperties")->isVisibleTo(form.get()));
    W<TNumberField>("seWidthObject")->setValue(20);
    W<TNumberField>("seHeightObject")->setValue(20);
    auto *direction = W<QComboBox>("cbLineDirection");
    direction->setCurrentIndex(direction->findData(int(TLineDirection::ldFalling)));
    W<QSpinBox>("seLineWidth")->setValue(4);
    EXPECT_EQ(line.Element().Direction, TLineDirection::ldFalling);
    EXPECT_EQ(line.Element().Pen.Width, 4);
    // Drawn from the top-left corner to the bottom-right one.
    const QImage drawn = form->ViewOf(&line)->grab().toImage();
    const int w = drawn.width(), h = drawn.height();
    EXPECT_LT(qGray(drawn.pixel(w / 4, h / 4)), 128);
    EXPECT_GT(qGray(drawn.pixel(w * 3 / 4, h / 4)), 128);

    W<QLineEdit>("edtName")->setText("Crta");
    W<QPushButton>("btnSave")->click();
    const QString file = QString::fromUtf8(DataBytes("STK_000012.def"));
    EXPECT_TRUE(file.contains(QStringLiteral("Type=4\n"))) << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("LineDirection=Falling\nPenColor=clBlack\nPenWidth=4\n")))
        << file.toStdString();
}

}  // namespace

namespace {

// A turned text is edited upright, on top, in a box of its unturned size,
// and goes back under the objects above it when the editing ends; what was
// typed wraps at its unturned width.
TEST_F(PropertyGroupsTest, ATurnedTextIsEditedUprightAndGoesBack)
{
    Open();
    ChooseSize(label50);
    auto &text = *static_cast<TStickyText *>(form->AddObject(TObjectKind::Text));
    W<TNumberField>("seWidthObject")->setValue(30);
    W<TNumberField>("seHeightObject")->setValue(16);  // three lines of 12 pt
    auto *turn = W<QComboBox>("cbRotation");
    turn->setCurrentIndex(turn->findData(90));
    emit turn->activated(turn->currentIndex());
    form->AddObject(TObjectKind::BarCode);  // above the text
    QWidget *view = form->ViewOf(&text);
    QWidget *area = view->parentWidget();
    const QRect footprint = view->geometry();
    EXPECT_GT(footprint.height(), footprint.width());

    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    view->setFocus();
    EXPECT_EQ(view->geometry().size(), footprint.size().transposed());
    EXPECT_EQ(area->children().last(), view);  // on top while edited
    QTest::keyClicks(view, "Domaci dzem od sljiva iz Slavonije");
    const QStringList typed = text.Element().Lines;
    view->clearFocus();
    EXPECT_EQ(view->geometry(), footprint);
    EXPECT_LT(area->children().indexOf(view), area->children().indexOf(form->ViewOf(Designed()[1].get())));
    // Wrapped at 30 mm, the unturned width, not at the 16 mm it covers across.
    const QStringList lines = text.Element().Lines;
    EXPECT_GE(lines.size(), 2) << lines.join("|").toStdString();
    EXPECT_EQ(lines, typed);  // as the upright editing box showed them
    EXPECT_EQ(text.Element().Paragraphs(), QStringLiteral("Domaci dzem od sljiva iz Slavonije"));
}

}  // namespace

namespace {

// The colour lists name the colours in Croatian; files keep the stored names.
TEST(ColorBoxTest, ColoursAreNamedForTheUser)
{
    TColorBox box;
    for (int i = 0; i + 1 < box.count(); ++i)
        EXPECT_FALSE(box.itemText(i).startsWith(QLatin1String("cl"))) << box.itemText(i).toStdString();
    EXPECT_EQ(box.itemText(box.count() - 1), QStringLiteral("Prilagođena boja..."));
    box.SetValue(*Colors::FromString(QStringLiteral("clMoneyGreen")));
    EXPECT_EQ(box.currentText(), QStringLiteral("Blijedozelena"));
    EXPECT_EQ(Colors::ToString(box.Value()), QStringLiteral("clMoneyGreen"));
    box.SetValue(*Colors::FromString(QStringLiteral("clBtnFace")));
    EXPECT_EQ(box.currentText(), QStringLiteral("Sustav: površina gumba"));
    EXPECT_EQ(box.maxVisibleItems(), 16);
}

}  // namespace

namespace {

// A font size of 0, −10 or 5000 would make the text vanish: the field takes
// its limit and says so.
TEST_F(PropertyGroupsTest, FontSizesStayWithinTheirRange)
{
    Open();
    ChooseSize(label50);
    auto &text = AddText({QStringLiteral("Cijena")});
    auto *size = W<QDoubleSpinBox>("seFontSize");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const struct {
        const char *Typed;
        int Takes;
        const char *Says;
    } cases[] = {{"0", 1, "Najmanje 1"}, {"-10", 1, "Najmanje 1"}, {"5000", 400, "Najviše 400"}, {"14", 14, ""}};
    for (const auto &c : cases) {
        size->setFocus();
        size->selectAll();
        QTest::keyClicks(size, c.Typed);
        QTest::keyClick(size, Qt::Key_Return);
        EXPECT_EQ(text.Element().Font.Size, c.Takes) << c.Typed;
        if (*c.Says) {
            EXPECT_TRUE(RangeRefusal(*size).startsWith(QString::fromUtf8(c.Says)))
                << c.Typed << ": " << RangeRefusal(*size).toStdString();
        } else {
            EXPECT_TRUE(RangeRefusal(*size).isEmpty()) << c.Typed;
        }
        size->setProperty("tessavoRangeRefusal", QString());
    }
}

}  // namespace
