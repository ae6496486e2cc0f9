#include "widgets/FieldGuards.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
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
        // Also reached when no scroll area encloses the field: the turn is then dropped, and the
        // value still stays as it was.
        return true;
    }
};

// Lets a shortcut of the actions pass a field inside the root that would
// take the key for itself, a field made after it too (the view of a text
// added to a label): it watches what the application sends.
class TShortcutPass : public QObject {
public:
    TShortcutPass(QWidget *root, QList<QAction *> actions) : QObject(root), m_root(root), m_actions(std::move(actions))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *field = qobject_cast<QWidget *>(watched);
        if (!field || !m_root->isAncestorOf(field))
            return false;
        const QKeySequence key(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *action : m_actions) {
            if (action->shortcuts().contains(key)) {
                event->ignore();
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_root;
    // Plain pointers, not owned: the actions must live as long as the watched fields can receive
    // keys.
    QList<QAction *> m_actions;
};

template <class Field>
void guard(QWidget *root, QObject *filter)
{
    for (Field *field : root->findChildren<Field *>()) {
        // Under Qt::WheelFocus the turn itself would focus the field first, and the filter's
        // hasFocus() test would then let it through.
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

void LeaveShortcutsToWindow(QWidget *root, const QList<QAction *> &actions) { new TShortcutPass(root, actions); }
