// What the sheet editor says of the sheet's problems, and how it prints the
// sheet: the questions before printing, the print dialog, a test print and
// a PDF.
#include "sheeteditor/QuireDefForm.h"

#include "catalogue/Catalogue.h"
#include "core/TextFile.h"
#include "report/PageFinish.h"
#include "report/ReportRenderer.h"
#include "sheet/CalibrationPage.h"
#include "sheet/QuireSheet.h"
#include "sheet/SheetProblems.h"
#include "sheeteditor/PrintDialog.h"
#include "sheeteditor/ReportViewer.h"
#include "widgets/Messages.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <map>

// Collects everything worth saying about the sheet into one label, a line each, and marks the
// wrong labels on the page shown. The problems are worked out once and serve both the summary line
// and the marks.
void TfrmQuireDef::updateWarnings()
{
    const TSheetProblems report(*m_sheet);
    QStringList lines = report.FileErrors() + report.PictureErrors() + report.FileNotes() + report.NumberingNotes();
    if (const QString fit = m_quire->Fit().Describe(); !fit.isEmpty())
        lines << fit;
    if (const QString blank = report.PageProblem(); !blank.isEmpty())
        lines << blank;
    // No grid is given here, because no printer has been picked while the sheet is edited;
    // acceptProblems asks again with the grid it is given.
    const auto problems = report.PrintProblems();
    // Only the first problem is quoted, to keep the warning to one line; the marks on the page
    // carry the full texts.
    if (!problems.empty())
        lines << tr("Naljepnice koje bi se ispisale krivo: %1 (%2)").arg(problems.size()).arg(problems.front().Problem);
    // Called even when there are no problems, since an empty list is what takes the earlier marks
    // away.
    markWrongLabels(report.OnPageShown(problems));
    // Counted by cell, not by design: one deleted label that stood in three cells counts as 3.
    int missing = 0;
    for (const auto &cell : m_sheet->Regions())
        missing += cell->MissingStickyId.isEmpty() ? 0 : 1;
    if (missing > 0)
        lines << tr("Obrisana naljepnica u %n polju: ostaje prazno.", nullptr, missing);
    lblSheetWarning->setText(lines.join(QLatin1Char('\n')));
    lblSheetWarning->setVisible(!lines.isEmpty());
}

// Groups the problems by cell, so that a cell with several gets one mark. Problems with Index 4,
// 2, 4 give two marks: cell 2 with one problem, then cell 4 with two.
void TfrmQuireDef::markWrongLabels(const std::vector<TCellProblem> &problems)
{
    // A mark for each label, its problems one line each under its record.
    std::vector<TWrongLabel> marks;
    std::map<int, std::vector<TCellProblem>> byCell;
    for (const TCellProblem &p : problems)
        byCell[p.Index].push_back(p);
    // A cell enters the map only together with a problem, so own is never empty and front() can be
    // read.
    for (const auto &[index, own] : byCell) {
        // Index is used unchecked, so the problems passed in must belong to the regions the sheet
        // has now.
        const TReportRegion &cell = *m_sheet->Regions()[size_t(index)]->ppRegion;
        marks.push_back({cell.Left, cell.Top, cell.Width, cell.Height, own.front().Problem,
                         DescribeProblems(own, TProblemPlace::Cell).join(QLatin1Char('\n'))});
    }
    vQuire->SetWrongLabels(std::move(marks));
}

// The questions that do not depend on a printer. A file error ends the printing with a message;
// unreadable pictures only lead to a question, and with none of them the answer is yes without
// asking.
bool TfrmQuireDef::readyToPrint()
{
    const TSheetProblems report(*m_sheet);
    if (const QStringList errors = report.FileErrors(); !errors.isEmpty()) {
        ShowMessage(this, tr("Arak se ne može ispisati:\n") + errors.join(QLatin1Char('\n')));
        return false;
    }
    // A label without its picture is printed only when the user says so.
    const QStringList pictures = report.PictureErrors();
    return pictures.isEmpty()
        || ConfirmMessage(this,
                          tr("Ove slike nije moguće pročitati:\n") + pictures.join(QLatin1Char('\n'))
                              + tr("\n\nIspisati naljepnice bez njih?"));
}

