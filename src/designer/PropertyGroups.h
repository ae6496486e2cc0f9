#pragma once

#include "designer/PropertyGroup.h"

#include <QObject>

#include <memory>
#include <vector>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLineEdit;
class TNumberField;

// The designer's property column: "Pozicija i dimenzije objekta" and one
// group of each kind's properties. It shows the document's current object,
// the group of its kind alone, follows the object's changes, and passes
// what is typed and chosen in its fields to the document.
class TPropertyGroups : public QObject {
    Q_OBJECT
public:
    // The groups are created in the owner and added to the column; the
    // design's pictures are read from the data folder.
    TPropertyGroups(QWidget *owner, QBoxLayout *column, TLabelDocument &document, QString dataFolder);
    ~TPropertyGroups() override;

    // The groups, in the order the toolbar offers the kinds.
    const std::vector<std::unique_ptr<TPropertyGroup>> &Groups() const { return m_groups; }
    TPropertyGroup &Group(TObjectKind kind) const;
    // Puts the object's values into its kind's group. Changes no object.
    void FillFrom(TStickyObject &object);
    // Puts what is typed into the text group's field into the text.
    void SetTextTyped(std::function<bool(TStickyText &, const QString &typed)> typed);
    // Puts a field "${Column}" into the current object's own field, as
    // its group does; false when it holds no fields.
    bool InsertField(const QString &field);
    // Limits the position fields to the label's size.
    void SetLabelSize(double widthMm, double heightMm);

private:
    QGroupBox *buildPosition();
    // "Ispiši ako": the condition of the selected objects, one step of the
    // history however much is typed into it.
    QGroupBox *buildPrintIf();
    void showPrintIf(const TStickyObject *object);
    void printIfTyped(const QString &condition);
    void showCurrent();
    // The current object's place and size; a field is written only where it
    // differs, so that what is being typed stays as typed.
    void showPosition(const TStickyObject &object);
    void positionTyped(const QString &what);

    TGroupContext m_context;
    std::vector<std::unique_ptr<TPropertyGroup>> m_groups;
    QGroupBox *gbPosition = nullptr;
    TNumberField *seTopObject = nullptr;
    TNumberField *seLeftObject = nullptr;
    TNumberField *seWidthObject = nullptr;
    TNumberField *seHeightObject = nullptr;
    QComboBox *cbRotation = nullptr;
    QGroupBox *gbPrintIf = nullptr;
    QLineEdit *edtPrintIf = nullptr;
};
