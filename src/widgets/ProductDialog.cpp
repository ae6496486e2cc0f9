/*
 * Lets the user pick a label product from a list, with a text search above it and a drawing of the
 * highlighted product's sheet at its side. build() makes the widgets and fill() adds one row for
 * each product, carrying its index in m_products. Typing runs search(), which hides the rows that
 * do not match. A change of search or highlighted row ends in current(), which refreshes the
 * drawing, the texts and the choose button from highlighted(). Accepting stores the index that
 * Chosen() reads. Rows, pointers and m_kinds rely on m_products staying unchanged after fill().
 */
#include "widgets/ProductDialog.h"

#include "core/NumberFormat.h"
#include "graphics/Colors.h"
#include "widgets/ProductKinds.h"
#include "widgets/SizeList.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

// A drawing of a product's sheet: the page and its labels.
class TProductPreview : public QWidget {
public:
    explicit TProductPreview(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("pbSheet"));
        setMinimumSize(160, 220);
    }
    void Show(const TLabelProduct *product)
    {
        // Only the pointer is kept, so the product must stay in place while it is shown; null
        // clears the drawing.
        m_product = product;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // An empty page would also make the scale below divide by zero.
        if (!m_product || m_product->Page.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QSizeF page = m_product->Page;
        // The smaller ratio makes the whole page fit with at least 4 pixels free on each side. A
        // 210 x 297 page in a 160 x 220 widget gives min(152 / 210, 212 / 297), about 0.71. From
        // here on the painter works in page units.
        const double scale = std::min((width() - 8) / page.width(), (height() - 8) / page.height());
        p.translate((width() - page.width() * scale) / 2, (height() - page.height() * scale) / 2);
        p.scale(scale, scale);
        // A pen of width 0 stays one pixel wide whatever the scale.
        p.setPen(QPen(Qt::darkGray, 0));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(QPointF(), page));
        p.setBrush(QColor(0xd8, 0xe8, 0xf8));
        // Only the first shape counts, and whatever is not a rectangle is drawn as an ellipse
        // filling the label's width and height.
        const bool round = m_product->Shapes.value(0) != QLatin1String("rectangle");
        // Each layout is a grid starting at X0, Y0 with steps Dx, Dy. The limit of 200 each way
        // bounds the painting work for huge grids; the count shown as text is not limited.
        for (const TProductLayout &l : m_product->Layouts)
            for (int r = 0; r < std::min(l.Down, 200); ++r)
                for (int c = 0; c < std::min(l.Across, 200); ++c) {
                    const QRectF label((l.X0 + c * l.Dx).Value(), (l.Y0 + r * l.Dy).Value(), m_product->Width.Value(),
                                       m_product->Height.Value());
                    if (round)
                        p.drawEllipse(label);
                    else
                        p.drawRoundedRect(label, m_product->Corner.Value(), m_product->Corner.Value());
                }
    }

private:
    const TLabelProduct *m_product = nullptr;
};

namespace {

QString number(TMillimetres mm) { return Numbers::FormatGeneral(Units::RoundMm(mm, 2).Value()); }

int labelsOnSheet(const TLabelProduct &product)
{
    // A sheet can combine several grids: 3 x 8 and 1 x 2 together give 26.
    int count = 0;
    for (const TProductLayout &l : product.Layouts)
        count += l.Across * l.Down;
    return count;
}

QString countText(const TLabelProduct &product)
{
    // The "3 x 8 = 24" form can describe only a single grid; otherwise just the total is given.
    if (product.Layouts.size() == 1)
        return SheetCountText(product.Layouts.front().Across, product.Layouts.front().Down);
    return TfrmProducts::tr("%1 na arku").arg(labelsOnSheet(product));
}

// Lower case without spaces, so that "70x37" finds "70 x 37".
QString folded(const QString &text) { return text.toCaseFolded().remove(QLatin1Char(' ')); }

}  // namespace

const std::vector<TLabelProduct> &InstalledProducts()
{
    // Read on the first call and kept until the program ends, so products installed meanwhile show
    // only after a restart.
    static const std::vector<TLabelProduct> products = ReadLabelProducts(ProductFolders());
    return products;
}

QString ProductSizeText(const TLabelProduct &product)
{
    // Round products are described by their width alone, taken as the diameter.
    if (product.Shapes.value(0) == QLatin1String("round") || product.Shapes.value(0) == QLatin1String("cd"))
        return QStringLiteral("ø %1").arg(number(product.Width));
    return QStringLiteral("%1 x %2").arg(number(product.Width), number(product.Height));
}

// The list is passed by value, so each dialog works on its own copy of the shared products.
TfrmProducts::TfrmProducts(QWidget *parent) : TfrmProducts(InstalledProducts(), parent) {}

