#pragma once

#include "graphics/Colors.h"

#include <QComboBox>

// A list of the named colours, each with a swatch, and at its end an entry
// that lets the user pick any colour. A colour without a name shows as an
// entry of its own.
class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget *parent = nullptr);

    TColor Value() const;
    // Selects the colour without announcing a change.
    void SetValue(TColor color);

signals:
    // The user chose a colour.
    void ValueChosen(TColor color);

private:
    void activatedAt(int index);
    int customIndex() const { return count() - 1; }
    int indexOf(TColor color) const;
    int m_previous = 0;
};
