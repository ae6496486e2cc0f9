/*
 * Splits a text once into literal pieces and "${...}" fields, then joins them with values from a
 * context for each label. The TFieldText constructor finds where each field ends, reads its
 * expression and format, and keeps a field's problem instead of stopping at it. Fill walks the
 * pieces in order, evaluates each field, converts the value to what its format needs, and stops at
 * the first problem. TFieldCondition wraps a single expression in the same way and gives a truth
 * value. Both adjust problem positions to the text that holds the expression.
 */
#include "fields/FieldText.h"

#include "core/ControlCharacters.h"

#include <QCoreApplication>

#include <utility>

namespace {

// Where a field ends: its "}", and the ";" before its format (or -1).
struct TFieldEnd {
    // Close -1 means there is no field, even when Semicolon is set: a format was begun and never
    // closed.
    qsizetype Close = -1;
    qsizetype Semicolon = -1;
};

// The end of a format that begins at from: the first "}" not after a
// backslash, or -1.
qsizetype formatEnd(const QString &text, qsizetype from)
{
    for (qsizetype k = from; k < text.size(); ++k) {
        if (text[k] == u'\\')
            ++k;
        else if (text[k] == u'}')
            return k;
    }
    return -1;
}

// The end of the field whose "${" is at start; Close -1 when none closes it.
TFieldEnd fieldEnd(const QString &text, qsizetype start)
{
    TFieldEnd end;
    const qsizetype n = text.size();
    qsizetype k = start + 2;
    if (k < n && text[k] == u'=') {
        int depth = 0;
        QChar inside;  // '"' or ']' while in a text or a bracketed name
        // The loop stops at a "}" even inside quotes. A doubled quote closes the text and opens it
        // again at once, so the ";" in "a"";b" stays hidden.
        for (++k; k < n && text[k] != u'}'; ++k) {
            const QChar c = text[k];
            if (!inside.isNull()) {
                if (c == inside)
                    inside = QChar();
            } else if (c == u'"' || c == u'[') {
                inside = c == u'"' ? QLatin1Char('"') : QLatin1Char(']');
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                // Stopping at 0 keeps a stray ")" from hiding a later semicolon: in "${=a);0}" the
                // format still begins at the ";".
                depth = std::max(0, depth - 1);
            } else if (c == u';' && depth == 0) {
                break;
            }
        }
    } else {
        while (k < n && text[k] != u'}' && text[k] != u';')
            ++k;
    }
    if (k >= n)
        return end;
    if (text[k] == u'}') {
        end.Close = k;
        return end;
    }
    end.Semicolon = k;
    end.Close = formatEnd(text, k + 1);
    return end;
}

}  // namespace

TFieldText::TFieldText(const QString &text) : m_text(text)
{
    qsizetype literal = 0;  // where the text after the last field begins
    for (qsizetype start = text.indexOf(QLatin1String("${")); start >= 0;) {
        const TFieldEnd end = fieldEnd(text, start);
        if (end.Close < 0) {
            // literal is left where it is, so the unclosed "${" stays in the text before the next
            // field. A later field can still close: in "${a;${b\}" the first skips the escaped
            // "}", but the second reads a plain name and ends at it.
            start = text.indexOf(QLatin1String("${"), start + 2);
            continue;
        }
        const QString written = text.mid(start, end.Close + 1 - start);
        const qsizetype bodyEnd = end.Semicolon >= 0 ? end.Semicolon : end.Close;
        TField field;
        field.Start = start;
        if (text[start + 2] == u'=') {
            field.ExpressionStart = start + 3;
            field.Expression = TFieldExpression(text.mid(start + 3, bodyEnd - start - 3), written);
        } else {
            const QString name = text.mid(start + 2, bodyEnd - start - 2);
            // OfName gets the trimmed name, so leading blanks are counted to keep positions right:
            // in "${  Cijena}" at 0 the name begins at 4.
            qsizetype blanks = 0;
            while (blanks < name.size() && name[blanks].isSpace())
                ++blanks;
            field.ExpressionStart = start + 2 + blanks;
            field.Expression = TFieldExpression::OfName(name.trimmed(), written);
        }
        if (end.Semicolon >= 0 && end.Close > end.Semicolon + 1) {
            field.FormatStart = end.Semicolon + 1;
            TFieldFormat::TReadFault fault{};
            field.Format =
                TFieldFormat::Read(QStringView(text).mid(end.Semicolon + 1, end.Close - end.Semicolon - 1), &fault);
            if (!field.Format) {
                const QString shown = EscapeControlCharacters(written);
                const QString format =
                    EscapeControlCharacters(text.mid(end.Semicolon + 1, end.Close - end.Semicolon - 1));
                QString message;
                switch (fault.Fault) {
                case TFieldFormat::NoPlaceholder:
                    // Giving both strings to one arg call replaces the markers in a single pass,
                    // so a "%2" inside the field's own text is not taken for a marker.
                    message = QCoreApplication::translate(
                                  "Fields", "%1: format „%2” nema ni znamenki (0, #) ni dijelova datuma (d, M, y)")
                                  .arg(shown, format);
                    break;
                case TFieldFormat::Semicolon:
                    message = QCoreApplication::translate("Fields", "%1: „;” se u formatu piše „\\;”").arg(shown);
                    break;
                case TFieldFormat::MixedGrouping:
                    message =
                        QCoreApplication::translate("Fields", "%1: format „%2” razdvaja tisućice i točkom i zarezom")
                            .arg(shown, format);
                    break;
                case TFieldFormat::UnknownDatePart:
                    message = QCoreApplication::translate(
                                  "Fields", "%1: „%2” u formatu nije dio datuma (d, dd, M, MM, MMMM, yy, yyyy)")
                                  .arg(shown, fault.Detail);
                    break;
                }
                // These positions already count from the start of the whole text, so this problem
                // must not go through located.
                field.Problem =
                    TFieldProblem{TFieldFault::Unreadable, written, QString(), message, start, field.FormatStart};
            }
        }
        for (const auto &[read, named] :
             {std::pair{&field.Expression.Columns(), &m_columns}, std::pair{&field.Expression.BuiltIns(), &m_builtIns}})
            for (const QString &name : *read)
                if (!named->contains(name))
                    named->append(name);
        // The piece takes the field's index from the size before the field is appended, so these
        // two steps must keep their order.
        m_pieces.push_back({text.mid(literal, start - literal), int(m_fields.size())});
        m_fields.push_back(std::move(field));
        literal = end.Close + 1;
        start = text.indexOf(QLatin1String("${"), literal);
    }
    // Added even when empty, so a text that was read has one piece more than it has fields.
    m_pieces.push_back({text.mid(literal), -1});
}

