#pragma once

#include "core/NumberFormat.h"
#include "fields/NumberText.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TDataTable;

// Why a field cannot be filled, or a text's field cannot be read: a whole
// message in the program's language that names the field as written and,
// where one is concerned, its column. The caller adds the record, line and
// file.
struct TFieldProblem {
    QString Field;    // "${=Cijena/Neto_g*1000;0,00 €/kg}", or a condition as written
    QString Column;   // the column concerned, or empty
    QString Message;  // "${=Cijena/Neto_g*1000;0,00 €/kg}: u stupcu „Neto_g” nije broj nego „-”"
    bool operator==(const TFieldProblem &) const = default;
};

// The decimal mark of each column of a table that fields read, decided
// once from all the column's fields (DecideDecimalMark). Columns not asked
// for stay Unknown: a number that reads two ways there is a problem.
class TColumnMarks {
public:
    TColumnMarks() = default;
    // For the columns named (and for a column of the data named like one of
    // the built-in names, which a field may also mean).
    TColumnMarks(const TDataTable &table, const QStringList &columns);
    TDecimalMark Of(int column) const;

private:
    std::vector<TDecimalMark> m_marks;  // by column
};

// What fields are filled from: one record of a table, the label's running
// number and the record's number, today's date.
struct TFieldContext {
    const TDataTable *Table = nullptr;  // none: no field may name a column
    const TColumnMarks *Marks = nullptr;
    int Record = 0;                      // from 0
    std::int64_t LabelNumber = 1;        // "broj": the label's running number in the whole run
    std::int64_t RecordNumber = 1;       // "zapis": the record's number in the data file
    QDate Today = QDate::currentDate();  // "danas"
    // The separators of a computed number shown without a format.
    NumberFormat Separators = Numbers::Format();
};

// The names that stand for the context's values, where the data has no
// column so named: "danas", "broj", "zapis" (written in small letters).
const QStringList &BuiltInNames();
bool IsBuiltInName(const QString &name);
