#pragma once

#include "report/Report.h"
#include "report/ReportRenderer.h"

#include <QLineF>

#include <vector>

// What a run of pages is printed as besides its pages: a range of its
// labels, mirrored pages, crop marks.

// A run's labels are counted from 1 over its pages in order: across the
// pages of a data file's records and the copies, as they come out.
struct TPrintFinish {
    int FirstLabel = 0;  // 0: every label
    int LastLabel = 0;
    bool Mirror = false;
    bool CropMarks = false;

    bool HasRange() const { return FirstLabel > 0; }
    bool IsPlain() const { return !HasRange() && !Mirror && !CropMarks; }
};

// The labels of each page of a run (see TReportRegion::HoldsLabel), and
// all of them.
struct TRunLabels {
    std::vector<int> PerPage;
    int Total = 0;
};
// Draws nothing: each page is asked for once and its labels counted.
TRunLabels CountRunLabels(const TPages &pages);
int PageLabelCount(const TReport &page);

// Whether the range lies within the run's labels (from 1 to Total, first
// not after last).
bool RangeWithinRun(const TPrintFinish &finish, const TRunLabels &labels);

// The pages finished: with a range only the pages that hold labels of it,
// each drawing only those (the rest of the page left blank); mirrored and
// with crop marks as asked. The range must lie within the run. Pages
// drawn on other threads are finished alike.
TPages FinishPages(const TPages &pages, const TPrintFinish &finish, const TRunLabels &labels);
// The same, counting the labels where a range needs them.
TPages FinishPages(const TPages &pages, const TPrintFinish &finish);

// After a finished run was drawn: its pages drawn as they are again.
void UnfinishPages(const TPages &pages);

// The crop marks of a page, in millimetres from its top-left corner: at
// each corner of every label it draws, short lines along the label's edges
// running outward, in the margins and gaps; each stops short of every
// label of the page (of every cell, drawn or not) and of the page's edge,
// and is left out where too little of it would stay.
std::vector<QLineF> CropMarkLines(const TReport &page);

// How far a crop mark starts from its label's corner, how long it is at
// most, how far it keeps from every label and how thick it is drawn.
inline constexpr double CropMarkOffsetMm = 0.5;
inline constexpr double CropMarkLengthMm = 4;
inline constexpr double CropMarkClearanceMm = 0.3;
inline constexpr double CropMarkWidthMm = 0.1;
