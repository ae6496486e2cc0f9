#pragma once

// What this program writes after the last field of a design's or a sheet's
// catalogue line ("2=Šljive;70,00 x 37,00;0;0;0;0;Tessavo"), where the
// original program's reader, which takes each field up to its ";", passes
// it by: that this program wrote the line, and that the entry's own file is
// in UTF-8 although the catalogue is in Windows-1250 ("Tessavo UTF-8"; the
// user saved characters that code page has not). The original program
// writes its own lines without it, so a line it rewrote has none.
//
// A catalogue that an earlier version of this program marked has lines of
// its that carry no mark: when this version first writes into it, it keeps
// those lines as they stood ("STICKY_BEFORE_MARKS"). A line that still
// stands so may be this program's (BeforeMarks): its file must exist.
struct TEntryMark {
    bool Written = false;
    bool FileInUtf8 = false;
    bool BeforeMarks = false;
    bool operator==(const TEntryMark &) const = default;

    // Whether this program may have written the line last, so that a
    // missing file of the entry is lost, not emptied by the original.
    bool MaybeThisProgram() const { return Written || BeforeMarks; }
};
