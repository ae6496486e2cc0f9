#include "designer/StickyDefForm.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntrySave.h"
#include "catalogue/FileForms.h"
#include "core/ScopedFlag.h"
#include "core/TextFile.h"
#include "core/Units.h"
#include "designer/DimEditForm.h"
#include "designer/ElementViews.h"
#include "designer/PropertyGroups.h"
#include "designer/Snapping.h"
#include "graphics/Screen.h"
#include "label/ObjectKinds.h"
#include "label/Placement.h"
#include "label/StickyDefinitionFile.h"
#include "paint/LabelPainter.h"
#include "products/ProductSizes.h"
#include "widgets/FieldGuards.h"
#include "widgets/Messages.h"
#include "widgets/NumberField.h"
#include "widgets/ScrollingColumn.h"
#include "widgets/SizeList.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

TLabelPixels pixels(TMillimetres mm) { return Units::MmToPixels(mm, Screen::PixelsPerInch()); }

TNumberField *lengthField(const char *name, QWidget *parent)
{
    TNumberField *field = LengthField(name, parent);
    field->setMinimum(0);
    return field;
}

// The ink of the toolbar's one-colour icons: the look's button text, dark on
// a light look and light on the dark one.
QColor iconInk() { return QApplication::palette().color(QPalette::ButtonText); }

QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(pixmap);
}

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

// The cursors of the eight handles, clockwise from the top left.
Qt::CursorShape nodeCursor(int node)
{
    static const Qt::CursorShape shapes[4] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                              Qt::SizeHorCursor};
    return shapes[node % 4];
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
    setMinimumSize(760, 520);
    buildControls();
    KeepWheelForFocusedFields(this);
    LeaveShortcutsToWindow(this, {actUndo, actRedo});
}

TfrmStickyDef::~TfrmStickyDef()
{
    // The views show the objects: they go first.
    for (auto &[object, view] : m_views)
        delete view;
    m_views.clear();
}

void TfrmStickyDef::buildControls()
{
    QWidget *pControl = buildHeader();
    QToolBar *toolbar = buildToolbar();
    buildSurface();
    QWidget *right = buildPropertyColumn();
    // The commands across the whole window, so that every one of them shows
    // in either language.
    auto *middle = new QHBoxLayout;
    middle->addWidget(pDesigner, 1);
    middle->addWidget(ScrollingColumn(right, "saProperties", this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pControl);
    layout->addWidget(toolbar);
    layout->addLayout(middle, 1);
    buildHistory(toolbar, layout);
    // Never so narrow that a command goes behind the toolbar's overflow.
    const QMargins around = layout->contentsMargins();
    setMinimumWidth(std::max(minimumWidth(), toolbar->sizeHint().width() + around.left() + around.right()));
    buildHandles();
    connectControls();
    ShowProperties(nullptr);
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
    btnAddDim = new QPushButton(tr("Dodaj novu"), this);
    btnAddDim->setObjectName(QStringLiteral("btnAddDim"));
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
    const std::pair<const char *, TNumberField *> marginFields[] = {{QT_TR_NOOP("Lijeva"), seLeft},
                                                                    {QT_TR_NOOP("Desna"), seRight},
                                                                    {QT_TR_NOOP("Gornja"), seTop},
                                                                    {QT_TR_NOOP("Donja"), seBottom}};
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
    saveColumn->addWidget(btnSave);
    saveColumn->addWidget(btnCancel);
    saveColumn->addWidget(btnNewSheet);
    top->addLayout(saveColumn);
    return pControl;
}

QToolBar *TfrmStickyDef::buildToolbar()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBarControls"));
    btnText = toolButton("btnText", tr("Dodaj tekst"), tr("Dodaj tekst"), drawnIcon([](QPainter &p) {
                             QFont f = p.font();
                             f.setBold(true);
                             f.setPixelSize(20);
                             p.setFont(f);
                             p.setPen(iconInk());
                             p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("T"));
                         }),
                         toolbar);
    btnPicture = toolButton("btnPicture", tr("Dodaj sliku"), tr("Dodaj sliku"), drawnIcon([](QPainter &p) {
                                p.setPen(QPen(Qt::darkGray, 1.5));
                                p.setBrush(QColor(0xcc, 0xe5, 0xff));
                                p.drawRect(3, 5, 18, 14);
                                p.setBrush(QColor(0x3a, 0x9a, 0x3a));
                                p.drawPolygon(QPolygon({QPoint(4, 18), QPoint(10, 10), QPoint(15, 18)}));
                            }),
                            toolbar);
    btnShape = toolButton("btnShape", tr("Dodaj oblik"), tr("Dodaj oblik"), drawnIcon([](QPainter &p) {
                              p.setPen(QPen(Qt::black, 1.5));
                              p.setBrush(QColor(0xff, 0xd0, 0x60));
                              p.drawEllipse(3, 3, 18, 18);
                          }),
                          toolbar);
    btnLine = toolButton("btnLine", tr("Dodaj liniju"), tr("Dodaj liniju"), drawnIcon([](QPainter &p) {
                             p.setPen(QPen(iconInk(), 2.5));
                             p.drawLine(4, 20, 20, 4);
                         }),
                         toolbar);
    btnBarCode =
        toolButton("btnBarCode", tr("Dodaj barkod"), tr("Dodaj barkod u naljepnicu"), drawnIcon([](QPainter &p) {
                       int x = 3;
                       for (int w : {1, 2, 1, 3, 1, 1, 2, 1, 2})
                           p.fillRect(x, 4, w, 16, iconInk()), x += w + 1;
                   }),
                   toolbar);
    toolbar->addSeparator();
    btnDeleteSelected =
        toolButton("btnDeleteSelected", tr("Obriši označeno"), tr("Obriši označeni objekt"), drawnIcon([](QPainter &p) {
                       p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 3));
                       p.drawLine(6, 6, 18, 18);
                       p.drawLine(18, 6, 6, 18);
                   }),
                   toolbar);
    btnDeleteAll = toolButton("btnDeleteAll", tr("Obriši sve"), tr("Obriši sve objekte"), drawnIcon([](QPainter &p) {
                                  p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2));
                                  p.drawRect(3, 3, 18, 18);
                                  p.drawLine(7, 7, 17, 17);
                                  p.drawLine(17, 7, 7, 17);
                              }),
                              toolbar);
    return toolbar;
}

