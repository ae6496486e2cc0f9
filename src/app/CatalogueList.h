#pragma once

#include <QTreeWidget>

// A list of the main window: while it is empty it says, in its middle, what
// to do first.
class TCatalogueList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    void SetEmptyText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_emptyText;
};
