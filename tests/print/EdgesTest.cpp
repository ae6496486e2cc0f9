// Nothing past an edge in silence: an object that its label's edge cuts
// off, a label off its page, a page left blank by them and a roll whose
// label lies off its page are marked where the label is made (the designer
// crosses the object's whole box, the sheet editor frames the cell in red),
// listed by the sheet editor before it prints, and refused by tessavo-print
// with status 4; with --force they print as they lie.
#include "support/DesignerFixture.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"
#include "support/TestCups.h"
#include "support/ZplLabels.h"

#include "catalogue/CatalogueStore.h"
#include "core/NumberFormat.h"
#include "sheeteditor/QuireDefForm.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <functional>

namespace {

class EdgesFixture;

// Where a case is marked before it prints: on the object in the designer,
// or on the cells in the sheet editor.
enum class TMark { Object, Cells };

struct EdgeCase {
    const char *Name;
    // Saves the catalogue's files for the case: sheet 4 of design 3.
    void (*Build)(EdgesFixture &);
    TMark Mark;
    // The problem (lengths as %1, %2) and where the sheet editor and
    // tessavo-print place it.
    const char *Problem;
    std::vector<double> Lengths;
    const char *CellPlace;
    const char *PrintPlace;
    bool Blank;  // every label off the page
    int WrongLabels;
    int MarkedCells;  // framed in red by the sheet editor
    QSizeF PageMm;
};

void PrintTo(const EdgeCase &c, std::ostream *os) { *os << c.Name; }

// Catalogues that print past an edge: sheet 4 of design 3, saved.
class EdgesFixture : public SheetFixture {
public:
    // A 70 x 37 mm design holding an EAN-13 in the box (millimetres), on
    // one row of an A4 sheet of that size.
    void CodeOnSheet(const QRectF &box)
    {
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *design = Design("3", size, [box] {
            auto *code = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
            code->SetCodeType(1);
            code->SetCode("400638133393");
            code->SetAddsCheckDigit(true);
            code->Box().SetMmRect(box);
        });
        SaveFilled(design, Sheet("4", size, 1));
    }
    // The same design with a text well inside, on a row whose left margin
    // is the one given (the right one follows it, negative).
    void TextOnSheet(TMillimetres left)
    {
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *design = Design("3", size, [] { NumberedText({"Br. %x%"}, 1); });
        SaveFilled(design, Sheet("4", size, 1), [left](TQuire &q) { q.SetLeftMargin(left); });
    }
    // A roll of one 57 x 32 mm label across, made while its size counted
    // 3 x 9 on A4, with the left margin given (and the right one what its
    // page of 57 mm leaves); then the size line counts columns x rows.
    void Roll(TMillimetres left, int columns, int rows)
    {
        WriteBuiltInCatalogue();
        TDimension *size = Size(57_mm, 32_mm, 3, 9);
        ASSERT_TRUE(SaveNewDimension(Catalogue, *size));
        TSticky *design = Design("3", size, [] { NumberedText({"Br. %x%"}, 1); });
        SaveFilled(design, Sheet("4", size, 0, 1), [left](TQuire &roll) {
            roll.SetPaper(RollPaper());
            roll.SetLeftMargin(left);
            roll.SetRightMargin(-left);
        });
        QByteArray catalogue = m_dir.ReadBytes("tessavo.ini");
        ASSERT_TRUE(catalogue.contains("57,00;32,00;3;9;"));
        catalogue.replace("57,00;32,00;3;9;", QStringLiteral("57,00;32,00;%1;%2;").arg(columns).arg(rows).toUtf8());
        m_dir.Write("tessavo.ini", catalogue);
    }

    // The design's line, and the sheet's line and layout with every cell
    // filled, once its paper and margins are set as the sheet editor sets
    // them (after the sheet has read its layout file).
    void SaveFilled(TSticky *design, TQuire &q, const std::function<void(TQuire &)> &set = {})
    {
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        TQuireSheet sheet(Catalogue, q);
        if (set)
            set(q);
        ASSERT_TRUE(SaveQuire(Catalogue, q, false));
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "4", &sheet.Regions(), false, nullptr, sheet.LayoutExtras()));
    }

    // The problem's line, its lengths in the format given.
    static QString Line(const EdgeCase &c, const char *place, const NumberFormat &format)
    {
        QString problem = QString::fromUtf8(c.Problem);
        for (double length : c.Lengths)
            problem = problem.arg(Numbers::FormatLength(TMillimetres(length), format));
        return QString::fromUtf8(place) + QStringLiteral(": ") + problem;
    }

    ProgramRun Print(const QStringList &arguments) const
    {
        return RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4"} + arguments);
    }

    FakeMessages messages;
};

