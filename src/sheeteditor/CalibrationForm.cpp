/*
 * Runs the dialog that finds and keeps a printer's correction. Control goes through three steps:
 * printPage prints a page with two crosses at known places, compute turns the places measured on
 * paper into an offset and a scale for each axis, and save stores them in the catalogue. The four
 * correction fields are what the steps share: showPrinter and compute write them and save reads
 * them, so numbers typed straight into them are saved just as well. Choosing or typing another
 * printer name loads that printer's correction over what compute has put there, so the printer has
 * to be chosen first.
 */
#include "sheeteditor/CalibrationForm.h"

#include "catalogue/Catalogue.h"
#include "catalogue/PrinterCalibration.h"
#include "printing/PagePrinter.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"
#include "sheet/CalibrationPage.h"
#include "widgets/FieldGuards.h"
#include "widgets/Messages.h"
#include "widgets/NumberField.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCalibration::TfrmCalibration(TCatalogue &catalogue, QWidget *parent) : QDialog(parent), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("frmCalibration"));
    setWindowTitle(tr("Umjeravanje pisača"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    // Editable, so that a printer can be typed by name as well as picked from the list.
    cbPrinter->setEditable(true);
    QStringList printers = QPrinterInfo::availablePrinterNames();
    // Printers that have a saved correction but are not installed here are offered too. The test
    // also keeps a name single when the catalogue holds several corrections for it.
    for (const TPrinterCalibration &c : m_catalogue.Calibrations)
        if (!printers.contains(c.Printer))
            printers << c.Printer;
    cbPrinter->addItems(printers);
    top->addRow(tr("Pisač"), cbPrinter);
    layout->addLayout(top);
    btnPrintPage = new QPushButton(tr("Ispiši stranicu za umjeravanje"), this);
    btnPrintPage->setObjectName(QStringLiteral("btnPrintPage"));
    layout->addWidget(btnPrintPage);

    // Where the crosses are meant to be: the first is A, the second is B. compute() takes them in
    // the same order.
    const auto crosses = CalibrationCrosshairs();
    auto *measured = new QGroupBox(tr("Izmjereno na papiru, od lijevog i gornjeg ruba"), this);
    auto *measuredForm = new QFormLayout(measured);
    seMeasuredAX = field("seMeasuredAX", 0, 210, QStringLiteral(" mm"));
    seMeasuredAY = field("seMeasuredAY", 0, 297, QStringLiteral(" mm"));
    seMeasuredBX = field("seMeasuredBX", 0, 210, QStringLiteral(" mm"));
    seMeasuredBY = field("seMeasuredBY", 0, 297, QStringLiteral(" mm"));
    // The measured fields start at the intended places, so a field left alone says that its cross
    // came out where it should.
    seMeasuredAX->setValue(crosses[0].x());
    seMeasuredAY->setValue(crosses[0].y());
    seMeasuredBX->setValue(crosses[1].x());
    seMeasuredBY->setValue(crosses[1].y());
    measuredForm->addRow(tr("Križić A vodoravno"), seMeasuredAX);
    measuredForm->addRow(tr("Križić A okomito"), seMeasuredAY);
    measuredForm->addRow(tr("Križić B vodoravno"), seMeasuredBX);
    measuredForm->addRow(tr("Križić B okomito"), seMeasuredBY);
    btnCompute = new QPushButton(tr("Izračunaj ispravak"), this);
    btnCompute->setObjectName(QStringLiteral("btnCompute"));
    measuredForm->addRow(btnCompute);
    layout->addWidget(measured);

    auto *correction = new QGroupBox(tr("Ispravak"), this);
    auto *correctionForm = new QFormLayout(correction);
    // The limits are the ones the correction fields clamp to. A value beyond them would be cut to
    // the limit without a word, which is why compute() tests its result before showing it.
    seOffsetX = field("seOffsetX", -MaxCalibrationOffset.Value(), MaxCalibrationOffset.Value(), QStringLiteral(" mm"));
    seOffsetY = field("seOffsetY", -MaxCalibrationOffset.Value(), MaxCalibrationOffset.Value(), QStringLiteral(" mm"));
    seScaleX = field("seScaleX", MinCalibrationScalePercent, MaxCalibrationScalePercent, QStringLiteral(" %"));
    seScaleY = field("seScaleY", MinCalibrationScalePercent, MaxCalibrationScalePercent, QStringLiteral(" %"));
    correctionForm->addRow(tr("Pomak vodoravno"), seOffsetX);
    correctionForm->addRow(tr("Pomak okomito"), seOffsetY);
    correctionForm->addRow(tr("Mjerilo vodoravno"), seScaleX);
    correctionForm->addRow(tr("Mjerilo okomito"), seScaleY);
    layout->addWidget(correction);

    auto *buttons = new QHBoxLayout;
    btnSave = new QPushButton(tr("Spremi"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnCancel = new QPushButton(tr("Odustani"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Enter, after a measurement is typed, computes the correction; it never
    // prints a page.
    for (QPushButton *button : {btnPrintPage, btnSave, btnCancel})
        button->setAutoDefault(false);
    btnCompute->setDefault(true);
    // Emitted at each change of the text, so while a name is being typed the fields follow every
    // keystroke.
    connect(cbPrinter, &QComboBox::currentTextChanged, this, [this] { showPrinter(); });
    connect(btnPrintPage, &QPushButton::clicked, this, [this] { printPage(); });
    connect(btnCompute, &QPushButton::clicked, this, [this] { compute(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    KeepWheelForFocusedFields(this);
    // Adding the items chose a printer before the signal was connected, so the correction of that
    // first printer has to be loaded here.
    showPrinter();
}

// Makes one number field owned by the dialog. It works in hundredths: a value set as 12.346 is
// kept and read back as 12.35.
QDoubleSpinBox *TfrmCalibration::field(const char *name, double minimum, double maximum, const QString &suffix)
{
    auto *f = new TNumberField(this);
    f->setObjectName(QLatin1String(name));
    f->setDecimals(2);
    f->setSingleStep(0.1);
    f->setRange(minimum, maximum);
    f->setSuffix(suffix);
    return f;
}

// The printer's saved correction, or none.
void TfrmCalibration::showPrinter()
{
    // A name without a saved correction gives null, and the values of a default
    // TPrinterCalibration are shown instead, so that the numbers of the printer shown before do
    // not stay under the new name.
    const TPrinterCalibration *saved = FindCalibration(m_catalogue, cbPrinter->currentText());
    const TPrinterCalibration c = saved ? *saved : TPrinterCalibration{};
    seOffsetX->setValue(c.OffsetX.Value());
    seOffsetY->setValue(c.OffsetY.Value());
    seScaleX->setValue(c.ScaleXPercent);
    seScaleY->setValue(c.ScaleYPercent);
}

// On the chosen printer, without any correction.
void TfrmCalibration::printPage()
{
    if (cbPrinter->currentText().trimmed().isEmpty()) {
        ShowMessage(this, tr("Upišite ili odaberite pisač."));
        return;
    }
    // The name may have been typed, or come from a saved correction of a printer that is not
    // installed here. Then the info is null and nothing is printed.
    const QPrinterInfo info = QPrinterInfo::printerInfo(cbPrinter->currentText());
    if (info.isNull()) {
        ShowMessage(this, tr("Nema pisača %1.").arg(cbPrinter->currentText()));
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    TReport page;
    BuildCalibrationPage(page);
    // The paper and its orientation come from the page itself, not from the printer's own
    // defaults, so that the crosses are measured from the edges they were placed by.
    printer.setPageLayout(PageLayoutOf(page));
    if (!PrintPages(TPages::One(page), printer))
        ShowMessage(this, tr("Ispis na %1 nije uspio.").arg(info.printerName()));
}

// Works out the correction and puts it in the fields, where it can still be changed. Nothing is
// stored until save(). Two crosses are needed because each axis has two unknowns, an offset and a
// scale, and one measured point would settle just one of them.
void TfrmCalibration::compute()
{
    const auto crosses = CalibrationCrosshairs();
    const TPrinterCalibration c = CalibrationFromMeasurement(
        cbPrinter->currentText(), crosses[0], QPointF(seMeasuredAX->value(), seMeasuredAY->value()), crosses[1],
        QPointF(seMeasuredBX->value(), seMeasuredBY->value()));
    // A result out of range leaves the correction fields as they were, so a slip in measuring does
    // not replace usable numbers.
    if (!IsWithinCalibrationRanges(c)) {
        ShowMessage(this, tr("Izmjerene mjere daju ispravak veći od 20 mm ili 10 %. Provjerite mjerenje."));
        return;
    }
    seOffsetX->setValue(c.OffsetX.Value());
    seOffsetY->setValue(c.OffsetY.Value());
    seScaleX->setValue(c.ScaleXPercent);
    seScaleY->setValue(c.ScaleYPercent);
}

// Stores what the correction fields show, whether computed, loaded or typed. When there is no
// printer name, or the catalogue cannot be written, the dialog stays open with its values.
void TfrmCalibration::save()
{
    // Blanks around a typed name are dropped, and a name of nothing but blanks counts as none.
    const QString printer = cbPrinter->currentText().trimmed();
    if (printer.isEmpty()) {
        ShowMessage(this, tr("Upišite ili odaberite pisač."));
        return;
    }
    // Kept for this computer: another sharing the catalogue keeps its own.
    if (!SaveCalibration(m_catalogue,
                         {printer, FieldLength(*seOffsetX), FieldLength(*seOffsetY), seScaleX->value(),
                          seScaleY->value(), CalibrationHost()})) {
        ShowMessage(this, tr("Ispravak se ne može spremiti u katalog."));
        return;
    }
    accept();
}
