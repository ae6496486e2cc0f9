/*
 * Draws the hint for an empty list on top of the normal tree painting; with rows present or no
 * text set, the tree looks as usual.
 */
#include "app/CatalogueList.h"

#include <QPainter>

void TCatalogueList::SetEmptyText(const QString &text)
{
    m_emptyText = text;
    viewport()->update();
}

void TCatalogueList::paintEvent(QPaintEvent *event)
{
    QTreeWidget::paintEvent(event);
    if (topLevelItemCount() > 0 || m_emptyText.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
}