TfrmProducts::TfrmProducts(std::vector<TLabelProduct> products, QWidget *parent)
    : QDialog(parent), m_products(std::move(products))
{
    setObjectName(QStringLiteral("frmProducts"));
    setWindowTitle(tr("Odaberi proizvod"));
    // fill() writes to the widgets that build() creates, so the order matters.
    build();
    fill();
    resize(860, 520);
}

TfrmProducts::~TfrmProducts() = default;

void TfrmProducts::build()
{
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setPlaceholderText(tr("proizvođač, oznaka, veličina (70 x 37) ili broj na arku"));
    edtSearch->setClearButtonEnabled(true);
    lvProducts = new QTreeWidget(this);
    lvProducts->setObjectName(QStringLiteral("lvProducts"));
    lvProducts->setHeaderLabels({tr("Proizvođač"), tr("Oznaka"), tr("Veličina (mm)"), tr("Na arku"), tr("Opis")});
    lvProducts->setRootIsDecorated(false);
    lvProducts->setUniformRowHeights(true);
    lvProducts->setSortingEnabled(false);
    lvProducts->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvProducts->header()->setStretchLastSection(true);
    pbSheet = new TProductPreview(this);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblReason = new QLabel(this);
    lblReason->setObjectName(QStringLiteral("lblReason"));
    lblReason->setWordWrap(true);
    lblReason->setStyleSheet(Colors::WarningStyle());
    auto *buttons = new QDialogButtonBox(this);
    btnChoose = buttons->addButton(tr("&Odaberi"), QDialogButtonBox::AcceptRole);
    btnChoose->setObjectName(QStringLiteral("btnChoose"));
    btnCancel = buttons->addButton(tr("Odustani"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The reason is checked again here, so that accepting does not rest on the button's state
        // alone.
        if (const TLabelProduct *p = highlighted(); p && ProductUnusableReason(*p).isEmpty()) {
            // highlighted() points into m_products, which makes the difference of the pointers the
            // product's index.
            m_chosen = int(p - m_products.data());
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { search(); });
    // The filter gets the keys before the search field does, so the arrows and Enter can act on
    // the list while the focus stays in the field.
    edtSearch->installEventFilter(this);
    connect(lvProducts, &QTreeWidget::currentItemChanged, this, [this] { current(); });
    // Going through the button means that a double click on an unusable product does nothing,
    // because click() is ignored on a disabled button.
    connect(lvProducts, &QTreeWidget::itemDoubleClicked, this, [btn = btnChoose] { btn->click(); });

    auto *side = new QVBoxLayout;
    side->addWidget(pbSheet, 1);
    side->addWidget(lblCount);
    side->addWidget(lblReason);
    auto *middle = new QHBoxLayout;
    middle->addWidget(lvProducts, 3);
    middle->addLayout(side, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edtSearch);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);
}

void TfrmProducts::fill()
{
    QList<QTreeWidgetItem *> rows;
    rows.reserve(qsizetype(m_products.size()));
    m_kinds.reserve(m_products.size());
    for (size_t i = 0; i < m_products.size(); ++i) {
        const TLabelProduct &p = m_products[i];
        // Kept in step with m_products: search() reads both with the same index.
        m_kinds.push_back(ProductKindText(p.Description));
        auto *row = new QTreeWidgetItem(
            {p.Brand, p.Part, ProductSizeText(p), QString::number(labelsOnSheet(p)), m_kinds.back()});
        // The link from a row back to its product, used by search() and highlighted().
        row->setData(0, Qt::UserRole, int(i));
        rows << row;
    }
    lvProducts->addTopLevelItems(rows);
    if (m_products.empty())
        lblReason->setText(tr("Baza proizvoda gLabelsa (paket glabels-data) nije instalirana."));
    // Sets the side panel and the button for the starting state, without waiting for a change of
    // row.
    current();
}

namespace {

// A size asked for ("70 x 37", "70x37,5"): the product's is within half a
// millimetre of it either way.
std::optional<QSizeF> askedSize(const QString &word)
{
    // Anchored at both ends, so a plain "70" or a code with an x among letters is not a size and
    // is searched for as text.
    static const QRegularExpression size(QStringLiteral("^(\\d+(?:[.,]\\d+)?)[x×](\\d+(?:[.,]\\d+)?)$"));
    const auto match = size.match(word);
    if (!match.hasMatch())
        return std::nullopt;
    const auto mm = [&match](int i) {
        return match.captured(i).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    return QSizeF(mm(1), mm(2));
}

// The description is found by its words as the database has them and as
// they are shown.
bool matches(const TLabelProduct &product, const QString &shownKind, const QStringList &words)
{
    // The bars keep a word from matching across the end of one field and the start of the next.
    // The count is part of the text, so "24" finds sheets of 24 labels and also codes containing
    // 24.
    const QString text =
        folded(product.Brand + QLatin1Char('|') + product.Part + QLatin1Char('|') + product.Description
               + QLatin1Char('|') + shownKind + QLatin1Char('|') + QString::number(labelsOnSheet(product)));
    // Every word must match; with no words the loop is skipped and the product is shown.
    for (const QString &word : words) {
        if (const auto size = askedSize(word)) {
            // Width is compared with the first number and height with the second: "70x37" finds
            // 69.6 x 37.4 but not 37 x 70.
            if (std::abs(product.Width.Value() - size->width()) > 0.5
                || std::abs(product.Height.Value() - size->height()) > 0.5)
                return false;
        } else if (!text.contains(word)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void TfrmProducts::search()
{
    // "70 x 37" is one word, a size.
    static const QRegularExpression betweenNumbers(QStringLiteral("(?<=\\d)\\s*[x×]\\s*(?=\\d)"));
    QString asked = edtSearch->text().toCaseFolded();
    // The digits are only looked at, not replaced, so "70 x 37 mini" becomes "70x37 mini" and
    // splits into two words. This must come before the split at spaces.
    asked.replace(betweenNumbers, QStringLiteral("x"));
    const QStringList words = asked.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < lvProducts->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvProducts->topLevelItem(i);
        const auto at = size_t(row->data(0, Qt::UserRole).toInt());
        row->setHidden(!matches(m_products[at], m_kinds[at], words));
    }
    // A highlighted row that the search hides is let go, so it does not come back highlighted when
    // the search is widened.
    if (QTreeWidgetItem *row = lvProducts->currentItem(); !row || row->isHidden())
        lvProducts->setCurrentItem(nullptr);
    current();
}

const TLabelProduct *TfrmProducts::highlighted() const
{
    // Null when no row is current or the current one is hidden.
    const QTreeWidgetItem *row = lvProducts->currentItem();
    return row && !row->isHidden() ? &m_products[size_t(row->data(0, Qt::UserRole).toInt())] : nullptr;
}

void TfrmProducts::current()
{
    const TLabelProduct *p = highlighted();
    pbSheet->Show(p);
    lblCount->setText(p ? countText(*p) : QString());
    const QString reason = p ? ProductUnusableReason(*p) : QString();
    // With no products at all, the message that fill() put here is left standing.
    if (p || !m_products.empty())
        lblReason->setText(reason);
    btnChoose->setEnabled(p && reason.isEmpty());
}

// The pointer leads into the dialog's own list, so it is valid only while the dialog exists. It
// stays null until a product is accepted.
const TLabelProduct *TfrmProducts::Chosen() const { return m_chosen >= 0 ? &m_products[size_t(m_chosen)] : nullptr; }

int TfrmProducts::ShownCount() const
{
    int shown = 0;
    for (int i = 0; i < lvProducts->topLevelItemCount(); ++i)
        shown += lvProducts->topLevelItem(i)->isHidden() ? 0 : 1;
    return shown;
}

QList<QTreeWidgetItem *> TfrmProducts::shownRows() const
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < lvProducts->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *row = lvProducts->topLevelItem(i); !row->isHidden())
            rows << row;
    return rows;
}

void TfrmProducts::step(int by)
{
    const QList<QTreeWidgetItem *> rows = shownRows();
    if (rows.isEmpty())
        return;
    // Gives -1 when no shown row is current. Otherwise the move stops at the ends: from the last
    // of 5 rows, index 4, a step down is clamped from 5 back to 4.
    const qsizetype at = rows.indexOf(lvProducts->currentItem());
    // From no row, down goes to the first and up to the last.
    const qsizetype next = at < 0 ? (by > 0 ? 0 : rows.size() - 1) : std::clamp<qsizetype>(at + by, 0, rows.size() - 1);
    lvProducts->setCurrentItem(rows[next]);
    lvProducts->scrollToItem(rows[next]);
}

void TfrmProducts::chooseFromSearch()
{
    // Making the only row current runs current() at once through the signal, so the button's state
    // tested below already belongs to that row.
    if (!highlighted())
        if (const QList<QTreeWidgetItem *> rows = shownRows(); rows.size() == 1)
            lvProducts->setCurrentItem(rows.front());
    if (btnChoose->isEnabled())
        btnChoose->click();
}

bool TfrmProducts::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the search field are handled here; returning true for them below keeps
    // Enter from also reaching the dialog's own handling.
    if (watched != edtSearch || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Down:
        step(1);
        return true;
    case Qt::Key_Up:
        step(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseFromSearch();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}
