#include "label/ColorBox.h"

#include "core/Messages.h"

#include <QPainter>
#include <QPixmap>

namespace {

QIcon swatch(TColor color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Colors::ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

}  // namespace

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent)
{
    for (int i = 0; i < Colors::NamedColorCount(); ++i) {
        const Colors::NamedColor &c = Colors::NamedColors()[i];
        addItem(swatch(c.Value), QString::fromLatin1(c.Name), QVariant::fromValue<uint>(c.Value));
    }
    addItem(QStringLiteral("Prilagođena boja..."));
    connect(this, &QComboBox::activated, this, [this](int index) { activatedAt(index); });
}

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
        index = customIndex() - 1;
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    m_previous = index;
}

void TColorBox::activatedAt(int index)
{
    if (index == customIndex()) {
        const auto picked = Messages::Current().PickColor(this, Colors::ToQColor(itemData(m_previous).toUInt()));
        if (!picked) {
            const QSignalBlocker blocker(this);
            setCurrentIndex(m_previous);
            return;
        }
        SetValue(Colors::FromQColor(*picked));
    } else {
        m_previous = index;
    }
    emit ValueChosen(Value());
}
