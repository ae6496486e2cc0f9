#pragma once

#include "report/PageFinish.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QSpinBox;

// The print dialog of a roll: which label printer's queue (those whose
// driver is a label printer's), how many copies, and of the labels those
// "od ... do ...", mirrored, with crop marks (TPrintFinishPanel). What the
// user sets of the labels is written into the finish given.
class TRollPrintDialog : public QDialog {
    Q_OBJECT
public:
    TRollPrintDialog(const QStringList &queues, int labels, TPrintFinish &finish, QWidget *parent = nullptr);

    QString Queue() const;
    int Copies() const;

private:
    QComboBox *cbPrinter = nullptr;
    QSpinBox *edtCopies = nullptr;
};

// Prints labels on a roll: asks in TRollPrintDialog and prints on the
// chosen queue as tessavo-print --printer does, with that printer's
// correction, after acceptFor agrees to codes on its dots (false
// cancels); a job that waits on a stopped queue is said. Where no label
// printer's queue is set up it says so and how to set one up. False when
// cancelled, when there is no queue or when printing failed.
bool PrintRollWithDialog(const TPages &pages, QWidget *parent,
                         const std::function<TPrintCorrection(const QString &printer)> &correctionFor,
                         const std::function<bool(TDotGrid grid)> &acceptFor);
