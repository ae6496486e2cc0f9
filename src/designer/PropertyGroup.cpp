/*
 * Holds what the property groups share: finding the object a group may edit, finding the other
 * selected ones of its kind, and reporting changes to the document under a readable name. A
 * derived group's edit handler asks for the shown object, writes to it, calls changed(), and can
 * then repeat the change on the others. The free functions at the end build the fields and
 * translate between list entries and codes.
 */
#include "designer/PropertyGroup.h"

#include "designer/ElementViews.h"
#include "label/LabelDocument.h"
#include "widgets/ColorBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

TPropertyGroup::TPropertyGroup(TGroupContext &context, const char *name, const QString &caption)
    : m_context(context), m_box(new QGroupBox(caption, context.Owner))
{
    m_box->setObjectName(QLatin1String(name));
    m_box->hide();
}

QWidget *TPropertyGroup::CreateView(TStickyObject &object, QWidget *area) { return new TObjectView(object, area); }

TStickyObject *TPropertyGroup::shownObject() const
{
    TStickyObject *current = m_context.Document.Current();
    // Null while Filling, so signals from fields being filled cannot write back. The kind check is
    // what makes the static_cast in shown() valid.
    return !m_context.Filling && current && current->Kind() == Kind() ? current : nullptr;
}

std::vector<TStickyObject *> TPropertyGroup::othersSelected() const
{
    std::vector<TStickyObject *> others;
    const TStickyObject *current = m_context.Document.Current();
    // The current object is left out because the caller has already changed it.
    for (TStickyObject *object : m_context.Document.Selection())
        if (object != current && object->Kind() == Kind())
            others.push_back(object);
    return others;
}

void TPropertyGroup::changed(TStickyObject &object, const QObject *source)
{
    // The field given, or whose signal brought the change, else the one
    // being typed in; a field is found from any widget inside it.
    const auto change = [this](const QObject *widget) -> const char * {
        // Climbs the parents because focus may sit on an inner widget, such as the line edit of a
        // spin box, while m_changes holds the spin box.
        for (const QObject *o = widget; o; o = o->parent())
            if (const auto it = m_changes.find(o); it != m_changes.end())
                return it->second;
        return nullptr;
    };
    const char *name = change(source ? source : sender());
    if (!name)
        name = change(QApplication::focusWidget());
    m_context.Document.Changed(object, name ? tr(name) : tr("promjenu svojstva"));
}

QComboBox *PickList(const char *name, const TPickEntry *entries, int count, QWidget *owner)
{
    auto *box = new QComboBox(owner);
    box->setObjectName(QLatin1String(name));
    // The code travels as item data, so PickedCode() does not depend on an entry's position.
    for (int i = 0; i < count; ++i)
        box->addItem(QCoreApplication::translate("TPropertyGroups", entries[i].Caption), entries[i].Code);
    return box;
}

int PickedCode(const QComboBox *box) { return box->currentData().toInt(); }

void PickCode(QComboBox *box, int code)
{
    const int index = box->findData(code);
    if (index >= 0)
        box->setCurrentIndex(index);
}

QCheckBox *CheckBox(const char *name, const QString &caption, QWidget *owner)
{
    auto *box = new QCheckBox(caption, owner);
    box->setObjectName(QLatin1String(name));
    return box;
}

TColorBox *ColorBox(const char *name, QWidget *owner)
{
    auto *box = new TColorBox(owner);
    box->setObjectName(QLatin1String(name));
    return box;
}
