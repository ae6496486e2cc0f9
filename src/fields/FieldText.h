#pragma once

#include "fields/FieldContext.h"
#include "fields/FieldExpression.h"
#include "fields/FieldFormat.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// The fields of labels: what a print, a preview or the designer calls.
//
//   Once per text (a text object's text, a code's data) and per condition:
//     const TFieldText text(written);          // reads every field
//     const TFieldCondition printIf(written);  // an object's "Ispiši ako"
//     text.Problems(), printIf.Problem()       // what cannot be read: what
//                                              // the designer marks
//   Once per data table, for the columns that all those read:
//     const TFieldData data(table, text.Columns() + printIf.Columns());
//   Per label:
//     TFieldContext context;
//     context.Data = &data;
//     context.Record = record;              // from 0
//     context.LabelNumber = broj;           // the running number of the run
//     context.RecordNumber = zapis;         // the record's number in the file
//     context.Today = today;
//     printIf.Holds(context)  -> bool, or a TFieldProblem
//     text.Fill(context)      -> the text to print, or a TFieldProblem
//
// A problem (FieldContext.h) says what (Fault, a Croatian Message), which
// field and column, and where in the text (Start, Position); the caller
// adds the record and the data file's line. Nothing is printed in place of
// what cannot be filled. Reading and filling depend only on the text and
// the context: not on the process's locale. All of it is const after
// reading, so that pages drawn on several threads fill from one TFieldText.
//
// A label's text or code with its fields, read once and filled for each
// record:
//   ${Column}               the column's field as the file shows it
//   ${Column;FORMAT}        the field's value in a format (FieldFormat.h)
//   ${=EXPRESSION}          a computed value (FieldExpression.h)
//   ${=EXPRESSION;FORMAT}   in a format
// A field runs from "${" to its "}":
//   - "${=" begins an expression, which ends at the first "}" (an
//     expression never holds one) or at a ";" outside parentheses, quotes
//     and brackets, where its format begins: ${=round(a;0);0 %};
//   - otherwise the column's name runs to the first ";" or "}", and is
//     taken without the blanks around it, as it stands (brackets and all);
//     "danas", "broj" and "zapis" stand for the built-in values where the
//     data has no column so named;
//   - a format runs to the first "}" not after a backslash: "\}" and "\;"
//     write those characters, "\\" a backslash; an empty format is none.
// A "${" that no "}" closes is text, as is everything that is not a field.
class TFieldText {
public:
    TFieldText() = default;
    explicit TFieldText(const QString &text);

    const QString &Text() const { return m_text; }
    bool HasFields() const { return !m_fields.empty(); }
    // The columns the fields read, in order, each once, without the
    // built-in names: for the list of a design's fields and the check that
    // a data file has them.
    const QStringList &Columns() const { return m_columns; }
    // The built-in names the fields read ("broj", "danas", "zapis"), in
    // order, each once.
    const QStringList &BuiltIns() const { return m_builtIns; }
    // Why fields cannot be read, one for each such field, in order: what the
    // designer marks (Start and Position in this text). Filling stops at the
    // first of them.
    std::vector<TFieldProblem> Problems() const;

    // The text with every field filled from the context, or the first
    // problem met. A text without fields is itself, data or none.
    std::variant<QString, TFieldProblem> Fill(const TFieldContext &context) const;

private:
    struct TField {
        qsizetype Start = 0;            // of "${" in the text
        qsizetype ExpressionStart = 0;  // of the expression or the column's name
        qsizetype FormatStart = -1;     // after the ";"; -1 without a format
        TFieldExpression Expression;
        std::optional<TFieldFormat> Format;
        std::optional<TFieldProblem> Problem;  // of the format
    };
    // Text, then a field, then text... the field -1 after the last text.
    struct TPiece {
        QString Literal;
        int Field = -1;
    };
    std::variant<QString, TFieldProblem> fill(const TField &field, const TFieldContext &context) const;
    // An expression's problem placed in this text.
    static TFieldProblem located(TFieldProblem problem, const TField &field);

    QString m_text;
    std::vector<TPiece> m_pieces;
    std::vector<TField> m_fields;
    QStringList m_columns;
    QStringList m_builtIns;
};

// Whether an object prints ("Ispiši ako"): an expression without "${", as
// a computed field writes it; a bare column is true when it is filled.
// Empty, it always holds.
class TFieldCondition {
public:
    TFieldCondition() = default;
    explicit TFieldCondition(const QString &text);

    const QString &Text() const { return m_text; }
    bool IsAlways() const { return m_always; }
    const QStringList &Columns() const { return m_expression.Columns(); }
    // Why it cannot be read (Position in the condition's text).
    const std::optional<TFieldProblem> &Problem() const { return m_problem; }

    std::variant<bool, TFieldProblem> Holds(const TFieldContext &context) const;

private:
    static TFieldProblem located(TFieldProblem problem);

    QString m_text;
    bool m_always = true;
    TFieldExpression m_expression;
    std::optional<TFieldProblem> m_problem;
};