std::vector<TFieldProblem> TFieldText::Problems() const
{
    std::vector<TFieldProblem> problems;
    for (const TField &field : m_fields) {
        // A fault in the expression hides one in the format, so a field reports one problem at a
        // time.
        if (field.Expression.Problem())
            problems.push_back(located(*field.Expression.Problem(), field));
        else if (field.Problem)
            problems.push_back(*field.Problem);
    }
    return problems;
}

std::variant<QString, TFieldProblem> TFieldText::Fill(const TFieldContext &context) const
{
    if (m_fields.empty())
        return m_text;
    QString text;
    for (const TPiece &piece : m_pieces) {
        text += piece.Literal;
        if (piece.Field < 0)
            continue;
        auto filled = fill(m_fields[std::size_t(piece.Field)], context);
        if (auto *problem = std::get_if<TFieldProblem>(&filled))
            return std::move(*problem);
        text += std::get<QString>(filled);
    }
    return text;
}

std::variant<QString, TFieldProblem> TFieldText::fill(const TField &field, const TFieldContext &context) const
{
    if (field.Expression.Problem())
        return located(*field.Expression.Problem(), field);
    // Checked before Format is: a format that failed to read is unset, and without this the value
    // would print as if no format had been written.
    if (field.Problem)
        return *field.Problem;
    const auto evaluated = field.Expression.Evaluate(context);
    if (const auto *problem = std::get_if<TFieldProblem>(&evaluated))
        return located(*problem, field);
    const auto &value = std::get<TExpressionValue>(evaluated);
    if (!field.Format)
        return field.Expression.ToText(value, context);
    if (field.Format->IsDate()) {
        const auto date = field.Expression.ToDate(value, context);
        if (const auto *problem = std::get_if<TFieldProblem>(&date))
            return located(*problem, field);
        return field.Format->Date(std::get<QDate>(date));
    }
    const auto number = field.Expression.ToNumber(value, context);
    if (const auto *problem = std::get_if<TFieldProblem>(&number))
        return located(*problem, field);
    if (const auto text = field.Format->Number(std::get<TDecimal>(number)))
        return *text;
    // Number fails only when rounding to the pattern's decimals grows too large, so the fault is
    // placed at the format and not in the expression.
    TFieldProblem tooLarge = field.Expression.TooLarge();
    tooLarge.Start = field.Start;
    tooLarge.Position = field.FormatStart;
    return tooLarge;
}

TFieldProblem TFieldText::located(TFieldProblem problem, const TField &field)
{
    problem.Start = field.Start;
    // In "Cijena: ${=a+b}" the field starts at 8 and its expression at 11, so a fault at the "+",
    // position 1, lands at 12. With no part to blame it lands on the "${".
    problem.Position = problem.Position >= 0 ? field.ExpressionStart + problem.Position : field.Start;
    return problem;
}

TFieldCondition::TFieldCondition(const QString &text) : m_text(text), m_always(text.trimmed().isEmpty())
{
    if (m_always)
        return;
    // The text is passed untrimmed so that positions count from its true start, leading blanks
    // included.
    m_expression = TFieldExpression(
        text, text, QCoreApplication::translate("Fields", "Ispiši ako „%1”").arg(EscapeControlCharacters(text)));
    if (m_expression.Problem())
        m_problem = located(*m_expression.Problem());
}

TFieldProblem TFieldCondition::located(TFieldProblem problem)
{
    // The expression is the whole text here, so nothing is added to the position; a -1, with no
    // part to blame, becomes 0.
    problem.Position = std::max<qsizetype>(0, problem.Position);
    return problem;
}

std::variant<bool, TFieldProblem> TFieldCondition::Holds(const TFieldContext &context) const
{
    if (m_always)
        return true;
    const auto evaluated = m_expression.Evaluate(context);
    if (const auto *problem = std::get_if<TFieldProblem>(&evaluated))
        return located(*problem);
    return m_expression.ToTruth(std::get<TExpressionValue>(evaluated), context);
}
