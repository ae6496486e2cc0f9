#pragma once

#include "label/ObjectKind.h"

#include <QCoreApplication>
#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;
class QWidget;
class TColorBox;
class TLabelDocument;
class TStickyObject;
class TStickyText;

// What the groups of the designer's property column share: the window they
// are in, the design they edit, and where its pictures are.
struct TGroupContext {
    QWidget *Owner;
    TLabelDocument &Document;
    QString DataFolder;
    // Puts what was typed into the text group's field into the text as
    // typing into its box would; false when that is refused (more lines
    // than the box holds).
    std::function<bool(TStickyText &, const QString &typed)> TextTyped;
    // While set, the groups show an object's values, which changes nothing.
    bool Filling = false;
};

// The toolbar's command that places an object of a kind: its widget's
// name, its caption and its icon.
struct TPlacingCommand {
    const char *Name;
    QString Caption;
    QIcon Icon;
};

// What the designer shows of one kind of object: the group of its
// properties in the property column ("Svojstva teksta", "Slika", ...),
// which shows the current object of the kind and applies every change to
// it at once, the command that places a new one, and the widget that shows
// one on the label.
class TPropertyGroup : public QObject {
    Q_DECLARE_TR_FUNCTIONS(TPropertyGroups)
public:
    TPropertyGroup(TGroupContext &context, const char *name, const QString &caption);

    virtual TObjectKind Kind() const = 0;
    virtual TPlacingCommand Command() const = 0;
    // Puts the object's values into the fields. Changes no object.
    virtual void Fill(TStickyObject &object) = 0;
    // Shows what follows from a change the object took elsewhere: its box
    // (a code's module), its text typed into its own box.
    virtual void Follow(TStickyObject &) {}
    // What a new object that the user placed asks for first: a code its
    // digits, whose field takes the keys.
    virtual void Placed(TStickyObject &) {}
    // What a double click on the object does; false: nothing.
    virtual bool Open(TStickyObject &) { return false; }
    // Puts a field "${Column}" into the shown object's own field, at its
    // cursor while it is being typed into, else at its end; false for a
    // kind that holds no fields.
    virtual bool InsertField(const QString &) { return false; }
    // The widget that shows the object on the printable area.
    virtual QWidget *CreateView(TStickyObject &object, QWidget *area);

    QGroupBox *Box() const { return m_box; }

protected:
    // The object whose values the group shows, when it is of the group's
    // kind and the fields are not being filled.
    template <class T>
    T *shown() const
    {
        return static_cast<T *>(shownObject());
    }
    // Does what to every other selected object of the kind, then shows it.
    template <class T>
    void forOthers(const std::function<void(T &)> &what)
    {
        for (TStickyObject *other : othersSelected()) {
            what(static_cast<T &>(*other));
            changed(*other);
        }
    }
    // Records the change of the object, named after the field given, or
    // whose signal brought the change, else the one being typed in.
    void changed(TStickyObject &object, const QObject *source = nullptr);
    // The name of a change made in the field, after "Poništi" and
    // "Ponovi"; the field is found by its widget's name.
    template <class Field>
    Field *named(Field *field, const char *change)
    {
        m_changes[field] = change;
        return field;
    }

    TGroupContext &m_context;
    QGroupBox *m_box;

private:
    TStickyObject *shownObject() const;
    std::vector<TStickyObject *> othersSelected() const;

    std::map<const QObject *, const char *> m_changes;
};

// The groups of the kinds; PropertyGroups.cpp knows which kind is whose.
std::unique_ptr<TPropertyGroup> NewTextGroup(TGroupContext &context);
std::unique_ptr<TPropertyGroup> NewImageGroup(TGroupContext &context);
std::unique_ptr<TPropertyGroup> NewBarCodeGroup(TGroupContext &context);
std::unique_ptr<TPropertyGroup> NewShapeGroup(TGroupContext &context);
std::unique_ptr<TPropertyGroup> NewLineGroup(TGroupContext &context);

// The fields of the groups, each with the widget's name given.
// A pick list's entries and the codes they stand for.
struct TPickEntry {
    const char *Caption;  // in the context TPropertyGroups
    int Code;
};
QComboBox *PickList(const char *name, const TPickEntry *entries, int count, QWidget *owner);
template <size_t N>
QComboBox *PickList(const char *name, const TPickEntry (&entries)[N], QWidget *owner)
{
    return PickList(name, entries, int(N), owner);
}
int PickedCode(const QComboBox *box);
// Selects the entry of a code; a code without an entry leaves the list.
void PickCode(QComboBox *box, int code);
QCheckBox *CheckBox(const char *name, const QString &caption, QWidget *owner);
TColorBox *ColorBox(const char *name, QWidget *owner);
// Another selected object takes a field that the change touched, and keeps
// its own value of the others.
template <class T>
void TakeChanged(T &other, const T &before, const T &after)
{
    if (after != before)
        other = after;
}