class EdgesTest : public EdgesFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgesTest, IsMarkedListedAndRefusedUnlessForced)
{
    const EdgeCase &c = GetParam();
    c.Build(*this);
    if (HasFatalFailure())
        return;
    // What the program finds on disk.
    TCatalogue loaded;
    ASSERT_TRUE(LoadCatalogue(loaded, CataloguePaths::InFolder(m_dir.Path())));
    ASSERT_EQ(loaded.Quires.size(), 1u);
    const QString editorLine = Line(c, c.CellPlace, Numbers::Format());

    if (c.Mark == TMark::Object) {
        TfrmStickyDef designer(loaded);
        designer.StickyIndex = 0;
        designer.Prepare();
        designer.show();
        designer.SetZoom(1.0);
        QApplication::processEvents();
        EXPECT_GT(BlackDotsAroundTheLabel(&designer), 20) << "the part beyond the label is not crossed";
    }

    TfrmQuireDef editor(loaded);
    editor.QuireIndex = 0;
    editor.Prepare();
    EXPECT_TRUE(messages.Shown.isEmpty()) << messages.Shown.join('\n').toStdString();
    int red = 0;
    for (const auto &cell : editor.Sheet().Regions())
        red += cell->ppRegion->PenColor == clRed;
    EXPECT_EQ(red, c.MarkedCells);
    const QString warning = FindWidget<QLabel>(&editor, "lblSheetWarning")->text();
    EXPECT_TRUE(warning.contains(Line(c, "", Numbers::Format()).mid(2))) << warning.toStdString();
    EXPECT_EQ(warning.contains(QStringLiteral("Stranica bi ostala prazna")), c.Blank) << warning.toStdString();
    messages.ConfirmAnswer = false;
    messages.SaveAnswer = m_dir.File("editor.pdf");
    FindWidget<QPushButton>(&editor, "btnSavePdf")->click();
    ASSERT_EQ(messages.Asked.size(), 1);
    EXPECT_TRUE(messages.Asked[0].startsWith(QStringLiteral("Ove naljepnice ispisale bi se krivo:\n")))
        << messages.Asked[0].toStdString();
    EXPECT_TRUE(messages.Asked[0].contains(QLatin1Char('\n') + editorLine + QLatin1Char('\n')))
        << messages.Asked[0].toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.File("editor.pdf")));

    // tessavo-print says it in the machine's own decimals.
    const NumberFormat machine = NumberFormat::FromLocale(QLocale::system());
    const QString png = m_dir.File("page.png");
    ProgramRun run = Print({"--png", png, "--dpi", "127"});
    EXPECT_EQ(run.Status, 4) << run.Err.toStdString();
    QStringList said = run.Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(said.size(), 2) << run.Err.toStdString();
    if (c.Blank) {
        EXPECT_EQ(said.takeFirst(),
                  QStringLiteral("tessavo-print: Stranica bi ostala prazna: sve su naljepnice izvan nje."));
    }
    EXPECT_EQ(said.first(), QStringLiteral("tessavo-print: ") + Line(c, c.PrintPlace, machine));
    EXPECT_EQ(
        said.last(),
        QStringLiteral("tessavo-print: sheet 4 would print %1 wrong (--force prints anyway)")
            .arg(c.WrongLabels == 1 ? QStringLiteral("1 label") : QStringLiteral("%1 labels").arg(c.WrongLabels)));
    EXPECT_FALSE(QFile::exists(png));

    run = Print({"--png", png, "--dpi", "127", "--force"});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    const QImage page(png);
    EXPECT_EQ(page.size(), QSize(qRound(c.PageMm.width() * 5), qRound(c.PageMm.height() * 5)));
}

const QSizeF A4(210, 297);
const QSizeF RollPage(57, 32);

