// "Svojstva teksta": a text's lines, font, alignment and running number.
#include "core/ScopedFlag.h"
#include "designer/ElementViews.h"
#include "designer/FieldMarks.h"
#include "designer/PropertyGroup.h"
#include "label/LabelDocument.h"
#include "label/StickyText.h"
#include "widgets/ColorBox.h"
#include "widgets/DrawnIcon.h"
#include "widgets/NumberField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <algorithm>

namespace {

// Edits the text objects of a label through a column of fields. Fill loads an object into the
// fields; each field's signal then writes the setting to the shown text, and most settings also go
// to the other selected texts. The handlers ask for the shown text first and do nothing when there
// is none. Setting a field from code can emit the same signals as the user's typing, so Fill,
// Follow and textTyped raise the context's Filling flag while they write. The text itself goes
// through the context's TextTyped, which may refuse it.
constexpr TPickEntry kTextAligns[] = {
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Lijevo"), 0},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Sredina"), 1},
    {QT_TRANSLATE_NOOP("TPropertyGroups", "Desno"), 2},
};

// The mark that goes with numbering: autoNumberClicked adds it to a text that lacks it, and takes
// out every occurrence when numbering is switched off.
const QString RunningNumber = QStringLiteral("%x%");

QSpinBox *numberField(const char *name, QWidget *owner)
{
    auto *field = new TIntField(owner);
    field->setObjectName(QLatin1String(name));
    SetFieldRange(*field, 0, 0);
    return field;
}

// The fields belong to their Qt parents, and the pointers here only refer to them. They are set
// while the constructor runs, so the build methods must have finished before Fill or a handler
// reads them.
class TTextGroup final : public TPropertyGroup {
    Q_DECLARE_TR_FUNCTIONS(TPropertyGroups)
public:
    explicit TTextGroup(TGroupContext &context);

    TObjectKind Kind() const override { return TObjectKind::Text; }
    TPlacingCommand Command() const override;
    void Fill(TStickyObject &object) override;
    // Shows the text as it now reads in the group's field.
    void Follow(TStickyObject &object) override;
    QWidget *CreateView(TStickyObject &object, QWidget *area) override;
    bool InsertField(const QString &field) override;

private:
    // The rows of the group, top to bottom, with what each field does.
    void buildFont(QFormLayout *form);
    void buildStyle(QFormLayout *form);
    void buildNumbering(QFormLayout *form);
    // Applies a change of one setting to the shown text and the other
    // selected ones.
    void applyToAll(const std::function<void(TStickyText &)> &what);
    // Takes the group's field into the shown text.
    void textTyped();
    void applyFont();
    void autoNumberClicked(bool on);

    QPlainTextEdit *edtText = nullptr;
    QFontComboBox *cbFontName = nullptr;
    QDoubleSpinBox *seFontSize = nullptr;
    TColorBox *cbFontColor = nullptr;
    QComboBox *cbTextAlign = nullptr;
    QCheckBox *cbFontBold = nullptr;
    QCheckBox *cbFontItalic = nullptr;
    QCheckBox *cbFontUnderLine = nullptr;
    QCheckBox *cbFontStrike = nullptr;
    QCheckBox *cbShrinkToFit = nullptr;
    QCheckBox *cbAutoNumber = nullptr;
    // These three are enabled only while cbAutoNumber is ticked; Fill and autoNumberClicked keep
    // them in step with it.
    QSpinBox *seAutoNumberStart = nullptr;
    QSpinBox *seAutoNumberStep = nullptr;
    QSpinBox *seAutoNumberEnd = nullptr;
};

