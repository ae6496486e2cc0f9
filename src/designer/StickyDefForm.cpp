/*
 * Builds the dialog in which one sticky is named, sized, given margins and filled with objects,
 * and saves it to the catalogue. The document holds the design: controls and menu commands call
 * it, and its EntryChanged signal comes back through showEntry, which refreshes the fields with
 * their signals blocked so that nothing loops. The name is the exception, living in its field
 * until edited() collects it. Callers set StickyIndex, then call Prepare before showing the
 * window; Prepare takes a text snapshot that reject() later compares with the current state.
 * save() runs its checks and questions first, writes through SaveEntry, and updates the
 * catalogue's list after that has succeeded.
 */
#include "designer/StickyDefForm.h"

#include "barcode/Symbology.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntrySave.h"
#include "catalogue/FileForms.h"
#include "core/TextFile.h"
#include "designer/DimEditForm.h"
#include "designer/ElementViews.h"
#include "designer/FieldList.h"
#include "designer/LabelView.h"
#include "designer/PriceLabel.h"
#include "designer/PropertyGroups.h"
#include "graphics/Screen.h"
#include "label/ObjectClipboard.h"
#include "label/StickyDefinitionFile.h"
#include "label/StickyText.h"
#include "products/ProductSizes.h"
#include "widgets/DrawnIcon.h"
#include "widgets/FieldGuards.h"
#include "widgets/Messages.h"
#include "widgets/NumberField.h"
#include "widgets/ScrollingColumn.h"
#include "widgets/SizeList.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A length field that takes no negative values. Its upper limit is left alone here; for the
// margins, showEntry sets it from the label's size.
TNumberField *lengthField(const char *name, QWidget *parent)
{
    TNumberField *field = LengthField(name, parent);
    field->setMinimum(0);
    return field;
}

// The bar is the button's parent and so owns it; the returned pointer is for connecting and
// enabling only.
QToolButton *toolButton(const char *name, const QString &text, const QString &hint, const QIcon &icon, QToolBar *bar)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setIcon(icon);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->addWidget(b);
    return b;
}

// Shows a length in a field unless the field holds it already, as typed.
void showLength(TNumberField &field, TMillimetres value)
{
    // Rewriting an equal value would reformat the text under the cursor while somebody is still
    // typing it, for instance when a margin typed here comes back through showEntry.
    if (FieldLength(field) == value)
        return;
    // Without the blocker the field would emit valueChanged, and the handler in connectControls
    // would send the value to the document as if it had been typed.
    const QSignalBlocker quiet(field);
    ShowFieldValue(field, value);
}

}  // namespace

TfrmStickyDef::TfrmStickyDef(TCatalogue &catalogue, QWidget *parent)
    : QDialog(parent), m_catalogue(catalogue), m_document(std::make_unique<TLabelDocument>())
{
    setObjectName(QStringLiteral("frmStickyDef"));
    setWindowTitle(tr("Definicija naljepnice"));
    // Opens at its own size; a person may make it larger, or smaller on a
    // small or magnified screen, where the property column scrolls.
    // The size it was last left at, or its own.
    resize(Screen::FittedWindowSize(m_catalogue.Settings.DesignerSize.isEmpty() ? QSize(983, 678)
                                                                                : m_catalogue.Settings.DesignerSize));
    // Set before buildControls, which reads this 760 back through minimumWidth() and can raise it.
    setMinimumSize(760, 520);
    // When the stored key gives no symbology, value_or falls back to the one the document already
    // has. done() writes this key when the window closes.
    m_document->SetNewCodeSymbology(
        SymbologyFromKey(m_catalogue.Settings.CodeSymbology).value_or(m_document->NewCodeSymbology()));
    buildControls();
    KeepWheelForFocusedFields(this);
    // Has to follow buildControls, because actUndo and actRedo are created there, in buildMenus.
    LeaveShortcutsToWindow(this, {actUndo, actRedo});
}

// The label's view shows the document's objects: it goes first.
TfrmStickyDef::~TfrmStickyDef() { delete m_view; }

