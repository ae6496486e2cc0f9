#include "designer/PropertyGroups.h"

#include "barcode/ScanCheck.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "core/ScopedFlag.h"
#include "graphics/Colors.h"
#include "graphics/PictureFile.h"
#include "label/ObjectKinds.h"
#include "widgets/ColorBox.h"
#include "widgets/Messages.h"
#include "widgets/NumberField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

// A pick list's entries and the codes they stand for.
struct Entry {
    const char *Caption;
    int Code;
};

constexpr Entry kShapeKinds[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Pravokutnik"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Kvadrat"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Zaobljeni pravokutnik"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Zaobljeni kvadrat"), 3},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Krug"), 5},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Elipsa"), 4},
};
constexpr Entry kPenStyles[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Prazno"), 5},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Linija"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crte"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Točke"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crta-točka"), 3},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crta-točka-točka"), 4},
};
constexpr Entry kLinePenStyles[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Linija"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crte"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Točke"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crta-točka"), 3},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Crta-točka-točka"), 4},
};
constexpr Entry kLineDirections[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Vodoravno"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Okomito"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Dijagonala ↘"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Dijagonala ↗"), 3},
};
constexpr Entry kTextAligns[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Lijevo"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Sredina"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Desno"), 2},
};
constexpr Entry kBrushStyles[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Prazno"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Puno"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Horizontalne linije"), 2},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Vertikalne linije"), 3},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Horiz. i vert. linije"), 6},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Dijagonalno 1"), 4},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Dijagonalno 2"), 5},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Obje dijagonale"), 7},
};

template <size_t N>
QComboBox *pickList(const char *name, const Entry (&entries)[N], QWidget *owner)
{
    auto *box = new QComboBox(owner);
    box->setObjectName(QLatin1String(name));
    for (const Entry &e : entries)
        box->addItem(TPropertyGroups::tr(e.Caption), e.Code);
    return box;
}

int codeOf(const QComboBox *box) { return box->currentData().toInt(); }

// Selects the entry of a code; a code without an entry leaves the list.
void pickCode(QComboBox *box, int code)
{
    const int index = box->findData(code);
    if (index >= 0)
        box->setCurrentIndex(index);
}

QSpinBox *numberField(const char *name, QWidget *owner)
{
    auto *field = new TIntField(owner);
    field->setObjectName(QLatin1String(name));
    SetFieldRange(*field, 0, 0);
    return field;
}

// A length of a fraction of a millimetre, from 0 to the maximum, shown to
// the thousandth.
QDoubleSpinBox *fineLengthField(const char *name, double maximum, double step, QWidget *owner)
{
    auto *field = new QDoubleSpinBox(owner);
    field->setObjectName(QLatin1String(name));
    field->setRange(0, maximum);
    field->setDecimals(3);
    field->setSingleStep(step);
    field->setSuffix(QStringLiteral(" mm"));
    return field;
}

QCheckBox *checkBox(const char *name, const QString &caption, QWidget *owner)
{
    auto *box = new QCheckBox(caption, owner);
    box->setObjectName(QLatin1String(name));
    return box;
}

QGroupBox *group(const char *name, const QString &caption, QWidget *owner)
{
    auto *box = new QGroupBox(caption, owner);
    box->setObjectName(QLatin1String(name));
    box->hide();
    return box;
}

TColorBox *colorBox(const char *name, QWidget *owner)
{
    auto *box = new TColorBox(owner);
    box->setObjectName(QLatin1String(name));
    return box;
}

}  // namespace

TPropertyGroups::TPropertyGroups(QWidget *owner, QBoxLayout *column, QString dataFolder)
    : QObject(owner), m_owner(owner), m_dataFolder(std::move(dataFolder))
{
    buildText(column);
    buildImage(column);
    buildShape(column);
    buildLine(column);
    buildBarCode(column);
}

template <class T>
T *TPropertyGroups::selected(TObjectKind kind) const
{
    if (m_filling || !m_selected || m_selected->Kind() != kind)
        return nullptr;
    return static_cast<T *>(m_selected);
}

namespace {

// Another selected object takes a field that the change touched, and keeps
// its own value of the others.
template <class T>
void takeChanged(T &other, const T &before, const T &after)
{
    if (after != before)
        other = after;
}

}  // namespace

template <class T>
void TPropertyGroups::forOthers(TObjectKind kind, const std::function<void(T &)> &what)
{
    if (!SelectedWith)
        return;
    for (TStickyObject *other : SelectedWith())
        if (other != m_selected && other->Kind() == kind) {
            what(static_cast<T &>(*other));
            changed(*other);
        }
}

