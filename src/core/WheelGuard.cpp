/*
 * Puts one event filter, owned by root, on the spin boxes and combo boxes under root; it takes the
 * wheel from a field without the focus and passes it to the vertical scroll bar of the nearest
 * scroll area around that field.
 */
#include "core/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

class TWheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Wheel || !field || field->hasFocus())
            return false;
        // The column that holds the field scrolls instead.
        for (QWidget *w = field->parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
                QCoreApplication::sendEvent(area->verticalScrollBar(), event);
                break;
            }
        }
        // Stopped here even when no scroll area was found, or the field would turn its value.
        return true;
    }
};

template <class Field>
void guard(QWidget *root, QObject *filter)
{
    for (Field *field : root->findChildren<Field *>()) {
        // StrongFocus covers Tab and click but not the wheel.
        field->setFocusPolicy(Qt::StrongFocus);
        field->installEventFilter(filter);
    }
}

}  // namespace

void KeepWheelForFocusedFields(QWidget *root)
{
    auto *filter = new TWheelGuard(root);
    guard<QAbstractSpinBox>(root, filter);
    guard<QComboBox>(root, filter);
}
