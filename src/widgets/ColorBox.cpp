/*
 * Offers the named colours in a drop-down list, each with a swatch and a translated caption, and
 * ends with an entry that opens a colour picker. Each colour entry carries its value as item data,
 * which Value() and indexOf() read back. A colour outside the list gets an entry of its own just
 * before the last one. SetValue() changes the selection silently, while a choice by the user goes
 * through activatedAt(), which announces it with ValueChosen. Both keep m_previous on the last
 * real colour, the one to return to when the picker is cancelled.
 */
#include "widgets/ColorBox.h"

#include "widgets/Messages.h"

#include <QAbstractItemView>
#include <QPainter>

#include <QPixmap>
#include <map>

namespace {

// What the user reads for each named colour; files keep the stored names.
const std::map<QString, const char *> &captions()
{
    // QT_TRANSLATE_NOOP only marks the texts for translation; captionOf() translates them at each
    // call. The context written here has to stay the one TColorBox::tr() looks in, or the
    // translations are not found.
    static const std::map<QString, const char *> names = {
        {"clBlack", QT_TRANSLATE_NOOP("TColorBox", "Crna")},
        {"clMaroon", QT_TRANSLATE_NOOP("TColorBox", "Kestenjasta")},
        {"clGreen", QT_TRANSLATE_NOOP("TColorBox", "Zelena")},
        {"clOlive", QT_TRANSLATE_NOOP("TColorBox", "Maslinasta")},
        {"clNavy", QT_TRANSLATE_NOOP("TColorBox", "Tamnoplava")},
        {"clPurple", QT_TRANSLATE_NOOP("TColorBox", "Ljubičasta")},
        {"clTeal", QT_TRANSLATE_NOOP("TColorBox", "Plavozelena")},
        {"clGray", QT_TRANSLATE_NOOP("TColorBox", "Siva")},
        {"clSilver", QT_TRANSLATE_NOOP("TColorBox", "Srebrna")},
        {"clRed", QT_TRANSLATE_NOOP("TColorBox", "Crvena")},
        {"clLime", QT_TRANSLATE_NOOP("TColorBox", "Svijetlozelena")},
        {"clYellow", QT_TRANSLATE_NOOP("TColorBox", "Žuta")},
        {"clBlue", QT_TRANSLATE_NOOP("TColorBox", "Plava")},
        {"clFuchsia", QT_TRANSLATE_NOOP("TColorBox", "Ružičasta")},
        {"clAqua", QT_TRANSLATE_NOOP("TColorBox", "Tirkizna")},
        {"clWhite", QT_TRANSLATE_NOOP("TColorBox", "Bijela")},
        {"clMoneyGreen", QT_TRANSLATE_NOOP("TColorBox", "Blijedozelena")},
        {"clSkyBlue", QT_TRANSLATE_NOOP("TColorBox", "Nebeskoplava")},
        {"clCream", QT_TRANSLATE_NOOP("TColorBox", "Krem")},
        {"clMedGray", QT_TRANSLATE_NOOP("TColorBox", "Srednje siva")},
        {"clActiveBorder", QT_TRANSLATE_NOOP("TColorBox", "Sustav: rub aktivnog prozora")},
        {"clActiveCaption", QT_TRANSLATE_NOOP("TColorBox", "Sustav: naslov aktivnog prozora")},
        {"clAppWorkSpace", QT_TRANSLATE_NOOP("TColorBox", "Sustav: radni prostor")},
        {"clBackground", QT_TRANSLATE_NOOP("TColorBox", "Sustav: radna površina")},
        {"clBtnFace", QT_TRANSLATE_NOOP("TColorBox", "Sustav: površina gumba")},
        {"clBtnHighlight", QT_TRANSLATE_NOOP("TColorBox", "Sustav: svjetlo gumba")},
        {"clBtnShadow", QT_TRANSLATE_NOOP("TColorBox", "Sustav: sjena gumba")},
        {"clBtnText", QT_TRANSLATE_NOOP("TColorBox", "Sustav: tekst gumba")},
        {"clCaptionText", QT_TRANSLATE_NOOP("TColorBox", "Sustav: tekst naslova")},
        {"clDefault", QT_TRANSLATE_NOOP("TColorBox", "Zadana")},
        {"clGradientActiveCaption", QT_TRANSLATE_NOOP("TColorBox", "Sustav: prijelaz aktivnog naslova")},
        {"clGradientInactiveCaption", QT_TRANSLATE_NOOP("TColorBox", "Sustav: prijelaz neaktivnog naslova")},
        {"clGrayText", QT_TRANSLATE_NOOP("TColorBox", "Sustav: zasivljeni tekst")},
        {"clHighlight", QT_TRANSLATE_NOOP("TColorBox", "Sustav: označeno")},
        {"clHighlightText", QT_TRANSLATE_NOOP("TColorBox", "Sustav: označeni tekst")},
        {"clHotLight", QT_TRANSLATE_NOOP("TColorBox", "Sustav: poveznica")},
        {"clInactiveBorder", QT_TRANSLATE_NOOP("TColorBox", "Sustav: rub neaktivnog prozora")},
        {"clInactiveCaption", QT_TRANSLATE_NOOP("TColorBox", "Sustav: naslov neaktivnog prozora")},
        {"clInactiveCaptionText", QT_TRANSLATE_NOOP("TColorBox", "Sustav: tekst neaktivnog naslova")},
        {"clInfoBk", QT_TRANSLATE_NOOP("TColorBox", "Sustav: pozadina savjeta")},
        {"clInfoText", QT_TRANSLATE_NOOP("TColorBox", "Sustav: tekst savjeta")},
        {"clMenu", QT_TRANSLATE_NOOP("TColorBox", "Sustav: izbornik")},
        {"clMenuBar", QT_TRANSLATE_NOOP("TColorBox", "Sustav: traka izbornika")},
        {"clMenuHighlight", QT_TRANSLATE_NOOP("TColorBox", "Sustav: označeni izbornik")},
        {"clMenuText", QT_TRANSLATE_NOOP("TColorBox", "Sustav: tekst izbornika")},
        {"clNone", QT_TRANSLATE_NOOP("TColorBox", "Bez boje")},
        {"clScrollBar", QT_TRANSLATE_NOOP("TColorBox", "Sustav: klizač")},
        {"cl3DDkShadow", QT_TRANSLATE_NOOP("TColorBox", "Sustav: tamna 3D sjena")},
        {"cl3DLight", QT_TRANSLATE_NOOP("TColorBox", "Sustav: svijetli 3D rub")},
        {"clWindow", QT_TRANSLATE_NOOP("TColorBox", "Sustav: prozor")},
        {"clWindowFrame", QT_TRANSLATE_NOOP("TColorBox", "Sustav: okvir prozora")},
        {"clWindowText", QT_TRANSLATE_NOOP("TColorBox", "Sustav: tekst prozora")},
    };
    return names;
}

QString captionOf(const char *name)
{
    // A name without a caption is shown as it is stored, so a colour missing from the table still
    // gets a readable entry.
    const auto it = captions().find(QString::fromLatin1(name));
    return it != captions().end() ? TColorBox::tr(it->second) : QString::fromLatin1(name);
}

QIcon swatch(TColor color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Colors::ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so 13 puts
    // them on the last pixels of the 14 x 14 swatch; 14 would fall outside. The grey edge keeps
    // pale colours visible on a pale list.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

}  // namespace

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent)
{
    for (int i = 0; i < Colors::NamedColorCount(); ++i) {
        const Colors::NamedColor &c = Colors::NamedColors()[i];
        addItem(swatch(c.Value), captionOf(c.Name), QVariant::fromValue<uint>(c.Value));
        // The stored name stays within reach as the tooltip of the entry just added, since the
        // caption shows only the translation.
        setItemData(count() - 1, QString::fromLatin1(c.Name), Qt::ToolTipRole);
    }
    // This entry has to come after the loop to be the last, and it carries no colour value.
    addItem(tr("Prilagođena boja..."));
    // A list that scrolls within the screen, whatever the look's habit of
    // showing every entry at once.
    setStyleSheet(QStringLiteral("combobox-popup: 0;"));
    setMaxVisibleItems(16);
    // The long names of the system colours do not widen the field past
    // its caption; the list shows them whole.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    // The width is measured from the entries, so this has to follow their adding; colours inserted
    // later do not widen the list.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 30);
    // The activated signal comes only from the user's choice, not from setCurrentIndex(), and also
    // when the current entry is chosen again.
    connect(this, &QComboBox::activated, this, [this](int index) { activatedAt(index); });
}