// Rows are appended to the form, so the order of the calls here is the order on screen.
TTextGroup::TTextGroup(TGroupContext &context) : TPropertyGroup(context, "gbLabelProperties", tr("Svojstva teksta"))
{
    QWidget *owner = m_context.Owner;
    auto *form = new QFormLayout(m_box);
    edtText = new QPlainTextEdit(owner);
    edtText->setObjectName(QStringLiteral("edtText"));
    // Tab moves on to the next field instead of putting a tab character into the text.
    edtText->setTabChangesFocus(true);
    // Room for three lines, the frame on both sides and 8 pixels more: with a line spacing of 16
    // and a frame of 1 that is 48 + 2 + 8 = 58.
    edtText->setFixedHeight(edtText->fontMetrics().lineSpacing() * 3 + 2 * edtText->frameWidth() + 8);
    form->addRow(tr("Tekst"), edtText);
    // This fires for text set by code as well as for typing, so the marks are renewed after Fill
    // and Follow too.
    connect(edtText, &QPlainTextEdit::textChanged, this, [this] {
        MarkFields(*edtText);
        textTyped();
    });
    buildFont(form);
    cbTextAlign =
        named(PickList("cbTextAlign", kTextAligns, owner), QT_TRANSLATE_NOOP("TPropertyGroups", "poravnanje teksta"));
    form->addRow(tr("Poravnanje"), cbTextAlign);
    // activated comes only from the user's choice, so PickCode in Fill does not bring this handler
    // about.
    connect(cbTextAlign, &QComboBox::activated, this, [this] {
        // The codes of kTextAligns are the numeric values of TTextAlign: Fill casts the other way,
        // so the two must stay in step.
        const auto align = static_cast<TTextAlign>(PickedCode(cbTextAlign));
        applyToAll([align](TStickyText &text) { text.Element().Align = align; });
    });
    cbShrinkToFit = named(CheckBox("cbShrinkToFit", tr("Smanji da stane"), owner),
                          QT_TRANSLATE_NOOP("TPropertyGroups", "smanjivanje teksta"));
    cbShrinkToFit->setToolTip(
        tr("Tekst koji ne stane u okvir ispisuje se manjim slovima, do %1 točaka.").arg(MinShrinkPoints));
    form->addRow(cbShrinkToFit);
    // clicked, unlike toggled, is not emitted by setChecked, so showing another text does not
    // write the setting back.
    connect(cbShrinkToFit, &QCheckBox::clicked, this,
            [this](bool on) { applyToAll([on](TStickyText &text) { text.Element().Shrink = on; }); });
    buildStyle(form);
    buildNumbering(form);
}

void TTextGroup::buildStyle(QFormLayout *form)
{
    QWidget *owner = m_context.Owner;
    auto *style = new QGroupBox(tr("Stil"), owner);
    auto *styleGrid = new QGridLayout(style);
    cbFontBold = named(CheckBox("cbFontBold", tr("Podebljano"), owner),
                       QT_TRANSLATE_NOOP("TPropertyGroups", "podebljana slova"));
    cbFontItalic =
        named(CheckBox("cbFontItalic", tr("Zakošeno"), owner), QT_TRANSLATE_NOOP("TPropertyGroups", "kosa slova"));
    cbFontUnderLine = named(CheckBox("cbFontUnderLine", tr("Podcrtano"), owner),
                            QT_TRANSLATE_NOOP("TPropertyGroups", "podcrtavanje"));
    cbFontStrike =
        named(CheckBox("cbFontStrike", tr("Precrtano"), owner), QT_TRANSLATE_NOOP("TPropertyGroups", "precrtavanje"));
    styleGrid->addWidget(cbFontBold, 0, 0);
    styleGrid->addWidget(cbFontItalic, 0, 1);
    styleGrid->addWidget(cbFontUnderLine, 1, 0);
    styleGrid->addWidget(cbFontStrike, 1, 1);
    form->addRow(style);
    // toggled is emitted by setChecked too, so Fill sets off applyFont while only some of the
    // fields show the new text; the Filling flag is up during that time.
    for (QCheckBox *b : {cbFontBold, cbFontItalic, cbFontUnderLine, cbFontStrike})
        connect(b, &QCheckBox::toggled, this, [this] { applyFont(); });
}