void TfrmStickyDef::buildSurface()
{
    pDesigner = new QScrollArea(this);
    pDesigner->setObjectName(QStringLiteral("pDesigner"));
    QPalette dark = pDesigner->palette();
    dark.setColor(QPalette::Window, QColor(0x40, 0x44, 0x4b));
    pDesigner->viewport()->setPalette(dark);
    m_surface = new QWidget;
    m_surface->setPalette(dark);
    m_surface->setAutoFillBackground(true);
    pStickyWithMargins = new QWidget(m_surface);
    pStickyWithMargins->setObjectName(QStringLiteral("pStickyWithMargins"));
    pStickyWithMargins->setAutoFillBackground(true);
    QPalette grey = pStickyWithMargins->palette();
    grey.setColor(QPalette::Window, QColor(0xd8, 0xd8, 0xd8));
    pStickyWithMargins->setPalette(grey);
    pStickyWithMargins->move(10, 10);
    pSticky = new QWidget(pStickyWithMargins);
    pSticky->setObjectName(QStringLiteral("pSticky"));
    pSticky->setAutoFillBackground(true);
    QPalette white = pSticky->palette();
    white.setColor(QPalette::Window, Qt::white);
    pSticky->setPalette(white);
    pStickyWithMargins->hide();
    pDesigner->setWidget(m_surface);
    pDesigner->setWidgetResizable(false);
}

QWidget *TfrmStickyDef::buildPropertyColumn()
{
    auto *right = new QWidget(this);
    right->setFixedWidth(290);  // room for the groups' longest captions
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    gbPosition = new QGroupBox(tr("Pozicija i dimenzije objekta"), this);
    gbPosition->setObjectName(QStringLiteral("gbPosition"));
    auto *position = new QGridLayout(gbPosition);
    seTopObject = lengthField("seTopObject", this);
    seLeftObject = lengthField("seLeftObject", this);
    seWidthObject = lengthField("seWidthObject", this);
    seHeightObject = lengthField("seHeightObject", this);
    const std::pair<const char *, TNumberField *> positionFields[] = {{QT_TR_NOOP("Gore"), seTopObject},
                                                                      {QT_TR_NOOP("Lijevo"), seLeftObject},
                                                                      {QT_TR_NOOP("Širina"), seWidthObject},
                                                                      {QT_TR_NOOP("Visina"), seHeightObject}};
    for (int i = 0; i < 4; ++i) {
        position->addWidget(new QLabel(tr(positionFields[i].first), this), i, 0);
        position->addWidget(positionFields[i].second, i, 1);
    }
    cbRotation = new QComboBox(this);
    cbRotation->setObjectName(QStringLiteral("cbRotation"));
    for (int degrees : {0, 90, 180, 270})
        cbRotation->addItem(QStringLiteral("%1°").arg(degrees), degrees);
    position->addWidget(new QLabel(tr("Zakret"), this), 4, 0);
    position->addWidget(cbRotation, 4, 1);
    gbPosition->setEnabled(false);
    column->addWidget(gbPosition);
    m_properties = new TPropertyGroups(this, column, m_catalogue.Paths.DataFolder);
    m_properties->SetPendingPictures(&m_pendingPictures);
    m_properties->SelectedWith = [this] { return m_selection; };
    m_properties->OnTextTyped = [this](TStickyText &text, const QString &typed) {
        auto *view = qobject_cast<TTextElementView *>(ViewOf(&text));
        return view && view->TakeTyped(typed);
    };
    m_properties->OnObjectChanged = [this](TStickyObject &object, const QString &what) {
        refreshView(object);
        // One step for what is typed or chosen in one field.
        noteChange(what, TLabelDocument::TJoin::SameChange);
    };
    column->addStretch();
    return right;
}

// The eight handles around the selected object.
void TfrmStickyDef::buildHandles()
{
    for (int i = 0; i < 8; ++i) {
        // On the surface, above the label, so that they scroll with it.
        auto *node = new QWidget(m_surface);
        node->setObjectName(QStringLiteral("Node%1").arg(i));
        node->setFixedSize(5, 5);
        node->setAutoFillBackground(true);
        QPalette p = node->palette();
        p.setColor(QPalette::Window, Colors::ToQColor(0xFF000002));  // clActiveCaption
        node->setPalette(p);
        node->setCursor(nodeCursor(i));
        node->installEventFilter(this);
        node->hide();
        m_nodes[i] = node;
    }
}