namespace {

// What a change of each field is called in the undo history, after
// "Poništi" and "Ponovi".
const std::pair<const char *, const char *> kChangeNames[] = {
    {"cbFontName", QT_TRANSLATE_NOOP("TPropertyGroups", "font")},
    {"seFontSize", QT_TRANSLATE_NOOP("TPropertyGroups", "veličinu fonta")},
    {"cbFontColor", QT_TRANSLATE_NOOP("TPropertyGroups", "boju teksta")},
    {"cbTextAlign", QT_TRANSLATE_NOOP("TPropertyGroups", "poravnanje teksta")},
    {"cbFontBold", QT_TRANSLATE_NOOP("TPropertyGroups", "podebljana slova")},
    {"cbFontItalic", QT_TRANSLATE_NOOP("TPropertyGroups", "kosa slova")},
    {"cbFontUnderLine", QT_TRANSLATE_NOOP("TPropertyGroups", "podcrtavanje")},
    {"cbFontStrike", QT_TRANSLATE_NOOP("TPropertyGroups", "precrtavanje")},
    {"cbShrinkToFit", QT_TRANSLATE_NOOP("TPropertyGroups", "smanjivanje teksta")},
    {"cbAutoNumber", QT_TRANSLATE_NOOP("TPropertyGroups", "brojanje")},
    {"seAutoNumberStart", QT_TRANSLATE_NOOP("TPropertyGroups", "prvi broj")},
    {"seAutoNumberStep", QT_TRANSLATE_NOOP("TPropertyGroups", "korak brojanja")},
    {"seAutoNumberEnd", QT_TRANSLATE_NOOP("TPropertyGroups", "zadnji broj")},
    {"btnLoadImage", QT_TRANSLATE_NOOP("TPropertyGroups", "sliku")},
    {"cbShapeKind", QT_TRANSLATE_NOOP("TPropertyGroups", "vrstu oblika")},
    {"cbPenColor", QT_TRANSLATE_NOOP("TPropertyGroups", "boju okvira")},
    {"sePenSize", QT_TRANSLATE_NOOP("TPropertyGroups", "debljinu okvira")},
    {"cbPenStyle", QT_TRANSLATE_NOOP("TPropertyGroups", "stil okvira")},
    {"cbBrushColor", QT_TRANSLATE_NOOP("TPropertyGroups", "boju ispune")},
    {"cbBrushStyle", QT_TRANSLATE_NOOP("TPropertyGroups", "stil ispune")},
    {"cbLineDirection", QT_TRANSLATE_NOOP("TPropertyGroups", "smjer linije")},
    {"cbLineColor", QT_TRANSLATE_NOOP("TPropertyGroups", "boju linije")},
    {"seLineWidth", QT_TRANSLATE_NOOP("TPropertyGroups", "debljinu linije")},
    {"cbLineStyle", QT_TRANSLATE_NOOP("TPropertyGroups", "stil linije")},
    {"cbSymbology", QT_TRANSLATE_NOOP("TPropertyGroups", "vrstu barkoda")},
    {"edtBarCode", QT_TRANSLATE_NOOP("TPropertyGroups", "sadržaj barkoda")},
    {"cbControlNumber", QT_TRANSLATE_NOOP("TPropertyGroups", "kontrolni broj")},
    {"cbShowText", QT_TRANSLATE_NOOP("TPropertyGroups", "tekst ispod barkoda")},
    {"seRatio", QT_TRANSLATE_NOOP("TPropertyGroups", "omjer crta")},
    {"cbErrorCorrection", QT_TRANSLATE_NOOP("TPropertyGroups", "ispravljanje pogrešaka")},
    {"edtAddOn", QT_TRANSLATE_NOOP("TPropertyGroups", "dodatak barkoda")},
    {"seModule", QT_TRANSLATE_NOOP("TPropertyGroups", "modul barkoda")},
    {"seBarReduction", QT_TRANSLATE_NOOP("TPropertyGroups", "stanjivanje crta")},
};

// The named field that holds the widget, or none.
std::pair<const QObject *, const char *> namedField(const QObject *widget)
{
    for (const QObject *o = widget; o; o = o->parent())
        for (const auto &[name, change] : kChangeNames)
            if (o->objectName() == QLatin1String(name))
                return {o, change};
    return {nullptr, nullptr};
}

}  // namespace

void TPropertyGroups::changed(TStickyObject &object, const QObject *source)
{
    if (!OnObjectChanged)
        return;
    // The field given, or whose signal brought the change, else the one
    // being typed in.
    auto [field, change] = namedField(source ? source : sender());
    if (!field)
        std::tie(field, change) = namedField(QApplication::focusWidget());
    OnObjectChanged(object, change ? tr(change) : tr("promjenu svojstva"));
}

void TPropertyGroups::Select(TStickyObject *object) { m_selected = object; }

void TPropertyGroups::ShowKind(const TStickyObject *object)
{
    for (QGroupBox *g :
         {gbLabelProperties, gbImageProperties, gbShapeProperties, gbLineProperties, gbBarCodeProperties})
        g->hide();
    if (!object)
        return;
    switch (object->Kind()) {
    case TObjectKind::Text:
        gbLabelProperties->show();
        break;
    case TObjectKind::Image:
        gbImageProperties->show();
        break;
    case TObjectKind::Shape:
        gbShapeProperties->show();
        break;
    case TObjectKind::BarCode:
        gbBarCodeProperties->show();
        break;
    case TObjectKind::Line:
        gbLineProperties->show();
        break;
    }
}

