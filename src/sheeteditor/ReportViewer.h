#pragma once

#include "core/Units.h"

#include <QString>
#include <QWidget>

#include <vector>

class TReport;

// A label on the page shown that would print wrong: its box on the page in
// thousandths of a millimetre from the paper's corner, what it shows in its
// crossed box, and the lines its tool tip names it and its records by.
struct TWrongLabel {
    TThousandths Left{};
    TThousandths Top{};
    TThousandths Width{};
    TThousandths Height{};
    QString Reason;
    QString Described;
};

// The preview of a report: its one page, zoomed to fit the widget whole,
// on a white page without a border of its own; over it, each label that
// would print wrong is marked as the designer marks an object (a crossed
// box framed in red), which paper never shows.
class TReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit TReportViewer(QWidget *parent = nullptr);

    void SetReport(const TReport *report);
    // Draws the page afresh from the report's elements.
    void RegenerateReport();
    void SetWrongLabels(std::vector<TWrongLabel> labels);
    const std::vector<TWrongLabel> &WrongLabels() const { return m_wrong; }

    // Where the page lies in the widget, and a box of the page there.
    QRectF PageRect() const;
    QRectF OnScreen(const TWrongLabel &label) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Pointed at, a label that would print wrong names its record and why.
    bool event(QEvent *event) override;

private:
    double dpi() const;

    const TReport *m_report = nullptr;
    std::vector<TWrongLabel> m_wrong;
};