void TfrmStickyDef::connectControls()
{
    connect(cbDim, &QComboBox::currentIndexChanged, this, [this] {
        if (m_guard)
            return;
        sizeChosen();
        noteChange(tr("promjenu dimenzije"));
    });
    using TMarginSetter = void (*)(TSticky &, TMillimetres);
    const std::tuple<TNumberField *, TMarginSetter, QString> marginSetters[] = {
        {seLeft, [](TSticky &s, TMillimetres v) { s.SetLeftMargin(v); }, tr("lijevu marginu")},
        {seRight, [](TSticky &s, TMillimetres v) { s.SetRightMargin(v); }, tr("desnu marginu")},
        {seTop, [](TSticky &s, TMillimetres v) { s.SetTopMargin(v); }, tr("gornju marginu")},
        {seBottom, [](TSticky &s, TMillimetres v) { s.SetBottomMargin(v); }, tr("donju marginu")}};
    for (const auto &[field, setter, what] : marginSetters)
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, setter = setter, what = what](double v) {
            if (m_guard || !m_sticky)
                return;
            setter(*m_sticky, TMillimetres(v));
            LayoutLabel();
            noteChange(what, TLabelDocument::TJoin::SameChange);
        });
    const std::pair<TNumberField *, QString> positionChanges[] = {{seTopObject, tr("položaj objekta")},
                                                                  {seLeftObject, tr("položaj objekta")},
                                                                  {seWidthObject, tr("širinu objekta")},
                                                                  {seHeightObject, tr("visinu objekta")}};
    for (const auto &[field, what] : positionChanges)
        connect(field, &QDoubleSpinBox::valueChanged, this, [this, field = field, what = what] {
            if (m_guard)
                return;  // shown, not typed
            positionChanged();
            noteChange(what, TLabelDocument::TJoin::SameChange);
        });
    connect(cbRotation, &QComboBox::activated, this, [this] {
        rotationChanged(cbRotation->currentData().toInt());
        noteChange(tr("zakret"), TLabelDocument::TJoin::SameChange);
    });
    connect(btnAddDim, &QPushButton::clicked, this, [this] { addDimension(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnNewSheet, &QPushButton::clicked, this, [this] {
        m_newSheet = true;
        save();
        m_newSheet = result() == QDialog::Accepted;
    });
    for (TObjectKind kind :
         {TObjectKind::Text, TObjectKind::Image, TObjectKind::Shape, TObjectKind::BarCode, TObjectKind::Line}) {
        QToolButton *button = placingButton(kind);
        button->setCheckable(true);
        button->setToolTip(tr("%1: kliknite na naljepnicu ili povucite okvir na njoj. Enter ga stavlja na slobodno "
                              "mjesto, Esc odustaje.")
                               .arg(button->text()));
        connect(button, &QToolButton::clicked, this,
                [this, kind](bool on) { ChoosePlacing(on ? std::optional<TObjectKind>(kind) : std::nullopt); });
    }
    connect(btnDeleteSelected, &QToolButton::clicked, this, [this] { DeleteSelection(); });
    connect(btnDeleteAll, &QToolButton::clicked, this, [this] { deleteAll(); });
}

void TfrmStickyDef::fillSizes()
{
    ScopedFlag guard(m_guard);
    cbDim->clear();
    for (const auto &d : m_catalogue.Dimensions)
        AddSize(cbDim, *d);
    cbDim->setCurrentIndex(-1);
}

void TfrmStickyDef::Prepare()
{
    fillSizes();
    const bool existing = StickyIndex >= 0 && StickyIndex < int(m_catalogue.Stickies.size());
    m_sticky = &m_document->Entry();
    if (!existing) {
        m_sticky->SetID(m_catalogue.NextStickyID());
        m_properties->SetDesignId(m_sticky->ID());
    } else {
        *m_sticky = *m_catalogue.Stickies[StickyIndex];
        m_properties->SetDesignId(m_sticky->ID());
        m_onDisk = ReadEntryOnDisk(m_catalogue, TEntryKind::Sticky, m_sticky->ID());
        edtName->setText(m_sticky->Name());
        cbDim->setCurrentIndex(m_catalogue.DimensionIndex(m_sticky->Dim()));
        showMargins();
        LayoutLabel();
        QStringList skipped, leftOut;
        const QString path = m_catalogue.StickyDefFileName(m_sticky->ID());
        if (!LoadStickyObjects(m_catalogue, m_sticky->ID(), TObjectParent{m_areaW, m_areaH}, m_document->Objects(),
                               &m_loadError, MissingDefinition::NoObjects, &skipped, &leftOut))
            ShowMessage(this, m_loadError);
        else if (!skipped.isEmpty())
            ShowMessage(this, m_loadError = SkippedMessage(path, skipped));
        if (!leftOut.isEmpty())
            ShowMessage(this, LeftOutMessage(path, leftOut));
        for (const auto &object : m_document->Objects()) {
            connectElement(*object);
            m_properties->FillFrom(*object);
        }
    }
    EnableEditing();
    m_openedState = savedState();
    m_document->StartHistory();
}

void TfrmStickyDef::showMargins()
{
    ScopedFlag guard(m_guard);
    ShowFieldValue(*seLeft, m_sticky->LeftMargin());
    ShowFieldValue(*seRight, m_sticky->RightMargin());
    ShowFieldValue(*seTop, m_sticky->TopMargin());
    ShowFieldValue(*seBottom, m_sticky->BottomMargin());
}

void TfrmStickyDef::EnableEditing()
{
    const bool sized = cbDim->currentIndex() >= 0;
    for (QWidget *w : std::initializer_list<QWidget *>{seLeft, seRight, seTop, seBottom, btnSave, btnText, btnPicture,
                                                       btnShape, btnLine, btnBarCode, btnDeleteSelected, btnDeleteAll})
        w->setEnabled(sized);
}

void TfrmStickyDef::sizeChosen()
{
    EnableEditing();
    if (cbDim->currentIndex() < 0 || cbDim->currentIndex() >= int(m_catalogue.Dimensions.size()))
        return;
    m_dim = m_catalogue.Dimensions[cbDim->currentIndex()].get();
    m_sticky->SetDim(m_dim);
    const double w = m_dim->Width().Value();
    const double h = m_dim->Height().Value();
    ScopedFlag guard(m_guard);
    for (TNumberField *f : {seLeft, seRight})
        f->setMaximum(w / 2);
    for (TNumberField *f : {seTop, seBottom})
        f->setMaximum(h / 2);
    seTopObject->setMaximum(h);
    seHeightObject->setMaximum(h);
    seLeftObject->setMaximum(w);
    seWidthObject->setMaximum(w);
    pStickyWithMargins->show();
    if (m_zoomChosen || !isVisible())
        LayoutLabel();
    else
        ZoomToFit();
}

void TfrmStickyDef::LayoutLabel()
{
    if (!m_dim || !m_sticky)
        return;
    // The printable area in label pixels, where objects live.
    const TLabelPixels labelW = pixels(m_dim->Width());
    const TLabelPixels labelH = pixels(m_dim->Height());
    m_areaW = std::max(TLabelPixels(), labelW - pixels(m_sticky->RightMargin()) - pixels(m_sticky->LeftMargin()));
    m_areaH = std::max(TLabelPixels(), labelH - pixels(m_sticky->BottomMargin()) - pixels(m_sticky->TopMargin()));
    // And as it is shown, at the zoom.
    const int boxW = screenPixels(m_dim->Width());
    const int boxH = screenPixels(m_dim->Height());
    pStickyWithMargins->resize(boxW, boxH);
    const int top = screenPixels(m_sticky->TopMargin());
    const int left = screenPixels(m_sticky->LeftMargin());
    const int height = boxH - screenPixels(m_sticky->BottomMargin()) - top;
    const int width = boxW - screenPixels(m_sticky->RightMargin()) - left;
    SetZooming(pSticky, true);
    SetViewZoom(pSticky, m_zoom);
    pSticky->setGeometry(left, top, std::max(0, width), std::max(0, height));
    SetExactOrigin(pSticky,
                   QPointF(Units::MmToDots(m_sticky->LeftMargin(), displayDpi()) - left,
                           Units::MmToDots(m_sticky->TopMargin(), displayDpi()) - top));
    if (m_dim->IsCircle())
        pSticky->setMask(QRegion(0, 0, std::max(0, width), std::max(0, height), QRegion::Ellipse));
    else
        pSticky->clearMask();
    m_surface->resize(boxW + 20, boxH + 20);
    if (m_overlay)
        m_overlay->update();  // what the label's edges cut off
    for (const auto &[object, view] : m_views)
        RefreshElementView(view, *const_cast<TStickyObject *>(object));
    SetZooming(pSticky, false);
    if (m_overlay)
        m_overlay->setGeometry(m_surface->rect());
    if (m_primary)
        PlaceNodes(m_primary);
}

void TfrmStickyDef::addDimension()
{
    TfrmDimEdit editor(this);
    if (ExecDialog(editor) != QDialog::Accepted)
        return;
    QString error;
    TDimension *added = nullptr;
    if (editor.Product()) {
        added = SizeForProduct(m_catalogue, ProductSheet(*editor.Product()), &error);
    } else {
        auto dim = std::make_unique<TDimension>();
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
    fillSizes();
    cbDim->setCurrentIndex(m_catalogue.DimensionIndex(added));
}

TStickyObject *TfrmStickyDef::AddObject(TObjectKind kind)
{
    const QSizeF size = NewStickyObject(kind, TObjectParent{m_areaW, m_areaH})->StartSize(areaSizeMm());
    std::vector<QRectF> taken;
    for (const auto &object : m_document->Objects())
        taken.push_back(object->Box().MmRect());
    return PlaceObject(kind, QRectF(FreePlace(size, areaSizeMm(), taken), size));
}

TStickyObject *TfrmStickyDef::PlaceObject(TObjectKind kind, const QRectF &boxMm,
                                          const std::function<void(TStickyObject &)> &adjust)
{
    TStickyObject *object = CreateStickyObject(TObjectParent{m_areaW, m_areaH}, kind, m_document->Objects());
    if (!object)
        return nullptr;
    const QRectF box = KeptInside(boxMm, areaSizeMm());
    TElementBox &b = object->Box();
    b.SetMmRect(box);
    if (adjust)
        adjust(*object);
    connectElement(*object);
    setSelection({object});
    if (kind == TObjectKind::Text)
        ViewOf(object)->setFocus();
    noteChange(tr("dodavanje objekta"));
    return object;
}

QToolButton *TfrmStickyDef::placingButton(TObjectKind kind) const
{
    switch (kind) {
    case TObjectKind::Text:
        return btnText;
    case TObjectKind::Image:
        return btnPicture;
    case TObjectKind::Shape:
        return btnShape;
    case TObjectKind::Line:
        return btnLine;
    default:
        return btnBarCode;
    }
}

void TfrmStickyDef::ChoosePlacing(std::optional<TObjectKind> kind)
{
    m_placing = kind;
    for (TObjectKind each :
         {TObjectKind::Text, TObjectKind::Image, TObjectKind::Shape, TObjectKind::BarCode, TObjectKind::Line})
        placingButton(each)->setChecked(kind == each);
    for (QWidget *area : {m_surface, pStickyWithMargins, pSticky}) {
        if (kind)
            area->setCursor(Qt::CrossCursor);
        else
            area->unsetCursor();
    }
}

void TfrmStickyDef::keyPressEvent(QKeyEvent *event)
{
    if (m_placing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const TObjectKind kind = *m_placing;
        ChoosePlacing(std::nullopt);
        AddObject(kind);
        return;
    }
    if (m_placing && event->key() == Qt::Key_Escape) {
        ChoosePlacing(std::nullopt);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmStickyDef::connectElement(TStickyObject &object)
{
    QWidget *view = CreateElementView(object, pSticky);
    m_views[&object] = view;
    if (m_overlay)
        m_overlay->raise();
    view->installEventFilter(this);
    m_mouseTargets[view] = &object;
    if (auto *text = qobject_cast<TTextElementView *>(view)) {
        text->viewport()->installEventFilter(this);
        m_mouseTargets[text->viewport()] = &object;
        connect(text, &QPlainTextEdit::textChanged, this, [this, &object] {
            if (m_primary == &object)
                m_properties->ShowTypedText(static_cast<TStickyText &>(object));
            noteChange(tr("upis teksta"), TLabelDocument::TJoin::SameChange);
        });
    }
}

QWidget *TfrmStickyDef::ViewOf(const TStickyObject *object) const
{
    const auto it = m_views.find(object);
    return it == m_views.end() ? nullptr : it->second;
}

void TfrmStickyDef::refreshView(TStickyObject &object)
{
    if (QWidget *view = ViewOf(&object))
        RefreshElementView(view, object);
}

void TfrmStickyDef::PlaceNodes(TStickyObject *object)
{
    m_primary = nullptr;
    // Around the view as it is shown; the handles keep their size.
    const QRect v = ViewGeometry(*object, pSticky);
    const int left = v.left(), top = v.top(), width = v.width(), height = v.height();
    const int xm = left + width / 2 - 2;
    const int ym = top + height / 2 - 2;
    const QPoint places[8] = {
        {left - 2, top - 2},
        {xm, top - 2},
        {left + width - 2, top - 2},
        {left + width - 2, ym},
        {left + width - 2, top + height - 2},
        {xm, top + height - 2},
        {left - 2, top + height - 2},
        {left - 2, ym},
    };
    for (int i = 0; i < 8; ++i)
        m_nodes[i]->move(pSticky->mapTo(m_surface, places[i]));
    m_primary = object;
    if (std::find(m_selection.begin(), m_selection.end(), object) == m_selection.end())
        m_selection = {object};
    ShowNodes(true);
    m_overlay->update();
}

void TfrmStickyDef::ShowNodes(bool visible)
{
    // A text being edited is framed instead.
    visible = visible && !editedText();
    for (QWidget *node : m_nodes) {
        node->setVisible(visible);
        if (visible)
            node->raise();
    }
}

void TfrmStickyDef::ShowProperties(TStickyObject *object)
{
    m_properties->ShowKind(object);
    m_properties->Select(object);
    gbPosition->setEnabled(object != nullptr);
    if (object) {
        ShowPosition(object);
        return;
    }
    ScopedFlag guard(m_guard);
    for (TNumberField *f : {seTopObject, seLeftObject, seWidthObject, seHeightObject})
        f->setValue(0);
}

void TfrmStickyDef::ShowPosition(TStickyObject *object)
{
    ScopedFlag guard(m_guard);
    const TElementBox &b = object->Box();
    const bool turns = object->Kind() == TObjectKind::Text || object->Kind() == TObjectKind::Image
        || object->Kind() == TObjectKind::BarCode;
    cbRotation->setEnabled(turns);
    cbRotation->setCurrentIndex(std::max(0, cbRotation->findData(b.Rotation)));
    ShowFieldValue(*seWidthObject, Units::ThousandthsToMm(b.ExactWidth()));
    ShowFieldValue(*seHeightObject, Units::ThousandthsToMm(b.ExactHeight()));
    ShowFieldValue(*seTopObject, Units::ThousandthsToMm(b.ExactTop()));
    ShowFieldValue(*seLeftObject, Units::ThousandthsToMm(b.ExactLeft()));
    // A barcode's bars narrow and widen with its box.
    if (object->Kind() == TObjectKind::BarCode)
        m_properties->ShowCodeProblem();
}

void TfrmStickyDef::positionChanged()
{
    if (m_guard || !m_primary)
        return;
    TStickyObject &object = *m_primary;
    TElementBox &b = object.Box();
    b.SetExactTop(Units::RoundToThousandths(FieldLength(*seTopObject)));
    b.SetExactLeft(Units::RoundToThousandths(FieldLength(*seLeftObject)));
    b.SetExactWidth(Units::RoundToThousandths(FieldLength(*seWidthObject)));
    b.SetExactHeight(Units::RoundToThousandths(FieldLength(*seHeightObject)));
    // A barcode's module follows its new box, as after a handle drag.
    if (object.Kind() == TObjectKind::BarCode)
        m_properties->ShowCodeProblem();
    refreshView(object);
    PlaceNodes(&object);
}

void TfrmStickyDef::rotationChanged(int degrees)
{
    if (m_guard || !m_primary)
        return;
    TStickyObject &object = *m_primary;
    TElementBox &b = object.Box();
    if ((b.Rotation - degrees) % 180 != 0) {
        const TThousandths width = b.ExactWidth();
        b.SetExactWidth(b.ExactHeight());
        b.SetExactHeight(width);
    }
    b.Rotation = degrees;
    refreshView(object);
    PlaceNodes(&object);
    ShowPosition(&object);
}

bool TfrmStickyDef::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto target = m_mouseTargets.find(watched);
        if (target != m_mouseTargets.end() && target->second->Kind() == TObjectKind::Image) {
            m_properties->LoadPicture();
            return true;
        }
        // A double click on a text edits it, the caret where it was clicked.
        if (!m_placing && target != m_mouseTargets.end() && target->second->Kind() == TObjectKind::Text) {
            auto *view = static_cast<TTextElementView *>(ViewOf(target->second));
            if (!view->Editing()) {
                const QPointF at = view->viewport()->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition());
                editText(*target->second, target->second->Box().Rotation == 0 ? std::optional(at) : std::nullopt);
                return true;
            }
        }
    }
    // A text shows whether it is being edited: a frame, and no handles.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && qobject_cast<TTextElementView *>(watched)) {
        ShowNodes(m_primary != nullptr);
        m_overlay->update();
    }
    if (watched == pDesigner && event->type() == QEvent::KeyPress && designerKey(static_cast<QKeyEvent *>(event)))
        return true;
    // Escape ends the editing of a text and keeps what was typed; the next
    // Escape is the window's.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (auto *text = qobject_cast<TTextElementView *>(watched); text && text->hasFocus()) {
            pDesigner->setFocus();
            return true;
        }
    }
    if (watched == pDesigner->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() != 0)
                ZoomBy(wheel->angleDelta().y() > 0 ? 1 : -1, wheel->position().toPoint());
            return true;
        }
    }
    if (watched == pSticky && event->type() == QEvent::Paint) {
        // Under the objects, which the area draws after it.
        QPainter painter(pSticky);
        paintGrid(painter);
        return false;
    }
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease;
    if (!mouse)
        return QDialog::eventFilter(watched, event);
    auto *mouseEvent = static_cast<QMouseEvent *>(event);
    const QPoint at = pSticky->mapFromGlobal(mouseEvent->globalPosition()).toPoint();
    const auto node = std::find(m_nodes.begin(), m_nodes.end(), watched);
    const auto target = m_mouseTargets.find(watched);
    const bool onArea =
        watched == pSticky || watched == pStickyWithMargins || watched == m_surface || watched == pDesigner->viewport();
    if (m_placing && (onArea || node != m_nodes.end() || target != m_mouseTargets.end()))
        return placingMouse(mouseEvent, at);
    if (onArea)
        return areaMouse(mouseEvent, at);
    if (node != m_nodes.end())
        return nodeMouse(int(node - m_nodes.begin()), mouseEvent);
    if (target != m_mouseTargets.end())
        return elementMouse(*target->second, ViewOf(target->second), mouseEvent);
    return QDialog::eventFilter(watched, event);
}