// The order of the calls matters. The document's view and the property groups come before the
// toolbar, which makes one button for each group; the header comes before it too, because the tab
// order continues from btnNewSheet. buildMenus needs both the toolbar and the layout, and
// connectControls goes last because it uses the widgets and actions of all the others.
void TfrmStickyDef::buildControls()
{
    QWidget *pControl = buildHeader();
    m_view = new TLabelView(*m_document, this);
    auto *right = new QWidget(this);
    right->setFixedWidth(290);  // room for the groups' longest captions
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    m_properties = new TPropertyGroups(this, column, *m_document, m_catalogue.Paths.DataFolder);
    m_fields = new TFieldList(*m_document, this);
    // The field list does not know where a field should go; it calls this and learns from the
    // result whether the field was inserted.
    m_fields->Insert = [this](const QString &field) { return insertField(field); };
    column->addWidget(m_fields);
    column->addStretch();
    QToolBar *toolbar = buildToolbar();
    // The commands across the whole window, so that every one of them shows
    // in either language.
    auto *middle = new QHBoxLayout;
    // The view has the stretch, so it takes the extra width while the property column keeps its
    // own.
    middle->addWidget(m_view, 1);
    middle->addWidget(ScrollingColumn(right, "saProperties", this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pControl);
    layout->addWidget(toolbar);
    layout->addLayout(middle, 1);
    buildMenus(toolbar, layout);
    // Never so narrow that a command goes behind the toolbar's overflow, nor
    // narrower than the header's fields need in the language shown (the
    // margins' captions beside their fields).
    const QMargins around = layout->contentsMargins();
    // Comes after buildMenus, which adds the zoom label and the undo and redo buttons to the
    // toolbar and so widens its hint. The largest of three widths wins: a toolbar hint of 900 with
    // margins of 9 on each side gives 918, which replaces the 760 from the constructor.
    setMinimumWidth(std::max(
        {minimumWidth(), toolbar->sizeHint().width() + around.left() + around.right(), layout->minimumSize().width()}));
    connectControls();
}

QWidget *TfrmStickyDef::buildHeader()
{
    auto *pControl = new QWidget(this);
    pControl->setObjectName(QStringLiteral("pControl"));
    auto *top = new QHBoxLayout(pControl);
    auto *nameColumn = new QVBoxLayout;
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    // Each caption just above its field.
    nameColumn->addStretch();
    nameColumn->addWidget(new QLabel(tr("Naziv naljepnice"), this));
    nameColumn->addWidget(edtName);
    top->addLayout(nameColumn, 2);
    auto *sizeColumn = new QVBoxLayout;
    cbDim = new QComboBox(this);
    cbDim->setObjectName(QStringLiteral("cbDim"));
    ShowSheetCounts(cbDim);
    // A size's whole caption, however narrow the window.
    cbDim->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The pattern has 15 characters, so the combo box keeps room for a caption such as two
    // three-digit sizes with decimals, whatever it holds at the moment.
    cbDim->setMinimumContentsLength(int(QStringLiteral("000,00 x 000,00").size()));
    btnAddDim = new QPushButton(tr("Dodaj novu"), this);
    btnAddDim->setObjectName(QStringLiteral("btnAddDim"));
    // In a QDialog push buttons are auto-default, so Enter pressed in a field would click one of
    // them. It is switched off for each button of this header, which also lets Enter reach
    // keyPressEvent for placing an object.
    btnAddDim->setAutoDefault(false);
    sizeColumn->addStretch();
    sizeColumn->addWidget(new QLabel(tr("Dimenzija naljepnice"), this));
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(cbDim, 1);
    sizeRow->addWidget(btnAddDim);
    sizeColumn->addLayout(sizeRow);
    top->addLayout(sizeColumn, 2);

    gbMargins = new QGroupBox(tr("Margine naljepnice"), this);
    gbMargins->setObjectName(QStringLiteral("gbMargins"));
    auto *margins = new QGridLayout(gbMargins);
    seLeft = lengthField("seLeft", this);
    seRight = lengthField("seRight", this);
    seTop = lengthField("seTop", this);
    seBottom = lengthField("seBottom", this);
    // QT_TR_NOOP only marks the captions for the translators; the tr() call in the loop below does
    // the translating at run time.
    const std::pair<const char *, TNumberField *> marginFields[] = {{QT_TR_NOOP("Lijeva"), seLeft},
                                                                    {QT_TR_NOOP("Desna"), seRight},
                                                                    {QT_TR_NOOP("Gornja"), seTop},
                                                                    {QT_TR_NOOP("Donja"), seBottom}};
    // Two margins to a row, each a caption and its field. For i = 3 the row is 3 / 2 = 1, the
    // caption is in column (3 % 2) * 2 = 2 and the field in column 3.
    for (int i = 0; i < 4; ++i) {
        margins->addWidget(new QLabel(tr(marginFields[i].first), this), i / 2, (i % 2) * 2);
        margins->addWidget(marginFields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    top->addWidget(gbMargins, 3);
    auto *saveColumn = new QVBoxLayout;
    btnSave = new QPushButton(tr("Spremi"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setAutoDefault(false);
    btnCancel = new QPushButton(tr("Odustani"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnNewSheet = new QPushButton(tr("Novi arak s ovom naljepnicom"), this);
    btnNewSheet->setObjectName(QStringLiteral("btnNewSheet"));
    btnNewSheet->setAutoDefault(false);
    btnNewSheet->setToolTip(tr("Sprema naljepnicu i otvara novi arak njezine veličine, sa svim poljima ispunjenima "
                               "njome."));
    btnPriceLabel = new QPushButton(tr("Cjenovna naljepnica"), this);
    btnPriceLabel->setObjectName(QStringLiteral("btnPriceLabel"));
    btnPriceLabel->setAutoDefault(false);
    btnPriceLabel->setToolTip(
        tr("Početni izgled naljepnice za policu prema pravilima o isticanju cijena: naziv, cijena, cijena za "
           "kilogram, EAN-13 te stara cijena, najniža cijena u zadnjih 30 dana i popust, koji se ispisuju samo uz "
           "sniženu cijenu. Polja čita iz stupaca Naziv, Cijena, Neto_g, EAN, StaraCijena i Najniza30."));
    saveColumn->addWidget(btnSave);
    saveColumn->addWidget(btnCancel);
    saveColumn->addWidget(btnNewSheet);
    saveColumn->addWidget(btnPriceLabel);
    top->addLayout(saveColumn);
    return pControl;
}

// A command for each kind, as its group gives it, then the deletes; in the
// order of keys just after the header.
QToolBar *TfrmStickyDef::buildToolbar()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBarControls"));
    QWidget *before = btnNewSheet;
    // The lambda captures by reference, so each call moves "before" on to the button just made and
    // the tab order becomes a chain: btnNewSheet, first button, second button and so on.
    const auto add = [&](const char *name, const QString &text, const QString &hint, const QIcon &icon) {
        QToolButton *button = toolButton(name, text, hint, icon, toolbar);
        setTabOrder(before, button);
        before = button;
        return button;
    };
    for (const auto &group : m_properties->Groups()) {
        const TPlacingCommand command = group->Command();
        QToolButton *button =
            add(command.Name, command.Caption,
                tr("%1: kliknite na naljepnicu ili povucite okvir na njoj. Enter ga stavlja na slobodno mjesto, Esc "
                   "odustaje.")
                    .arg(command.Caption),
                command.Icon);
        // A checked button means that its kind is waiting to be placed. The buttons are kept with
        // their kinds so that connectControls can connect them and enableEditing can switch them
        // on and off.
        button->setCheckable(true);
        m_placingButtons.emplace_back(group->Kind(), button);
    }
    toolbar->addSeparator();
    btnDeleteSelected =
        add("btnDeleteSelected", tr("Obriši označeno"), tr("Obriši označeni objekt"), DrawnIcon([](QPainter &p) {
                p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 3));
                p.drawLine(6, 6, 18, 18);
                p.drawLine(18, 6, 6, 18);
            }));
    btnDeleteAll = add("btnDeleteAll", tr("Obriši sve"), tr("Obriši sve objekte"), DrawnIcon([](QPainter &p) {
                           p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2));
                           p.drawRect(3, 3, 18, 18);
                           p.drawLine(7, 7, 17, 17);
                           p.drawLine(17, 7, 7, 17);
                       }));
    return toolbar;
}

void TfrmStickyDef::buildMenus(QToolBar *toolbar, QVBoxLayout *layout)
{
    // The undo stack keeps this action's enabled state and text up to date, so nothing here has to
    // refresh it; the given word becomes the prefix of the command's description.
    actUndo = m_document->History().createUndoAction(this, tr("Poništi"));
    actUndo->setObjectName(QStringLiteral("actUndo"));
    actUndo->setShortcuts(QKeySequence::Undo);
    actUndo->setIcon(DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x60, 0xa0), 2.5));
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // starts at the top (90) and runs 200 degrees clockwise because the span is negative.
        p.drawArc(QRectF(5, 6, 14, 12), 90 * 16, -200 * 16);
        p.setBrush(QColor(0x30, 0x60, 0xa0));
        p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(10, 2), QPointF(10, 11)}));
    }));
    actRedo = m_document->History().createRedoAction(this, tr("Ponovi"));
    actRedo->setObjectName(QStringLiteral("actRedo"));
    // Both common key pairs are given outright, so that each works whichever of them the platform
    // has as its standard.
    actRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    actRedo->setIcon(DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x60, 0xa0), 2.5));
        // The mirror image of the undo icon about x = 12: the span changes its sign and each x of
        // the arrowhead becomes 24 - x, so 3 turns into 21 and 10 into 14.
        p.drawArc(QRectF(5, 6, 14, 12), 90 * 16, 200 * 16);
        p.setBrush(QColor(0x30, 0x60, 0xa0));
        p.drawPolygon(QPolygonF({QPointF(21, 7), QPointF(14, 2), QPointF(14, 11)}));
    }));
    // The window's own actions, so that their keys work wherever the focus is.
    addAction(actUndo);
    addAction(actRedo);

    auto *menus = new QMenuBar(this);
    menus->setObjectName(QStringLiteral("mnuDesigner"));
    QMenu *edit = menus->addMenu(tr("&Uredi"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addAction(actUndo);
    edit->addAction(actRedo);
    buildEditMenu(edit);
    QMenu *view = menus->addMenu(tr("&Prikaz"));
    view->setObjectName(QStringLiteral("mnuView"));
    // Ctrl and = is accepted as well, since on many keyboards plus is the shifted = key. A menu
    // command has no mouse position, so the middle of the viewport is passed as the point to zoom
    // about.
    menuAction(view, "actZoomIn", tr("&Povećaj"),
               {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
               [this] { m_view->ZoomBy(1, m_view->viewport()->rect().center()); });
    menuAction(view, "actZoomOut", tr("&Smanji"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
               [this] { m_view->ZoomBy(-1, m_view->viewport()->rect().center()); });
    menuAction(view, "actZoomFit", tr("&Cijela naljepnica"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
               [this] { m_view->ZoomToFit(); });
    view->addSeparator();
    // The handler is empty because nothing has to happen on a click: the check mark is itself the
    // setting, and the view asks for it through its Snapping callback.
    actSnap = menuAction(view, "actSnap", tr("P&rivlačenje (Alt isključuje)"), {}, [] {});
    actSnap->setCheckable(true);
    actSnap->setChecked(true);
    lblZoom = new QLabel(toolbar);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    // The label is still empty when buildControls measures the toolbar, as its text first arrives
    // with ZoomChanged. The minimum reserves the room beforehand.
    lblZoom->setMinimumWidth(50);
    lblZoom->setAlignment(Qt::AlignCenter);
    toolbar->addWidget(lblZoom);
    // A QDialog has no menu bar of its own, so the layout is given one and keeps it above its
    // other items.
    layout->setMenuBar(menus);

    toolbar->addSeparator();
    for (QAction *action : {actUndo, actRedo}) {
        auto *button = new QToolButton(toolbar);
        // Cuts off the "act" prefix: actUndo gives btnUndo and actRedo gives btnRedo.
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
        // The button takes its icon, tooltip and enabled state from the action and triggers it, so
        // it needs no connection of its own.
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolbar->addWidget(button);
    }
}

void TfrmStickyDef::buildEditMenu(QMenu *edit)
{
    using TAlign = TLabelDocument::TAlign;
    using TOrder = TLabelDocument::TOrder;
    // The handlers below hold the document by reference. That works because the form creates it
    // once, in the constructor, and Prepare refills the same object; replacing m_document later
    // would leave them dangling.
    TLabelDocument &doc = *m_document;
    // A reference here, but the lambdas capture it by value, so each keeps its own copy of the
    // path as it is when the menu is built.
    const QString &data = m_catalogue.Paths.DataFolder;
    edit->addSeparator();
    menuAction(edit, "actCut", tr("&Izreži"), QKeySequence::keyBindings(QKeySequence::Cut), [&doc, data] {
        // With nothing selected the clipboard is left as it is, instead of being overwritten with
        // an empty list. The clipboard takes ownership of the mime data it is given.
        if (!doc.Selection().empty())
            QApplication::clipboard()->setMimeData(ObjectsMimeData(doc.CutSelection(data)));
    });
    menuAction(edit, "actCopy", tr("&Kopiraj"), QKeySequence::keyBindings(QKeySequence::Copy), [&doc, data] {
        if (!doc.Selection().empty())
            QApplication::clipboard()->setMimeData(ObjectsMimeData(doc.CopySelection(data)));
    });
    menuAction(edit, "actPaste", tr("&Zalijepi"), QKeySequence::keyBindings(QKeySequence::Paste), [&doc] {
        // When the clipboard's content cannot be read as objects, the result tests false and the
        // document is not touched.
        if (const auto copied = ObjectsFromMimeData(QApplication::clipboard()->mimeData()))
            doc.Paste(*copied);
    });
    // Past the clipboard, which stays as the user left it.
    menuAction(edit, "actDuplicate", tr("&Udvostruči"), {QKeySequence(Qt::CTRL | Qt::Key_D)},
               [&doc, data] { doc.DuplicateSelection(data); });
    menuAction(edit, "actDelete", tr("O&briši"), {QKeySequence(Qt::Key_Delete)}, [&doc] { doc.DeleteSelection(); });
    menuAction(edit, "actSelectAll", tr("Označi &sve"), QKeySequence::keyBindings(QKeySequence::SelectAll),
               [&doc] { doc.SelectAll(); });
    QMenu *align = edit->addMenu(tr("&Poravnaj"));
    align->setObjectName(QStringLiteral("mnuAlign"));
    const std::pair<const char *, std::pair<const char *, TAlign>> alignments[] = {
        {"actAlignLeft", {QT_TR_NOOP("Lijevo"), TAlign::Left}},
        {"actAlignCentre", {QT_TR_NOOP("Po sredini"), TAlign::Centre}},
        {"actAlignRight", {QT_TR_NOOP("Desno"), TAlign::Right}},
        {"actAlignTop", {QT_TR_NOOP("Gore"), TAlign::Top}},
        {"actAlignMiddle", {QT_TR_NOOP("U sredinu"), TAlign::Middle}},
        {"actAlignBottom", {QT_TR_NOOP("Dolje"), TAlign::Bottom}},
        {"actCentreOnLabel", {QT_TR_NOOP("Na sredinu naljepnice"), TAlign::CentreOnLabel}},
    };
    // The alignment is copied into the lambda with an init-capture: the table is local to this
    // function, and a structured binding cannot be captured directly before C++20.
    for (const auto &[name, what] : alignments)
        menuAction(align, name, tr(what.first), {}, [&doc, a = what.second] { doc.Align(a); });
    edit->addSeparator();
    const std::tuple<const char *, const char *, QKeySequence, TOrder> orders[] = {
        {"actForward", QT_TR_NOOP("&Naprijed"), QKeySequence(Qt::CTRL | Qt::Key_BracketRight), TOrder::Forward},
        {"actBackward", QT_TR_NOOP("Na&trag"), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), TOrder::Backward},
        {"actToFront", QT_TR_NOOP("Na &vrh"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight),
         TOrder::ToFront},
        {"actToBack", QT_TR_NOOP("Na &dno"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketLeft), TOrder::ToBack},
    };
    for (const auto &[name, text, key, order] : orders)
        menuAction(edit, name, tr(text), {key}, [&doc, order = order] { doc.Reorder(order); });
    edit->addSeparator();
    menuAction(edit, "actPriceLabel", tr("&Cjenovna naljepnica"), {}, [this] { placePriceLabel(); });
}

// The action belongs to the form and is added twice: to the menu, where it is seen, and to the
// window, so that its keys do not depend on the menu. An empty key list gives a command without a
// shortcut. The action is returned for callers that set more on it, as is done for actSnap.
QAction *TfrmStickyDef::menuAction(QMenu *menu, const char *name, const QString &text, const QList<QKeySequence> &keys,
                                   const std::function<void()> &what)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, what);
    menu->addAction(action);
    addAction(action);
    return action;
}

void TfrmStickyDef::connectControls()
{
    TLabelDocument &doc = *m_document;
    connect(&doc, &TLabelDocument::EntryChanged, this, &TfrmStickyDef::showEntry);
    // A row number is used directly as an index into Dimensions, so fillSizes must keep adding the
    // sizes in the catalogue's order. An index of -1, no size chosen, changes nothing in the
    // document but still disables the editing controls. The document receives a plain pointer; the
    // catalogue remains the owner.
    connect(cbDim, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < int(m_catalogue.Dimensions.size()))
            m_document->SetSize(m_catalogue.Dimensions[size_t(index)].get());
        enableEditing();
    });
    using TMargin = TLabelDocument::TMargin;
    const std::pair<TNumberField *, TMargin> margins[] = {
        {seLeft, TMargin::Left}, {seRight, TMargin::Right}, {seTop, TMargin::Top}, {seBottom, TMargin::Bottom}};
    // A typed margin goes straight to the document. If the change comes back through showEntry,
    // showLength finds the field already holding the value and leaves the typed text alone.
    for (const auto &[field, margin] : margins)
        connect(field, &QDoubleSpinBox::valueChanged, this,
                [&doc, margin = margin](double v) { doc.SetMargin(margin, TMillimetres(v)); });
    connect(btnAddDim, &QPushButton::clicked, this, [this] { addDimension(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnPriceLabel, &QPushButton::clicked, this, [this] { placePriceLabel(); });
    // The wish is noted before save(), because a successful save closes the dialog inside that
    // call. A save stopped by a problem or a declined question does not end in accept(), so the
    // flag is cleared again and a later plain save does not carry it.
    connect(btnNewSheet, &QPushButton::clicked, this, [this] {
        m_newSheet = true;
        save();
        m_newSheet = result() == QDialog::Accepted;
    });
    // The signal brings the button's new state: pressing it chooses its kind, and pressing it
    // again sends nullopt, which ends the placing.
    for (const auto &[kind, button] : m_placingButtons)
        connect(button, &QToolButton::clicked, this, [this, kind = kind](bool on) {
            m_view->ChoosePlacing(on ? std::optional<TObjectKind>(kind) : std::nullopt);
        });
    connect(m_view, &TLabelView::Placed, this,
            [this](TStickyObject *object) { m_properties->Group(object->Kind()).Placed(*object); });
    // The view decides what is being placed, and the buttons follow it. An empty optional equals
    // no kind, so all of them come up. setChecked emits toggled and not clicked, so this does not
    // call ChoosePlacing again.
    connect(m_view, &TLabelView::PlacingChanged, this, [this](std::optional<TObjectKind> placing) {
        for (const auto &[kind, button] : m_placingButtons)
            button->setChecked(placing == kind);
    });
    connect(btnDeleteSelected, &QToolButton::clicked, this, [&doc] { doc.DeleteSelection(); });
    connect(btnDeleteAll, &QToolButton::clicked, this, [&doc] { doc.DeleteAll(); });
    // The factor is shown as a whole percentage: 0.667 * 100 is 66.7, which rounds to "67 %".
    connect(m_view, &TLabelView::ZoomChanged, this,
            [this](double zoom) { lblZoom->setText(QStringLiteral("%1 %").arg(std::lround(zoom * 100))); });
    // The view leaves what differs between kinds to the property groups: it calls back here, and
    // the object's kind selects the group that makes its widget or opens it.
    m_view->CreateView = [this](TStickyObject &object, QWidget *area) {
        return m_properties->Group(object.Kind()).CreateView(object, area);
    };
    m_view->OpenObject = [this](TStickyObject &object) { return m_properties->Group(object.Kind()).Open(object); };
    m_view->Snapping = [this] { return actSnap->isChecked(); };
    // Text typed in the property column is offered to the object's own view first. The answer is
    // false when the object has no text view or that view does not take the text, so the caller
    // knows it was not handled.
    m_properties->SetTextTyped([this](TStickyText &text, const QString &typed) {
        auto *view = qobject_cast<TTextElementView *>(m_view->ViewOf(&text));
        return view && view->TakeTyped(typed);
    });
    // Puts the controls into their disabled state from the start, as the size list is still empty
    // until Prepare fills it.
    enableEditing();
}

// The signals are blocked because a combo box selects its first row as soon as one is added. The
// handler would then give the document the catalogue's first size, in place of the one it has. The
// row of the document's own size is selected at the end.
void TfrmStickyDef::fillSizes()
{
    const QSignalBlocker quiet(cbDim);
    cbDim->clear();
    for (const auto &d : m_catalogue.Dimensions)
        AddSize(cbDim, *d);
    cbDim->setCurrentIndex(m_catalogue.DimensionIndex(m_document->Entry().Dim()));
}

// Loads the entry at StickyIndex, or starts a new one with the next free ID when the index is
// outside the list; -1 is such an index. Problems in reading are shown and the window opens with
// what could be read.
void TfrmStickyDef::Prepare()
{
    const bool existing = StickyIndex >= 0 && StickyIndex < int(m_catalogue.Stickies.size());
    TSticky entry;
    TStickyObjectList objects;
    if (!existing) {
        entry.SetID(m_catalogue.NextStickyID());
        edtName->setFocus();  // a new design is named first
    } else {
        entry = *m_catalogue.Stickies[size_t(StickyIndex)];
        // Kept for save(), which hands it to SaveEntry as the state this edit started from. It
        // stays empty for a new design, and save() takes that as the sign of one.
        m_onDisk = ReadEntryOnDisk(m_catalogue, TEntryKind::Sticky, entry.ID());
        edtName->setText(entry.Name());
        QStringList skipped, leftOut;
        const QString path = m_catalogue.StickyDefFileName(entry.ID());
        // Both a failed load and skipped objects are remembered in m_loadError, because saving
        // would then replace a file that is not shown in full; save() asks about it. Objects
        // reported in leftOut are only announced and raise no question later.
        if (!LoadStickyObjects(m_catalogue, entry.ID(), TObjectParent{}, objects, &m_loadError,
                               MissingDefinition::NoObjects, &skipped, &leftOut))
            ShowMessage(this, m_loadError);
        else if (!skipped.isEmpty())
            ShowMessage(this, m_loadError = SkippedMessage(path, skipped));
        if (!leftOut.isEmpty())
            ShowMessage(this, LeftOutMessage(path, leftOut));
        // The pictures as a sheet prints them; one that cannot be read is
        // said, as the sheet says it before it prints.
        if (const QStringList unread = LoadObjectPictures(objects, m_catalogue.Paths.DataFolder); !unread.isEmpty())
            ShowMessage(this, unread.join(QLatin1Char('\n')));
    }
    fillSizes();
    // A new design is offered the price label to start from.
    btnPriceLabel->setVisible(!existing);
    if (existing)
        m_fields->ReadSheetData(m_catalogue, entry.ID());
    // The size list has to be filled by now, since showEntry can select only a size that is
    // already listed. The objects are moved into the document, and the local list must not be used
    // after this.
    m_document->Open(entry, std::move(objects));
    // Taken after Open, because savedState() reads the margins from the fields and these must show
    // the entry first. Taken earlier, an untouched design could look changed on closing.
    m_openedState = savedState();
}

// Brings the fields in line with the document after a change, an undo included. The limits are set
// before the values: otherwise, on going from a width of 20 to 100, a margin of 12 would still be
// cut to the old limit of 10.
void TfrmStickyDef::showEntry()
{
    const TSticky &entry = m_document->Entry();
    {
        const QSignalBlocker quiet(cbDim);
        cbDim->setCurrentIndex(m_catalogue.DimensionIndex(entry.Dim()));
    }
    if (const TDimension *size = entry.Dim()) {
        const double w = size->Width().Value();
        const double h = size->Height().Value();
        // Each margin may reach half the label, so two opposite ones cannot overlap: on 50 x 30
        // the left and right go up to 25, the top and bottom up to 15.
        for (const auto &[field, most] : {std::pair(seLeft, w / 2), std::pair(seRight, w / 2), std::pair(seTop, h / 2),
                                          std::pair(seBottom, h / 2)}) {
            // Lowering the maximum clamps the value in the field and would emit valueChanged,
            // writing the clamped margin into the document in the middle of this refresh.
            const QSignalBlocker quiet(field);
            field->setMaximum(most);
        }
        m_properties->SetLabelSize(w, h);
    }
    showLength(*seLeft, entry.LeftMargin());
    showLength(*seRight, entry.RightMargin());
    showLength(*seTop, entry.TopMargin());
    showLength(*seBottom, entry.BottomMargin());
    enableEditing();
}

// Margins, placing, deleting and saving all need a size, so they are switched together by whether
// one is selected. Cancelling and adding a size stay available, the latter being the way out when
// the list has no suitable size.
void TfrmStickyDef::enableEditing()
{
    const bool sized = cbDim->currentIndex() >= 0;
    for (QWidget *w : std::initializer_list<QWidget *>{seLeft, seRight, seTop, seBottom, btnSave, btnDeleteSelected,
                                                       btnDeleteAll, btnPriceLabel})
        w->setEnabled(sized);
    for (const auto &[kind, button] : m_placingButtons)
        button->setEnabled(sized);
}

void TfrmStickyDef::addDimension()
{
    TfrmDimEdit editor(this);
    if (ExecDialog(editor) != QDialog::Accepted)
        return;
    QString error;
    TDimension *added = nullptr;
    if (editor.Product()) {
        // A size chosen by product comes from the product's sheet; otherwise the new size is put
        // together from the values in the editor.
        added = SizeForProduct(m_catalogue, ProductSheet(*editor.Product()), &error);
    } else {
        auto dim = std::make_unique<TDimension>();
        // A circle has one measure, taken from the width value; the height value is not read for
        // it.
        if (editor.StickyType() == 1) {
            dim->SetStickyType(stCircle);
            dim->SetFi(editor.WidthValue());
        } else {
            dim->SetWidth(editor.WidthValue());
            dim->SetHeight(editor.HeightValue());
        }
        dim->SetMaxRow(editor.MaxRow());
        dim->SetMaxCol(editor.MaxCol());
        added = AddDimension(m_catalogue, std::move(dim), &error);
    }
    if (!error.isEmpty())
        ShowMessage(this, error);
    // fillSizes rebuilds the rows with signals blocked. The selection that follows is deliberately
    // outside that block, so that currentIndexChanged fires and the document takes the new size.
    fillSizes();
    cbDim->setCurrentIndex(m_catalogue.DimensionIndex(added));
}

// While a text is being edited on the label, the field goes in at its cursor, replacing any
// selected text. This relies on the keyboard focus still being in that text when the field list
// calls. In other cases the property groups decide, and their answer is returned.
bool TfrmStickyDef::insertField(const QString &field)
{
    if (auto *typing = qobject_cast<TTextElementView *>(QApplication::focusWidget()); typing && typing->Editing()) {
        typing->insertPlainText(field);
        return true;
    }
    return m_properties->InsertField(field);
}

void TfrmStickyDef::placePriceLabel()
{
    // Checked here although the button is disabled without a size, because the command in the edit
    // menu leads here too and is not disabled.
    if (!m_document->Entry().Dim()) {
        ShowMessage(this, tr("Najprije odaberite dimenziju naljepnice."));
        return;
    }
    // An empty label has nothing to lose, so the question is asked only when there are objects to
    // replace.
    if (!m_document->Objects().empty()
        && !ConfirmMessage(this, tr("Cjenovna naljepnica zamijenit će sve objekte ove naljepnice. Nastaviti?")))
        return;
    PlacePriceLabel(*m_document);
}

// The view sees the key first. What it does not use goes on to QDialog, where Esc closes the
// window through reject(); so while an object is being placed, an Esc used by the view does not
// close the design.
void TfrmStickyDef::keyPressEvent(QKeyEvent *event)
{
    if (!m_view->PlacingKey(event->key()))
        QDialog::keyPressEvent(event);
}

void TfrmStickyDef::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The view gets its real size when the window is shown, so fitting waits until then. The flag
    // keeps a later hide and show from undoing the user's zoom, and ZoomChosen() respects a zoom
    // set before the first show.
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (!m_view->ZoomChosen())
            m_view->ZoomToFit();  // a design opens fitted to the surface
    }
}

