#include "sheeteditor/ReportViewer.h"

#include "core/Units.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"

#include <QPainter>

#include <algorithm>

TReportViewer::TReportViewer(QWidget *parent) : QWidget(parent) { setMinimumSize(210, 297); }

void TReportViewer::SetReport(const TReport *report)
{
    m_report = report;
    update();
}

void TReportViewer::RegenerateReport() { update(); }

QRectF TReportViewer::PageRect() const
{
    const TReport a4;
    const TReport &shown = m_report ? *m_report : a4;
    const double pageW = Units::ThousandthsToMm(shown.PageWidth()).Value();
    const double pageH = Units::ThousandthsToMm(shown.PageHeight()).Value();
    const double scale = std::min(width() / pageW, height() / pageH);
    const QSizeF size(pageW * scale, pageH * scale);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TReportViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRectF page = PageRect();
    painter.fillRect(page, Qt::white);
    if (!m_report)
        return;
    const double dpi = page.width() / Units::ThousandthsToDots(m_report->PageWidth(), 1);
    RenderPage(*m_report, painter, TPageMapping{dpi, dpi, page.topLeft()}, false);
}
