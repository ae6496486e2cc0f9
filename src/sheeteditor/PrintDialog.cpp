#include "sheeteditor/PrintDialog.h"

#include "printing/PagePrinter.h"
#include "report/PageFinish.h"
#include "sheeteditor/PrintFinishPanel.h"
#include "sheeteditor/RollPrintDialog.h"
#include "widgets/Messages.h"

#include <QPrinter>

namespace {

// Prints the pages on the printer the user set up (a PDF through the
// dialog too).
bool printOn(QPrinter &printer, const TPages &pages,
             const std::function<TPrintCorrection(const QString &printer)> &correctionFor,
             const std::function<bool(TDotGrid grid)> &acceptFor)
{
    // A printer's correction; files (a PDF through the dialog) stay exact.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
    const TPrintCorrection correction =
        correctionFor && !toFile ? correctionFor(printer.printerName()) : TPrintCorrection{};
    // The copies are pages of the job, one whole run after another, so that
    // a running number goes on over them (and a PDF keeps none of its own).
    const int copies = printer.copyCount();
    printer.setCopyCount(1);
    return (!acceptFor || acceptFor(PrinterGrid(printer)))
        && PrintPages(RepeatPages(pages, copies), printer, correction);
}

}  // namespace

bool PrintPagesWithDialog(const TPages &pages, QWidget *parent,
                          const std::function<TPrintCorrection(const QString &printer)> &correctionFor,
                          const std::function<bool(TDotGrid grid)> &acceptFor)
{
    if (pages.OnRoll)
        return PrintRollWithDialog(pages, parent, correctionFor, acceptFor);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PageLayoutOf(pages.Page(0)));
    // Of the run's labels those chosen, mirrored, with crop marks.
    const TRunLabels labels = CountRunLabels(pages);
    TPrintFinish finish;
    if (!Messages::Current().SetUpPrinter(printer, parent, new TPrintFinishPanel(labels.Total, finish)))
        return false;
    const bool printed = printOn(printer, FinishPages(pages, finish, labels), correctionFor, acceptFor);
    if (!finish.IsPlain())
        UnfinishPages(pages);
    return printed;
}
