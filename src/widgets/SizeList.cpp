/*
 * Keeps label counts beside the captions in a combo box of sizes. AddSize() stores the count in
 * two item roles; ShowCountsOnRoll() changes only the displayed one. The delegate set by
 * ShowSheetCounts() joins caption and count in the open list, leaving the item's own text as the
 * caption.
 */
#include "widgets/SizeList.h"

#include "catalogue/Dimension.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int CountRole = Qt::UserRole + 1;
constexpr int SheetCountRole = Qt::UserRole + 2;  // the count on a sheet, kept while a roll is shown

QString rowText(const QModelIndex &index)
{
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QString count = index.data(CountRole).toString();
    // An item without a count shows its caption alone, with no dash.
    return count.isEmpty() ? caption : caption + QStringLiteral(" — ") + count;
}

// The open list's rows: the caption and the count.
class TSizeRow : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = rowText(index);
    }
};

}  // namespace

// The combo box is the delegate's parent and so deletes it.
void ShowSheetCounts(QComboBox *sizes) { sizes->setItemDelegate(new TSizeRow(sizes)); }

void AddSize(QComboBox *sizes, const TDimension &size)
{
    sizes->addItem(size.Caption());
    const QString count = SheetCountText(size.MaxCol(), size.MaxRow());
    sizes->setItemData(sizes->count() - 1, count, CountRole);
    // This second copy lets ShowCountsOnRoll() bring the sheet count back after a roll.
    sizes->setItemData(sizes->count() - 1, count, SheetCountRole);
    // The open list as wide as its longest row, with room for the scroll bar.
    QAbstractItemView *view = sizes->view();
    const int row = view->fontMetrics().horizontalAdvance(SizeRowText(sizes, sizes->count() - 1));
    // A 180 pixel row and a 14 pixel scroll bar give 180 + 28 + 16 = 224.
    const int room = row + 2 * view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    view->setMinimumWidth(std::max(view->minimumWidth(), room));
}

void ShowCountsOnRoll(QComboBox *sizes, bool roll)
{
    for (int i = 0; i < sizes->count(); ++i)
        sizes->setItemData(
            i, roll ? QCoreApplication::translate("SizeList", "na roli") : sizes->itemData(i, SheetCountRole),
            CountRole);
}

QString SheetCountText(int across, int down)
{
    return QCoreApplication::translate("SizeList", "%1 x %2 = %3 na arku").arg(across).arg(down).arg(across * down);
}

QString SizeRowText(const QComboBox *sizes, int index) { return rowText(sizes->model()->index(index, 0)); }
