#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/EntrySave.h"
#include "core/Units.h"
#include "label/LabelDocument.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QKeyEvent;
class QMouseEvent;
class QPushButton;
class QScrollArea;
class QToolButton;
class TCatalogue;
class TDimension;
class TNumberField;
class TPropertyGroups;
class TSticky;
class TStickyObject;

// "Definicija naljepnice": designs one label at screen scale. It works on a
// copy of the design record and puts it into the catalogue only on save;
// the design being edited, with its history, is the window's document.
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

    TSticky &Sticky() const { return *m_sticky; }
    // "Novi arak s ovom naljepnicom" saved the design and closed the window:
    // a new sheet of its size, every cell filled with it, is to open.
    bool NewSheetAsked() const { return m_newSheet; }
    TDimension *Dim() const { return m_dim; }
    TStickyObject *Selected() const { return m_primary; }
    QWidget *ViewOf(const TStickyObject *object) const;
    TPropertyGroups &Properties() const { return *m_properties; }
    TLabelDocument &Document() const { return *m_document; }
    QUndoStack &History() const { return m_document->History(); }

    // Adds an object of a kind at its starting size where it covers no
    // other object, and selects it.
    TStickyObject *AddObject(TObjectKind kind);
    // Adds an object of a kind in that box (millimetres of the printable
    // area), moved inside the area where it lies beyond, and selects it;
    // what is to differ from the kind's defaults is done by adjust.
    TStickyObject *PlaceObject(TObjectKind kind, const QRectF &boxMm,
                               const std::function<void(TStickyObject &)> &adjust = {});
    // The kind that the next click or drag on the label adds, once; none
    // for selecting. Escape puts it down, Enter adds it at a free place.
    std::optional<TObjectKind> PlacingKind() const { return m_placing; }
    void ChoosePlacing(std::optional<TObjectKind> kind);

    void LayoutLabel();
    void PlaceNodes(TStickyObject *object);
    void ShowNodes(bool visible);
    void ShowProperties(TStickyObject *object);
    void ShowPosition(TStickyObject *object);
    void EnableEditing();

    // The selected objects, in the order they were selected; the last is
    // the one whose handles and properties show.
    const std::vector<TStickyObject *> &Selection() const { return m_selection; }
    // Selects the object alone, or adds it to the selection or takes it out.
    void SelectObject(TStickyObject *object, bool toggle = false);
    void SelectAll();
    void DeleteSelection();
    // Moves the selection by the given millimetres.
    void Nudge(TMillimetres dx, TMillimetres dy);
    // Steps the selection to the next object in drawing order (or back).
    void StepSelection(int direction);
    // Changes the drawing order of the selection: one place up or down, or
    // to the top or the bottom.
    enum class TOrder { Forward, Backward, ToFront, ToBack };
    void Reorder(TOrder order);
    // The zoom: 1 shows a label pixel as a screen pixel; from 0.5 to 8.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void ZoomToFit();
    // One step in or out, keeping the label's point under the anchor (a
    // point of the surface's viewport) where it is.
    void ZoomBy(int steps, QPoint anchor);
    // The lines a drag has snapped to, in millimetres, while it lasts.
    std::optional<double> GuideX() const { return m_guideX; }
    std::optional<double> GuideY() const { return m_guideY; }
    static constexpr double MinZoom = 0.5;
    static constexpr double MaxZoom = 8.0;
    // Lines up the selected objects by their edges or centres, or centres
    // them on the label.
    enum class TAlign { Left, Centre, Right, Top, Middle, Bottom, CentreOnLabel };
    void Align(TAlign align);
    void CopySelection();
    void CutSelection();
    void Paste();
    void DuplicateSelection();

    // Esc, "Odustani" and the close box ask "Spremiti promjene?" when
    // something changed since the window opened.
    void reject() override;
    // Keeps the window's size for the next time it opens.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    // The parts of the window, top to bottom: the name, size, margins and
    // save buttons; the toolbar; the label's surface; the property column;
    // the handles; and what the fields and buttons do.
    QWidget *buildHeader();
    class QToolBar *buildToolbar();
    void buildSurface();
    QWidget *buildPropertyColumn();
    void buildHandles();
    void connectControls();
    void fillSizes();
    void sizeChosen();
    // The design's margins in their fields, as shown, not as typed.
    void showMargins();
    void positionChanged();
    // Turns the selected text, picture or code; a quarter turn swaps its
    // box's width and height about its top-left corner.
    void rotationChanged(int degrees);
    void addDimension();
    void deleteAll();
    void save();
    // Whether the design's file is written in UTF-8: where its text holds
    // characters that Windows-1250, which the original program reads it in,
    // has not, the user is asked; nullopt when the user says no.
    std::optional<bool> askFileEncoding();
    std::vector<TDataFile> takePendingPictures(const QString &id);
    TSticky edited() const;
    // What a save would write, to tell whether anything changed.
    QString savedState() const;
    void connectElement(TStickyObject &object);
    void refreshView(TStickyObject &object);
    bool elementMouse(TStickyObject &object, QWidget *view, QMouseEvent *event);
    bool elementPress(TStickyObject &clicked, QMouseEvent *event);
    bool elementMove(TStickyObject &clicked, QMouseEvent *event);
    bool elementRelease(TStickyObject &clicked);
    // Moves the selection with the mouse, snapped to the lines near it
    // unless Alt is held, and kept inside the printable area.
    void dragSelection(TStickyObject &target, QMouseEvent *event);
    bool nodeMouse(int node, QMouseEvent *event);
    void finishNodeDrag();
    void buildHistory(class QToolBar *toolbar, class QVBoxLayout *layout);
    void buildEditActions(class QMenu *edit);
    QAction *editAction(class QMenu *menu, const char *name, const QString &text, const QList<QKeySequence> &keys,
                        const std::function<void()> &what);
    bool designerKey(class QKeyEvent *event);
    // Gives a text's characters the keys, the caret at a point of its
    // viewport or at the end; the text alone is selected.
    void editText(TStickyObject &text, std::optional<QPointF> caretAt = std::nullopt);
    // The text whose characters take the keys, or none.
    class TTextElementView *editedText() const;
    // Presses, moves and releases on the label or around it, at a point of
    // the printable area's pixels.
    bool areaMouse(QMouseEvent *event, QPoint at);
    bool placingMouse(QMouseEvent *event, QPoint at);
    // Pixels of the printable area as shown, and millimetres.
    QPointF areaMm(QPointF pixels) const;
    QSizeF areaSizeMm() const;
    QToolButton *placingButton(TObjectKind kind) const;
    // The objects whose exact boxes hold the point (pixels of the printable
    // area), topmost first.
    std::vector<TStickyObject *> objectsAt(QPointF point) const;
    std::pair<TThousandths, TThousandths> pasteOffset(const std::vector<std::unique_ptr<TStickyObject>> &pasted,
                                                      TThousandths shift) const;
    void pasteObjects(const struct TCopiedObjects &copied, const QString &what);
    void restackViews();
    double displayDpi() const;
    struct TSnapLines snapLines() const;
    void paintGrid(class QPainter &painter) const;
    void paintGuides(class QPainter &painter) const;
    // Each object that its label's edge would cut off, marked as a code
    // that would not scan is: its whole box crossed, with the reason.
    void paintEdgeMarks(class QPainter &painter) const;
    // The shift asked for objects that span the given place, held so that
    // they stay inside the printable area; where they are larger, at its
    // top-left corner.
    std::pair<TThousandths, TThousandths> keptInside(const struct TBoxSpan &span, TThousandths dx,
                                                     TThousandths dy) const;
    // How near, in screen pixels, a line pulls what is dragged; and from how
    // many screen pixels to the millimetre the grid shows.
    static constexpr double SnapDistance = 5;
    static constexpr double GridShownFrom = 8;
    void applyZoom(double zoom);
    int screenPixels(TMillimetres mm) const;
    void removeObjects(std::vector<TStickyObject *> objects);
    // Deletes every object and its view.
    void clearObjects();
    // The selection, its last object shown with handles and properties.
    void setSelection(std::vector<TStickyObject *> objects);
    // The selected objects as a copy, in drawing order.
    struct TCopiedObjects selectionCopy() const;
    // Records a step of the undo history, with the selection as it is,
    // when the design differs from the last one recorded.
    void noteChange(const QString &what, TLabelDocument::TJoin join = TLabelDocument::TJoin::Never);
    // Shows the design as an undo or a redo has put it back.
    void followDocument(const std::vector<TStickyObject *> &added, const std::vector<TStickyObject *> &changed);
    // Deletes the object's view, before the object goes.
    void dropView(TStickyObject *object);

    TCatalogue &m_catalogue;
    std::unique_ptr<TLabelDocument> m_document;
    TSticky *m_sticky = nullptr;  // the document's entry, once prepared
    TDimension *m_dim = nullptr;
    std::array<QWidget *, 8> m_nodes{};
    TStickyObject *m_primary = nullptr;
    bool m_inReposition = false;
    bool m_nodePositioning = false;
    bool m_guard = false;
    std::map<const TStickyObject *, QWidget *> m_views;
    std::map<const QObject *, TStickyObject *> m_mouseTargets;
    std::vector<TStickyObject *> m_selection;
    QWidget *m_overlay = nullptr;  // guides, selection frames and the rubber band
    std::optional<TObjectKind> m_placing;
    QPoint m_bandStart;
    QRect m_band;
    bool m_toggleOnRelease = false;
    bool m_dragged = false;
    QPointF m_pressAt;
    std::map<TStickyObject *, std::pair<TThousandths, TThousandths>> m_dragStart;  // exact left, top
    std::optional<double> m_guideX;                                                // millimetres, while dragging
    std::optional<double> m_guideY;
    double m_zoom = 1.0;
    bool m_shownOnce = false;
    bool m_zoomChosen = false;  // the user zoomed: a new size keeps the zoom
    class QLabel *lblZoom = nullptr;
    TLabelPixels m_areaW;  // the printable area
    TLabelPixels m_areaH;
    // Pictures of pasted objects, written to Data/ on save, by file name.
    std::map<QString, QByteArray> m_pendingPictures;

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
    bool m_newSheet = false;
    QToolButton *btnText = nullptr;
    QToolButton *btnPicture = nullptr;
    QToolButton *btnShape = nullptr;
    QToolButton *btnLine = nullptr;
    QToolButton *btnBarCode = nullptr;
    QToolButton *btnDeleteSelected = nullptr;
    QToolButton *btnDeleteAll = nullptr;
    QScrollArea *pDesigner = nullptr;
    QWidget *m_surface = nullptr;
    QWidget *pStickyWithMargins = nullptr;
    QWidget *pSticky = nullptr;
    QGroupBox *gbPosition = nullptr;
    TNumberField *seTopObject = nullptr;
    TNumberField *seLeftObject = nullptr;
    TNumberField *seWidthObject = nullptr;
    TNumberField *seHeightObject = nullptr;
    QComboBox *cbRotation = nullptr;
    TPropertyGroups *m_properties = nullptr;
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *actSnap = nullptr;
    QString m_openedState;
    // What the design held on disk when it was opened; none for a new one.
    std::optional<TEntryOnDisk> m_onDisk;
    QString m_loadError;  // the definition file could not be read
};