// A copy of the document's entry with the name and margins taken from the fields. The name reaches
// the entry only this way, so code that needs the current design should call this and not read
// Entry().
TSticky TfrmStickyDef::edited() const
{
    TSticky edited = m_document->Entry();
    edited.SetName(edtName->text());
    edited.SetLeftMargin(FieldLength(*seLeft));
    edited.SetRightMargin(FieldLength(*seRight));
    edited.SetTopMargin(FieldLength(*seTop));
    edited.SetBottomMargin(FieldLength(*seBottom));
    return edited;
}

// The design as the text that would be saved: its catalogue line, then its objects. Comparing
// texts means that an edit which has been undone counts as no change.
QString TfrmStickyDef::savedState() const
{
    return StickyLine(edited(), m_catalogue.Format) + QLatin1Char('\n') + StickyObjectsText(m_document->Objects());
}

// The checks and questions come before anything is written, and each early return leaves the
// window open with the design as it was. An unusable name or a missing size stops the save;
// unreadable barcodes, an incomplete load and characters outside the code page can be accepted by
// the user.
void TfrmStickyDef::save()
{
    if (const QString problem = EntryProblem(edtName->text(), cbDim->currentIndex() >= 0); !problem.isEmpty()) {
        ShowMessage(this, problem);
        return;
    }
    if (const QString problem = NameEncodingProblem(m_catalogue, edtName->text()); !problem.isEmpty()) {
        ShowMessage(this, problem);
        return;
    }
    const QStringList scanProblems = ScanProblems(m_document->Objects());
    if (!scanProblems.isEmpty()
        && !ConfirmMessage(this,
                           tr("Barkod se neće moći očitati:\n") + scanProblems.join(QLatin1Char('\n'))
                               + tr("\n\nSpremiti ipak?")))
        return;
    if (!m_loadError.isEmpty()
        && !ConfirmMessage(this,
                           m_loadError
                               + tr("\n\nSpremanje će tu datoteku zamijeniti onim što je "
                                    "prikazano. Spremiti ipak?")))
        return;
    const std::optional<bool> inUtf8 = askFileEncoding();
    // Tests whether there is an answer at all, not the answer itself: an optional holding false
    // means the usual encoding and must go on.
    if (!inUtf8)
        return;
    TSticky design = edited();
    // The same answer goes into the entry's mark and into FileInUtf8 below, so the catalogue line
    // and the file agree on the encoding.
    design.SetMark(TEntryMark{true, *inUtf8});
    // Makes all that is to be written for the ID it is given, as a new entry has none of its own
    // yet when SaveEntry is called. design is captured by reference, so the ID set here is still
    // in it when the entry is committed below.
    const auto content = [&](const QString &id) {
        design.SetID(id);
        TEntryContent c;
        c.Line = StickyLine(design, m_catalogue.Format);
        c.Pictures = m_document->TakePendingPictures(id);
        c.FileText = StickyObjectsText(m_document->Objects());
        c.FileInUtf8 = *inUtf8;
        return c;
    };
    // An empty ID stands for a new entry. An entry that was read from disk keeps its own.
    QString id = m_onDisk ? design.ID() : QString();
    QString error;
    const TSaveOutcome outcome = SaveEntry(m_catalogue, TEntryKind::Sticky, &id, content, m_onDisk, &error);
    const TElsewhereTexts elsewhere{tr("Ovu je naljepnicu u međuvremenu promijenio drugi program."),
                                    tr("Ovu je naljepnicu u međuvremenu obrisao drugi program."),
                                    tr("spremi je kao novu naljepnicu")};
    // When the entry was changed or deleted elsewhere, the user can save it as a new one. The
    // callback then runs the whole of save() again, checks included, so this outer call must
    // simply return and not commit a second time.
    if (!SaveCameThrough(this, outcome, error, elsewhere, [this] {
            // From now on this window edits a new entry of its own.
            StickyIndex = -1;
            // With m_onDisk empty, the repeated save starts from an empty ID and no longer
            // compares with the entry on disk.
            m_onDisk.reset();
            save();
        }))
        return;
    // Reached only after a save that came through, so the document and the catalogue's list do not
    // get ahead of the disk. The snapshot is renewed as well, since what is shown is now what is
    // saved.
    m_document->Entry() = design;
    CommitEntry(m_catalogue.Stickies, StickyIndex, design);
    m_openedState = savedState();
    accept();
}

