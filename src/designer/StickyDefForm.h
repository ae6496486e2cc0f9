#pragma once

#include <QDialog>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/EntrySave.h"
#include "label/LabelDocument.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TCatalogue;
class TDimension;
class TFieldList;
class TLabelView;
class TNumberField;
class TPropertyGroups;
class TSticky;
class TStickyObject;

// "Definicija naljepnice": designs one label at screen scale. The design
// being edited, with its selection and history, is the window's document,
// which does every edit; the window shows it (the label's view, the
// property column, the name, size and margins) and passes on what the
// user asks for. It works on a copy of the design record and puts it into
// the catalogue only on save.
class TfrmStickyDef : public QDialog {
    Q_OBJECT
public:
    // A window on a design of the catalogue, which a save changes.
    explicit TfrmStickyDef(TCatalogue &catalogue, QWidget *parent = nullptr);
    ~TfrmStickyDef() override;

    // The design's position in the catalogue's designs, or -1 for a new
    // design.
    int StickyIndex = -1;

    // Fills the window for StickyIndex; call it before showing the window.
    void Prepare();

    TSticky &Sticky() const { return m_document->Entry(); }
    // "Novi arak s ovom naljepnicom" saved the design and closed the window:
    // a new sheet of its size, every cell filled with it, is to open.
    bool NewSheetAsked() const { return m_newSheet; }
    TDimension *Dim() const { return m_document->Entry().Dim(); }
    TLabelDocument &Document() const { return *m_document; }
    QUndoStack &History() const { return m_document->History(); }
    TPropertyGroups &Properties() const { return *m_properties; }
    TFieldList &Fields() const { return *m_fields; }

    // What the tests and the main window ask of the view and the document.
    QWidget *ViewOf(const TStickyObject *object) const;
    TStickyObject *Selected() const { return m_document->Current(); }
    const std::vector<TStickyObject *> &Selection() const { return m_document->Selection(); }
    // Selects the object alone, or adds it to the selection or takes it out.
    void SelectObject(TStickyObject *object, bool toggle = false);
    // Adds an object of a kind where it covers no other, or in a box of the
    // printable area (see TLabelView).
    TStickyObject *AddObject(TObjectKind kind);
    TStickyObject *PlaceObject(TObjectKind kind, const QRectF &boxMm,
                               const std::function<void(TStickyObject &)> &adjust = {});
    std::optional<TObjectKind> PlacingKind() const;
    // Shows the handles around the object as its box now is.
    void PlaceHandles(TStickyObject *object);
    double Zoom() const;
    void SetZoom(double zoom);
    // The lines a drag has snapped to, in millimetres, while it lasts.
    std::optional<double> GuideX() const;
    std::optional<double> GuideY() const;

    // Esc, "Odustani" and the close box ask "Spremiti promjene?" when
    // something changed since the window opened.
    void reject() override;
    // Keeps the window's size for the next time it opens.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The parts of the window, top to bottom: the name, size, margins and
    // save buttons; the toolbar; the label's view and the property column;
    // the menus; and what the fields and buttons do.
    void buildControls();
    QWidget *buildHeader();
    QToolBar *buildToolbar();
    void buildMenus(QToolBar *toolbar, QVBoxLayout *layout);
    void buildEditMenu(QMenu *edit);
    QAction *menuAction(QMenu *menu, const char *name, const QString &text, const QList<QKeySequence> &keys,
                        const std::function<void()> &what);
    void connectControls();
    void fillSizes();
    // The design's size and margins in their fields, as the document has
    // them; a field is written only where it differs.
    void showEntry();
    void enableEditing();
    void addDimension();
    // Puts a field of the list into the text being typed into at its caret,
    // else into the current object's own field.
    bool insertField(const QString &field);
    // Puts the ready shelf price label on the design, asking first where it
    // would take the place of objects.
    void placePriceLabel();
    void save();
    // Whether the design's file is written in UTF-8: where its text holds
    // characters that Windows-1250, which the original program reads it in,
    // has not, the user is asked; nullopt when the user says no.
    std::optional<bool> askFileEncoding();
    TSticky edited() const;
    // What a save would write, to tell whether anything changed.
    QString savedState() const;

    TCatalogue &m_catalogue;
    std::unique_ptr<TLabelDocument> m_document;
    TLabelView *m_view = nullptr;
    TPropertyGroups *m_properties = nullptr;
    TFieldList *m_fields = nullptr;
    bool m_shownOnce = false;
    bool m_newSheet = false;
    QString m_openedState;
    // What the design held on disk when it was opened; none for a new one.
    std::optional<TEntryOnDisk> m_onDisk;
    QString m_loadError;  // the definition file could not be read

    QLineEdit *edtName = nullptr;
    QComboBox *cbDim = nullptr;
    QPushButton *btnAddDim = nullptr;
    QGroupBox *gbMargins = nullptr;
    TNumberField *seLeft = nullptr;
    TNumberField *seRight = nullptr;
    TNumberField *seTop = nullptr;
    TNumberField *seBottom = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnNewSheet = nullptr;
    QPushButton *btnPriceLabel = nullptr;
    std::vector<std::pair<TObjectKind, QToolButton *>> m_placingButtons;
    QToolButton *btnDeleteSelected = nullptr;
    QToolButton *btnDeleteAll = nullptr;
    QLabel *lblZoom = nullptr;
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *actSnap = nullptr;
};
