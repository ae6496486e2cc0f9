#pragma once

#include "catalogue/LayoutFile.h"
#include "catalogue/Quire.h"
#include "core/RecordChoice.h"
#include "label/SnapshotStep.h"
#include "sheet/RegionDef.h"

#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

// What the sheet editor's fields show of the sheet, which a save takes.
struct TSheetFields {
    QString Name;
    TMillimetres Left, Right, Top, Bottom;
    TMillimetres RowGap, ColumnGap;
};

// The sheet as one step of the sheet editor's history left it.
struct TSheetState {
    TQuire Quire;  // as the editor holds it
    TSheetFields Fields;
    std::vector<TCellAssignment> Cells;
    QString DataFile;
    QString DataSheet;
    TRecordChoice Choice;
    bool RememberChoice = false;
    QString QuantityColumn;
    QString PictureFolder;
    TProductRef Product;
    QString Placement;  // as the layout file names it
    bool SizeLocked = false;
    // What a save would write of it: two states that save the same are one.
    QString Saved;
};

// The history of the changes made in the sheet editor: one step for each
// change the user makes, named for "Poništi" and "Ponovi" ("Poništi lijevu
// marginu"). An undo or a redo hands the state its step left to the editor,
// which shows it.
class TSheetHistory {
public:
    explicit TSheetHistory(std::function<void(const TSheetState &)> show);
    // The steps refer to the history: they go first.
    ~TSheetHistory() { m_steps.clear(); }

    QUndoStack &Steps() { return m_steps; }
    // Makes the state the start of an empty history.
    void Start(TSheetState state);
    // How a step joins the one before it: never, or when both have the same
    // name (typing in one field, turning a number with its arrows).
    enum class TJoin { Never, SameChange };
    // Records a step named what, when the sheet would save otherwise than
    // the last step left it. Nothing is recorded before the history starts,
    // nor while a step is undone or redone.
    void Record(const QString &what, TSheetState now, TJoin join = TJoin::Never);

private:
    void restore(std::shared_ptr<const TSheetState> state);

    std::function<void(const TSheetState &)> m_show;
    TSnapshotRules<TSheetState> m_stepRules;
    QUndoStack m_steps;
    std::shared_ptr<const TSheetState> m_last;  // as the last step left it
    bool m_restoring = false;
};
