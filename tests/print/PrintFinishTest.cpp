// A range of the run's labels, mirrored pages and crop marks, printed by
// tessavo-print: the labels read back from the PDF by their words and
// places, the marks from a raster of it, the mirrored page mirrored back
// and its codes read with zbar.
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"
#include "core/Units.h"
#include "report/PageFinish.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <numeric>

namespace {

constexpr int kRecords = 30;  // a page of 24 labels and one of 6

QString nameOf(int k) { return QStringLiteral("Art-%1").arg(k + 1); }
QString codeOf(int k) { return QStringLiteral("5901234%1").arg(k + 1, 5, 10, QLatin1Char('0')); }

class PrintFinishTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
        // 60 x 30 mm labels, 3 x 8 with gaps of 5 mm across and 4 mm down
        // inside margins of 10 mm: room for crop marks around each.
        TDimension *size = Size(60_mm, 30_mm, 3, 8);
        ASSERT_TRUE(SaveNewDimension(Catalogue, *size));
        TSticky *design = Design(
            "3", size, [] { NameOverEan(QRect(3000, 2000, 54000, 8000), 10, QRect(5000, 11000, 50000, 17000)); });
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        TQuire &q = Sheet("4", size);
        TQuireSheet sheet(Catalogue, q);
        q.SetLeftMargin(10_mm);
        q.SetTopMargin(10_mm);
        q.SetColumnDistance(5_mm);
        q.SetRowDistance(4_mm);
        ASSERT_TRUE(SaveQuire(Catalogue, q, false));
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "4", &sheet.Regions(), false, nullptr, sheet.LayoutExtras()));
        cells = CellRectsMm(sheet);
        ASSERT_EQ(cells.size(), 24u);
        QByteArray data = "Naziv,EAN\n";
        for (int k = 0; k < kRecords; ++k)
            data += (nameOf(k) + QLatin1Char(',') + codeOf(k) + QLatin1Char('\n')).toUtf8();
        m_dir.Write("artikli.csv", data);
    }

    ProgramRun Print(const QStringList &arguments)
    {
        return RunPrintProgram(QStringList{"--catalog", m_dir.Path(), "4", "--data", m_dir.File("artikli.csv")}
                               + arguments);
    }

    // The names that the page's cells show, by cell.
    std::map<int, QString> NamesByCell(const QString &pdf, int page) const
    {
        std::map<int, QString> names;
        const auto words = PdfWords(pdf, page);
        EXPECT_TRUE(words) << "pdftotext failed";
        for (const PdfWord &w : words.value_or(std::vector<PdfWord>{}))
            if (w.Text.startsWith(QLatin1String("Art-")))
                for (std::size_t i = 0; i < cells.size(); ++i)
                    if (cells[i].contains(w.Box.center() * 25.4 / 72))
                        names[int(i)] = w.Text;
        return names;
    }

    // The dots of the page that are dark in one raster and light in the
    // other.
    static std::vector<QPoint> Differences(const QImage &a, const QImage &b)
    {
        std::vector<QPoint> dots;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if ((qGray(a.pixel(x, y)) < 128) != (qGray(b.pixel(x, y)) < 128))
                    dots.emplace_back(x, y);
        return dots;
    }

    // The dark dots of a that have no dark dot of b within a dot.
    static int DotsApart(const QImage &a, const QImage &b)
    {
        int apart = 0;
        for (int y = 1; y + 1 < a.height(); ++y)
            for (int x = 1; x + 1 < a.width(); ++x) {
                if (a.constScanLine(y)[x] >= 128)
                    continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = b.constScanLine(y + dy)[x + dx] < 128;
                apart += !near;
            }
        return apart;
    }

    std::vector<QRectF> cells;
};

// Which labels each page of a range shows: the run's label n is record n
// of the data, its copies after it.
struct TRangeCase {
    const char *Name;
    QStringList Arguments;
    // For each page, its cells (from 0) and the record each shows.
    std::vector<std::map<int, int>> Pages;
};

void PrintTo(const TRangeCase &c, std::ostream *os) { *os << c.Name; }

std::map<int, int> cellsOfRecords(int firstCell, int firstRecord, int count)
{
    std::map<int, int> m;
    for (int i = 0; i < count; ++i)
        m[firstCell + i] = firstRecord + i;
    return m;
}

class LabelRangeTest : public PrintFinishTest, public ::testing::WithParamInterface<TRangeCase> {};

