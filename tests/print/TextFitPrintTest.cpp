// Texts filled from a data file come out whole on paper: wrapped to their
// box, shrunk when asked, or refused with the record's line. Read back from
// the PDF with pdftotext -bbox: every word lies in its text's box.
#include "support/PdfRaster.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"

#include <QRegularExpression>

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
// pdftotext's word boxes run from the font's ascent to its descent, which
// may stand a little outside the line that the layout gives the word.
constexpr double kBoxToleranceMm = 0.35;

const char kLongName[] = "Čokoladne pločice s lješnjacima i grožđicama 100 g";

class TextFitPrintTest : public SheetFixture {
protected:
    // A 70 x 37 label holding "${Naziv}" in a box of the given size at
    // (3, 2) mm, every cell of the sheet filled.
    void MakeSheet(double widthMm, double heightMm, double points, bool shrink)
    {
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *design = Design("3", size, [&] {
            auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
            text->Element().Lines = {"${Naziv}"};
            text->Element().Font = TFontDef{QStringLiteral("DejaVu Sans"), points, clBlack};
            text->Element().Shrink = shrink;
            text->Box().SetExactLeft(TThousandths(3000));
            text->Box().SetExactTop(TThousandths(2000));
            text->Box().SetExactWidth(Units::RoundToThousandths(TMillimetres(widthMm)));
            text->Box().SetExactHeight(Units::RoundToThousandths(TMillimetres(heightMm)));
        });
        design->SetName(QStringLiteral("Naziv"));
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        const QRectF cell = SaveFilledSheet("4", design).front();
        textBox = QRectF(cell.left() + design->LeftMargin().Value() + 3, cell.top() + design->TopMargin().Value() + 2,
                         widthMm, heightMm);
        cellBox = cell;
    }

    ProgramRun Print(const QByteArray &csv, const QString &pdf)
    {
        m_dir.Write("artikli.csv", csv);
        return RunPrintProgram({"--catalog", m_dir.Path(), "4", "--data", m_dir.File("artikli.csv"), "--pdf", pdf});
    }

    QRectF textBox;  // of the first cell, in millimetres from the page's corner
    QRectF cellBox;
};

TEST_F(TextFitPrintTest, EveryWordOfEveryRecordLiesInItsBox)
{
    const QString longWord = QStringLiteral("Supermegaultraprotuprovalnozaštićeni");
    const struct {
        const char *Name;
        QString Value;
        double Width, Height, Points;
        bool Shrink;
        int Status;
    } cases[] = {
        {"long name wraps", QString::fromUtf8(kLongName), 30, 15, 8, false, 0},
        {"long name too large", QString::fromUtf8(kLongName), 30, 15, 12, false, 4},
        {"long name shrunk", QString::fromUtf8(kLongName), 30, 15, 12, true, 0},
        {"a word wider than the box breaks", longWord, 20, 25, 10, false, 0},
        {"a word too long for the box", longWord + longWord, 20, 8, 10, false, 4},
        {"line break from the data", QStringLiteral("Prvi red\nDrugi red"), 40, 10, 10, false, 0},
        {"line break that does not fit", QStringLiteral("Prvi red\nDrugi red"), 40, 5, 10, false, 4},
        {"long number", QStringLiteral("12345678901234567890123456789"), 25, 14, 10, false, 0},
        {"too much even shrunk", QString::fromUtf8(kLongName).repeated(8), 30, 15, 12, true, 4},
        {"short name stays", QStringLiteral("Med"), 30, 15, 12, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        MakeSheet(c.Width, c.Height, c.Points, c.Shrink);
        QString field = c.Value;
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QByteArray csv = ("Naziv\r\n\"" + field + "\"\r\n").toUtf8();
        const QString pdf = m_dir.File("fit.pdf");
        QFile::remove(pdf);
        const ProgramRun run = Print(csv, pdf);
        ASSERT_EQ(run.Status, c.Status) << run.Err.toStdString();
        if (c.Status != 0) {
            EXPECT_TRUE(run.Err.startsWith(
                QStringLiteral("tessavo-print: Zapis 1 (redak 2 datoteke, stupac Naziv) na naljepnici 3 "
                               "(Naziv): Tekst „")))
                << run.Err.toStdString();
            EXPECT_TRUE(run.Err.contains(QStringLiteral("ne stane u svoj okvir."))) << run.Err.toStdString();
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        const auto words = PdfWords(pdf);
        ASSERT_TRUE(words) << "pdftotext failed";
        QString read;
        for (const PdfWord &w : *words) {
            const QRectF mm(w.Box.topLeft() / kPointsPerMm, w.Box.size() / kPointsPerMm);
            if (!cellBox.contains(mm.center()))
                continue;
            read += w.Text;
            EXPECT_TRUE(
                textBox.adjusted(-kBoxToleranceMm, -kBoxToleranceMm, kBoxToleranceMm, kBoxToleranceMm).contains(mm))
                << w.Text.toStdString() << " stands at " << mm.left() << ", " << mm.top() << " to " << mm.right()
                << ", " << mm.bottom() << " mm";
        }
        // Every character of the record, in order, whatever the line breaks.
        EXPECT_EQ(read, QString(c.Value).remove(QRegularExpression(QStringLiteral("\\s"))));
    }
}

// A text without fields that does not fit is refused once for its design,
// with a count of the labels; --force prints it.
TEST_F(TextFitPrintTest, AFixedTextThatDoesNotFitIsRefusedUnlessForced)
{
    WriteBuiltInCatalogue();
    TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
    TSticky *design = Design("3", size, [] {
        auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
        // As an older file holds it: one line, never wrapped by the designer.
        text->Element().Lines = {QString::fromUtf8(kLongName)};
        text->Element().Font = TFontDef{QStringLiteral("DejaVu Sans"), 14, clBlack};
        text->Box().SetExactWidth(TThousandths(30000));
        text->Box().SetExactHeight(TThousandths(6000));
    });
    design->SetName(QStringLiteral("Čokolada"));
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    SaveFilledSheet("4", design);
    const QString pdf = m_dir.File("fixed.pdf");
    ProgramRun run = RunPrintProgram({"--catalog", m_dir.Path(), "4", "--pdf", pdf});
    EXPECT_EQ(run.Status, 4);
    EXPECT_EQ(run.Err,
              QStringLiteral("tessavo-print: Naljepnica 3 (Čokolada): Tekst „Čokoladne pločice s lješnjacima i grožđ…” "
                             "ne stane u svoj okvir.\n"
                             "tessavo-print: sheet 4 would print 24 labels wrong (--force prints anyway)\n"));
    EXPECT_FALSE(QFile::exists(pdf));
    run = RunPrintProgram({"--catalog", m_dir.Path(), "4", "--pdf", pdf, "--force"});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

}  // namespace
