#pragma once

#include "core/NumberFormat.h"
#include "fields/NumberText.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TDataTable;

// What kind of problem a field has, for a caller that acts on it.
enum class TFieldFault : std::uint8_t {
    Unreadable,       // the expression or the format cannot be read
    UnknownFunction,  // an expression calls a function there is not
    UnknownColumn,    // the data has no such column, or there are no data
    NoRecord,         // the record is not in the data
    NotANumber,       // a value (or an empty field) where a number is needed
    NotADate,         // a value (or an empty field) where a date is needed
    Ambiguous,        // "1.234" reads two ways and its column does not decide
    DivisionByZero,
    TooLarge,   // a number or result of 10^28 or more
    WrongKind,  // values that do not go together: dates added, texts ordered...
};

// Why a field cannot be filled, or a text's field cannot be read: a whole
// message in the program's language that names the field as written and,
// where one is concerned, its column. The caller adds the record, line and
// file. Positions count characters (UTF-16) from the start of the text the
// field was read from (of the condition for "Ispiši ako").
struct TFieldProblem {
    TFieldFault Fault = TFieldFault::Unreadable;
    QString Field;        // "${=Cijena/Neto_g*1000;0,00 €/kg}", or a condition as written
    QString Column;       // the column concerned, or empty
    QString Message;      // "${=Cijena/Neto_g*1000;0,00 €/kg}: u stupcu „Neto_g” nije broj nego „-”"
    qsizetype Start = 0;  // where the field begins
    // Where its fault lies: the character an expression cannot read, the
    // column's name whose value does not serve, the "/" that divides by
    // zero, the format; -1 inside an expression alone (a text places it).
    qsizetype Position = 0;
    bool operator==(const TFieldProblem &) const = default;
};

// The data that fields are filled from: a table, and the decimal mark of
// each column that the fields read, decided once from all the column's
// fields (DecideDecimalMark). Columns not named stay Unknown: a number that
// reads two ways there is a problem. The table must outlive it.
class TFieldData {
public:
    // For the columns named (and for a column of the data named like one of
    // the built-in names, which a field may also mean): the fields' and
    // conditions' Columns().
    TFieldData(const TDataTable &table, const QStringList &columns);
    const TDataTable &Table() const { return *m_table; }
    TDecimalMark MarkOf(int column) const;

private:
    const TDataTable *m_table;
    std::vector<TDecimalMark> m_marks;  // by column
};

// What fields are filled from: one record of the data, the label's running
// number and the record's number, today's date. Filling reads nothing
// else: not the process's locale, not the clock when Today is given.
struct TFieldContext {
    const TFieldData *Data = nullptr;    // none: no field may name a column
    int Record = 0;                      // from 0
    std::int64_t LabelNumber = 1;        // "broj": the label's running number in the whole run
    std::int64_t RecordNumber = 1;       // "zapis": the record's number in the data file
    QDate Today = QDate::currentDate();  // "danas"
    // The separators of a computed number shown without a format: a
    // decimal comma unless the caller says otherwise.
    NumberFormat Separators;
};

// The names that stand for the context's values, where the data has no
// column so named: "danas", "broj", "zapis" (written in small letters).
const QStringList &BuiltInNames();
bool IsBuiltInName(const QString &name);