bool TfrmStickyDef::elementMouse(TStickyObject &clicked, QWidget *view, QMouseEvent *event)
{
    // A text being edited takes the mouse for its caret and its selection.
    if (auto *text = qobject_cast<TTextElementView *>(view); text && text->Editing())
        return false;
    bool handled = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        handled = elementPress(clicked, event);
        break;
    case QEvent::MouseMove:
        handled = elementMove(clicked, event);
        break;
    case QEvent::MouseButtonRelease:
        handled = elementRelease(clicked);
        break;
    default:
        break;
    }
    // Any other text is an object like the rest: the mouse never reaches
    // its characters.
    return handled || clicked.Kind() == TObjectKind::Text;
}

void TfrmStickyDef::editText(TStickyObject &text, std::optional<QPointF> caretAt)
{
    if (m_selection != std::vector<TStickyObject *>{&text})
        SelectObject(&text);
    if (auto *view = qobject_cast<TTextElementView *>(ViewOf(&text)))
        view->StartEditing(caretAt);
}

TTextElementView *TfrmStickyDef::editedText() const
{
    auto *view = qobject_cast<TTextElementView *>(QApplication::focusWidget());
    return view && m_mouseTargets.count(view) ? view : nullptr;
}

bool TfrmStickyDef::elementPress(TStickyObject &clicked, QMouseEvent *event)
{
    TStickyObject *target = &clicked;
    if (event->modifiers() & Qt::AltModifier) {
        // The object under the selected one at this point.
        const auto stack = objectsAt(pSticky->mapFromGlobal(event->globalPosition()));
        const auto at = std::find(stack.begin(), stack.end(), m_primary);
        if (!stack.empty())
            target = (at == stack.end() || at + 1 == stack.end()) ? stack.front() : *(at + 1);
        SelectObject(target);
        return true;
    }
    if (event->modifiers() & Qt::ControlModifier) {
        SelectObject(target, true);
        return true;
    }
    const bool selected = std::find(m_selection.begin(), m_selection.end(), target) != m_selection.end();
    // Shift and a click without moving adds to the selection; Shift and
    // a drag sizes the object.
    m_toggleOnRelease = (event->modifiers() & Qt::ShiftModifier) && !m_selection.empty() && target != m_primary;
    if (!selected && !m_toggleOnRelease)
        m_selection = {target};
    m_inReposition = true;
    m_dragged = false;
    m_pressAt = event->globalPosition();
    m_dragStart.clear();
    for (TStickyObject *object : m_selection)
        m_dragStart[object] = {object->Box().ExactLeft(), object->Box().ExactTop()};
    if (!m_toggleOnRelease) {
        PlaceNodes(target);
        ShowProperties(target);
        m_properties->FillFrom(*target);
    }
    pDesigner->setFocus();  // the keys are the designer's: a text being edited ends
    return false;
}

