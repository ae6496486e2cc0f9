#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

// What FreeXL leaves out of a legacy Excel workbook (BIFF8, Excel 97 to
// 2003, as Excel and LibreOffice write .xls), read from its records: the
// number format of each cell, the value each formula was saved with, the
// merged areas and the hidden rows of a sheet. The records are found in
// the workbook's compound file through its allocation tables, every read
// within the file and every chain of sectors at most as long as the file
// has sectors.
struct TBiffSheet {
    // A formula's saved value: a number, a text, a truth value, an error
    // ("#DIV/0!"), or none (Kind Missing).
    struct TFormula {
        enum class TKind { Number, Text, Boolean, Error, Missing };
        TKind Kind = TKind::Missing;
        double Number = 0;
        QString Text;
    };
    // By the cell, row << 16 | column, from 0.
    QHash<quint32, int> CellStyles;  // the cell's format's index in Formats
    QHash<quint32, TFormula> Formulas;
    struct TMerged {
        int Top, Bottom, Left, Right;
    };
    std::vector<TMerged> Merged;
    std::set<int> HiddenRows;
    // The workbook's: each style's format code, by the style's index, and
    // its sheets' names and whether each is hidden.
    std::vector<QString> StyleFormats;
    QStringList SheetNames;
    std::vector<bool> SheetHidden;
    bool From1904 = false;

    static quint32 Key(int row, int column) { return quint32(row) << 16 | quint32(column & 0xFFFF); }
};

// Whether a legacy workbook holds together as far as FreeXL trusts it: the
// compound file's allocation tables and directory (every sector within the
// file, every entry's name within its 64 bytes, the workbook's stream as
// long as it says it is), and the workbook's records
// (each within the stream and no longer than BIFF allows, each text and
// cell value as long as its record holds, the shared strings as long as
// their records and continuations hold, every cell's shared string there,
// a sheet's dimensions within BIFF8's 65,536 rows and 256 columns). FreeXL
// trusts what the file says: fuzzing found it reading 64 KB of its stack
// for a name, past a record on its heap for a number format, and at no
// address for a shared string past the last or a table of small streams
// past the file's end. Such a file never reaches it.
bool IsSoundLegacyWorkbook(const QByteArray &file);

// The records of the workbook's sheet (from 0); nullopt when the file is
// not a compound file with a BIFF8 workbook stream that holds the sheet.
std::optional<TBiffSheet> ReadBiffSheet(const QByteArray &file, int sheet);