// Only the labels of the range print, each where the whole run has it; a
// page without any of them is left out.
TEST_P(LabelRangeTest, OnlyTheRangePrintsWhereTheRunHasIt)
{
    const TRangeCase &c = GetParam();
    const QString pdf = m_dir.File("range.pdf");
    const ProgramRun run = Print(c.Arguments + QStringList{"--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    ASSERT_EQ(PdfPageCount(pdf), int(c.Pages.size()));
    for (std::size_t page = 0; page < c.Pages.size(); ++page) {
        std::map<int, QString> expected;
        for (const auto &[cell, record] : c.Pages[page])
            expected[cell] = nameOf(record);
        EXPECT_EQ(NamesByCell(pdf, int(page) + 1), expected) << "page " << page + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, LabelRangeTest,
    ::testing::Values(
        TRangeCase{"WithinTheFirstPage", {"--labels", "5-20"}, {cellsOfRecords(4, 4, 16)}},
        TRangeCase{"AcrossTwoPages", {"--labels", "20-28"}, {cellsOfRecords(19, 19, 5), cellsOfRecords(0, 24, 4)}},
        TRangeCase{"OnTheSecondPageAlone", {"--labels", "26-30"}, {cellsOfRecords(1, 25, 5)}},
        TRangeCase{"OneLabel", {"--labels", "7"}, {cellsOfRecords(6, 6, 1)}},
        // 30 labels a copy: 40 to 50 are the second copy's 10 to 20.
        TRangeCase{"InTheSecondCopy", {"--labels", "40-50", "--copies", "2"}, {cellsOfRecords(9, 9, 11)}},
        // From the first cell 3: label 1 is in cell 3.
        TRangeCase{"FromAStartingCell", {"--labels", "1-2", "--first-cell", "3"}, {cellsOfRecords(2, 0, 2)}}),
    [](const auto &info) { return std::string(info.param.Name); });

// A range that the run does not hold, or that cannot be read, is a wrong
// argument, as the other usage errors are: nothing is written.
TEST_F(PrintFinishTest, ARangeOutsideTheRunIsRefused)
{
    const struct {
        QStringList Arguments;
        const char *Said;
    } cases[] = {
        {{"--labels", "25-31"}, "--labels 25-31 is beyond the run, which prints labels 1 to 30"},
        {{"--labels", "31"}, "--labels 31-31 is beyond the run, which prints labels 1 to 30"},
        {{"--labels", "55-61", "--copies", "2"}, "--labels 55-61 is beyond the run, which prints labels 1 to 60"},
        {{"--labels", "0-3"}, "--labels takes a range of the run's labels such as 5-20, or one label such as 7"},
        {{"--labels", "5-2"}, "--labels takes a range of the run's labels such as 5-20, or one label such as 7"},
        {{"--labels", "5-"}, "--labels takes a range of the run's labels such as 5-20, or one label such as 7"},
        {{"--labels", "pet"}, "--labels takes a range of the run's labels such as 5-20, or one label such as 7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const QString pdf = m_dir.File("refused.pdf");
        const ProgramRun run = Print(c.Arguments + QStringList{"--pdf", pdf});
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, QStringLiteral("tessavo-print: %1\n").arg(QLatin1String(c.Said)));
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// Crop marks lie outside every label, at each corner of each label printed
// along its edges, as long as the gaps let them be; with a range, only at
// the range's labels.
TEST_F(PrintFinishTest, CropMarksStandAtTheLabelsCornersAndNeverOverALabel)
{
    constexpr int dpi = 300;
    const auto dots = [](double mm) { return qRound(mm / 25.4 * dpi); };
    const struct {
        QStringList Arguments;
        std::vector<int> Marked;  // the cells whose corners are marked
    } cases[] = {
        {{},
         [] {
             std::vector<int> all(24);
             std::iota(all.begin(), all.end(), 0);
             return all;
         }()},
        {{"--labels", "5"}, {4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const QString plain = m_dir.File("plain.pdf"), marked = m_dir.File("marked.pdf");
        ASSERT_EQ(Print(c.Arguments + QStringList{"--pdf", plain}).Status, 0);
        ASSERT_EQ(Print(c.Arguments + QStringList{"--crop-marks", "--pdf", marked}).Status, 0);
        const QImage without = RasterisePdfAsPrinted(plain, dpi), with = RasterisePdfAsPrinted(marked, dpi);
        ASSERT_FALSE(with.isNull());
        ASSERT_EQ(with.size(), without.size());
        // What the marks add, and where each of the cells' marks may lie:
        // along its edges' lines, from 0.5 mm past its corners for 4 mm.
        const std::vector<QPoint> added = Differences(with, without);
        ASSERT_FALSE(added.empty());
        std::vector<QRect> allowed;
        for (int cell : c.Marked) {
            const QRectF l = cells[std::size_t(cell)];
            for (double y : {l.top(), l.bottom()}) {
                allowed.emplace_back(QPoint(dots(l.left() - 4.5) - 1, dots(y) - 2),
                                     QPoint(dots(l.left()) + 1, dots(y) + 2));
                allowed.emplace_back(QPoint(dots(l.right()) - 1, dots(y) - 2),
                                     QPoint(dots(l.right() + 4.5) + 1, dots(y) + 2));
            }
            for (double x : {l.left(), l.right()}) {
                allowed.emplace_back(QPoint(dots(x) - 2, dots(l.top() - 4.5) - 1),
                                     QPoint(dots(x) + 2, dots(l.top()) + 1));
                allowed.emplace_back(QPoint(dots(x) - 2, dots(l.bottom()) - 1),
                                     QPoint(dots(x) + 2, dots(l.bottom() + 4.5) + 1));
            }
        }
        int stray = 0, overLabels = 0;
        for (const QPoint &dot : added) {
            const QPointF mm(dot.x() * 25.4 / dpi, dot.y() * 25.4 / dpi);
            stray += std::none_of(allowed.begin(), allowed.end(), [&](const QRect &r) { return r.contains(dot); });
            overLabels += std::any_of(cells.begin(), cells.end(), [&](const QRectF &l) {
                return l.adjusted(0.15, 0.15, -0.15, -0.15).contains(mm);
            });
        }
        EXPECT_EQ(stray, 0);
        EXPECT_EQ(overLabels, 0);
        // Each corner of each marked cell has its two marks: dark 1.5 mm
        // out along both edges.
        for (int cell : c.Marked) {
            const QRectF l = cells[std::size_t(cell)];
            for (const QPointF corner : {l.topLeft(), l.topRight(), l.bottomLeft(), l.bottomRight()}) {
                const double outX = corner.x() == l.left() ? -1.5 : 1.5, outY = corner.y() == l.top() ? -1.5 : 1.5;
                const auto darkNear = [&](QPointF mm) {
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (qGray(with.pixel(dots(mm.x()) + dx, dots(mm.y()) + dy)) < 128)
                                return true;
                    return false;
                };
                EXPECT_TRUE(darkNear(corner + QPointF(outX, 0))) << "cell " << cell << " across";
                EXPECT_TRUE(darkNear(corner + QPointF(0, outY))) << "cell " << cell << " down";
            }
        }
    }
}

// A mirrored page, mirrored back, is the page: every output (PDF, PNG),
// and the codes on it read as printed.
TEST_F(PrintFinishTest, AMirroredPageMirroredBackIsThePage)
{
    constexpr int dpi = 300;
    const struct {
        const char *Output;
    } outputs[] = {{"--pdf"}, {"--png"}};
    for (const auto &o : outputs) {
        SCOPED_TRACE(o.Output);
        const bool pdf = QLatin1String(o.Output) == QLatin1String("--pdf");
        const QString suffix = pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
        const QString plain = m_dir.File("plain" + suffix), mirrored = m_dir.File("mirrored" + suffix);
        const QStringList args{"--labels", "1-24", "--dpi", QString::number(dpi)};
        ASSERT_EQ(Print(args + QStringList{o.Output, plain}).Status, 0);
        const ProgramRun run = Print(args + QStringList{"--mirror", o.Output, mirrored});
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const auto raster = [pdf](const QString &path) {
            return (pdf ? RasterisePdfAsPrinted(path, dpi) : QImage(path)).convertToFormat(QImage::Format_Grayscale8);
        };
        const QImage page = raster(plain), back = raster(mirrored).mirrored(true, false);
        ASSERT_FALSE(page.isNull());
        ASSERT_EQ(back.size(), page.size());
        // Mirrored about whole dots, each dark dot of either stands within a
        // dot of one of the other; letters drawn mirrored round a few of
        // their edges' dots otherwise (6 of the 70,000 dark dots at most).
        EXPECT_LE(DotsApart(back, page), 20);
        EXPECT_LE(DotsApart(page, back), 20);
        // The mirrored page itself is not the page.
        EXPECT_GT(Differences(raster(mirrored), page).size(), 10000u);
        // The codes, read from the page mirrored back.
        const auto codes = ZbarCodes(back, m_dir.File("back.png"));
        ASSERT_TRUE(codes) << "zbarimg is missing";
        EXPECT_EQ(codes->size(), 24u);
        for (int k = 0; k < 24; ++k)
            EXPECT_TRUE(std::any_of(codes->begin(), codes->end(), [&](const QString &code) {
                return code.startsWith(codeOf(k));
            })) << codeOf(k).toStdString();
    }
}

}  // namespace
