// The check that a text fits and the drawing on paper are one layout: a
// table of product names of the shape shops have (commas, full stops,
// slashes, inch marks, hyphens, units, numbers, Croatian letters), each in
// boxes of one to four lines. Every record the sheet does not report as a
// text that does not fit has all its words in the PDF, each inside its box.
#include "sheet/SheetProblems.h"
#include "support/PdfRaster.h"
#include "support/SheetFixture.h"

#include "paint/LabelPainter.h"

#include <QFile>

#include <set>
#include <vector>

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
// pdftotext's word boxes run from the font's ascent to its descent, which
// may stand a little outside the line that the layout gives the word.
constexpr double kBoxToleranceMm = 0.35;

// Names built from parts by a fixed sequence of choices, so that every run
// has the same table.
QStringList productNames(int count)
{
    const QStringList brands = {"Podravka", "Kraš",     "Dukat",   "Ledo",       "Franck",   "Vindija",
                                "Zvijezda", "Čokolino", "Jamnica", "Gavrilović", "Đurđevac", "Žito"};
    const QStringList goods = {"mlijeko",    "čokolada", "jogurt",  "sir", "kava", "ulje",  "brašno",  "šećer",
                               "tjestenina", "keksi",    "pašteta", "sok", "voda", "šunka", "kobasice"};
    const QStringList kinds = {"punomasno", "mliječna", "s lješnjacima", "bez laktoze",
                               "light",     "extra",    "domaći",        "za kuhanje",
                               "gazirana",  "dimljena", "ml. čokolada",  "vl. proizvod"};
    const QStringList amounts = {"1 l",     "500 g",     "1,5 kg", "0,33 l", "250 ml", "12\"",    "3/4\"",
                                 "2x100 g", "6 x 1,5 l", "100g",   "1/1",    "A4",     "40-60 %", "br. 7"};
    const QStringList joins = {", ", ". ", " / ", " - ", "-", " ", ", ", " (", "; "};
    QStringList names;
    quint32 seed = 20270102;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    while (names.size() < count) {
        QString name = brands[next(int(brands.size()))] + QLatin1Char(' ') + goods[next(int(goods.size()))];
        for (int parts = 1 + next(4); parts > 0; --parts) {
            const QString join = joins[next(int(joins.size()))];
            const QString part = next(2) ? kinds[next(int(kinds.size()))] : amounts[next(int(amounts.size()))];
            name += join + part + (join == " (" ? ")" : "");
        }
        names << name;
    }
    return names;
}

class TextFitTableTest : public SheetFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TextFitTableTest, ATextThatIsNotReportedLiesWholeInItsBox)
{
    const int boxLines = GetParam();
    const QStringList names = productNames(520);
    const TFontDef font{QStringLiteral("DejaVu Sans"), 9, clBlack};
    const double lineMm = TextLineHeight(font, 25.4);  // the height of a line in millimetres
    const QSizeF boxMm(31, lineMm * boxLines + 0.2);

    WriteBuiltInCatalogue();
    TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
    ASSERT_NE(size, nullptr);
    TSticky *design = Design("3", size, [&] {
        auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
        text->Element().Lines = {"${Naziv}"};
        text->Element().Font = font;
        placeExactly(*text, QRect(3000, 2000, qRound(boxMm.width() * 1000), qRound(boxMm.height() * 1000)));
    });
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    const std::vector<QRectF> cells = SaveFilledSheet("4", design);
    QString csv = QStringLiteral("Naziv\r\n");
    for (const QString &name : names)
        csv += QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))
            + QStringLiteral("\"\r\n");
    const QString data = m_dir.Write("artikli.csv", csv.toUtf8());

    TQuireSheet sheet(Catalogue, *Catalogue.Quires.back());
    sheet.BuildQuire();
    ASSERT_TRUE(sheet.SetDataFile(data));
    ASSERT_EQ(sheet.Data().RecordCount(), int(names.size()));
    std::set<int> refused;
    for (const auto &problem : TSheetProblems(sheet).PrintProblems())
        refused.insert(problem.Record);
    const QString pdf = m_dir.File("artikli.pdf");
    ASSERT_TRUE(sheet.AllPages([&](const TPages &pages) { return WritePagesPdf(pages, pdf); }));

    const int perPage = int(cells.size());
    int printed = 0;
    for (int page = 0; page * perPage < int(names.size()); ++page) {
        const auto words = PdfWords(pdf, page + 1);
        ASSERT_TRUE(words) << "pdftotext is missing";
        for (int k = page * perPage; k < std::min(int(names.size()), (page + 1) * perPage); ++k) {
            if (refused.count(k) > 0)
                continue;
            ++printed;
            const QRectF cell = cells[std::size_t(k - page * perPage)];
            const QRectF box(cell.left() + 3, cell.top() + 2, boxMm.width(), boxMm.height());
            const QRectF inside = box.adjusted(-kBoxToleranceMm, -kBoxToleranceMm, kBoxToleranceMm, kBoxToleranceMm);
            std::vector<PdfWord> found;
            for (const PdfWord &w : *words) {
                const QRectF mm(w.Box.topLeft() / kPointsPerMm, w.Box.size() / kPointsPerMm);
                if (cell.contains(mm.center())) {
                    EXPECT_TRUE(inside.contains(mm)) << "record " << k + 1 << " \"" << names[k].toStdString()
                                                     << "\": \"" << w.Text.toStdString() << "\" outside its box";
                    found.push_back(w);
                }
            }
            // Every character in its order, lines read top to bottom; a line
            // may break after a hyphen or a slash inside a word.
            const QString read = PdfLines(found).join(QString()).remove(QLatin1Char(' '));
            EXPECT_EQ(read, QString(names[k]).remove(QLatin1Char(' ')))
                << "record " << k + 1 << " \"" << names[k].toStdString() << "\" in " << boxLines << " lines";
        }
    }
    // Both kinds are in the table: names that fit and names that do not.
    EXPECT_GT(printed, 0);
    EXPECT_GT(refused.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lines, TextFitTableTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