void TTextGroup::buildFont(QFormLayout *form)
{
    QWidget *owner = m_context.Owner;
    cbFontName = named(new QFontComboBox(owner), QT_TRANSLATE_NOOP("TPropertyGroups", "font"));
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    // As narrow as the property column, however long the fonts' names.
    cbFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFontName->setMinimumContentsLength(12);
    seFontSize = named(new TNumberField(owner), QT_TRANSLATE_NOOP("TPropertyGroups", "veličinu fonta"));
    seFontSize->setObjectName(QStringLiteral("seFontSize"));
    seFontSize->setRange(MinFontPoints, MaxFontPoints);
    seFontSize->setSingleStep(FontPointStep);
    SetRangeReason(*seFontSize, tr("veličina slova u točkama"));
    cbFontColor = named(ColorBox("cbFontColor", owner), QT_TRANSLATE_NOOP("TPropertyGroups", "boju teksta"));
    form->addRow(tr("Font"), cbFontName);
    form->addRow(tr("Veličina"), seFontSize);
    form->addRow(tr("Boja"), cbFontColor);
    // The three signals share one handler, since applyFont reads all the font fields whichever of
    // them changed.
    connect(cbFontName, &QFontComboBox::currentFontChanged, this, [this] { applyFont(); });
    connect(seFontSize, &QDoubleSpinBox::valueChanged, this, [this] { applyFont(); });
    connect(cbFontColor, &TColorBox::ValueChosen, this, [this] { applyFont(); });
}

void TTextGroup::buildNumbering(QFormLayout *form)
{
    QWidget *owner = m_context.Owner;
    auto *numbering = new QGroupBox(tr("Numeracija"), owner);
    auto *numberForm = new QFormLayout(numbering);
    cbAutoNumber = named(CheckBox("cbAutoNumber", tr("Numeracija (oznaka %x% u tekstu)"), owner),
                         QT_TRANSLATE_NOOP("TPropertyGroups", "brojanje"));
    seAutoNumberStart =
        named(numberField("seAutoNumberStart", owner), QT_TRANSLATE_NOOP("TPropertyGroups", "prvi broj"));
    seAutoNumberStep =
        named(numberField("seAutoNumberStep", owner), QT_TRANSLATE_NOOP("TPropertyGroups", "korak brojanja"));
    seAutoNumberEnd = named(numberField("seAutoNumberEnd", owner), QT_TRANSLATE_NOOP("TPropertyGroups", "zadnji broj"));
    // Set before the fields are connected, so these starting values reach no text. They are what a
    // text gets if numbering is switched on before Fill has shown a numbered one.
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
    // Must be clicked and not toggled: ticking the box in Fill would otherwise run
    // autoNumberClicked, which edits the text's lines.
    connect(cbAutoNumber, &QCheckBox::clicked, this, [this](bool on) { autoNumberClicked(on); });
    const std::pair<QSpinBox *, void (TStickyText::*)(std::int32_t)> numbers[] = {
        {seAutoNumberStart, &TStickyText::SetAutoNumberStart},
        {seAutoNumberStep, &TStickyText::SetAutoNumberStep},
        {seAutoNumberEnd, &TStickyText::SetAutoNumberEnd}};
    // The setter is copied into the handler because the array and the loop's names are gone by the
    // time a signal comes.
    for (const auto &[field, setter] : numbers)
        connect(field, &QSpinBox::valueChanged, this,
                [this, setter = setter](int v) { applyToAll([&](TStickyText &text) { (text.*setter)(v); }); });
}

TPlacingCommand TTextGroup::Command() const
{
    return {"btnText", tr("Dodaj tekst"), DrawnIcon([](QPainter &p) {
                // A copy of the painter's font, so the letter keeps its family and only the weight
                // and size differ.
                QFont f = p.font();
                f.setBold(true);
                f.setPixelSize(20);
                p.setFont(f);
                p.setPen(IconInk());
                p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("T"));
            })};
}