void TPropertyGroups::buildText(QBoxLayout *column)
{
    gbLabelProperties = group("gbLabelProperties", tr("Svojstva teksta"), m_owner);
    auto *form = new QFormLayout(gbLabelProperties);
    edtText = new QPlainTextEdit(m_owner);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setTabChangesFocus(true);
    edtText->setFixedHeight(edtText->fontMetrics().lineSpacing() * 3 + 2 * edtText->frameWidth() + 8);
    form->addRow(tr("Tekst"), edtText);
    connect(edtText, &QPlainTextEdit::textChanged, this, [this] { textTyped(); });
    cbFontName = new QFontComboBox(m_owner);
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    seFontSize = new TNumberField(m_owner);
    seFontSize->setObjectName(QStringLiteral("seFontSize"));
    seFontSize->setRange(MinFontPoints, MaxFontPoints);
    seFontSize->setSingleStep(FontPointStep);
    SetRangeReason(*seFontSize, tr("veličina slova u točkama"));
    cbFontColor = colorBox("cbFontColor", m_owner);
    form->addRow(tr("Font"), cbFontName);
    form->addRow(tr("Veličina"), seFontSize);
    form->addRow(tr("Boja"), cbFontColor);
    cbTextAlign = pickList("cbTextAlign", kTextAligns, m_owner);
    form->addRow(tr("Poravnanje"), cbTextAlign);
    connect(cbTextAlign, &QComboBox::activated, this, [this] {
        const auto align = static_cast<TTextAlign>(codeOf(cbTextAlign));
        const auto apply = [this, align](TStickyText &text) {
            text.Element().Align = align;
            changed(text);
        };
        if (auto *text = selected<TStickyText>(TObjectKind::Text)) {
            apply(*text);
            forOthers<TStickyText>(TObjectKind::Text, apply);
        }
    });

    cbShrinkToFit = checkBox("cbShrinkToFit", tr("Smanji da stane"), m_owner);
    cbShrinkToFit->setToolTip(
        tr("Tekst koji ne stane u okvir ispisuje se manjim slovima, do %1 točaka.").arg(MinShrinkPoints));
    form->addRow(cbShrinkToFit);
    connect(cbShrinkToFit, &QCheckBox::clicked, this, [this](bool on) {
        const auto apply = [this, on](TStickyText &text) {
            text.Element().Shrink = on;
            changed(text);
        };
        if (auto *text = selected<TStickyText>(TObjectKind::Text)) {
            apply(*text);
            forOthers<TStickyText>(TObjectKind::Text, apply);
        }
    });

    auto *style = new QGroupBox(tr("Stil"), m_owner);
    auto *styleGrid = new QGridLayout(style);
    cbFontBold = checkBox("cbFontBold", tr("Podebljano"), m_owner);
    cbFontItalic = checkBox("cbFontItalic", tr("Zakošeno"), m_owner);
    cbFontUnderLine = checkBox("cbFontUnderLine", tr("Podcrtano"), m_owner);
    cbFontStrike = checkBox("cbFontStrike", tr("Precrtano"), m_owner);
    styleGrid->addWidget(cbFontBold, 0, 0);
    styleGrid->addWidget(cbFontItalic, 0, 1);
    styleGrid->addWidget(cbFontUnderLine, 1, 0);
    styleGrid->addWidget(cbFontStrike, 1, 1);
    form->addRow(style);

    auto *numbering = new QGroupBox(tr("Numeracija"), m_owner);
    auto *numberForm = new QFormLayout(numbering);
    cbAutoNumber = checkBox("cbAutoNumber", tr("Numeracija (oznaka %x% u tekstu)"), m_owner);
    seAutoNumberStart = numberField("seAutoNumberStart", m_owner);
    seAutoNumberStep = numberField("seAutoNumberStep", m_owner);
    seAutoNumberEnd = numberField("seAutoNumberEnd", m_owner);
    seAutoNumberStart->setValue(1);
    seAutoNumberStep->setValue(1);
    seAutoNumberEnd->setValue(0);
    numberForm->addRow(cbAutoNumber);
    numberForm->addRow(tr("Počni sa"), seAutoNumberStart);
    numberForm->addRow(tr("Povećaj za"), seAutoNumberStep);
    numberForm->addRow(tr("Završi sa"), seAutoNumberEnd);
    for (QSpinBox *f : {seAutoNumberStart, seAutoNumberStep, seAutoNumberEnd})
        f->setEnabled(false);
    form->addRow(numbering);
    column->addWidget(gbLabelProperties);

    connect(cbFontName, &QFontComboBox::currentFontChanged, this, [this] { applyTextFont(); });
    connect(seFontSize, &QDoubleSpinBox::valueChanged, this, [this] { applyTextFont(); });
    connect(cbFontColor, &TColorBox::ValueChosen, this, [this] { applyTextFont(); });
    for (QCheckBox *b : {cbFontBold, cbFontItalic, cbFontUnderLine, cbFontStrike})
        connect(b, &QCheckBox::toggled, this, [this] { applyTextFont(); });
    connect(cbAutoNumber, &QCheckBox::clicked, this, [this](bool on) { autoNumberClicked(on); });
    const std::pair<QSpinBox *, void (TStickyText::*)(std::int32_t)> numbers[] = {
        {seAutoNumberStart, &TStickyText::SetAutoNumberStart},
        {seAutoNumberStep, &TStickyText::SetAutoNumberStep},
        {seAutoNumberEnd, &TStickyText::SetAutoNumberEnd}};
    for (const auto &[field, setter] : numbers)
        connect(field, &QSpinBox::valueChanged, this, [this, setter = setter](int v) {
            if (auto *text = selected<TStickyText>(TObjectKind::Text)) {
                (text->*setter)(v);
                forOthers<TStickyText>(TObjectKind::Text, [&](TStickyText &other) { (other.*setter)(v); });
            }
        });
}

