#pragma once

#include <QWidget>

class TReport;

// The preview of a report: its one page, zoomed to fit the widget whole,
// on a white page without a border of its own.
class TReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit TReportViewer(QWidget *parent = nullptr);

    void SetReport(const TReport *report);
    // Draws the page afresh from the report's elements.
    void RegenerateReport();

    // Where the page lies in the widget.
    QRectF PageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TReport *m_report = nullptr;
};