bool TfrmStickyDef::elementMove(TStickyObject &clicked, QMouseEvent *event)
{
    TStickyObject *target = &clicked;
    if (!m_inReposition)
        return false;
    if (m_toggleOnRelease) {
        m_toggleOnRelease = false;
        SelectObject(target);
    }
    m_dragged = true;
    QWidget *view = ViewOf(target);
    if (event->modifiers() & Qt::ShiftModifier) {
        view->setCursor(Qt::SizeFDiagCursor);
        TElementBox &b = target->Box();
        const QPoint p = (QPointF(view->mapFromGlobal(event->globalPosition().toPoint())) / m_zoom).toPoint();
        if (p.x() > 20)
            b.Width = TLabelPixels(p.x());
        if (p.y() > 20)
            b.Height = TLabelPixels(p.y());
        view->setGeometry(ViewGeometry(*target, pSticky));
    } else {
        dragSelection(*target, event);
    }
    PlaceNodes(target);
    ShowPosition(target);
    return true;
}

void TfrmStickyDef::dragSelection(TStickyObject &target, QMouseEvent *event)
{
    ViewOf(&target)->setCursor(Qt::SizeAllCursor);
    // In exact millimetres from where the drag began, at any zoom.
    const QPointF moved = event->globalPosition() - m_pressAt;
    TThousandths dx = Units::RoundToThousandths(Units::DotsToMm(moved.x(), displayDpi()));
    TThousandths dy = Units::RoundToThousandths(Units::DotsToMm(moved.y(), displayDpi()));
    m_guideX.reset();
    m_guideY.reset();
    // Alt held: no snapping.
    if (actSnap->isChecked() && !(event->modifiers() & Qt::AltModifier) && m_dragStart.count(&target)) {
        const auto [startLeft, startTop] = m_dragStart[&target];
        const auto mm = [](TThousandths length) { return Units::ThousandthsToMm(length).Value(); };
        const QRectF box(mm(startLeft + dx), mm(startTop + dy), mm(target.Box().ExactWidth()),
                         mm(target.Box().ExactHeight()));
        const TSnap snap = SnapBox(box, snapLines(), 1.0, Units::DotsToMm(SnapDistance, displayDpi()).Value());
        dx += Units::RoundToThousandths(TMillimetres(snap.Dx));
        dy += Units::RoundToThousandths(TMillimetres(snap.Dy));
        m_guideX = snap.GuideX;
        m_guideY = snap.GuideY;
    }
    TBoxSpan started;
    for (const auto &[object, start] : m_dragStart)
        started.Add(object->Box(), start.first, start.second);
    std::tie(dx, dy) = keptInside(started, dx, dy);
    for (const auto &[object, start] : m_dragStart) {
        TElementBox &b = object->Box();
        b.SetExactLeft(Units::AddThousandths(start.first, dx));
        b.SetExactTop(Units::AddThousandths(start.second, dy));
        ViewOf(object)->setGeometry(ViewGeometry(*object, pSticky));
    }
}