void TPropertyGroups::textTyped()
{
    auto *text = selected<TStickyText>(TObjectKind::Text);
    if (!text || !OnTextTyped || OnTextTyped(*text, edtText->toPlainText()))
        return;
    // More lines than the box holds: the field takes back what was typed,
    // and the caret stays where it was.
    const QString kept = text->Element().Paragraphs();
    const int caret = edtText->textCursor().position() - int(edtText->toPlainText().size() - kept.size());
    ScopedFlag filling(m_filling);
    edtText->setPlainText(kept);
    QTextCursor cursor = edtText->textCursor();
    cursor.setPosition(std::clamp(caret, 0, int(kept.size())));
    edtText->setTextCursor(cursor);
}

void TPropertyGroups::ShowTypedText(const TStickyText &text)
{
    const QString paragraphs = text.Element().Paragraphs();
    if (edtText->toPlainText() == paragraphs)
        return;
    ScopedFlag filling(m_filling);
    edtText->setPlainText(paragraphs);
}

void TPropertyGroups::applyTextFont()
{
    auto *text = selected<TStickyText>(TObjectKind::Text);
    if (!text)
        return;
    TFontDef &font = text->Element().Font;
    const TFontDef before = font;
    font.Name = cbFontName->currentText().trimmed().isEmpty() ? font.Name : cbFontName->currentText().trimmed();
    font.Size = FontPointsNearest(seFontSize->value());
    font.Color = cbFontColor->Value();
    font.Bold = cbFontBold->isChecked();
    font.Italic = cbFontItalic->isChecked();
    font.Underline = cbFontUnderLine->isChecked();
    font.Strikeout = cbFontStrike->isChecked();
    changed(*text);
    // The others take what changed, and keep the rest of their own font.
    const TFontDef after = font;
    forOthers<TStickyText>(TObjectKind::Text, [&](TStickyText &other) {
        TFontDef &f = other.Element().Font;
        for (auto field : {&TFontDef::Bold, &TFontDef::Italic, &TFontDef::Underline, &TFontDef::Strikeout})
            takeChanged(f.*field, before.*field, after.*field);
        takeChanged(f.Name, before.Name, after.Name);
        takeChanged(f.Size, before.Size, after.Size);
        takeChanged(f.Color, before.Color, after.Color);
    });
}

void TPropertyGroups::autoNumberClicked(bool on)
{
    for (QSpinBox *f : {seAutoNumberStart, seAutoNumberStep, seAutoNumberEnd})
        f->setEnabled(on);
    auto *text = selected<TStickyText>(TObjectKind::Text);
    if (!text)
        return;
    text->SetAutoNumber(on);
    const QString mark = QStringLiteral("%x%");
    QString whole = text->Element().Lines.join(QLatin1Char('\n'));
    if (on) {
        if (!whole.contains(mark))
            whole = whole.trimmed() + QLatin1Char(' ') + mark;
        text->SetAutoNumberStart(seAutoNumberStart->value());
        text->SetAutoNumberStep(seAutoNumberStep->value());
        text->SetAutoNumberEnd(seAutoNumberEnd->value());
    } else if (whole.contains(mark)) {
        whole = whole.remove(mark).trimmed();
    }
    text->Element().Lines = whole.isEmpty() ? QStringList() : whole.split(QLatin1Char('\n'));
    ShowTypedText(*text);
    changed(*text);
}