// Asks about what depends on the grid of dots, so it is called once a grid is known: by the print
// dialog with its own, by savePdf with AnyPrinter.
bool TfrmQuireDef::acceptProblems(TDotGrid grid)
{
    // The labels that would print wrong and how the sheet lies on its page,
    // in one question.
    QStringList said;
    const TSheetProblems report(*m_sheet);
    if (const auto problems = report.PrintProblems(grid); !problems.empty()) {
        QStringList lines = DescribeProblems(problems, TProblemPlace::Cell);
        // The page's own problem goes above those of the labels, within the same part of the
        // question.
        if (const QString blank = report.PageProblem(); !blank.isEmpty())
            lines.prepend(blank);
        said << tr("Ove naljepnice ispisale bi se krivo:\n") + lines.join(QLatin1Char('\n'));
    }
    if (const QString fit = m_quire->Fit().Describe(); !fit.isEmpty())
        said << fit;
    // With nothing to say the user is not asked. With both parts, a blank line separates them and
    // one answer covers both.
    return said.isEmpty() || ConfirmMessage(this, said.join(QStringLiteral("\n\n")) + tr("\n\nIspisati ipak?"));
}

// The printer's name and the grid are arguments of the two functions, so neither has to be known
// when the dialog is called. Its result goes back to whoever supplied the pages.
bool TfrmQuireDef::printWithDialog(const TPages &pages)
{
    return PrintPagesWithDialog(
        pages, this, [this](const QString &printer) { return PrintCorrectionFor(m_catalogue, printer); },
        [this](TDotGrid grid) { return acceptProblems(grid); });
}

void TfrmQuireDef::printQuire()
{
    if (!readyToPrint())
        return;
    m_sheet->AllPages([this](const TPages &pages) { return printWithDialog(pages); });
}

void TfrmQuireDef::testPrint()
{
    if (!readyToPrint())
        return;
    // The single page goes through the same dialog as a full run, and so through the same
    // correction and questions.
    m_sheet->Frames().With(true, [this](const TReport &page) { return printWithDialog(TPages::One(page)); });
}

void TfrmQuireDef::savePdf()
{
    // The order matters: a file error refuses the PDF before the user is asked about problems that
    // would then make no difference.
    if (!readyToPrint() || !acceptProblems(TDotGrid::AnyPrinter()))
        return;
    // A name of spaces counts as none and becomes the default word. The result serves as both the
    // suggested file name and the title in the PDF.
    const QString name = edtName->text().trimmed().isEmpty() ? tr("arak") : edtName->text().trimmed();
    const QString path = Messages::Current().SaveFileName(
        this, tr("Spremi PDF"), QDir::home().filePath(name + QStringLiteral(".pdf")), tr("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    QString error;
    int pageCount = 0, labelCount = 0;
    // Takes the pages by value because it sets their title. The counts are taken here, where the
    // pages are at hand, for the closing message. It captures locals by reference, so it may run
    // only during this function.
    const auto write = [&](TPages pages) {
        pages.Title = name;
        pageCount = pages.Count;
        labelCount = CountRunLabels(pages).Total;
        return WritePagesPdf(pages, path, &error);
    };
    // Has to exist before the writing starts and until its files are read below, so that it covers
    // this write.
    const TextFile::TUnsyncedWrites unsynced;
    // One message for each outcome: a failure with its reason, a warning in place of the success
    // text, or the counts.
    if (!m_sheet->AllPages(write))
        ShowMessage(this, tr("Unable to write to %1").arg(path) + QStringLiteral("\n") + error);
    else if (const QString warning = TextFile::UnsyncedWarning(unsynced.Files()); !warning.isEmpty())
        ShowMessage(this, warning);
    else
        ShowMessage(this,
                    tr("PDF je spremljen u %1: %2, %3.")
                        .arg(QDir::toNativeSeparators(path), tr("%n stranica", nullptr, pageCount),
                             tr("%n naljepnica", nullptr, labelCount)));
}