bool TfrmStickyDef::elementRelease(TStickyObject &clicked)
{
    TStickyObject *target = &clicked;
    if (!m_inReposition)
        return false;
    m_inReposition = false;
    if (m_toggleOnRelease) {
        m_toggleOnRelease = false;
        SelectObject(target, true);
        return true;
    }
    ViewOf(target)->unsetCursor();
    m_guideX.reset();
    m_guideY.reset();
    if (!m_dragged && m_selection.size() > 1)
        SelectObject(target);  // a click, not a drag: that object alone
    // A click selects and moves nothing, even an object that lies
    // partly outside the label.
    if (!m_dragged) {
        PlaceNodes(target);
        ShowPosition(target);
        return false;
    }
    PlaceNodes(target);
    ShowPosition(target);
    noteChange(tr("pomicanje objekta"));
    return false;
}

bool TfrmStickyDef::nodeMouse(int node, QMouseEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_nodePositioning = true;
        return true;
    case QEvent::MouseMove: {
        if (!m_nodePositioning || !m_primary)
            return true;
        TElementBox &b = m_primary->Box();
        const QPointF shown = pSticky->mapFromGlobal(event->globalPosition());
        const QPoint p = (shown / m_zoom).toPoint();
        const QRect box = b.PixelRect();
        int left = box.x(), top = box.y(), right = box.x() + box.width(), bottom = box.y() + box.height();
        // Which edges each handle moves, clockwise from the top left.
        static const bool moves[8][4] = {
            // left, top, right, bottom
            {true, true, false, false},  {false, true, false, false}, {false, true, true, false},
            {false, false, true, false}, {false, false, true, true},  {false, false, false, true},
            {true, false, false, true},  {true, false, false, false},
        };
        // An edge stops one pixel short of the opposite one.
        if (moves[node][0])
            left = std::min(p.x(), right - 1);
        if (moves[node][1])
            top = std::min(p.y(), bottom - 1);
        if (moves[node][2])
            right = std::max(p.x(), left + 1);
        if (moves[node][3])
            bottom = std::max(p.y(), top + 1);
        b.SetPixelRect(QRect(left, top, right - left, bottom - top));
        ViewOf(m_primary)->setGeometry(ViewGeometry(*m_primary, pSticky));
        PlaceNodes(m_primary);
        ShowPosition(m_primary);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_nodePositioning) {
            m_nodePositioning = false;
            if (m_primary) {
                ShowPosition(m_primary);
                finishNodeDrag();
                noteChange(tr("promjenu veličine"));
            }
        }
        return true;
    default:
        return true;
    }
}

