#include "sheeteditor/PrintDialog.h"

#include "printing/PagePrinter.h"
#include "widgets/Messages.h"

#include <QPrinter>

bool PrintPagesWithDialog(const TPages &pages, QWidget *parent,
                          const std::function<TPrintCorrection(const QString &printer)> &correctionFor)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(PageLayoutOf(pages.Page(0)));
    if (!Messages::Current().SetUpPrinter(printer, parent))
        return false;
    // A printer's correction; files (a PDF through the dialog) stay exact.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
    return PrintPages(pages, printer,
                      correctionFor && !toFile ? correctionFor(printer.printerName()) : TPrintCorrection{});
}
