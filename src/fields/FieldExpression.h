#pragma once

#include "fields/Decimal.h"
#include "fields/FieldContext.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// What an expression gives: a number, a date, a text, a truth value, or a
// column's field, which becomes a number, a date, a truth value or the
// text it shows as what takes it needs.
enum class TExpressionKind : std::uint8_t { Number, Date, Text, Truth, Column };
struct TExpressionValue {
    TExpressionKind Kind = TExpressionKind::Text;
    TDecimal Number;
    QDate Date;
    bool Truth = false;
    QString Text;             // a text; a column's field as the file shows it
    int Column = -1;          // the column of a field
    qsizetype Position = -1;  // in the expression, of what gave it
};

// An expression of a computed field or a condition ("Ispiši ako"):
//   - numbers with a decimal point (1.99; a comma is refused: ";" splits a
//     function's arguments), texts in double quotes ("AKCIJA", "" for a
//     quote inside), columns by name (Cijena, Neto_g: a letter or "_",
//     then letters, digits and "_") or in brackets for any other name
//     ([Neto g], [broj]: any characters but "]" and "}");
//   - the built-in names danas (today's date), broj (the label's running
//     number) and zapis (the record's number), in small letters, where the
//     data has no column so named;
//   - from the weakest: or / ili; and / i; not / ne; the comparisons
//     = <> != ≠ < > <= >= (one at a time); + -; * /; a sign before a value;
//     parentheses;
//   - min(a;b;...), max(a;b;...), round(x) and round(x;decimals),
//     if(condition;then) and if(condition;then;else); function names in
//     any case, the words and names in small letters.
// A date plus or minus whole days is a date (danas+30); a date minus a
// date is the days between them. As a condition, a column's field is true
// when it is filled (not blank; a workbook's truth value is itself), a
// number when it is not 0.
class TFieldExpression {
public:
    TFieldExpression() = default;
    // An expression of the field as written; messages name it by the label
    // (by default the field, its control characters escaped).
    TFieldExpression(const QString &expression, const QString &field, const QString &label = QString());
    // A column (or built-in value) named as "${Column}" names it: the name
    // as it stands, no brackets.
    static TFieldExpression OfName(const QString &name, const QString &field);

    // Why it cannot be read; nullopt when it can. Its problems, and those of
    // Evaluate and the conversions, place their fault in the expression's
    // own text (TFieldProblem::Position, -1 where no part is to blame) and
    // leave the field's Start at 0: the text that holds it moves them.
    const std::optional<TFieldProblem> &Problem() const { return m_problem; }
    // The columns it reads, in order, each once, without the built-in names;
    // none when it cannot be read.
    const QStringList &Columns() const { return m_columns; }
    // The built-in names it reads, in order, each once; none when it cannot
    // be read.
    const QStringList &BuiltIns() const { return m_builtIns; }

    std::variant<TExpressionValue, TFieldProblem> Evaluate(const TFieldContext &context) const;

    // What a value becomes where a number, a date, a truth value or a text
    // (shown without a format) is needed, or why it cannot.
    std::variant<TDecimal, TFieldProblem> ToNumber(const TExpressionValue &value, const TFieldContext &context) const;
    std::variant<QDate, TFieldProblem> ToDate(const TExpressionValue &value, const TFieldContext &context) const;
    bool ToTruth(const TExpressionValue &value, const TFieldContext &context) const;
    QString ToText(const TExpressionValue &value, const TFieldContext &context) const;
    // A result that reaches 10^28 (once rounded for its format).
    TFieldProblem TooLarge() const;

    struct TNode;

private:
    friend class TExpressionParser;
    friend class TExpressionEvaluator;
    QString m_field;
    QString m_label;
    std::vector<TNode> m_nodes;  // the root last
    std::vector<int> m_arguments;
    QStringList m_columns;
    QStringList m_builtIns;
    std::optional<TFieldProblem> m_problem;
};

struct TFieldExpression::TNode {
    enum class TKind : std::uint8_t {
        Number,
        Text,
        Column,
        BuiltIn,
        Negate,
        Not,
        Add,
        Subtract,
        Multiply,
        Divide,
        Equal,
        NotEqual,
        Less,
        Greater,
        LessOrEqual,
        GreaterOrEqual,
        And,
        Or,
        Min,
        Max,
        Round,
        If,
    };
    TKind Kind = TKind::Number;
    int Left = -1, Right = -1;  // operands
    int First = 0, Count = 0;   // a function's arguments in m_arguments
    TDecimal Value;             // a number
    QString Text;               // a text, a column's or built-in's name
    qsizetype Position = 0;     // in the expression: the name, the operator, the value
};