void TfrmStickyDef::finishNodeDrag()
{
    if (auto *view = qobject_cast<TTextElementView *>(ViewOf(m_primary)))
        view->TrimToMaxLines();
}

void TfrmStickyDef::deleteAll()
{
    clearObjects();
    noteChange(tr("brisanje svih objekata"));
}

void TfrmStickyDef::clearObjects()
{
    setSelection({});
    for (auto &[object, view] : m_views)
        delete view;
    m_views.clear();
    m_mouseTargets.clear();
    m_document->Objects().clear();
}

TSticky TfrmStickyDef::edited() const
{
    TSticky edited = *m_sticky;
    edited.SetName(edtName->text());
    edited.SetDim(m_dim);
    edited.SetLeftMargin(FieldLength(*seLeft));
    edited.SetRightMargin(FieldLength(*seRight));
    edited.SetTopMargin(FieldLength(*seTop));
    edited.SetBottomMargin(FieldLength(*seBottom));
    return edited;
}

QString TfrmStickyDef::savedState() const
{
    return StickyLine(edited(), m_catalogue.Format) + QLatin1Char('\n') + StickyObjectsText(m_document->Objects());
}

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
    if (!inUtf8)
        return;
    TSticky design = edited();
    design.SetMark(TEntryMark{true, *inUtf8});
    const auto content = [&](const QString &id) {
        design.SetID(id);
        TEntryContent c;
        c.Line = StickyLine(design, m_catalogue.Format);
        c.Pictures = takePendingPictures(id);
        c.FileText = StickyObjectsText(m_document->Objects());
        c.FileInUtf8 = *inUtf8;
        return c;
    };
    QString id = m_onDisk ? design.ID() : QString();
    QString error;
    const TSaveOutcome outcome = SaveEntry(m_catalogue, TEntryKind::Sticky, &id, content, m_onDisk, &error);
    const TElsewhereTexts elsewhere{tr("Ovu je naljepnicu u međuvremenu promijenio drugi program."),
                                    tr("Ovu je naljepnicu u međuvremenu obrisao drugi program."),
                                    tr("spremi je kao novu naljepnicu")};
    if (!SaveCameThrough(this, outcome, error, elsewhere, [this] {
            // From now on this window edits a new entry of its own.
            StickyIndex = -1;
            m_onDisk.reset();
            save();
        }))
        return;
    *m_sticky = design;
    CommitEntry(m_catalogue.Stickies, StickyIndex, design);
    m_openedState = savedState();
    accept();
}

