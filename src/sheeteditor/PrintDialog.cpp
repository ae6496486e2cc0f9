#include "sheeteditor/PrintDialog.h"

#include "cups/CupsPrinting.h"
#include "printing/PagePrinter.h"
#include "report/PageFinish.h"
#include "sheeteditor/PrintFinishPanel.h"
#include "widgets/Messages.h"

#include <QCoreApplication>
#include <QPrinter>

namespace {

// Prints the pages on the printer the user set up.
bool printOn(QPrinter &printer, const TPages &pages, QWidget *parent,
             const std::function<TPrintCorrection(const QString &printer)> &correctionFor,
             const std::function<bool(TDotGrid grid)> &acceptFor)
{
    // A printer's correction; files (a PDF through the dialog) stay exact.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
    const TPrintCorrection correction =
        correctionFor && !toFile ? correctionFor(printer.printerName()) : TPrintCorrection{};
    if (!pages.OnRoll || toFile)
        return (!acceptFor || acceptFor(PrinterGrid(printer))) && PrintPages(pages, printer, correction);
    // Labels on a roll go to the label printer's queue as its own dots, the
    // copies label after label; a job that waits on a stopped queue is
    // said.
    QString error;
    const auto labelPrinter = FindCupsPrinter(printer.printerName(), &error);
    if (labelPrinter && acceptFor && !acceptFor(PrinterGrid(*labelPrinter)))
        return false;
    if (labelPrinter
        && PrintOnLabelPrinter(RepeatPages(pages, printer.copyCount()), *labelPrinter, correction, &error)) {
        if (const QString waits = StoppedQueueWarning(*labelPrinter); !waits.isEmpty())
            ShowMessage(parent, waits);
        return true;
    }
    ShowMessage(parent, QCoreApplication::translate("PrintDialog", "Ispis nije uspio: %1").arg(error));
    return false;
}

}  // namespace

bool PrintPagesWithDialog(const TPages &pages, QWidget *parent,
                          const std::function<TPrintCorrection(const QString &printer)> &correctionFor,
                          const std::function<bool(TDotGrid grid)> &acceptFor)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PageLayoutOf(pages.Page(0)));
    // Of the run's labels those chosen, mirrored, with crop marks.
    const TRunLabels labels = CountRunLabels(pages);
    TPrintFinish finish;
    if (!Messages::Current().SetUpPrinter(printer, parent, new TPrintFinishPanel(labels.Total, finish)))
        return false;
    const bool printed = printOn(printer, FinishPages(pages, finish, labels), parent, correctionFor, acceptFor);
    // The pages are drawn as they are again.
    for (int k = 0; k < pages.Count && !finish.IsPlain(); ++k)
        pages.Page(k).SetFinish({});
    return printed;
}