INSTANTIATE_TEST_SUITE_P(Table, EdgesTest,
                         ::testing::Values(
                             // A code 2 mm down and right of one that ended 0.2 mm before the
                             // edge: it hangs 1.8 mm past it, its digits and light margin cut.
                             EdgeCase{"ObjectPastTheRightEdge",
                                      [](EdgesFixture &t) { t.CodeOnSheet(QRectF(31.8, 7, 40, 22)); },
                                      TMark::Object,
                                      "Barkod izlazi izvan naljepnice: desno %1 mm.",
                                      {1.8},
                                      "Redak 1, stupac 1 (Design 3)",
                                      "Naljepnica 3 (Design 3)",
                                      false,
                                      3,
                                      0,
                                      A4},
                             // A code box starting at -4 mm: 4 mm of its light margin cut.
                             EdgeCase{"ObjectAtANegativePosition",
                                      [](EdgesFixture &t) { t.CodeOnSheet(QRectF(-4, 5, 45, 25)); },
                                      TMark::Object,
                                      "Barkod izlazi izvan naljepnice: lijevo %1 mm.",
                                      {4},
                                      "Redak 1, stupac 1 (Design 3)",
                                      "Naljepnica 3 (Design 3)",
                                      false,
                                      3,
                                      0,
                                      A4},
                             // A catalogue line whose right margin is -5 mm: the third column
                             // runs 5 mm off the page.
                             EdgeCase{"CellOffThePage",
                                      [](EdgesFixture &t) { t.TextOnSheet(5_mm); },
                                      TMark::Cells,
                                      "Naljepnica izlazi izvan stranice: desno %1 mm.",
                                      {5},
                                      "Redak 1, stupac 3 (Design 3)",
                                      "Redak 1, stupac 3 (Design 3)",
                                      false,
                                      1,
                                      1,
                                      A4},
                             EdgeCase{"EveryCellOffThePage",
                                      [](EdgesFixture &t) { t.TextOnSheet(215_mm); },
                                      TMark::Cells,
                                      "Naljepnica izlazi izvan stranice: desno %1 mm.",
                                      {75},
                                      "Redak 1, stupac 1 (Design 3)",
                                      "Redak 1, stupac 1 (Design 3)",
                                      true,
                                      3,
                                      3,
                                      A4},
                             // Margins of -60 and 60 mm: the page is the label's 57 mm, the
                             // label left of it.
                             EdgeCase{"RollLabelOffItsPage",
                                      [](EdgesFixture &t) { t.Roll(-60_mm, 3, 9); },
                                      TMark::Cells,
                                      "Naljepnica izlazi izvan stranice: lijevo %1 mm.",
                                      {60},
                                      "Redak 1, stupac 1 (Design 3)",
                                      "Redak 1, stupac 1 (Design 3)",
                                      true,
                                      1,
                                      1,
                                      RollPage},
                             // The roll's margins follow the size's counts on A4: saved while it
                             // counted 3 x 9, read with 3 x 8 (or 1 x 1) they put the label below
                             // its page (and right of it).
                             EdgeCase{"RollCountedThreeByEight",
                                      [](EdgesFixture &t) { t.Roll(0_mm, 3, 8); },
                                      TMark::Cells,
                                      "Naljepnica izlazi izvan stranice: dolje %1 mm.",
                                      {32},
                                      "Redak 1, stupac 1 (Design 3)",
                                      "Redak 1, stupac 1 (Design 3)",
                                      true,
                                      1,
                                      1,
                                      RollPage},
                             EdgeCase{"RollCountedOneByOne",
                                      [](EdgesFixture &t) { t.Roll(0_mm, 1, 1); },
                                      TMark::Cells,
                                      "Naljepnica izlazi izvan stranice: desno %1 mm, dolje %2 mm.",
                                      {114, 256},
                                      "Redak 1, stupac 1 (Design 3)",
                                      "Redak 1, stupac 1 (Design 3)",
                                      true,
                                      1,
                                      1,
                                      RollPage}),
                         [](const auto &info) { return std::string(info.param.Name); });

// The roll whose size line counts 3 x 8 on a Zebra printer's queue: refused,
// nothing reaches the printer; forced, the printer gets the roll's one
// label of 57 x 32 mm, blank, as the page is.
TEST_F(EdgesFixture, ARollOffItsPageReachesNoLabelPrinterUnlessForced)
{
    TestCups cups;
    ASSERT_TRUE(cups.Error().isEmpty()) << cups.Error().toStdString();
    ASSERT_TRUE(cups.AddQueue("Etikete", "drv:///sample.drv/zebra.ppd")) << cups.Error().toStdString();
    Roll(0_mm, 3, 8);
    ProgramRun run = Print({"--printer", "Etikete"});
    EXPECT_EQ(run.Status, 4) << run.Err.toStdString();
    ASSERT_TRUE(cups.WaitForJobs()) << cups.Error().toStdString();
    EXPECT_TRUE(cups.JobValues("media").isEmpty());
    EXPECT_FALSE(QFile::exists(cups.DeviceFile("Etikete")));

    run = Print({"--printer", "Etikete", "--force"});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    ASSERT_TRUE(cups.WaitForJobs()) << cups.Error().toStdString();
    QFile device(cups.DeviceFile("Etikete"));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const auto labels = ZplLabels(device.readAll());
    ASSERT_EQ(labels.size(), 1u);
    const int dots = qRound(57 / 25.4 * 203);
    EXPECT_EQ(labels[0].PrintWidth, dots);
    EXPECT_EQ(labels[0].Image.height(), qRound(32 / 25.4 * 203));
    const QImage label = labels[0].Image.convertToFormat(QImage::Format_Grayscale8);
    int black = 0;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x)
            black += qGray(label.pixel(x, y)) < 128;
    EXPECT_EQ(black, 0);
}

}  // namespace