void TPropertyGroups::buildImage(QBoxLayout *column)
{
    gbImageProperties = group("gbImageProperties", tr("Slika"), m_owner);
    auto *layout = new QVBoxLayout(gbImageProperties);
    btnLoadImage = new QPushButton(tr("Učitaj sliku"), m_owner);
    btnLoadImage->setObjectName(QStringLiteral("btnLoadImage"));
    btnLoadImage->setAutoDefault(false);
    layout->addWidget(btnLoadImage);
    column->addWidget(gbImageProperties);
    connect(btnLoadImage, &QPushButton::clicked, this, [this] { LoadPicture(); });
}

void TPropertyGroups::LoadPicture()
{
    auto *image = selected<TStickyImage>(TObjectKind::Image);
    if (!image)
        return;
    const QString file = Messages::Current().OpenFileName(
        m_owner, tr("Učitaj sliku"),
        tr("Slike (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.svg *.wmf *.emf);;Sve datoteke (*)"));
    if (file.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    QString error;
    auto loaded = PictureFile::Load(file, &error);
    if (!loaded) {
        ShowMessage(m_owner, error);
        return;
    }
    const QByteArray &bytes = loaded->Bytes;
    image->Element().Picture = loaded->Picture;
    changed(*image, btnLoadImage);

    // The copy keeps the chosen file's bytes and the case of its extension;
    // it is written to Data/ when the design is saved.
    const QString name = PictureCopyName(m_designId, image->Box().Tag, QFileInfo(file).suffix());
    if (m_pendingPictures)
        (*m_pendingPictures)[name] = bytes;
    image->SetImageName(name);
}

void TPropertyGroups::buildShape(QBoxLayout *column)
{
    gbShapeProperties = group("gbShapeProperties", tr("Oblik"), m_owner);
    auto *form = new QFormLayout(gbShapeProperties);
    cbShapeKind = pickList("cbShapeKind", kShapeKinds, m_owner);
    form->addRow(tr("Vrsta"), cbShapeKind);
    auto *pen = new QGroupBox(tr("Okvir"), m_owner);
    auto *penForm = new QFormLayout(pen);
    cbPenColor = colorBox("cbPenColor", m_owner);
    sePenSize = new QSpinBox(m_owner);
    sePenSize->setObjectName(QStringLiteral("sePenSize"));
    sePenSize->setRange(1, 10);
    sePenSize->setSuffix(QStringLiteral(" px"));
    sePenSize->setValue(1);
    cbPenStyle = pickList("cbPenStyle", kPenStyles, m_owner);
    penForm->addRow(tr("Boja"), cbPenColor);
    penForm->addRow(tr("Debljina"), sePenSize);
    penForm->addRow(tr("Stil"), cbPenStyle);
    form->addRow(pen);
    auto *brush = new QGroupBox(tr("Površina"), m_owner);
    auto *brushForm = new QFormLayout(brush);
    cbBrushColor = colorBox("cbBrushColor", m_owner);
    cbBrushStyle = pickList("cbBrushStyle", kBrushStyles, m_owner);
    brushForm->addRow(tr("Boja"), cbBrushColor);
    brushForm->addRow(tr("Stil"), cbBrushStyle);
    form->addRow(brush);
    column->addWidget(gbShapeProperties);

    for (QComboBox *list : {cbShapeKind, cbPenStyle, cbBrushStyle})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { applyShape(); });
    for (TColorBox *box : {cbPenColor, cbBrushColor})
        connect(box, &TColorBox::ValueChosen, this, [this] { applyShape(); });
    connect(sePenSize, &QSpinBox::valueChanged, this, [this] { applyShape(); });
}

void TPropertyGroups::buildLine(QBoxLayout *column)
{
    gbLineProperties = group("gbLineProperties", tr("Linija"), m_owner);
    auto *form = new QFormLayout(gbLineProperties);
    cbLineDirection = pickList("cbLineDirection", kLineDirections, m_owner);
    cbLineColor = colorBox("cbLineColor", m_owner);
    seLineWidth = new QSpinBox(m_owner);
    seLineWidth->setObjectName(QStringLiteral("seLineWidth"));
    seLineWidth->setRange(1, 20);
    seLineWidth->setSuffix(QStringLiteral(" px"));
    cbLineStyle = pickList("cbLineStyle", kLinePenStyles, m_owner);
    form->addRow(tr("Smjer"), cbLineDirection);
    form->addRow(tr("Boja"), cbLineColor);
    form->addRow(tr("Debljina"), seLineWidth);
    form->addRow(tr("Stil"), cbLineStyle);
    column->addWidget(gbLineProperties);
    for (QComboBox *list : {cbLineDirection, cbLineStyle})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { applyLine(); });
    connect(cbLineColor, &TColorBox::ValueChosen, this, [this] { applyLine(); });
    connect(seLineWidth, &QSpinBox::valueChanged, this, [this] { applyLine(); });
}