// Has three outcomes: false when the file's usual form can hold all the characters, true when the
// user accepts UTF-8, and nullopt when the user declines, which stops the save.
std::optional<bool> TfrmStickyDef::askFileEncoding()
{
    // A new design has nothing on disk, so a default TEntryOnDisk stands in for it.
    const TextFile::TTextForm form = OwnFileForm(m_catalogue, TEntryKind::Sticky, m_onDisk.value_or(TEntryOnDisk{}));
    const QString missing = MissingCharacters(StickyObjectsText(m_document->Objects()), form);
    if (missing.isEmpty())
        return false;
    if (!ConfirmMessage(this,
                        tr("Izvorni program ne bi prikazao ove znakove, jer ih njegova kodna stranica "
                           "Windows-1250 nema: %1.\n\nSpremiti ipak? Datoteka ove naljepnice tada se sprema "
                           "u UTF-8, pa izvorni program krivo prikazuje i ostala njezina slova (č, ć, đ, š, "
                           "ž).")
                            .arg(missing)))
        return std::nullopt;
    return true;
}

// Cancel, Esc and the window's close button all arrive here. The snapshot is null until Prepare
// has run, and then there is nothing to ask about; afterwards the question depends on whether the
// design's text differs from it.
void TfrmStickyDef::reject()
{
    if (MayCloseWithoutSaving(this, !m_openedState.isNull() && savedState() != m_openedState, [this] { save(); }))
        QDialog::reject();
}

