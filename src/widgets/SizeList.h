#pragma once

#include <QString>

class QComboBox;
class TDimension;

// A window's list of label sizes: each size by its caption, which is the
// text the list holds and shows when closed; the open list also says how
// many labels a sheet of the size holds ("70,00 x 37,00 — 3 x 8 = 24 na
// arku").
void ShowSheetCounts(QComboBox *sizes);
void AddSize(QComboBox *sizes, const TDimension &size);
// The open list's counts for a roll ("na roli": a roll holds as many
// labels as it is long) or for a sheet ("3 x 8 = 24 na arku").
void ShowCountsOnRoll(QComboBox *sizes, bool roll);
// How many labels a sheet holds: "3 x 8 = 24 na arku".
QString SheetCountText(int across, int down);
// A row of the open list as it reads.
QString SizeRowText(const QComboBox *sizes, int index);
