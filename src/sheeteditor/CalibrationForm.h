#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class TCatalogue;

// "Umjeravanje pisača": prints the calibration page on a printer, turns the
// places of crosshairs A and B measured on paper into the printer's
// correction, and keeps it in the catalogue.
class TfrmCalibration : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalibration(TCatalogue &catalogue, QWidget *parent = nullptr);

private:
    QDoubleSpinBox *field(const char *name, double minimum, double maximum, const QString &suffix);
    void showPrinter();
    void printPage();
    void compute();
    void save();

    TCatalogue &m_catalogue;
    QComboBox *cbPrinter = nullptr;
    QDoubleSpinBox *seMeasuredAX = nullptr;
    QDoubleSpinBox *seMeasuredAY = nullptr;
    QDoubleSpinBox *seMeasuredBX = nullptr;
    QDoubleSpinBox *seMeasuredBY = nullptr;
    QDoubleSpinBox *seOffsetX = nullptr;
    QDoubleSpinBox *seOffsetY = nullptr;
    QDoubleSpinBox *seScaleX = nullptr;
    QDoubleSpinBox *seScaleY = nullptr;
    QPushButton *btnPrintPage = nullptr;
    QPushButton *btnCompute = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;
};