void TPropertyGroups::applyLine()
{
    auto *line = selected<TStickyLine>(TObjectKind::Line);
    if (!line)
        return;
    TLineElement &e = line->Element();
    const TLineElement before = e;
    e.Direction = static_cast<TLineDirection>(codeOf(cbLineDirection));
    e.Pen.Color = cbLineColor->Value();
    e.Pen.Width = seLineWidth->value();
    e.Pen.Style = static_cast<TPenStyle>(codeOf(cbLineStyle));
    changed(*line);
    const TLineElement after = e;
    forOthers<TStickyLine>(TObjectKind::Line, [&](TStickyLine &other) {
        TLineElement &o = other.Element();
        takeChanged(o.Direction, before.Direction, after.Direction);
        takeChanged(o.Pen.Color, before.Pen.Color, after.Pen.Color);
        takeChanged(o.Pen.Width, before.Pen.Width, after.Pen.Width);
        takeChanged(o.Pen.Style, before.Pen.Style, after.Pen.Style);
    });
}

void TPropertyGroups::applyShape()
{
    auto *shape = selected<TStickyShape>(TObjectKind::Shape);
    if (!shape)
        return;
    TShapeElement &e = shape->Element();
    const TShapeElement before = e;
    e.Shape = static_cast<TShapeType>(codeOf(cbShapeKind));
    e.Pen.Color = cbPenColor->Value();
    e.Pen.Width = sePenSize->value();
    e.Pen.Style = static_cast<TPenStyle>(codeOf(cbPenStyle));
    e.Brush.Color = cbBrushColor->Value();
    e.Brush.Style = static_cast<TBrushStyle>(codeOf(cbBrushStyle));
    changed(*shape);
    const TShapeElement after = e;
    forOthers<TStickyShape>(TObjectKind::Shape, [&](TStickyShape &other) {
        TShapeElement &o = other.Element();
        takeChanged(o.Shape, before.Shape, after.Shape);
        takeChanged(o.Pen.Color, before.Pen.Color, after.Pen.Color);
        takeChanged(o.Pen.Width, before.Pen.Width, after.Pen.Width);
        takeChanged(o.Pen.Style, before.Pen.Style, after.Pen.Style);
        takeChanged(o.Brush.Color, before.Brush.Color, after.Brush.Color);
        takeChanged(o.Brush.Style, before.Brush.Style, after.Brush.Style);
    });
}

namespace {

// The symbologies under a heading for each group; a heading cannot be chosen.
QComboBox *symbologyList(QWidget *owner)
{
    auto *box = new QComboBox(owner);
    box->setObjectName(QStringLiteral("cbSymbology"));
    auto *model = new QStandardItemModel(box);
    QString group;
    for (const TSymbologyInfo &info : Symbologies()) {
        if (SymbologyGroupCaption(info.Id) != group) {
            group = SymbologyGroupCaption(info.Id);
            auto *heading = new QStandardItem(group);
            heading->setFlags(Qt::NoItemFlags);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            model->appendRow(heading);
        }
        auto *item = new QStandardItem(QStringLiteral("    ") + SymbologyCaption(info.Id));
        item->setData(int(info.Id), Qt::UserRole);
        model->appendRow(item);
    }
    box->setModel(model);
    box->setMaxVisibleItems(model->rowCount());
    return box;
}

}  // namespace

