#pragma once

#include "report/PageFinish.h"

#include <QWidget>

class QCheckBox;
class QSpinBox;

// The print dialog's page of how the labels are printed: of the run's
// labels only those "od ... do ...", "Zrcalno" (each page mirrored left to
// right, for the back of transparent stock) and "Oznake za rezanje" (crop
// marks). What the user sets is written into the finish given, which must
// outlive the panel's changes; the whole run by default.
class TPrintFinishPanel : public QWidget {
    Q_OBJECT
public:
    TPrintFinishPanel(int labels, TPrintFinish &finish, QWidget *parent = nullptr);

private:
    void update();

    int m_labels;
    TPrintFinish &m_finish;
    QSpinBox *edtFirstLabel = nullptr;
    QSpinBox *edtLastLabel = nullptr;
    QCheckBox *cbMirror = nullptr;
    QCheckBox *cbCropMarks = nullptr;
};