// The picker entry has no data and would read as 0, so activatedAt() moves the selection off it
// before it emits ValueChosen.
TColor TColorBox::Value() const { return currentData().toUInt(); }

int TColorBox::indexOf(TColor color) const
{
    // The search stops short of the picker entry, whose missing data would pass for colour 0. When
    // two names share a value, the first one is found. The result is -1 when no entry has the
    // colour.
    for (int i = 0; i < customIndex(); ++i)
        if (itemData(i).toUInt() == color)
            return i;
    return -1;
}

void TColorBox::SetValue(TColor color)
{
    int index = indexOf(color);
    if (index < 0) {
        // The new entry takes the picker entry's place and pushes it down by one. With the picker
        // entry at 10, the colour goes in at 10, customIndex() becomes 11 and the index to select
        // is 11 - 1 = 10. The entry stays in the list, so setting the same colour again finds it
        // and adds no duplicate.
        insertItem(customIndex(), swatch(color), Colors::ToString(color), QVariant::fromValue<uint>(color));
        index = customIndex() - 1;
    }
    // Listeners to the box's own index changes hear nothing of a value set from code.
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    m_previous = index;
}

void TColorBox::activatedAt(int index)
{
    if (index == customIndex()) {
        // The box already stands on the picker entry here, so the starting colour has to come from
        // m_previous.
        const auto picked = Messages::Current().PickColor(this, Colors::ToQColor(itemData(m_previous).toUInt()));
        if (!picked) {
            // Cancelling puts the former colour back without any signal, and ValueChosen is not
            // emitted.
            const QSignalBlocker blocker(this);
            setCurrentIndex(m_previous);
            return;
        }
        // This selects the picked colour, adding it if needed, and also moves m_previous to it.
        SetValue(Colors::FromQColor(*picked));
    } else {
        m_previous = index;
    }
    emit ValueChosen(Value());
}