void TPropertyGroups::buildBarCode(QBoxLayout *column)
{
    gbBarCodeProperties = group("gbBarCodeProperties", tr("Barkod"), m_owner);
    auto *layout = new QVBoxLayout(gbBarCodeProperties);
    rgBarCodeType = new QGroupBox(tr("Tip barkoda"), m_owner);
    rgBarCodeType->setObjectName(QStringLiteral("rgBarCodeType"));
    cbSymbology = symbologyList(rgBarCodeType);
    (new QVBoxLayout(rgBarCodeType))->addWidget(cbSymbology);
    pickSymbology(TSymbology::Ean8);
    edtBarCode = new QLineEdit(m_owner);
    edtBarCode->setObjectName(QStringLiteral("edtBarCode"));
    cbControlNumber = checkBox("cbControlNumber", tr("Izračunaj kontrolni broj"), m_owner);
    layout->addWidget(rgBarCodeType);
    layout->addWidget(new QLabel(tr("Barkod"), m_owner));
    layout->addWidget(edtBarCode);
    lblCodeProblem = new QLabel(m_owner);
    lblCodeProblem->setObjectName(QStringLiteral("lblCodeProblem"));
    lblCodeProblem->setWordWrap(true);
    lblCodeProblem->setStyleSheet(Colors::WarningStyle());
    layout->addWidget(lblCodeProblem);
    layout->addWidget(cbControlNumber);

    auto *settings = m_codeSettings = new QFormLayout;
    layout->addLayout(settings);
    seRatio = new QDoubleSpinBox(m_owner);
    seRatio->setObjectName(QStringLiteral("seRatio"));
    seRatio->setRange(2.0, 3.0);
    seRatio->setSingleStep(0.1);
    seRatio->setDecimals(2);
    settings->addRow(tr("Omjer širokih i uskih crta"), seRatio);
    cbErrorCorrection = new QComboBox(m_owner);
    cbErrorCorrection->setObjectName(QStringLiteral("cbErrorCorrection"));
    settings->addRow(tr("Ispravljanje pogrešaka"), cbErrorCorrection);
    edtAddOn = new QLineEdit(m_owner);
    edtAddOn->setObjectName(QStringLiteral("edtAddOn"));
    edtAddOn->setPlaceholderText(tr("2 ili 5 znamenki"));
    settings->addRow(tr("Dodatak"), edtAddOn);
    seModule = fineLengthField("seModule", MaxModuleMm, 0.01, m_owner);
    seModule->setSpecialValueText(tr("prema okviru"));
    seModule->setToolTip(tr("Širina najuže crte (X). Prema okviru: najšira koja stane."));
    settings->addRow(tr("Modul (X)"), seModule);
    seBarReduction = fineLengthField("seBarReduction", MaxBarReductionMm, 0.005, m_owner);
    seBarReduction->setToolTip(tr("Za pisače čija se tinta razlije: svaka crta toliko uža."));
    settings->addRow(tr("Stanjivanje crta"), seBarReduction);
    cbShowText = checkBox("cbShowText", tr("Tekst ispod crtica"), m_owner);
    layout->addWidget(cbShowText);
    layout->addStretch();
    column->addWidget(gbBarCodeProperties);
    showCodeSettings();

    const auto apply = [this](const std::function<void(TStickyBarCode &)> &what) {
        ShowCodeProblem();
        if (auto *barcode = selected<TStickyBarCode>(TObjectKind::BarCode)) {
            what(*barcode);
            changed(*barcode);
            forOthers<TStickyBarCode>(TObjectKind::BarCode, what);
        }
    };
    connect(cbSymbology, &QComboBox::activated, this, [this, apply] {
        showCodeSettings();
        const TSymbology symbology = pickedSymbology();
        apply([symbology](TStickyBarCode &b) { b.SetSymbology(symbology); });
    });
    connect(cbControlNumber, &QCheckBox::clicked, this,
            [apply](bool on) { apply([on](TStickyBarCode &b) { b.SetAddsCheckDigit(on); }); });
    connect(seRatio, &QDoubleSpinBox::valueChanged, this, [this, apply](double value) {
        if (!m_filling)
            apply([value](TStickyBarCode &b) { b.SetRatio(value); });
    });
    connect(cbErrorCorrection, &QComboBox::activated, this,
            [apply](int level) { apply([level](TStickyBarCode &b) { b.SetCorrection(level); }); });
    connect(cbShowText, &QCheckBox::clicked, this,
            [apply](bool on) { apply([on](TStickyBarCode &b) { b.SetShowText(on); }); });
    connect(edtAddOn, &QLineEdit::textEdited, this,
            [apply](const QString &text) { apply([text](TStickyBarCode &b) { b.SetAddOn(text); }); });
    connect(seModule, &QDoubleSpinBox::valueChanged, this, [this, apply](double value) {
        if (m_filling)
            return;
        apply([value](TStickyBarCode &b) { b.SetModuleMm(value); });
        ShowCodeProblem();
    });
    connect(seBarReduction, &QDoubleSpinBox::valueChanged, this, [this, apply](double value) {
        if (!m_filling)
            apply([value](TStickyBarCode &b) { b.SetBarReductionMm(value); });
    });
    connect(edtBarCode, &QLineEdit::textChanged, this, [this](const QString &text) {
        ShowCodeProblem();
        if (auto *barcode = selected<TStickyBarCode>(TObjectKind::BarCode)) {
            barcode->SetCode(text);
            changed(*barcode);
        }
    });
}

TSymbology TPropertyGroups::pickedSymbology() const
{
    return static_cast<TSymbology>(cbSymbology->currentData().toInt());
}

void TPropertyGroups::pickSymbology(TSymbology symbology)
{
    cbSymbology->setCurrentIndex(cbSymbology->findData(int(symbology)));
}

// Only the settings that the chosen symbology has.
void TPropertyGroups::showCodeSettings()
{
    const TSymbology symbology = pickedSymbology();
    const TSymbologyInfo &info = SymbologyInfo(symbology);
    cbControlNumber->setVisible(info.CheckDigitOption);
    const auto showRow = [this](QWidget *field, bool on) { m_codeSettings->setRowVisible(field, on); };
    showRow(seRatio, HasRatio(symbology));
    seRatio->setMinimum(MinRatio(symbology));
    showRow(edtAddOn, info.AddOnOption);
    const QStringList captions = CorrectionCaptions(info.Correction);
    if (cbErrorCorrection->count() != captions.size() || cbErrorCorrection->itemText(0) != captions.value(0)) {
        // The level shown is the selected code's own.
        const auto *barcode = selected<TStickyBarCode>(TObjectKind::BarCode);
        const int level = barcode ? barcode->LabelCode().Correction : cbErrorCorrection->currentIndex();
        cbErrorCorrection->clear();
        cbErrorCorrection->addItems(captions);
        cbErrorCorrection->setCurrentIndex(std::clamp(level, 0, int(captions.size()) - 1));
    }
    showRow(cbErrorCorrection, !captions.isEmpty());
    cbShowText->setVisible(HasTextOption(symbology));
}