std::optional<bool> TfrmStickyDef::askFileEncoding()
{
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

std::vector<TDataFile> TfrmStickyDef::takePendingPictures(const QString &id)
{
    // Chosen and pasted pictures become the design's own copies, named
    // after the id that the design is saved under.
    std::map<QString, QByteArray> renamed;
    std::vector<TDataFile> pictures;
    for (const auto &object : m_document->Objects()) {
        if (object->Kind() != TObjectKind::Image)
            continue;
        auto &image = static_cast<TStickyImage &>(*object);
        const auto pending = m_pendingPictures.find(image.ImageName());
        if (pending == m_pendingPictures.end())
            continue;
        const QString name = PictureCopyName(id, image.Box().Tag, QFileInfo(image.ImageName()).suffix());
        image.SetImageName(name);
        if (renamed.emplace(name, pending->second).second)
            pictures.push_back(TDataFile{name, pending->second});
    }
    m_pendingPictures = std::move(renamed);
    m_properties->SetDesignId(id);
    return pictures;
}

void TfrmStickyDef::reject()
{
    if (MayCloseWithoutSaving(this, m_sticky && savedState() != m_openedState, [this] { save(); }))
        QDialog::reject();
}

void TfrmStickyDef::buildHistory(QToolBar *toolbar, QVBoxLayout *layout)
{
    connect(m_document.get(), &TLabelDocument::ObjectRemoving, this, [this](TStickyObject *o) { dropView(o); });
    connect(m_document.get(), &TLabelDocument::Restored, this, &TfrmStickyDef::followDocument);
    actUndo = m_document->History().createUndoAction(this, tr("Poništi"));
    actUndo->setObjectName(QStringLiteral("actUndo"));
    actUndo->setShortcuts(QKeySequence::Undo);
    actUndo->setIcon(drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x60, 0xa0), 2.5));
        p.drawArc(QRectF(5, 6, 14, 12), 90 * 16, -200 * 16);
        p.setBrush(QColor(0x30, 0x60, 0xa0));
        p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(10, 2), QPointF(10, 11)}));
    }));
    actRedo = m_document->History().createRedoAction(this, tr("Ponovi"));
    actRedo->setObjectName(QStringLiteral("actRedo"));
    actRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    actRedo->setIcon(drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0x30, 0x60, 0xa0), 2.5));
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
    buildEditActions(edit);
    QMenu *view = menus->addMenu(tr("&Prikaz"));
    view->setObjectName(QStringLiteral("mnuView"));
    editAction(view, "actZoomIn", tr("&Povećaj"),
               {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
               [this] { ZoomBy(1, pDesigner->viewport()->rect().center()); });
    editAction(view, "actZoomOut", tr("&Smanji"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
               [this] { ZoomBy(-1, pDesigner->viewport()->rect().center()); });
    editAction(view, "actZoomFit", tr("&Cijela naljepnica"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
               [this] { ZoomToFit(); });
    view->addSeparator();
    actSnap = editAction(view, "actSnap", tr("P&rivlačenje (Alt isključuje)"), {}, [] {});
    actSnap->setCheckable(true);
    actSnap->setChecked(true);
    lblZoom = new QLabel(toolbar);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    lblZoom->setMinimumWidth(50);
    lblZoom->setAlignment(Qt::AlignCenter);
    toolbar->addWidget(lblZoom);
    layout->setMenuBar(menus);

    toolbar->addSeparator();
    for (QAction *action : {actUndo, actRedo}) {
        auto *button = new QToolButton(toolbar);
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolbar->addWidget(button);
    }
}

void TfrmStickyDef::done(int result)
{
    m_catalogue.Settings.DesignerSize = size();
    QDialog::done(result);
}