// The change runs once for the shown text, which is reported, and then for the others. It must
// therefore set a value outright and not build on what an earlier run left behind.
void TTextGroup::applyToAll(const std::function<void(TStickyText &)> &what)
{
    auto *text = shown<TStickyText>();
    if (!text)
        return;
    what(*text);
    changed(*text);
    forOthers<TStickyText>(what);
}

void TTextGroup::textTyped()
{
    auto *text = shown<TStickyText>();
    // TextTyped receives the whole text of the field and answers whether it was taken; only a
    // refusal goes on to the lines below.
    if (!text || !m_context.TextTyped || m_context.TextTyped(*text, edtText->toPlainText()))
        return;
    // More lines than the box holds: the field takes back what was typed,
    // and the caret stays where it was.
    const QString kept = text->Element().Paragraphs();
    // The caret moves back by as many characters as are taken away. If 5 characters were kept and
    // one typed at position 3, the field has 6 and the caret is at 4, so it returns to 4 - (6 - 5)
    // = 3.
    const int caret = edtText->textCursor().position() - int(edtText->toPlainText().size() - kept.size());
    // setPlainText emits textChanged and so enters textTyped again; the flag has to be up before
    // that. It also sends the caret to the start, which is why the caret is placed again
    // afterwards.
    ScopedFlag filling(m_context.Filling);
    edtText->setPlainText(kept);
    QTextCursor cursor = edtText->textCursor();
    // Replacing a selection or pasting can put the reckoned position outside the kept text, and a
    // cursor accepts only positions within it.
    cursor.setPosition(std::clamp(caret, 0, int(kept.size())));
    edtText->setTextCursor(cursor);
}

void TTextGroup::Follow(TStickyObject &object)
{
    const QString paragraphs = static_cast<const TStickyText &>(object).Element().Paragraphs();
    // Setting an equal text would still move the caret to the start and drop the field's undo
    // history, which would disturb someone typing in it.
    if (edtText->toPlainText() == paragraphs)
        return;
    ScopedFlag filling(m_context.Filling);
    edtText->setPlainText(paragraphs);
}

void TTextGroup::applyFont()
{
    auto *text = shown<TStickyText>();
    if (!text)
        return;
    TFontDef &font = text->Element().Font;
    // A copy taken before the fields are read, since font is a reference into the text and changes
    // below. The difference between the two copies decides what the other texts take.
    const TFontDef before = font;
    // An empty name, as while a new one is being typed, leaves the text's font as it was.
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
    // If the shown text is 12 points and turns bold, another text of 8 points turns bold and stays
    // at 8, because the size is equal in before and after.
    forOthers<TStickyText>([&](TStickyText &other) {
        TFontDef &f = other.Element().Font;
        for (auto field : {&TFontDef::Bold, &TFontDef::Italic, &TFontDef::Underline, &TFontDef::Strikeout})
            TakeChanged(f.*field, before.*field, after.*field);
        TakeChanged(f.Name, before.Name, after.Name);
        TakeChanged(f.Size, before.Size, after.Size);
        TakeChanged(f.Color, before.Color, after.Color);
    });
}

