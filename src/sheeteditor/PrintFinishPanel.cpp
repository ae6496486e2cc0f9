/*
 * Lets the user choose which labels of a run are printed, and whether mirrored or with crop marks.
 * The constructor and each change of a control end in update(), which writes all the settings into
 * the finish the caller owns, so there is no separate step to fetch them.
 */
#include "sheeteditor/PrintFinishPanel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

// At least one label is assumed, so that the range from 1 to the count is valid even for a count
// of 0.
TPrintFinishPanel::TPrintFinishPanel(int labels, TPrintFinish &finish, QWidget *parent)
    : QWidget(parent), m_labels(std::max(labels, 1)), m_finish(finish)
{
    setObjectName(QStringLiteral("pnlPrintFinish"));
    setWindowTitle(tr("Naljepnice"));
    const auto spin = [this](const char *name, int value) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(1, m_labels);
        box->setValue(value);
        // Connected after the value is set: update() reads all four controls, and some of them do
        // not exist yet while this one is being made.
        connect(box, &QSpinBox::valueChanged, this, [this] { update(); });
        return box;
    };
    edtFirstLabel = spin("edtFirstLabel", 1);
    edtLastLabel = spin("edtLastLabel", m_labels);
    cbMirror = new QCheckBox(tr("&Zrcalno"), this);
    cbMirror->setObjectName(QStringLiteral("cbMirror"));
    cbMirror->setToolTip(tr("Svaka stranica zrcaljena slijeva nadesno, za ispis na poleđinu prozirnih naljepnica"));
    cbCropMarks = new QCheckBox(tr("Oznake za &rezanje"), this);
    cbCropMarks->setObjectName(QStringLiteral("cbCropMarks"));
    cbCropMarks->setToolTip(tr("Kratke crte uz kutove svake naljepnice, izvan naljepnica"));
    for (QCheckBox *box : {cbMirror, cbCropMarks})
        connect(box, &QCheckBox::toggled, this, [this] { update(); });

    auto *range = new QHBoxLayout;
    auto *from = new QLabel(tr("&od"), this);
    from->setBuddy(edtFirstLabel);
    auto *to = new QLabel(tr("&do"), this);
    to->setBuddy(edtLastLabel);
    range->addWidget(from);
    range->addWidget(edtFirstLabel);
    range->addWidget(to);
    range->addWidget(edtLastLabel);
    range->addWidget(new QLabel(tr("od ukupno %1").arg(m_labels), this));
    range->addStretch(1);
    auto *layout = new QFormLayout(this);
    layout->addRow(tr("Naljepnice:"), range);
    layout->addRow(cbMirror);
    layout->addRow(cbCropMarks);
    update();
}

// Hides QWidget::update(), so a call within this class writes the finish and asks for no repaint.
void TPrintFinishPanel::update()
{
    // "od" never after "do".
    edtLastLabel->setMinimum(edtFirstLabel->value());
    // The whole run is written as 0 and 0. Of 24 labels, 1 to 24 gives 0 and 0, while 5 to 24
    // gives 5 and 24. The minimum is raised before this, so that the last label is read after it
    // has been pushed up.
    const bool whole = edtFirstLabel->value() == 1 && edtLastLabel->value() == m_labels;
    m_finish.FirstLabel = whole ? 0 : edtFirstLabel->value();
    m_finish.LastLabel = whole ? 0 : edtLastLabel->value();
    m_finish.Mirror = cbMirror->isChecked();
    m_finish.CropMarks = cbCropMarks->isChecked();
}
