#pragma once

#include "catalogue/EntryMark.h"
#include "catalogue/Paper.h"
#include "core/Overhang.h"
#include "core/Units.h"

#include <QString>

#include <cstdint>
#include <optional>

class TDimension;

// How far a sheet's labels reach past the A4 page on each side, and how far
// neighbouring labels overlap, in millimetres (0.01 mm steps); all 0 for a
// sheet whose labels lie on the page side by side.
struct TSheetFit {
    TMillimetres Left{};
    TMillimetres Right{};
    TMillimetres Top{};
    TMillimetres Bottom{};
    TMillimetres OverlapAcross{};
    TMillimetres OverlapDown{};

    bool Fits() const;
    // What is wrong, in Croatian, one line; empty when the sheet fits.
    QString Describe() const;
};

// One sheet: a layout of labels of one size on an A4 page. Which design sits
// in which cell lives in the sheet's layout file, named after ID.
class TQuire {
public:
    const QString &ID() const { return m_id; }
    void SetID(const QString &value) { m_id = value; }
    const QString &Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; }

    TDimension *Dim() const { return m_dim; }
    // Stores the size; for a rectangle also resets the four margins to the
    // size's defaults (directly, without the coupling), on a roll to 0.
    void SetDim(TDimension *value);

    TMillimetres LeftMargin() const { return m_leftMargin; }
    TMillimetres RightMargin() const { return m_rightMargin; }
    TMillimetres TopMargin() const { return m_topMargin; }
    TMillimetres BottomMargin() const { return m_bottomMargin; }
    // On a rectangle sheet each write also sets the opposite margin so that
    // the two add up to the free width (height) of the page.
    void SetLeftMargin(TMillimetres value);
    void SetRightMargin(TMillimetres value);
    void SetTopMargin(TMillimetres value);
    void SetBottomMargin(TMillimetres value);
    // The right and bottom margins as the catalogue file holds them: what
    // the size's full counts leave beside the left and top margins. A reader
    // that couples the margins with the full counts (the original program
    // loads every sheet so) then finds the same left and top margins. With
    // every row and column in use they are the margins themselves.
    TMillimetres StoredRightMargin() const;
    TMillimetres StoredBottomMargin() const;

    std::int32_t RowUser() const { return m_rowUser; }
    void SetRowUser(std::int32_t value) { m_rowUser = value; }
    std::int32_t ColumnUser() const { return m_columnUser; }
    void SetColumnUser(std::int32_t value) { m_columnUser = value; }
    TMillimetres RowDistance() const { return m_rowDistance; }
    void SetRowDistance(TMillimetres value) { m_rowDistance = value; }
    TMillimetres ColumnDistance() const { return m_columnDistance; }
    void SetColumnDistance(TMillimetres value) { m_columnDistance = value; }
    // What the line read carries after its fields (see TEntryMark).
    const TEntryMark &Mark() const { return m_mark; }
    void SetMark(const TEntryMark &value) { m_mark = value; }
    // The paper the sheet is printed on, A4 unless set; its layout file
    // keeps any other. Another paper keeps the left and top margins, and the
    // right and bottom ones become what it leaves beside the labels.
    // A roll's page is the row of labels with the four margins around it:
    // its size follows them, and setting one gives the right and bottom
    // margins (a roll of 0 x 0 sets all four to 0).
    TPaper Paper() const;
    void SetPaper(const TPaper &value);
    bool IsRoll() const { return m_paper.IsRoll(); }

    // Labels across and down the page: the user's choice when it is below
    // the size's maximum, otherwise (or with AMax) the maximum. A sheet
    // without a size holds none; a roll's page holds one row.
    std::int32_t StickyPerColumn(bool AMax) const;
    std::int32_t StickyPerRow(bool AMax) const;
    std::int32_t StickyCount() const;

    // Distance in mm of a column's left edge from the left paper edge, and of
    // a row's top edge from the top paper edge.
    TMillimetres CalcLeft(std::int32_t AColIx) const;
    TMillimetres CalcTop(std::int32_t ARowIx) const;

    // Whether the labels stay on the page and apart from each other.
    TSheetFit Fit() const;
    // How far the cell reaches past the page's edges.
    TOverhang CellOffPage(std::int32_t ARowIx, std::int32_t AColIx) const;
    // Whether the cell lies on the page and clear of its neighbours.
    bool CellFits(std::int32_t ARowIx, std::int32_t AColIx) const;

private:
    bool rectangle() const;
    // Whether the margins across (down) add up to what the labels leave of
    // the paper: on a rectangle sheet, not on a roll.
    bool coupled() const;
    // What the labels leave free across and down the page, with the counts
    // in use or with the size's full counts.
    // What the labels leave of the paper's width or height (another paper's
    // when given).
    TMillimetres freeWidth(bool AMax = false, std::optional<TMillimetres> paper = std::nullopt) const;
    TMillimetres freeHeight(bool AMax = false, std::optional<TMillimetres> paper = std::nullopt) const;
    // The width and height of the row of labels on a roll, margins aside.
    TMillimetres rowWidth() const;
    TMillimetres rowHeight() const;

    QString m_id;
    QString m_name;
    TDimension *m_dim = nullptr;
    TMillimetres m_leftMargin;
    TMillimetres m_rightMargin;
    TMillimetres m_topMargin;
    TMillimetres m_bottomMargin;
    std::int32_t m_rowUser = 0;
    std::int32_t m_columnUser = 0;
    TMillimetres m_rowDistance;
    TMillimetres m_columnDistance;
    TPaper m_paper = A4Paper();
    TEntryMark m_mark;
};