// Works on the shown text alone: the other selected texts keep their lines and their numbering
// switch. The number fields themselves go through applyToAll and so do reach them.
void TTextGroup::autoNumberClicked(bool on)
{
    for (QSpinBox *f : {seAutoNumberStart, seAutoNumberStep, seAutoNumberEnd})
        f->setEnabled(on);
    auto *text = shown<TStickyText>();
    if (!text)
        return;
    text->SetAutoNumber(on);
    // Joined into one string so the mark can be looked for and the ends trimmed across all lines
    // at once; the split below makes lines of it again.
    QString whole = text->Element().Lines.join(QLatin1Char('\n'));
    if (on) {
        // The mark goes after the last word: "Kutija" becomes "Kutija %x%". A text that already
        // has it, wherever it stands, is left as written.
        if (!whole.contains(RunningNumber))
            whole = whole.trimmed() + QLatin1Char(' ') + RunningNumber;
        // The fields may hold numbers this text never had, so all three are handed over to make
        // the text agree with what is shown.
        text->SetAutoNumberStart(seAutoNumberStart->value());
        text->SetAutoNumberStep(seAutoNumberStep->value());
        text->SetAutoNumberEnd(seAutoNumberEnd->value());
    } else if (whole.contains(RunningNumber)) {
        whole = whole.remove(RunningNumber).trimmed();
    }
    // Splitting an empty string gives one empty line, so an empty text is stored as no lines at
    // all.
    text->Element().Lines = whole.isEmpty() ? QStringList() : whole.split(QLatin1Char('\n'));
    // Brings the edited lines into the field under the Filling flag, before the change is
    // reported.
    Follow(*text);
    changed(*text);
}

void TTextGroup::Fill(TStickyObject &object)
{
    // Held to the end of the method: the setters below emit change signals one by one, while the
    // fields are still a mix of the former text's settings and this one's.
    ScopedFlag filling(m_context.Filling);
    const auto &text = static_cast<TStickyText &>(object);
    Follow(object);
    const TFontDef &font = text.Element().Font;
    cbFontName->setCurrentFont(QFont(font.Name));
    // A font this machine lacks (Tahoma from Windows) keeps its name: the
    // list shows it, and other changes leave it in the file.
    cbFontName->setEditText(font.Name);
    seFontSize->setValue(font.Size);
    cbFontColor->SetValue(font.Color);
    cbFontBold->setChecked(font.Bold);
    cbFontItalic->setChecked(font.Italic);
    cbFontUnderLine->setChecked(font.Underline);
    cbFontStrike->setChecked(font.Strikeout);
    cbShrinkToFit->setChecked(text.Element().Shrink);
    PickCode(cbTextAlign, int(text.Element().Align));
    cbAutoNumber->setChecked(text.AutoNumber());
    // A text without numbering leaves the former numbers standing in the disabled fields;
    // switching numbering on then gives it those.
    if (text.AutoNumber()) {
        seAutoNumberStart->setValue(text.AutoNumberStart());
        seAutoNumberStep->setValue(text.AutoNumberStep());
        seAutoNumberEnd->setValue(text.AutoNumberEnd());
    }
    for (QSpinBox *f : {seAutoNumberStart, seAutoNumberStep, seAutoNumberEnd})
        f->setEnabled(text.AutoNumber());
}

// False tells the caller that no text is shown here and the field went nowhere.
bool TTextGroup::InsertField(const QString &field)
{
    if (!shown<TStickyText>())
        return false;
    // Without focus the caret is wherever it was last left, so the field is added at the end;
    // moving there also drops any selection, which the insertion would replace.
    if (!edtText->hasFocus())
        edtText->moveCursor(QTextCursor::End);
    // This emits textChanged, so the insertion passes through textTyped like typing and may be
    // taken back there; the result is true even then.
    edtText->insertPlainText(field);
    return true;
}

QWidget *TTextGroup::CreateView(TStickyObject &object, QWidget *area)
{
    auto &text = static_cast<TStickyText &>(object);
    auto *view = new TTextElementView(text, area);
    // Typing into its box, or into the group's field through it, is a step.
    connect(view, &TTextElementView::Typed, this,
            [this, &text] { m_context.Document.Changed(text, tr("upis teksta")); });
    return view;
}

}  // namespace

// The class is hidden in the unnamed namespace, so this is how the rest of the program gets one;
// the caller owns the group.
std::unique_ptr<TPropertyGroup> NewTextGroup(TGroupContext &context) { return std::make_unique<TTextGroup>(context); }
