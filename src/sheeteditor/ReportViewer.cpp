/*
 * Fits a report's page into the widget, centred and in proportion, and lays the marks of wrong
 * labels over it. Painting and tool tips both take their positions from PageRect and dpi, worked
 * out anew from the widget's current size, so a mark and the area that answers the pointer stay
 * together. The setters store what they get and ask for a repaint. The report is held by plain
 * pointer and read at each paint, so it must live as long as it is set here.
 */
#include "sheeteditor/ReportViewer.h"

#include "paint/SymbolGrid.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

TReportViewer::TReportViewer(QWidget *parent) : QWidget(parent) { setMinimumSize(210, 297); }

void TReportViewer::SetReport(const TReport *report)
{
    m_report = report;
    update();
}

void TReportViewer::RegenerateReport() { update(); }

void TReportViewer::SetWrongLabels(std::vector<TWrongLabel> labels)
{
    m_wrong = std::move(labels);
    update();
}

QRectF TReportViewer::PageRect() const
{
    const TReport a4;
    const TReport &shown = m_report ? *m_report : a4;
    const double pageW = Units::ThousandthsToMm(shown.PageWidth()).Value();
    const double pageH = Units::ThousandthsToMm(shown.PageHeight()).Value();
    // The smaller ratio lets the whole page fit: 210 x 297 mm in a 420 x 400 widget gives min(2,
    // 1.347), a page about 283 pixels wide with some 69 left on either side.
    const double scale = std::min(width() / pageW, height() / pageH);
    const QSizeF size(pageW * scale, pageH * scale);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

double TReportViewer::dpi() const
{
    const TReport a4;
    // At 1 dot per inch the page's width in dots is its width in inches, so 420 pixels for 210 mm
    // (8.27 inches) come to about 50.8.
    return PageRect().width() / Units::ThousandthsToDots((m_report ? *m_report : a4).PageWidth(), 1);
}

QRectF TReportViewer::OnScreen(const TWrongLabel &label) const
{
    const double at = dpi();
    const auto dots = [at](TThousandths t) { return Units::ThousandthsToDots(t, at); };
    return QRectF(PageRect().topLeft() + QPointF(dots(label.Left), dots(label.Top)),
                  QSizeF(dots(label.Width), dots(label.Height)));
}

void TReportViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QRectF page = PageRect();
    painter.fillRect(page, Qt::white);
    if (!m_report)
        return;
    const double at = dpi();
    RenderPage(*m_report, painter, TPageMapping{at, at, page.topLeft()}, false);
    for (const TWrongLabel &label : m_wrong)
        PaintWrongMark(painter, OnScreen(label), label.Reason, at);
}

bool TReportViewer::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    // Where boxes overlap, the first label in the list gives the tip.
    const auto it = std::find_if(m_wrong.begin(), m_wrong.end(),
                                 [&](const TWrongLabel &label) { return OnScreen(label).contains(help->pos()); });
    if (it == m_wrong.end()) {
        QToolTip::hideText();
        // An ignored tool tip event goes on to the parent widget, which may have a tip of its own.
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), it->Described, this);
    }
    return true;
}
