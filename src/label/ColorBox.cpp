/*
 * Fills a combo box with the named colours, each with a swatch, a Croatian caption and its TColor
 * as item data, followed by an entry that opens a colour picker. A colour without an entry gets
 * one just before that last entry, so the picker's row moves down while earlier rows keep their
 * index. m_previous remembers the row of the last real colour, which a cancelled pick returns to.
 * ValueChosen is emitted for the user's choices, not for SetValue.
 */
#include "label/ColorBox.h"

#include "core/Messages.h"

#include <QAbstractItemView>
#include <QPainter>

#include <map>
#include <QPixmap>

namespace {

// What the user reads for each named colour; files keep the stored names.
const std::map<QString, const char *> &captions()
{
    static const std::map<QString, const char *> names = {
        {"clBlack", "Crna"},
        {"clMaroon", "Kestenjasta"},
        {"clGreen", "Zelena"},
        {"clOlive", "Maslinasta"},
        {"clNavy", "Tamnoplava"},
        {"clPurple", "Ljubičasta"},
        {"clTeal", "Plavozelena"},
        {"clGray", "Siva"},
        {"clSilver", "Srebrna"},
        {"clRed", "Crvena"},
        {"clLime", "Svijetlozelena"},
        {"clYellow", "Žuta"},
        {"clBlue", "Plava"},
        {"clFuchsia", "Ružičasta"},
        {"clAqua", "Tirkizna"},
        {"clWhite", "Bijela"},
        {"clMoneyGreen", "Blijedozelena"},
        {"clSkyBlue", "Nebeskoplava"},
        {"clCream", "Krem"},
        {"clMedGray", "Srednje siva"},
        {"clActiveBorder", "Sustav: rub aktivnog prozora"},
        {"clActiveCaption", "Sustav: naslov aktivnog prozora"},
        {"clAppWorkSpace", "Sustav: radni prostor"},
        {"clBackground", "Sustav: radna površina"},
        {"clBtnFace", "Sustav: površina gumba"},
        {"clBtnHighlight", "Sustav: svjetlo gumba"},
        {"clBtnShadow", "Sustav: sjena gumba"},
        {"clBtnText", "Sustav: tekst gumba"},
        {"clCaptionText", "Sustav: tekst naslova"},
        {"clDefault", "Zadana"},
        {"clGradientActiveCaption", "Sustav: prijelaz aktivnog naslova"},
        {"clGradientInactiveCaption", "Sustav: prijelaz neaktivnog naslova"},
        {"clGrayText", "Sustav: zasivljeni tekst"},
        {"clHighlight", "Sustav: označeno"},
        {"clHighlightText", "Sustav: označeni tekst"},
        {"clHotLight", "Sustav: poveznica"},
        {"clInactiveBorder", "Sustav: rub neaktivnog prozora"},
        {"clInactiveCaption", "Sustav: naslov neaktivnog prozora"},
        {"clInactiveCaptionText", "Sustav: tekst neaktivnog naslova"},
        {"clInfoBk", "Sustav: pozadina savjeta"},
        {"clInfoText", "Sustav: tekst savjeta"},
        {"clMenu", "Sustav: izbornik"},
        {"clMenuBar", "Sustav: traka izbornika"},
        {"clMenuHighlight", "Sustav: označeni izbornik"},
        {"clMenuText", "Sustav: tekst izbornika"},
        {"clNone", "Bez boje"},
        {"clScrollBar", "Sustav: klizač"},
        {"cl3DDkShadow", "Sustav: tamna 3D sjena"},
        {"cl3DLight", "Sustav: svijetli 3D rub"},
        {"clWindow", "Sustav: prozor"},
        {"clWindowFrame", "Sustav: okvir prozora"},
        {"clWindowText", "Sustav: tekst prozora"},
    };
    return names;
}

QString captionOf(const char *name)
{
    // A name without a caption is shown as it is stored. Captions hold letters beyond ASCII and
    // are decoded as UTF-8.
    const auto it = captions().find(QString::fromLatin1(name));
    return it != captions().end() ? QString::fromUtf8(it->second) : QString::fromLatin1(name);
}

QIcon swatch(TColor color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Colors::ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // With a one-pixel pen, 0 to 13 covers the whole edge of the 14 pixels. For clNone the fill is
    // transparent and just this frame shows.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

}  // namespace

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent)
{
    for (int i = 0; i < Colors::NamedColorCount(); ++i) {
        const Colors::NamedColor &c = Colors::NamedColors()[i];
        addItem(swatch(c.Value), captionOf(c.Name), QVariant::fromValue<uint>(c.Value));
        // The caption is translated, so the tooltip is where the stored name can still be read.
        setItemData(count() - 1, QString::fromLatin1(c.Name), Qt::ToolTipRole);
    }
    addItem(QStringLiteral("Prilagođena boja..."));
    // A list that scrolls within the screen, whatever the look's habit of
    // showing every entry at once.
    setStyleSheet(QStringLiteral("combobox-popup: 0;"));
    setMaxVisibleItems(16);
    // The long names of the system colours do not widen the field past
    // its caption; the list shows them whole.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    // Measured after the entries are in, since the hint comes from their contents.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 30);
    connect(this, &QComboBox::activated, this, [this](int index) { activatedAt(index); });
}

// The picker entry holds no data and would read as 0, clBlack, so activatedAt leaves that row
// before it emits.
TColor TColorBox::Value() const { return currentData().toUInt(); }

int TColorBox::indexOf(TColor color) const
{
    for (int i = 0; i < customIndex(); ++i)
        if (itemData(i).toUInt() == color)
            return i;
    return -1;
}

void TColorBox::SetValue(TColor color)
{
    int index = indexOf(color);
    if (index < 0) {
        insertItem(customIndex(), swatch(color), Colors::ToString(color), QVariant::fromValue<uint>(color));
        // The insertion pushed the picker entry down: after the 52 named colours, the first new
        // one takes row 52 and the picker row 53.
        index = customIndex() - 1;
    }
    // Selecting a row from code must not reach listeners of currentIndexChanged as if the
    // selection had been changed by hand.
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    m_previous = index;
}

void TColorBox::activatedAt(int index)
{
    if (index == customIndex()) {
        // The box already stands on the picker entry, which has no colour, so the dialog's
        // starting colour comes from m_previous.
        const auto picked = Messages::Current().PickColor(this, Colors::ToQColor(itemData(m_previous).toUInt()));
        if (!picked) {
            const QSignalBlocker blocker(this);
            setCurrentIndex(m_previous);
            return;
        }
        // The pick comes back as a plain colour: pure red selects the existing clRed entry, and
        // white gives clWhite even when the system colour clWindow was selected before.
        SetValue(Colors::FromQColor(*picked));
    } else {
        m_previous = index;
    }
    emit ValueChosen(Value());
}