// Both accept() and reject() end here, so the window's size and the symbology for new codes are
// remembered even when the design is not saved. The constructor reads them back next time.
void TfrmStickyDef::done(int result)
{
    m_catalogue.Settings.DesignerSize = size();
    m_catalogue.Settings.CodeSymbology = QString::fromLatin1(SymbologyInfo(m_document->NewCodeSymbology()).Key);
    QDialog::done(result);
}

// This and the methods below pass calls on to the view or the document and keep no state of their
// own, so other code can work with the designer without reaching those two.
QWidget *TfrmStickyDef::ViewOf(const TStickyObject *object) const { return m_view->ViewOf(object); }

// With toggle the object joins or leaves the present selection; without it, the object is passed
// to Select.
void TfrmStickyDef::SelectObject(TStickyObject *object, bool toggle)
{
    if (toggle)
        m_document->ToggleSelected(object);
    else
        m_document->Select(object);
}

TStickyObject *TfrmStickyDef::AddObject(TObjectKind kind) { return m_view->Add(kind); }

TStickyObject *TfrmStickyDef::PlaceObject(TObjectKind kind, const QRectF &boxMm,
                                          const std::function<void(TStickyObject &)> &adjust)
{
    return m_view->Place(kind, boxMm, adjust);
}

std::optional<TObjectKind> TfrmStickyDef::PlacingKind() const { return m_view->PlacingKind(); }

void TfrmStickyDef::PlaceHandles(TStickyObject *object) { m_view->PlaceHandles(object); }

double TfrmStickyDef::Zoom() const { return m_view->Zoom(); }

void TfrmStickyDef::SetZoom(double zoom) { m_view->SetZoom(zoom); }

std::optional<double> TfrmStickyDef::GuideX() const { return m_view->GuideX(); }

std::optional<double> TfrmStickyDef::GuideY() const { return m_view->GuideY(); }