void TPropertyGroups::ShowCodeProblem()
{
    TLabelCode code;
    if (const auto *barcode = selected<TStickyBarCode>(TObjectKind::BarCode))
        code = barcode->LabelCode();
    code.Symbology = pickedSymbology();
    code.Code = edtBarCode->text();
    code.CalcCheckDigit = cbControlNumber->isChecked();
    code.AddOn = edtAddOn->text();
    QStringList problems;
    if (QString p = ScanProblem(code); !p.isEmpty() && !TakesDataFields(code.Code))
        problems << p;
    if (const auto *barcode = selected<TStickyBarCode>(TObjectKind::BarCode))
        if (QString w = barcode->FitProblem(); !w.isEmpty() && !TakesDataFields(code.Code))
            problems << w;
    lblCodeProblem->setText(problems.join(QLatin1Char('\n')));
    lblCodeProblem->setVisible(!problems.isEmpty());
}

void TPropertyGroups::FillFrom(TStickyObject &object)
{
    ScopedFlag filling(m_filling);
    switch (object.Kind()) {
    case TObjectKind::Text: {
        const auto &text = static_cast<TStickyText &>(object);
        ShowTypedText(text);
        const TFontDef &font = text.Element().Font;
        cbFontName->setCurrentFont(QFont(font.Name));
        // A font this machine lacks (Tahoma from Windows) keeps its name:
        // the list shows it, and other changes leave it in the file.
        cbFontName->setEditText(font.Name);
        seFontSize->setValue(font.Size);
        cbFontColor->SetValue(font.Color);
        cbFontBold->setChecked(font.Bold);
        cbFontItalic->setChecked(font.Italic);
        cbFontUnderLine->setChecked(font.Underline);
        cbFontStrike->setChecked(font.Strikeout);
        cbShrinkToFit->setChecked(text.Element().Shrink);
        pickCode(cbTextAlign, int(text.Element().Align));
        cbAutoNumber->setChecked(text.AutoNumber());
        if (text.AutoNumber()) {
            seAutoNumberStart->setValue(text.AutoNumberStart());
            seAutoNumberStep->setValue(text.AutoNumberStep());
            seAutoNumberEnd->setValue(text.AutoNumberEnd());
        }
        for (QSpinBox *f : {seAutoNumberStart, seAutoNumberStep, seAutoNumberEnd})
            f->setEnabled(text.AutoNumber());
        break;
    }
    case TObjectKind::Image: {
        auto &image = static_cast<TStickyImage &>(object);
        const QString path =
            m_dataFolder + PictureCopyName(m_designId, image.Box().Tag, QFileInfo(image.ImageName()).suffix());
        if (!image.ImageName().isEmpty())
            if (const auto loaded = PictureFile::Load(path))
                image.Element().Picture = loaded->Picture;
        changed(image);
        break;
    }
    case TObjectKind::Shape: {
        const TShapeElement &e = static_cast<TStickyShape &>(object).Element();
        pickCode(cbShapeKind, int(e.Shape));
        cbPenColor->SetValue(e.Pen.Color);
        sePenSize->setValue(e.Pen.Width);
        pickCode(cbPenStyle, int(e.Pen.Style));
        cbBrushColor->SetValue(e.Brush.Color);
        pickCode(cbBrushStyle, int(e.Brush.Style));
        break;
    }
    case TObjectKind::Line: {
        const TLineElement &e = static_cast<TStickyLine &>(object).Element();
        pickCode(cbLineDirection, int(e.Direction));
        cbLineColor->SetValue(e.Pen.Color);
        seLineWidth->setValue(e.Pen.Width);
        pickCode(cbLineStyle, int(e.Pen.Style));
        break;
    }
    case TObjectKind::BarCode: {
        const auto &barcode = static_cast<TStickyBarCode &>(object);
        const TLabelCode &code = barcode.LabelCode();
        pickSymbology(code.Symbology);
        showCodeSettings();
        cbControlNumber->setChecked(code.CalcCheckDigit);
        seRatio->setValue(code.Ratio);
        cbErrorCorrection->setCurrentIndex(code.Correction);
        cbShowText->setChecked(code.ShowText);
        edtAddOn->setText(code.AddOn);
        seModule->setValue(code.ModuleMm);
        seBarReduction->setValue(code.BarReductionMm);
        edtBarCode->setText(code.Code);
        ShowCodeProblem();
        break;
    }
    }
}
