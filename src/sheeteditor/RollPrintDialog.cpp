/*
 * Prints label pages on a label printer's queue that the user picks. PrintRollWithDialog finds the
 * queues, asks, finishes and repeats the pages and hands them to printOnQueue, which looks the
 * printer up by its queue name and lets acceptFor refuse before anything is sent. The finish is
 * shared state: the dialog's panel gets it by reference, and it is read once the dialog has been
 * accepted.
 */
#include "sheeteditor/RollPrintDialog.h"

#include "cups/CupsPrinting.h"
#include "sheeteditor/PrintFinishPanel.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// What to say where no label printer's queue is set up, with the commands
// that set one up on the drivers of Debian's packages.
QString noLabelPrinterText()
{
    // The commands go in through arg because the %20 in a printer's address would count as a
    // placeholder in the text itself. For the same reason no second arg may follow this one: it
    // would replace that %20.
    return TRollPrintDialog::tr(
               "Nije postavljen nijedan pisač naljepnica. Naljepnice na roli ispisuju se na pisaču naljepnica "
               "(Zebra, DYMO, Brother QL), a ne na uredskom pisaču.\n\n"
               "Dodajte pisač naljepnica u postavkama pisača sustava ili naredbom lpadmin, s adresom pisača "
               "(lpinfo -v) i njegovim upravljačkim programom (lpinfo -m), na primjer:\n%1")
        .arg(QStringLiteral("  lpadmin -p Zebra -E -v usb://Zebra/ZPL -m drv:///sample.drv/zebra.ppd\n"
                            "  lpadmin -p Dymo -E -v usb://DYMO/LabelWriter%20450 -m dymo:0/cups/model/lw450.ppd\n"
                            "  lpadmin -p Brother -E -v usb://Brother/QL-800 -m "
                            "ptouch:0/ppd/ptouch-driver/Brother-QL-800-ptouch-ql.ppd\n"
                            "(printer-driver-dymo, printer-driver-ptouch)"));
}

// Prints the finished pages on the queue; false, said, when it fails.
bool printOnQueue(const TPages &pages, const QString &queue, QWidget *parent, const TPrintCorrection &correction,
                  const std::function<bool(TDotGrid grid)> &acceptFor)
{
    QString error;
    const auto printer = FindCupsPrinter(queue, &error);
    // An empty acceptFor agrees to everything. A refusal ends here without a message, since it
    // counts as cancelling and not as a failure.
    if (printer && acceptFor && !acceptFor(PrinterGrid(*printer)))
        return false;
    if (printer && PrintOnLabelPrinter(pages, *printer, correction, &error)) {
        // The pages have been handed over by now, so a stopped queue brings only a warning and the
        // result stays true.
        if (const QString waits = StoppedQueueWarning(*printer); !waits.isEmpty())
            ShowMessage(parent, waits);
        return true;
    }
    // Reached when the printer was not found and when printing on it failed; both calls were given
    // the same error text to fill.
    ShowMessage(parent, QCoreApplication::translate("PrintDialog", "Ispis nije uspio: %1").arg(error));
    return false;
}

}  // namespace

TRollPrintDialog::TRollPrintDialog(const QStringList &queues, int labels, TPrintFinish &finish, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRollPrint"));
    setWindowTitle(tr("Ispis na roli"));
    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    cbPrinter->addItems(queues);
    edtCopies = new QSpinBox(this);
    edtCopies->setObjectName(QStringLiteral("edtCopies"));
    // At least one copy, so the pages are never repeated zero times.
    edtCopies->setRange(1, 9999);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Ispiši"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Odustani"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(tr("&Pisač naljepnica:"), cbPrinter);
    form->addRow(tr("&Primjerci:"), edtCopies);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Naljepnice na roli ispisuju se na pisaču naljepnica, svaka na svojoj mjeri."), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(new TPrintFinishPanel(labels, finish, this));
    layout->addWidget(buttons);
}

// The entries are the queue names as they were given, so the text shown is also the name to look
// the printer up by.
QString TRollPrintDialog::Queue() const { return cbPrinter->currentText(); }

int TRollPrintDialog::Copies() const { return edtCopies->value(); }

bool PrintRollWithDialog(const TPages &pages, QWidget *parent,
                         const std::function<TPrintCorrection(const QString &printer)> &correctionFor,
                         const std::function<bool(TDotGrid grid)> &acceptFor)
{
    QString error;
    const auto queues = LabelPrinterQueues(&error);
    // No list at all means that asking for the queues failed; an empty list means that the asking
    // worked but no label printer is set up. Each has its own message.
    if (!queues) {
        ShowMessage(parent, QCoreApplication::translate("PrintDialog", "Ispis nije uspio: %1").arg(error));
        return false;
    }
    if (queues->isEmpty()) {
        ShowMessage(parent, noLabelPrinterText());
        return false;
    }
    const TRunLabels labels = CountRunLabels(pages);
    // Declared before the dialog so that it is destroyed after it: the dialog's panel holds on to
    // this finish while the user makes changes.
    TPrintFinish finish;
    TRollPrintDialog dialog(*queues, labels.Total, finish, parent);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return false;
    // The correction belongs to one printer, so it can be asked for only after the queue is
    // chosen. Without a callback the default correction is used.
    const TPrintCorrection correction = correctionFor ? correctionFor(dialog.Queue()) : TPrintCorrection{};
    // The finish comes before the repeating, so a range counts the labels of a single run: labels
    // 2 to 3 in 2 copies print those two labels twice.
    const bool printed = printOnQueue(RepeatPages(FinishPages(pages, finish, labels), dialog.Copies()), dialog.Queue(),
                                      parent, correction, acceptFor);
    // Done whether or not the printing succeeded, so that the caller's pages do not keep this
    // run's finish. A plain finish has nothing to take back.
    if (!finish.IsPlain())
        UnfinishPages(pages);
    return printed;
}
