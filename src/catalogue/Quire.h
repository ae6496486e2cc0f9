#pragma once

#include "catalogue/Paper.h"

#include <QString>

#include <cstdint>
#include <optional>

class TDimension;

// How far a sheet's labels reach past the A4 page on each side, and how far
// neighbouring labels overlap, in millimetres (0.01 mm steps); all 0 for a
// sheet whose labels lie on the page side by side.
struct TSheetFit {
    double Left = 0;
    double Right = 0;
    double Top = 0;
    double Bottom = 0;
    double OverlapAcross = 0;
    double OverlapDown = 0;

    bool Fits() const;
    // What is wrong, in Croatian, one line; empty when the sheet fits.
    QString Describe() const;
};

// One sheet: a layout of labels of one size on an A4 page. Which design sits
// in which cell lives in the sheet's layout file, named after ID.
class TQuire {
public:
    const QString &ID() const { return FID; }
    void SetID(const QString &value) { FID = value; }
    const QString &Name() const { return FName; }
    void SetName(const QString &value) { FName = value; }

    TDimension *Dim() const { return FDim; }
    // Stores the size; for a rectangle also resets the four margins to the
    // size's defaults (directly, without the coupling).
    void SetDim(TDimension *value);

    double LeftMargin() const { return FLeftMargin; }
    double RightMargin() const { return FRightMargin; }
    double TopMargin() const { return FTopMargin; }
    double BottomMargin() const { return FBottomMargin; }
    // On a rectangle sheet each write also sets the opposite margin so that
    // the two add up to the free width (height) of the page.
    void SetLeftMargin(double value);
    void SetRightMargin(double value);
    void SetTopMargin(double value);
    void SetBottomMargin(double value);
    // The right and bottom margins as the catalogue file holds them: what
    // the size's full counts leave beside the left and top margins. A reader
    // that couples the margins with the full counts (the original program
    // loads every sheet so) then finds the same left and top margins. With
    // every row and column in use they are the margins themselves.
    double StoredRightMargin() const;
    double StoredBottomMargin() const;

    std::int32_t RowUser() const { return FRowUser; }
    void SetRowUser(std::int32_t value) { FRowUser = value; }
    std::int32_t ColumnUser() const { return FColumnUser; }
    void SetColumnUser(std::int32_t value) { FColumnUser = value; }
    double RowDistance() const { return FRowDistance; }
    void SetRowDistance(double value) { FRowDistance = value; }
    double ColumnDistance() const { return FColumnDistance; }
    void SetColumnDistance(double value) { FColumnDistance = value; }
    // The paper the sheet is printed on, A4 unless set; its layout file
    // keeps any other. Another paper keeps the left and top margins, and the
    // right and bottom ones become what it leaves beside the labels.
    // A roll's page is the row of labels with the four margins around it:
    // its size follows them, and setting one gives the right and bottom
    // margins (a roll of 0 x 0 sets all four to 0).
    TPaper Paper() const;
    void SetPaper(const TPaper &value);
    bool IsRoll() const { return FPaper.IsRoll(); }

    // Labels across and down the page: the user's choice when it is below
    // the size's maximum, otherwise (or with AMax) the maximum. A sheet
    // without a size holds none; a roll's page holds one row.
    std::int32_t StickyPerColumn(bool AMax) const;
    std::int32_t StickyPerRow(bool AMax) const;
    std::int32_t StickyCount() const;

    // Distance in mm of a column's left edge from the left paper edge, and of
    // a row's top edge from the top paper edge.
    double CalcLeft(std::int32_t AColIx) const;
    double CalcTop(std::int32_t ARowIx) const;

    // Whether the labels stay on the page and apart from each other.
    TSheetFit Fit() const;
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
    double freeWidth(bool AMax = false, std::optional<double> paper = std::nullopt) const;
    double freeHeight(bool AMax = false, std::optional<double> paper = std::nullopt) const;
    // The width and height of the row of labels on a roll, margins aside.
    double rowWidth() const;
    double rowHeight() const;

    QString FID;
    QString FName;
    TDimension *FDim = nullptr;
    double FLeftMargin = 0;
    double FRightMargin = 0;
    double FTopMargin = 0;
    double FBottomMargin = 0;
    std::int32_t FRowUser = 0;
    std::int32_t FColumnUser = 0;
    double FRowDistance = 0;
    double FColumnDistance = 0;
    TPaper FPaper = A4Paper();
};
