#pragma once

#include "catalogue/EntrySave.h"
#include "paint/DotGrid.h"
#include "sheeteditor/SheetHistory.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QButtonGroup;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TDimension;
class TNumberField;
class TQuire;
class TQuireSheet;
class TQuantityPictureFields;
class TRecordsPanel;
class TReportViewer;
class TCatalogue;
struct TPages;
class TSticky;
struct TLabelProduct;

// "Definicija arka": creates or changes one sheet, fills its cells with
// label designs, previews and prints it. It works on a copy of the sheet
// and puts the copy into the catalogue only on save.
class TfrmQuireDef : public QDialog {
    Q_OBJECT
public:
    // A window on a sheet of the catalogue, which a save changes.
    explicit TfrmQuireDef(TCatalogue &catalogue, QWidget *parent = nullptr);
    ~TfrmQuireDef() override;

    // The sheet's position in the catalogue's sheets, or -1 for a new sheet; set before the
    // window is shown.
    int QuireIndex = -1;

    // Fills the fields for QuireIndex; call it before showing the window.
    void Prepare();

    // Starts a new sheet with a design: of its size and name, every cell
    // filled with it. Call it after Prepare().
    void StartWith(const QString &stickyId);
    // Starts a new sheet as a product of label stock: its size (found or
    // added to the catalogue), grid, margins and gaps, and its name.
    void StartWithProduct(const TLabelProduct &product);

    // The sheet as edited so far.
    TQuire &Quire() const { return *m_quire; }
    TQuireSheet &Sheet() const { return *m_sheet; }
    int WorkMode() const;
    // The changes since the window opened, to undo and redo.
    QUndoStack &History() const { return m_history->Steps(); }

    // Esc, "Odustani" and the close box ask "Spremiti promjene?" when
    // something changed since the window opened.
    void reject() override;
    // Keeps the window's size for the next time it opens.
    void done(int result) override;

private:
    // The sheet as the fields show it, as it would be saved.
    TQuire edited() const;
    // What a save would write, to tell whether anything changed.
    QString savedState() const;
    void updateWarnings();
    // Marks the labels of the page shown that would print wrong.
    void markWrongLabels(const std::vector<struct TCellProblem> &problems);
    // What keeps the sheet from printing, said or asked before the printer
    // is chosen: missing files and pictures.
    bool readyToPrint();
    // The labels that would print wrong with codes of the grid's dots, and a
    // sheet that does not fit its paper: asked about.
    bool acceptProblems(TDotGrid grid);
    void buildControls();
    // The parts of the window's left column, top to bottom, its buttons, and
    // what the fields and buttons do.
    void buildNameAndSize(class QVBoxLayout *column);
    void buildMargins(class QVBoxLayout *column);
    void buildSheetBox(class QVBoxLayout *column);
    void buildStickyBox(class QVBoxLayout *column);
    void buildWorkOn(class QVBoxLayout *column);
    class QGridLayout *buildButtons();
    void connectControls();
    void cbDimChange();
    void chooseProduct();
    // The size is the sheet's for good: its cells are filled, or it is saved.
    void lockSize();
    // The label product the sheet was made from, under its size.
    void showProduct();
    // Whether the labels are placed as the original program placed them, as
    // the layout file says (the sheet's first build reads it).
    void showPlacement();
    void paperChanged();
    // The sheet's paper in its list, a custom one's size in its fields.
    void showPaper();
    // The rows' count and gap take a value where the sheet has a size and
    // is not on a roll.
    void enableRowFields();
    // Shows or hides a field of a form with its caption.
    static void setRowVisible(QWidget *field, bool visible);
    void applySize(bool keepStoredMargins);
    // What the sheet's size gives the fields: the designs of the size to
    // choose from, the ranges of the counts and margins, and which fields
    // take a value.
    void showSize();
    void showFields();
    void marginChanged(TNumberField *field);
    void rebuild();
    void workModeChanged();
    void fillQuire();
    void clearQuire();
    // Prints the pages on the printer the user chooses, with the catalogue's
    // correction of that printer.
    bool printWithDialog(const TPages &pages);
    void printQuire();
    // The page shown with every label's outline, on plain paper.
    void testPrint();
    void savePdf();
    void save();
    void buildDataControls(QBoxLayout *column);
    void chooseData();
    void chooseDataSheet();
    void showData();
    // The records of the file, and how many of them are chosen.
    QString dataLine() const;
    TSticky *selectedSticky() const;
    // The undo and redo actions, their menu and buttons, and the steps that
    // the user's changes record.
    void buildHistory(QBoxLayout *layout, QBoxLayout *buttons);
    void connectHistory();
    TSheetState state() const;
    // The name, margins and gaps as a step of the history left the fields.
    void showFields(const TSheetFields &fields);
    // Records a step of the history named what, unless the window is
    // writing its own fields.
    void record(const QString &what, TSheetHistory::TJoin join = TSheetHistory::TJoin::Never);
    // Shows the sheet as an undo or a redo has put it back.
    void restore(const TSheetState &state);

    bool m_drawDisabled = true;
    TCatalogue &m_catalogue;
    std::unique_ptr<TQuire> m_quire;
    std::unique_ptr<TQuireSheet> m_sheet;
    std::unique_ptr<TSheetHistory> m_history;

    QLineEdit *edtName = nullptr;
    QComboBox *cbDim = nullptr;
    TNumberField *seLeft = nullptr;
    TNumberField *seRight = nullptr;
    TNumberField *seTop = nullptr;
    TNumberField *seBottom = nullptr;
    QCheckBox *cbLines = nullptr;
    QCheckBox *cbOriginalPlacement = nullptr;
    QSpinBox *seRowCount = nullptr;
    QSpinBox *seColumnCount = nullptr;
    TNumberField *seRowDistance = nullptr;
    TNumberField *seColumnDistance = nullptr;
    QTreeWidget *lvStickyList = nullptr;
    QGroupBox *rgWorkOn = nullptr;
    QButtonGroup *m_workModes = nullptr;
    QSpinBox *seRowWork = nullptr;
    QSpinBox *seColumnWork = nullptr;
    QPushButton *btnFromProduct = nullptr;
    QLabel *lblProduct = nullptr;
    QComboBox *cbPaper = nullptr;
    TNumberField *sePaperWidth = nullptr;
    TNumberField *sePaperHeight = nullptr;
    QPushButton *btnFillQuire = nullptr;
    QPushButton *btnClearQuire = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnTestPrint = nullptr;
    QPushButton *btnSavePdf = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;
    QLineEdit *edtDataFile = nullptr;
    QPushButton *btnChooseData = nullptr;
    QPushButton *btnClearData = nullptr;
    QLabel *lblDataInfo = nullptr;
    QComboBox *cbDataSheet = nullptr;
    TQuantityPictureFields *m_quantityPicture = nullptr;
    TRecordsPanel *pnRecords = nullptr;
    QSpinBox *seFirstCell = nullptr;
    QSpinBox *sePage = nullptr;
    TReportViewer *vQuire = nullptr;
    QLabel *lblSheetWarning = nullptr;
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QString m_openedState;
    // What the sheet held on disk when it was opened; none for a new one.
    std::optional<TEntryOnDisk> m_onDisk;
};
