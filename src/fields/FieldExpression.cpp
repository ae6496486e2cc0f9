/*
 * Turns the text of an expression into a flat list of nodes and computes its value for one record,
 * with exact decimals, dates, truths and texts. The parser splits the text into tokens and
 * descends through them by precedence; a node joins the list after its operands, so the last one
 * is the root. Evaluation starts at that root and follows indices back to the operands. Both
 * halves keep the first problem they meet and pass -1 or nullopt up from there. A column's value
 * carries its text and its index, so converting it later needs the same context.
 */
#include "fields/FieldExpression.h"

#include "core/CellFormat.h"
#include "core/ControlCharacters.h"
#include "core/DataTable.h"
#include "core/DateText.h"
#include "core/SheetTable.h"

#include <QCoreApplication>

#include <algorithm>

using TNode = TFieldExpression::TNode;
using TNodeKind = TNode::TKind;

namespace {

// Deeper than any expression a label needs, shallow enough that parsing
// and evaluating never run out of stack.
constexpr int MaxDepth = 100;
// How much of a field's value a message quotes.
constexpr qsizetype QuotedLength = 60;

// Escapes before it cuts, so the limit counts the text as shown; a longer value keeps its first 60
// characters and gains an ellipsis, 61 in all.
QString quoted(const QString &text)
{
    const QString shown = EscapeControlCharacters(text);
    return shown.size() > QuotedLength ? shown.left(QuotedLength) + QStringLiteral("…") : shown;
}

// The pattern has numbers alone, so the text does not change with a locale: 5 March 2024 gives
// 05.03.2024.
QString dateText(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

// One piece of the expression. Position and Length cover it in the source text, quotes and
// brackets included, so that a message can quote it as written; Text holds the content without
// them.
struct TToken {
    enum class TKind : std::uint8_t { End, Number, Text, Name, Bracketed, Operator, Open, Close, Semicolon };
    TKind Kind = TKind::End;
    qsizetype Position = 0;
    qsizetype Length = 0;
    QString Text;  // a name, a text, an operator
    TDecimal Value;
};

// Matches bare names in small letters: neither "AND" nor [i] is an operator word, and a column
// called i is reached as [i].
bool isWord(const TToken &t, const char *a, const char *b)
{
    return t.Kind == TToken::TKind::Name && (t.Text == QLatin1String(a) || t.Text == QLatin1String(b));
}

// ASCII digits alone, as TDecimal::FromText takes no others. The name tests below admit letters of
// other scripts, so a name with č or ž needs no brackets.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

// Reads an expression into its nodes, or the first reason it cannot.
class TExpressionParser {
public:
    // Binds references to the label and the text, so m_label must be set before this runs and the
    // text must outlive the parser. TFieldExpression's constructor makes one in its body for a
    // single Parse call.
    TExpressionParser(TFieldExpression &e, const QString &text) : m_e(e), m_text(text), m_field(e.m_label) {}

    // The whole text is split first, so a character that fits no token is reported even when an
    // earlier token is out of place. A token left over after a complete expression is a fault too:
    // in "1 2" it is the 2.
    void Parse()
    {
        if (!tokenize())
            return;
        // The end token is there even for an empty or blank text, so front() is valid and tells
        // this case.
        if (m_tokens.front().Kind == TToken::TKind::End) {
            fail(QCoreApplication::translate("Fields", "%1: izraz je prazan").arg(m_field), 0);
            return;
        }
        if (parseOr() >= 0 && peek().Kind != TToken::TKind::End)
            outOfPlace(peek());
    }

private:
    TFieldExpression &m_e;
    const QString &m_text;
    const QString &m_field;  // as messages name it
    std::vector<TToken> m_tokens;
    // Index of the next token. It steps one past the end token when an operand is missing there,
    // which is why nothing may peek after a -1.
    std::size_t m_at = 0;
    // Levels of parentheses, argument lists, signs and "not" around the current token; it limits
    // the parser's own recursion. A failure leaves it raised, which does not matter, as the parse
    // ends there.
    int m_nesting = 0;
    // Runs parallel to m_e.m_nodes: a push to one needs a push to the other, or a child's index
    // would find the wrong depth.
    std::vector<int> m_depths;  // of each node

    bool failed() const { return m_e.m_problem.has_value(); }
    // Keeps a problem already recorded and returns -1, the "no node" index that the parse methods
    // pass up. The problem holds the field as given, while its message uses the label.
    int fail(const QString &message, qsizetype position, TFieldFault fault = TFieldFault::Unreadable)
    {
        if (!failed())
            m_e.m_problem = TFieldProblem{fault, m_e.m_field, QString(), message, 0, position};
        return -1;
    }
    // Messages count characters from 1, the Position of a problem counts from 0.
    QString at(qsizetype position) const { return QString::number(position + 1); }

    bool tokenize()
    {
        const qsizetype n = m_text.size();
        // Each branch must move i past its token before Length is taken from it at the end of the
        // loop, or the same character would be read again without end.
        for (qsizetype i = 0; i < n;) {
            const QChar c = m_text[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            TToken t;
            t.Position = i;
            // A point begins a number when a digit follows, so ".5" is one. "5." is the number 5
            // and a stray point, which no operator matches.
            if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(m_text[i + 1]))) {
                qsizetype j = i;
                while (j < n && isDigit(m_text[j]))
                    ++j;
                if (j + 1 < n && m_text[j] == u'.' && isDigit(m_text[j + 1])) {
                    ++j;
                    while (j < n && isDigit(m_text[j]))
                        ++j;
                }
                // No sign or exponent reaches FromText here, so nullopt means one thing: the
                // number reaches 10^28. In "1e5" the number ends after the 1, and e5 becomes a
                // name.
                const auto value = TDecimal::FromText(QStringView(m_text).mid(i, j - i));
                if (!value) {
                    fail(QCoreApplication::translate("Fields", "%1: broj %2 je prevelik")
                             .arg(m_field, m_text.mid(i, j - i)),
                         i, TFieldFault::TooLarge);
                    return false;
                }
                t.Kind = TToken::TKind::Number;
                t.Value = *value;
                i = j;
            } else if (c == u'"') {
                t.Kind = TToken::TKind::Text;
                qsizetype j = i + 1;
                // Looks for the closing quote. A doubled quote moves j to its second half, which
                // is then appended once, so "a""b" yields a"b.
                for (;; ++j) {
                    if (j >= n) {
                        fail(QCoreApplication::translate("Fields",
                                                         "%1: tekstu pod navodnicima od %2. znaka izraza "
                                                         "nedostaje završni navodnik")
                                 .arg(m_field, at(i)),
                             i);
                        return false;
                    }
                    if (m_text[j] == u'"') {
                        if (j + 1 < n && m_text[j + 1] == u'"')
                            ++j;  // "" is a quote
                        else
                            break;
                    }
                    t.Text += m_text[j];
                }
                i = j + 1;
            } else if (c == u'[') {
                // The first "]" closes the name, so a name that contains one cannot be written in
                // brackets. Spaces at its ends are dropped, those inside stay: [Neto masa].
                const qsizetype close = m_text.indexOf(QLatin1Char(']'), i + 1);
                if (close < 0) {
                    fail(QCoreApplication::translate("Fields",
                                                     "%1: imenu stupca od %2. znaka izraza nedostaje završna „]”")
                             .arg(m_field, at(i)),
                         i);
                    return false;
                }
                t.Kind = TToken::TKind::Bracketed;
                t.Text = m_text.mid(i + 1, close - i - 1).trimmed();
                i = close + 1;
            } else if (isNameStart(c)) {
                qsizetype j = i + 1;
                while (j < n && isNamePart(m_text[j]))
                    ++j;
                t.Kind = TToken::TKind::Name;
                t.Text = m_text.mid(i, j - i);
                i = j;
            } else if (c == u'(' || c == u')' || c == u';') {
                t.Kind = c == u'(' ? TToken::TKind::Open : c == u')' ? TToken::TKind::Close : TToken::TKind::Semicolon;
                ++i;
            } else if (c == u',') {
                // A comma may be meant as a decimal mark or between arguments, so it gets its own
                // message rather than that of an unknown character: 1,25 must be 1.25 and min(a,b)
                // must be min(a;b).
                fail(QCoreApplication::translate("Fields",
                                                 "%1: zarez na %2. znaku izraza: u izrazu se decimale pišu točkom "
                                                 "(1.25), a argumenti funkcije odvajaju s „;”")
                         .arg(m_field, at(i)),
                     i);
                return false;
            } else {
                // The two-character operators stand first, because the first match wins: with "<"
                // ahead of "<=", "a<=b" would split into "<" and "=" and fail to parse.
                static const char16_t *const operators[] = {u"<>", u"<=", u">=", u"!=", u"+", u"-",
                                                            u"*",  u"/",  u"=",  u"<",  u">", u"≠"};
                const auto op = std::find_if(std::begin(operators), std::end(operators), [&](const char16_t *o) {
                    return QStringView(m_text).mid(i).startsWith(QStringView(o));
                });
                if (op == std::end(operators)) {
                    fail(QCoreApplication::translate("Fields", "%1: znak „%2” na %3. znaku izraza nije dio izraza")
                             .arg(m_field, EscapeControlCharacters(QString(c)), at(i)),
                         i);
                    return false;
                }
                t.Kind = TToken::TKind::Operator;
                t.Text = QString::fromUtf16(*op);
                i += t.Text.size();
            }
            t.Length = i - t.Position;
            m_tokens.push_back(std::move(t));
        }
        // Lets peek work after the last real token. Its position, one past the text, is where an
        // incomplete expression is reported.
        TToken end;
        end.Position = n;
        m_tokens.push_back(end);
        return true;
    }

    const TToken &peek() const { return m_tokens[m_at]; }
    // Returns a reference into m_tokens. It stays valid while parsing goes on, because the vector
    // no longer grows after tokenize.
    const TToken &next() { return m_tokens[m_at++]; }
    // Reads op as UTF-8 because "≠" is not in Latin-1. The whole token is compared, so "<" does
    // not match "<=".
    bool isOperator(const char *op) const
    {
        return peek().Kind == TToken::TKind::Operator && peek().Text == QString::fromUtf8(op);
    }

    // Tells a text that ends too soon from a token that cannot stand here: "2+" is incomplete,
    // while in "2+)" the ")" is out of place. The quotation is cut from the source, so a text
    // token is shown with its quotes.
    int outOfPlace(const TToken &t)
    {
        if (t.Kind == TToken::TKind::End)
            return fail(QCoreApplication::translate("Fields", "%1: izraz je nepotpun").arg(m_field), t.Position);
        return fail(QCoreApplication::translate("Fields", "%1: „%2” na %3. znaku izraza nije na svom mjestu")
                        .arg(m_field, EscapeControlCharacters(m_text.mid(t.Position, t.Length)), at(t.Position)),
                    t.Position);
    }

    // Appends a node after its children and returns its index. The depth bounds the evaluator's
    // recursion, which m_nesting does not: a chain such as 1+1+1 opens no parentheses but leans
    // left, so 100 terms reach depth 100 and a 101st is refused.
    int add(TNode node, std::initializer_list<int> children)
    {
        int depth = 1;
        for (const int child : children)
            depth = std::max(depth, m_depths[std::size_t(child)] + 1);
        if (depth > MaxDepth)
            return tooComplex(node.Position);
        m_e.m_nodes.push_back(std::move(node));
        m_depths.push_back(depth);
        return int(m_e.m_nodes.size()) - 1;
    }

    int tooComplex(qsizetype position)
    {
        return fail(QCoreApplication::translate("Fields", "%1: izraz je previše složen").arg(m_field), position);
    }

    // A node of an operator at that position, on its operands.
    int binary(TNodeKind kind, qsizetype position, int left, int right)
    {
        // An operand may have failed with its problem already recorded; its -1 must not reach add,
        // where it would index m_depths.
        if (left < 0 || right < 0)
            return -1;
        TNode node;
        node.Kind = kind;
        node.Position = position;
        node.Left = left;
        node.Right = right;
        return add(std::move(node), {left, right});
    }

    // A step deeper into parentheses, arguments or signs; false when too deep.
    bool deeper()
    {
        // Counted before the recursion it guards: the 100th level passes, the 101st is refused.
        // The callers lower m_nesting again once the inner part has been read.
        if (++m_nesting <= MaxDepth)
            return true;
        tooComplex(peek().Position);
        return false;
    }

    // The loosest level. Operands are read by the next tighter one, in the order or, and, not,
    // comparison, + and -, * and /, signs, primary, so "a or b and c" becomes a or (b and c). The
    // loop joins operators of the same level from the left.
    int parseOr()
    {
        int left = parseAnd();
        // left is tested before peek, since a failed operand may have consumed the end token.
        while (left >= 0 && isWord(peek(), "or", "ili")) {
            const qsizetype position = next().Position;
            left = binary(TNodeKind::Or, position, left, parseAnd());
        }
        return left;
    }

    int parseAnd()
    {
        int left = parseNot();
        while (left >= 0 && isWord(peek(), "and", "i")) {
            const qsizetype position = next().Position;
            left = binary(TNodeKind::And, position, left, parseNot());
        }
        return left;
    }

    // Stands above the comparison, so "not a = b" denies the comparison as a whole, and "not not
    // a" recurses here. The word cannot follow an arithmetic operator: in "2 * not a" it is out of
    // place.
    int parseNot()
    {
        if (!isWord(peek(), "not", "ne"))
            return parseComparison();
        const qsizetype position = next().Position;
        if (!deeper())
            return -1;
        const int operand = parseNot();
        --m_nesting;
        if (operand < 0)
            return -1;
        TNode node;
        node.Kind = TNodeKind::Not;
        node.Position = position;
        node.Left = operand;
        return add(std::move(node), {operand});
    }

    // Takes at most one comparison, between two sums. A second one, as in 1 < x < 5, is a problem
    // instead of a comparison of a truth with 5; it has to be written 1 < x and x < 5.
    int parseComparison()
    {
        struct TComparison {
            const char *Text;
            TNodeKind Kind;
        };
        static const TComparison comparisons[] = {{"=", TNodeKind::Equal},        {"<>", TNodeKind::NotEqual},
                                                  {"!=", TNodeKind::NotEqual},    {"≠", TNodeKind::NotEqual},
                                                  {"<", TNodeKind::Less},         {">", TNodeKind::Greater},
                                                  {"<=", TNodeKind::LessOrEqual}, {">=", TNodeKind::GreaterOrEqual}};
        const auto comparison = [&]() -> const TComparison * {
            for (const auto &c : comparisons)
                if (isOperator(c.Text))
                    return &c;
            return nullptr;
        };
        const int left = parseAdditive();
        const auto *first = left >= 0 ? comparison() : nullptr;
        if (!first)
            return left;
        const qsizetype position = next().Position;
        const int node = binary(first->Kind, position, left, parseAdditive());
        if (node >= 0 && comparison())
            return fail(QCoreApplication::translate("Fields",
                                                    "%1: „%2” na %3. znaku izraza: uspoređuju se dvije vrijednosti "
                                                    "odjednom (više usporedbi spaja and)")
                            .arg(m_field, peek().Text, at(peek().Position)),
                        peek().Position);
        return node;
    }

    // Joins from the left, so 10-3-2 is (10-3)-2 = 5.
    int parseAdditive()
    {
        int left = parseTerm();
        while (left >= 0 && (isOperator("+") || isOperator("-"))) {
            const TToken &op = next();
            const TNodeKind kind = op.Text == QLatin1String("+") ? TNodeKind::Add : TNodeKind::Subtract;
            left = binary(kind, op.Position, left, parseTerm());
        }
        return left;
    }

    // Joins from the left, so 12/2*3 is (12/2)*3 = 18.
    int parseTerm()
    {
        int left = parseUnary();
        while (left >= 0 && (isOperator("*") || isOperator("/"))) {
            const TToken &op = next();
            const TNodeKind kind = op.Text == QLatin1String("*") ? TNodeKind::Multiply : TNodeKind::Divide;
            left = binary(kind, op.Position, left, parseUnary());
        }
        return left;
    }

    // A sign binds tighter than * and / and may repeat, so "2*-3" and "--3" can be read. A "+"
    // leaves no node: its operand comes back unchanged, and a text after it is not turned into a
    // number.
    int parseUnary()
    {
        if (!isOperator("-") && !isOperator("+"))
            return parsePrimary();
        const TToken &sign = next();
        const bool negate = sign.Text == QLatin1String("-");
        if (!deeper())
            return -1;
        const int operand = parseUnary();
        --m_nesting;
        if (operand < 0 || !negate)
            return operand;
        TNode node;
        node.Kind = TNodeKind::Negate;
        node.Position = sign.Position;
        node.Left = operand;
        return add(std::move(node), {operand});
    }

    // Consumes a token before looking at its kind, the end token included. A name is a function
    // when "(" follows it, so in "min + 1" min is a column.
    int parsePrimary()
    {
        const TToken &t = next();
        TNode node;
        node.Position = t.Position;
        switch (t.Kind) {
        case TToken::TKind::Number:
            node.Kind = TNodeKind::Number;
            node.Value = t.Value;
            return add(std::move(node), {});
        case TToken::TKind::Text:
            node.Kind = TNodeKind::Text;
            node.Text = t.Text;
            return add(std::move(node), {});
        case TToken::TKind::Bracketed:
            // A bracketed name is a column even when spelled like a built-in one: without such a
            // column in the data, [broj] is a problem and not the running number.
            return column(t.Text, false, t.Position);
        case TToken::TKind::Name:
            // Tested before the operator words, so "and(" where an operand belongs is reported as
            // an unknown function.
            if (peek().Kind == TToken::TKind::Open)
                return function(t);
            if (isWord(t, "and", "i") || isWord(t, "or", "ili") || isWord(t, "not", "ne"))
                return outOfPlace(t);
            // Marks a bare danas, broj or zapis as built-in. Whether a column of that name takes
            // its place is settled at evaluation, when the data are known.
            return column(t.Text, IsBuiltInName(t.Text), t.Position);
        case TToken::TKind::Open: {
            if (!deeper())
                return -1;
            const int inner = parseOr();
            --m_nesting;
            if (inner < 0)
                return -1;
            if (peek().Kind != TToken::TKind::Close)
                return missingClose(t);
            // Parentheses leave no node of their own; the links between the nodes already hold the
            // grouping.
            next();
            return inner;
        }
        default:
            return outOfPlace(t);
        }
    }

    // Points to the open parenthesis when the text has run out, otherwise to the token found in
    // place of ")". In "(1" that is the parenthesis, in "(1 2)" the 2.
    int missingClose(const TToken &open)
    {
        if (peek().Kind != TToken::TKind::End)
            return outOfPlace(peek());
        return fail(QCoreApplication::translate("Fields", "%1: zagradi na %2. znaku izraza nedostaje „)”")
                        .arg(m_field, at(open.Position)),
                    open.Position);
    }

    // Lists a name once however often it is used, so that the columns an expression needs are
    // known before it is evaluated. Names are compared with their case: Kol and kol make two
    // entries.
    int column(const QString &name, bool builtIn, qsizetype position)
    {
        TNode node;
        node.Position = position;
        node.Kind = builtIn ? TNodeKind::BuiltIn : TNodeKind::Column;
        node.Text = name;
        QStringList &named = builtIn ? m_e.m_builtIns : m_e.m_columns;
        if (!named.contains(name))
            named << name;
        return add(std::move(node), {});
    }

    // Called with the name consumed and "(" next. The arguments' node indices end up as one run in
    // m_arguments, which the node finds by First and Count.
    int function(const TToken &name)
    {
        const QString lower = name.Text.toLower();
        TNode node;
        node.Position = name.Position;
        // Number stands here for "no such function", as no function has that kind. The name was
        // lowered first, so MIN and Min work as min does.
        node.Kind = lower == QLatin1String("min") ? TNodeKind::Min
            : lower == QLatin1String("max")       ? TNodeKind::Max
            : lower == QLatin1String("round")     ? TNodeKind::Round
            : lower == QLatin1String("if")        ? TNodeKind::If
                                                  : TNodeKind::Number;
        if (node.Kind == TNodeKind::Number)
            return fail(
                QCoreApplication::translate("Fields", "%1: nepoznata funkcija „%2” (poznate su min, max, round i if)")
                    .arg(m_field, EscapeControlCharacters(name.Text)),
                name.Position, TFieldFault::UnknownFunction);
        const TToken &open = next();
        if (!deeper())
            return -1;
        // Collected apart, because a nested function appends its own run to m_arguments while
        // these are being read. In min(1;max(2;3)) max stores nodes 1 and 2 first, then min stores
        // 0 and 3 next to each other.
        std::vector<int> arguments;
        if (peek().Kind != TToken::TKind::Close) {
            for (;;) {
                const int argument = parseOr();
                if (argument < 0)
                    return -1;
                arguments.push_back(argument);
                if (peek().Kind != TToken::TKind::Semicolon)
                    break;
                // After a ";" the loop goes back to parseOr, so an empty argument, as in
                // "min(1;)", is out of place.
                next();
            }
        }
        --m_nesting;
        if (peek().Kind != TToken::TKind::Close)
            return missingClose(open);
        next();
        const auto count = int(arguments.size());
        // The evaluator relies on these counts: argument() does not check its index, and extreme
        // needs at least one value to have a result.
        const bool fits = node.Kind == TNodeKind::Round ? count == 1 || count == 2
            : node.Kind == TNodeKind::If                ? count == 2 || count == 3
                                                        : count >= 1;
        if (!fits) {
            return fail(node.Kind == TNodeKind::Round
                            ? QCoreApplication::translate("Fields",
                                                          "%1: round uzima broj i, ako treba, broj decimala: "
                                                          "round(x;2)")
                                  .arg(m_field)
                            : node.Kind == TNodeKind::If
                            ? QCoreApplication::translate("Fields",
                                                          "%1: if uzima uvjet, vrijednost kad vrijedi i, ako treba, "
                                                          "vrijednost kad ne vrijedi: if(uvjet;a;b)")
                                  .arg(m_field)
                            : QCoreApplication::translate("Fields", "%1: %2 uzima barem jednu vrijednost: %2(a;b)")
                                  .arg(m_field, lower),
                        name.Position);
        }
        node.First = int(m_e.m_arguments.size());
        node.Count = count;
        m_e.m_arguments.insert(m_e.m_arguments.end(), arguments.begin(), arguments.end());
        // The depth rule of add, repeated here because add takes a fixed list of children and the
        // arguments are in a vector.
        int depth = 1;
        for (const int argument : arguments)
            depth = std::max(depth, m_depths[std::size_t(argument)] + 1);
        if (depth > MaxDepth)
            return tooComplex(name.Position);
        m_e.m_nodes.push_back(std::move(node));
        m_depths.push_back(depth);
        return int(m_e.m_nodes.size()) - 1;
    }
};

// With an empty label, messages name the field as written, with control characters escaped.
// Parsing runs here, so an object made this way has either nodes or a problem.
TFieldExpression::TFieldExpression(const QString &expression, const QString &field, const QString &label)
    : m_field(field), m_label(label.isEmpty() ? EscapeControlCharacters(field) : label)
{
    TExpressionParser(*this, expression).Parse();
    if (m_problem) {
        // Drops what was read before the fault, so that no column is listed for an expression that
        // cannot be evaluated.
        m_nodes.clear();
        m_arguments.clear();
        m_columns.clear();
        m_builtIns.clear();
    }
}

// Makes the single node by hand, without the tokenizer, so the name may hold spaces, operators or
// a "]" that an expression would not take as part of a bare name.
TFieldExpression TFieldExpression::OfName(const QString &name, const QString &field)
{
    TFieldExpression e;
    e.m_field = field;
    e.m_label = EscapeControlCharacters(field);
    TNode node;
    node.Kind = IsBuiltInName(name) ? TNodeKind::BuiltIn : TNodeKind::Column;
    node.Text = name;
    node.Position = 0;
    (node.Kind == TNodeKind::Column ? e.m_columns : e.m_builtIns) << name;
    e.m_nodes.push_back(std::move(node));
    return e;
}

// Evaluates an expression's nodes for one context; the first problem met
// ends it.
class TExpressionEvaluator {
public:
    // Keeps references, so the expression and the context must outlive it. Evaluate and the
    // conversions make a new one for a call, which therefore starts with no problem.
    TExpressionEvaluator(const TFieldExpression &e, const TFieldContext &context)
        : m_e(e), m_context(context), m_field(e.m_label)
    {
    }

    // Set whenever a method here returns nullopt, which lets Evaluate and the conversions
    // dereference it without a test.
    std::optional<TFieldProblem> Problem;

    // The node's value, placed where the node stands unless it comes from
    // another node (a column through an "if").
    std::optional<TExpressionValue> Value(int index)
    {
        const TNode &node = m_e.m_nodes[std::size_t(index)];
        auto value = valueOf(node);
        // A negative position marks a value just made. One that came through an "if" already has
        // its own: in if(a;Cijena;0)*2 a fault in Cijena is placed at Cijena, not at the if.
        if (value && value->Position < 0)
            value->Position = node.Position;
        return value;
    }

    // Kinds without a case go to compare, whose own default is >=, so a new kind of node needs its
    // case here.
    std::optional<TExpressionValue> valueOf(const TNode &node)
    {
        switch (node.Kind) {
        case TNodeKind::Number:
            return number(node.Value);
        case TNodeKind::Text: {
            // Sets no kind and so relies on a fresh TExpressionValue being a text, as does an "if"
            // without its third argument below.
            TExpressionValue v;
            v.Text = node.Text;
            return v;
        }
        case TNodeKind::Column:
        case TNodeKind::BuiltIn:
            return name(node.Text, node.Kind == TNodeKind::BuiltIn, node.Position);
        case TNodeKind::Negate: {
            const auto operand = NumberOf(node.Left);
            return operand ? std::optional(number(operand->Negated())) : std::nullopt;
        }
        case TNodeKind::Not: {
            const auto operand = TruthOf(node.Left);
            return operand ? std::optional(truth(!*operand)) : std::nullopt;
        }
        case TNodeKind::Add:
        case TNodeKind::Subtract:
            return sum(node);
        case TNodeKind::Multiply:
        case TNodeKind::Divide:
            return product(node);
        case TNodeKind::And:
        case TNodeKind::Or: {
            const auto left = TruthOf(node.Left);
            if (!left)
                return std::nullopt;
            // The left side settles it when it is true for "or" or false for "and". The right side
            // is then not evaluated and cannot raise a problem: in "Kol <> 0 and Iznos/Kol > 5" a
            // Kol of 0 does not reach the division.
            if (*left == (node.Kind == TNodeKind::Or))
                return truth(*left);
            const auto right = TruthOf(node.Right);
            return right ? std::optional(truth(*right)) : std::nullopt;
        }
        case TNodeKind::Min:
        case TNodeKind::Max:
            return extreme(node);
        case TNodeKind::Round:
            return round(node);
        case TNodeKind::If: {
            const auto condition = TruthOf(argument(node, 0));
            if (!condition)
                return std::nullopt;
            // The other branch is not evaluated, so if(Kol=0;0;Iznos/Kol) does not divide by zero.
            // The chosen value passes through with its kind, a column staying a column; a false
            // condition without a third argument gives an empty text.
            if (*condition)
                return Value(argument(node, 1));
            return node.Count > 2 ? Value(argument(node, 2)) : std::optional(TExpressionValue());
        }
        default:
            return compare(node);
        }
    }

    std::optional<TDecimal> NumberOf(int index)
    {
        const auto v = Value(index);
        return v ? ToNumber(*v) : std::nullopt;
    }
    std::optional<bool> TruthOf(int index)
    {
        const auto v = Value(index);
        return v ? std::optional(ToTruth(*v)) : std::nullopt;
    }

    // Converts a value where a number is needed. A column's value goes by its typed cell first and
    // by its text second; the cell is looked up again by index, so the context must be the one the
    // value came from.
    std::optional<TDecimal> ToNumber(const TExpressionValue &v)
    {
        switch (v.Kind) {
        case TExpressionKind::Number:
            return v.Number;
        case TExpressionKind::Truth:
            return fail(TFieldFault::NotANumber, v.Position,
                        QCoreApplication::translate("Fields", "%1: vrijednost %2 nije broj")
                            .arg(m_field, TSheetTable::Truth(v.Truth)));
        case TExpressionKind::Date:
            return fail(TFieldFault::NotANumber, v.Position,
                        QCoreApplication::translate("Fields", "%1: datum %2 nije broj").arg(m_field, dateText(v.Date)));
        case TExpressionKind::Text:
            // A text written in the expression has no column to decide its decimal mark, so one
            // that reads two ways, such as "1.234", is a problem.
            return readNumber(v.Text, TDecimalMark::Unknown, nullptr, v.Position);
        case TExpressionKind::Column:
            break;
        }
        const TFieldValue kept = table().Value(m_context.Record, v.Column);
        // A boolean cell counts by the number stored for it, although a truth computed by the
        // expression is refused above.
        if (kept.Kind == TValueKind::Number || kept.Kind == TValueKind::Boolean) {
            // A cell of 1.99 enters as exactly 1.99, since FromDouble takes the shortest decimal.
            // It gives nullopt for 10^28 or more and for a value that is not finite.
            if (const auto d = TDecimal::FromDouble(kept.Number))
                return d;
            return fail(TFieldFault::TooLarge, v.Position,
                        QCoreApplication::translate("Fields", "%1: broj „%3” u stupcu „%2” je prevelik")
                            .arg(m_field, EscapeControlCharacters(columnOf(v)), quoted(v.Text)),
                        columnOf(v));
        }
        if (kept.Kind == TValueKind::Date)
            return fail(TFieldFault::NotANumber, v.Position,
                        QCoreApplication::translate("Fields", "%1: u stupcu „%2” nije broj nego datum %3")
                            .arg(m_field, EscapeControlCharacters(columnOf(v)), quoted(v.Text)),
                        columnOf(v));
        const QString name = columnOf(v);
        // The column's mark settles a text that reads two ways, and the name makes the messages
        // speak of the column.
        return readNumber(v.Text, m_context.Data->MarkOf(v.Column), &name, v.Position);
    }

    // Converts a value where a date is needed. A cell typed as a number is refused and not taken
    // for a day's serial number; cells typed as dates pass, and so do texts that ReadDateText
    // accepts.
    std::optional<QDate> ToDate(const TExpressionValue &v)
    {
        switch (v.Kind) {
        case TExpressionKind::Date:
            return v.Date;
        case TExpressionKind::Number:
            return fail(TFieldFault::NotADate, v.Position,
                        QCoreApplication::translate("Fields", "%1: broj %2 nije datum")
                            .arg(m_field, v.Number.ToString(m_context.Separators.DecimalSeparator)));
        case TExpressionKind::Truth:
            return fail(TFieldFault::NotADate, v.Position,
                        QCoreApplication::translate("Fields", "%1: vrijednost %2 nije datum")
                            .arg(m_field, TSheetTable::Truth(v.Truth)));
        case TExpressionKind::Text:
            if (const auto date = ReadDateText(v.Text))
                return date;
            return fail(TFieldFault::NotADate, v.Position,
                        QCoreApplication::translate("Fields", "%1: „%2” nije datum").arg(m_field, quoted(v.Text)));
        case TExpressionKind::Column:
            break;
        }
        const TFieldValue kept = table().Value(m_context.Record, v.Column);
        if (kept.Kind == TValueKind::Date) {
            // The cell keeps its date as a serial number, and a time of day is dropped. A serial
            // that gives no valid date falls through to the problem at the end.
            const QDate date = SerialToDateTime(kept.Number).date();
            if (date.isValid())
                return date;
        } else if (kept.Kind == TValueKind::Text) {
            if (const auto date = ReadDateText(v.Text))
                return date;
        }
        if (v.Text.trimmed().isEmpty())
            return fail(TFieldFault::NotADate, v.Position,
                        QCoreApplication::translate("Fields", "%1: stupac „%2” je prazan, a treba datum")
                            .arg(m_field, EscapeControlCharacters(columnOf(v))),
                        columnOf(v));
        return fail(TFieldFault::NotADate, v.Position,
                    QCoreApplication::translate("Fields", "%1: u stupcu „%2” nije datum nego „%3”")
                        .arg(m_field, EscapeControlCharacters(columnOf(v)), quoted(v.Text)),
                    columnOf(v));
    }

    // Has no failing case. A computed number is false when it is 0, a text when it is blank. A
    // column's field goes by its text unless the cell is boolean, so a field that shows 0 is true;
    // "Kol <> 0" tests the number.
    bool ToTruth(const TExpressionValue &v) const
    {
        switch (v.Kind) {
        case TExpressionKind::Truth:
            return v.Truth;
        case TExpressionKind::Number:
            return !v.Number.IsZero();
        case TExpressionKind::Date:
            return true;
        case TExpressionKind::Text:
            return !v.Text.trimmed().isEmpty();
        case TExpressionKind::Column:
            break;
        }
        const TFieldValue kept = table().Value(m_context.Record, v.Column);
        if (kept.Kind == TValueKind::Boolean)
            return kept.Number != 0;
        return !v.Text.trimmed().isEmpty();
    }

private:
    const TFieldExpression &m_e;
    const TFieldContext &m_context;
    const QString &m_field;  // as messages name it

    const TDataTable &table() const { return m_context.Data->Table(); }

    // Returns nullopt_t, which converts to whichever optional the calling method returns. A
    // problem already set is kept, so the first one met is reported.
    std::nullopt_t fail(TFieldFault fault, qsizetype position, const QString &message,
                        const QString &column = QString())
    {
        if (!Problem)
            Problem = TFieldProblem{fault, m_e.m_field, column, message, 0, position};
        return std::nullopt;
    }
    // The problem from TooLarge has no place of its own, so the operator's or function's is put in
    // here.
    std::nullopt_t overflow(qsizetype position)
    {
        if (!Problem) {
            Problem = m_e.TooLarge();
            Problem->Position = position;
        }
        return std::nullopt;
    }

    // First is an offset into the list that the expression's functions share; k must be below
    // node.Count.
    int argument(const TNode &node, int k) const { return m_e.m_arguments[std::size_t(node.First + k)]; }

    // Leaves the position alone, as truth and date below do, so Value places the result at the
    // node that computed it.
    static TExpressionValue number(const TDecimal &d)
    {
        TExpressionValue v;
        v.Kind = TExpressionKind::Number;
        v.Number = d;
        return v;
    }
    static TExpressionValue truth(bool b)
    {
        TExpressionValue v;
        v.Kind = TExpressionKind::Truth;
        v.Truth = b;
        return v;
    }
    static TExpressionValue date(const QDate &d)
    {
        TExpressionValue v;
        v.Kind = TExpressionKind::Date;
        v.Date = d;
        return v;
    }

    // A field's column, as the table names it.
    QString columnOf(const TExpressionValue &v) const { return table().Columns().value(v.Column); }

    // A column's field, or the built-in value where no column is so named.
    std::optional<TExpressionValue> name(const QString &name, bool builtIn, qsizetype position)
    {
        // The data's column wins over the built-in name: with a column called broj, broj reads
        // that column, and without one it is the label's running number.
        const int column = m_context.Data ? table().ColumnIndex(name) : -1;
        if (column < 0 && builtIn) {
            if (name == QLatin1String("danas"))
                return date(m_context.Today);
            // Whatever is neither danas nor broj gives RecordNumber, so a name added to
            // BuiltInNames needs its own case here.
            return number(
                TDecimal::FromInt(name == QLatin1String("broj") ? m_context.LabelNumber : m_context.RecordNumber));
        }
        if (!m_context.Data)
            return fail(TFieldFault::UnknownColumn, position,
                        QCoreApplication::translate("Fields", "%1: nema podataka za stupac „%2”")
                            .arg(m_field, EscapeControlCharacters(name)),
                        name);
        if (column < 0)
            return fail(TFieldFault::UnknownColumn, position,
                        QCoreApplication::translate("Fields", "%1: stupca „%2” nema u podacima")
                            .arg(m_field, EscapeControlCharacters(name)),
                        name);
        // Must come before the field is read. The message counts records from 1, and the addition
        // is done in 64 bits so that the largest int does not overflow.
        if (m_context.Record < 0 || m_context.Record >= table().RecordCount())
            return fail(TFieldFault::NoRecord, position,
                        QCoreApplication::translate("Fields", "%1: zapisa %2 nema u podacima")
                            .arg(m_field, QString::number(qint64(m_context.Record) + 1)),
                        name);
        // The field is handed on unconverted, its text beside the index of its column. Whether it
        // is taken as a number, a date or a text is decided by what uses it.
        TExpressionValue v;
        v.Kind = TExpressionKind::Column;
        v.Column = column;
        v.Text = table().Field(m_context.Record, column);
        return v;
    }

    // A text as a number, by the column's decimal mark; a column names it.
    std::optional<TDecimal> readNumber(const QString &text, TDecimalMark mark, const QString *column,
                                       qsizetype position)
    {
        const TNumberReading r = ReadNumberText(text);
        const QString raw = column ? *column : QString();
        const QString c = EscapeControlCharacters(raw);
        switch (r.Kind) {
        case TNumberReading::Plain:
        case TNumberReading::CommaOnly:
            // Plain and CommaOnly both keep their value in r.Comma.
            return r.Comma;
        case TNumberReading::PointOnly:
            return r.Point;
        case TNumberReading::Either:
            // Of the two readings the column's mark picks one: "1.234" is 1234 in a column with
            // decimal commas and 1.234 in one with decimal points.
            if (mark == TDecimalMark::Comma)
                return r.Comma;
            if (mark == TDecimalMark::Point)
                return r.Point;
            if (!column)
                return fail(TFieldFault::Ambiguous, position,
                            QCoreApplication::translate("Fields",
                                                        "%1: u „%2” nije jasno je li „%3” decimalni znak ili "
                                                        "razdjelnik tisućica")
                                .arg(m_field, quoted(text), QString(r.Mark)));
            // One arg call fills the places in a single pass, so a "%1" inside the quoted field is
            // not replaced in turn.
            if (mark == TDecimalMark::Both)
                return fail(TFieldFault::Ambiguous, position,
                            QCoreApplication::translate("Fields",
                                                        "%1: u stupcu „%2” nije jasno je li „%4” u „%3” decimalni "
                                                        "znak ili razdjelnik tisućica: stupac ima brojeve i s "
                                                        "decimalnim zarezom i s decimalnom točkom")
                                .arg(m_field, c, quoted(text), QString(r.Mark)),
                            raw);
            // Left for Unknown: the column's other values did not settle the mark, or the column
            // was not among those given to TFieldData.
            return fail(TFieldFault::Ambiguous, position,
                        QCoreApplication::translate("Fields",
                                                    "%1: u stupcu „%2” nije jasno je li „%4” u „%3” decimalni znak "
                                                    "ili razdjelnik tisućica, a ostale vrijednosti stupca to ne "
                                                    "odlučuju")
                            .arg(m_field, c, quoted(text), QString(r.Mark)),
                        raw);
        case TNumberReading::TooLarge:
            if (!column)
                return fail(
                    TFieldFault::TooLarge, position,
                    QCoreApplication::translate("Fields", "%1: broj „%2” je prevelik").arg(m_field, quoted(text)));
            return fail(TFieldFault::TooLarge, position,
                        QCoreApplication::translate("Fields", "%1: broj „%3” u stupcu „%2” je prevelik")
                            .arg(m_field, c, quoted(text)),
                        raw);
        case TNumberReading::NotANumber:
            break;
        }
        if (!column)
            return fail(TFieldFault::NotANumber, position,
                        QCoreApplication::translate("Fields", "%1: „%2” nije broj").arg(m_field, quoted(text)));
        // An empty field is a problem and not a 0, with a message that says so.
        if (text.trimmed().isEmpty())
            return fail(
                TFieldFault::NotANumber, position,
                QCoreApplication::translate("Fields", "%1: stupac „%2” je prazan, a treba broj").arg(m_field, c), raw);
        return fail(TFieldFault::NotANumber, position,
                    QCoreApplication::translate("Fields", "%1: u stupcu „%2” nije broj nego „%3”")
                        .arg(m_field, c, quoted(text)),
                    raw);
    }

    // A number or a date, as sums and differences take them: a field that
    // reads as no number but as a date is a date.
    std::optional<TExpressionValue> numeric(int index)
    {
        // Evaluates the operand once and hands back a number or a date, never a text or a column.
        // sum and extreme rely on this when they test for a date and otherwise take Number.
        const auto v = Value(index);
        if (!v)
            return std::nullopt;
        if (v->Kind == TExpressionKind::Date)
            return v;
        if (v->Kind == TExpressionKind::Column || v->Kind == TExpressionKind::Text) {
            const bool typedDate = v->Kind == TExpressionKind::Column
                && table().Value(m_context.Record, v->Column).Kind == TValueKind::Date;
            // The number reading goes first: a text is tried as a date when ReadNumberText finds
            // no number in it. A number too large is a different kind, so it goes on to ToNumber
            // and is reported as too large.
            if (typedDate || (ReadNumberText(v->Text).Kind == TNumberReading::NotANumber && ReadDateText(v->Text))) {
                const auto d = ToDate(*v);
                return d ? std::optional(date(*d)) : std::nullopt;
            }
        }
        const auto n = ToNumber(*v);
        return n ? std::optional(number(*n)) : std::nullopt;
    }

    std::optional<TExpressionValue> dateAfter(const QDate &from, const TDecimal &days, bool back, qsizetype position)
    {
        // Whole is judged by value and not by how it was written: 2.5*2 is kept as 5 without
        // trailing zeros, so it can be added to a date.
        const auto whole = days.ToInt64();
        if (!whole)
            return fail(TFieldFault::WrongKind, position,
                        QCoreApplication::translate("Fields", "%1: datumu se dodaju cijeli dani, a ne %2")
                            .arg(m_field, days.ToString(m_context.Separators.DecimalSeparator)));
        // Far past any calendar a label needs, and within QDate's.
        constexpr std::int64_t MaxDays = 10'000'000;
        // ToInt64 gives at most 18 digits, so neither abs nor the minus can overflow. Beyond
        // MaxDays the invalid QDate leads to the same problem as a day outside the calendar.
        const QDate to = std::abs(*whole) <= MaxDays ? from.addDays(back ? -*whole : *whole) : QDate();
        if (!to.isValid())
            return fail(TFieldFault::TooLarge, position,
                        QCoreApplication::translate("Fields", "%1: datum je izvan kalendara").arg(m_field));
        return date(to);
    }

    // A date less a date is a number of days; a date plus or minus a number, or a number plus a
    // date, is a date. The right operand is not evaluated once the left has failed, so the
    // leftmost problem is the one reported.
    std::optional<TExpressionValue> sum(const TNode &node)
    {
        const auto a = numeric(node.Left);
        const auto b = a ? numeric(node.Right) : std::nullopt;
        if (!b)
            return std::nullopt;
        const bool plus = node.Kind == TNodeKind::Add;
        const bool aDate = a->Kind == TExpressionKind::Date;
        const bool bDate = b->Kind == TExpressionKind::Date;
        if (aDate && bDate) {
            if (plus)
                return fail(TFieldFault::WrongKind, node.Position,
                            QCoreApplication::translate("Fields", "%1: datumi se ne zbrajaju").arg(m_field));
            // Counts from the right operand to the left: 05.03.2024 less 01.03.2024 is 4, and the
            // result is negative when the left date is the earlier.
            return number(TDecimal::FromInt(b->Date.daysTo(a->Date)));
        }
        if (aDate)
            return dateAfter(a->Date, b->Number, !plus, node.Position);
        if (bDate) {
            if (!plus)
                return fail(TFieldFault::WrongKind, node.Position,
                            QCoreApplication::translate("Fields", "%1: od broja se ne oduzima datum").arg(m_field));
            return dateAfter(b->Date, a->Number, false, node.Position);
        }
        const auto result = plus ? a->Number.Plus(b->Number) : a->Number.Minus(b->Number);
        return result ? std::optional(number(*result)) : overflow(node.Position);
    }

    // Keeps the right operand's value beside its number, so that a zero divisor taken straight
    // from a column can be reported with that column.
    std::optional<TExpressionValue> product(const TNode &node)
    {
        const auto a = NumberOf(node.Left);
        if (!a)
            return std::nullopt;
        const auto right = Value(node.Right);
        const auto b = right ? ToNumber(*right) : std::nullopt;
        if (!b)
            return std::nullopt;
        if (node.Kind == TNodeKind::Multiply) {
            const auto result = a->Times(*b);
            return result ? std::optional(number(*result)) : overflow(node.Position);
        }
        // Tested before the division, because DividedBy gives nullopt for a zero divisor as well,
        // which would then be reported as a result too large.
        if (b->IsZero()) {
            // In a/Kol the problem points to Kol. In a/(Kol-Kol) the divisor is a computed number
            // with no column, so the problem points to the "/".
            if (right->Kind == TExpressionKind::Column)
                return fail(TFieldFault::DivisionByZero, right->Position,
                            QCoreApplication::translate("Fields", "%1: dijeljenje nulom: stupac „%2” je 0")
                                .arg(m_field, EscapeControlCharacters(columnOf(*right))),
                            columnOf(*right));
            return fail(TFieldFault::DivisionByZero, node.Position,
                        QCoreApplication::translate("Fields", "%1: dijeljenje nulom").arg(m_field));
        }
        const auto result = a->DividedBy(*b);
        return result ? std::optional(number(*result)) : overflow(node.Position);
    }

    // Goes through the arguments in order and keeps the best so far; the parser sees to it that
    // there is at least one. A problem in one argument ends it, even if another would have won.
    std::optional<TExpressionValue> extreme(const TNode &node)
    {
        std::optional<TExpressionValue> best;
        const bool max = node.Kind == TNodeKind::Max;
        for (int k = 0; k < node.Count; ++k) {
            const auto v = numeric(argument(node, k));
            if (!v)
                return std::nullopt;
            // The first argument fixes the kind: min(1;danas) is refused at the second. Without
            // this test the comparison below would read Date or Number from a value of the other
            // kind.
            if (best && (best->Kind == TExpressionKind::Date) != (v->Kind == TExpressionKind::Date))
                return fail(TFieldFault::WrongKind, node.Position,
                            QCoreApplication::translate("Fields", "%1: %2 uspoređuje brojeve ili datume, ne oboje")
                                .arg(m_field, max ? QStringLiteral("max") : QStringLiteral("min")));
            const int order = !best                ? 0
                : v->Kind == TExpressionKind::Date ? (v->Date < best->Date ? -1 : v->Date > best->Date)
                                                   : v->Number.Compare(best->Number);
            // The comparison is strict, so of equal values the first is kept.
            if (!best || (max ? order > 0 : order < 0))
                best = v;
        }
        return best;
    }

    // Rounds to whole numbers when no count is given, and left of the point when it is negative:
    // round(2.345;2) is 2.35 and round(1234.5;-2) is 1200.
    std::optional<TExpressionValue> round(const TNode &node)
    {
        const auto x = NumberOf(argument(node, 0));
        if (!x)
            return std::nullopt;
        std::int64_t decimals = 0;
        if (node.Count > 1) {
            const auto d = NumberOf(argument(node, 1));
            if (!d)
                return std::nullopt;
            const auto whole = d->ToInt64();
            // The range is checked in 64 bits, before the cast to int below. The message spells
            // out 28, so it has to change together with MaxIntegerDigits.
            if (!whole || *whole < -TDecimal::MaxIntegerDigits || *whole > TDecimal::MaxIntegerDigits)
                return fail(TFieldFault::WrongKind, node.Position,
                            QCoreApplication::translate("Fields",
                                                        "%1: round zaokružuje na cijeli broj decimala od -28 do 28, "
                                                        "a ne %2")
                                .arg(m_field, d->ToString(m_context.Separators.DecimalSeparator)));
            decimals = *whole;
        }
        const auto result = x->Rounded(int(decimals));
        return result ? std::optional(number(*result)) : overflow(node.Position);
    }

    // Decides first how the two sides are compared, then turns the order into a truth by the
    // operator. For numbers, dates and truths the order has a sign; for texts it is 0 or 1, which
    // serves = and <> alone.
    std::optional<TExpressionValue> compare(const TNode &node)
    {
        const auto a = Value(node.Left);
        const auto b = a ? Value(node.Right) : std::nullopt;
        if (!b)
            return std::nullopt;
        const bool ordering = node.Kind != TNodeKind::Equal && node.Kind != TNodeKind::NotEqual;
        const auto is = [&](TExpressionKind kind) { return a->Kind == kind || b->Kind == kind; };
        int order = 0;
        // A computed number on one side asks for a number on the other: Kol = 5 reads Kol as a
        // number, and an empty Kol is a problem and not simply false.
        if (is(TExpressionKind::Number)) {
            const auto x = ToNumber(*a);
            const auto y = x ? ToNumber(*b) : std::nullopt;
            if (!y)
                return std::nullopt;
            order = x->Compare(*y);
        } else if (is(TExpressionKind::Date)) {
            // Comes after the test for a number, so a date against a number is refused in the
            // branch above.
            const auto x = ToDate(*a);
            const auto y = x ? ToDate(*b) : std::nullopt;
            if (!y)
                return std::nullopt;
            order = *x < *y ? -1 : *x > *y;
        } else if (is(TExpressionKind::Truth)) {
            // False counts as 0 and true as 1, so false orders below true. The other side is
            // judged by ToTruth, which cannot fail.
            order = int(ToTruth(*a)) - int(ToTruth(*b));
        } else if (ordering || (a->Kind == TExpressionKind::Column && b->Kind == TExpressionKind::Column)) {
            // Two fields, or a field ordered against a text: as numbers, as
            // dates, else as texts (which only = and <> compare).
            const auto readsAsNumber = [](const TExpressionValue &v) {
                // A text that reads two ways counts as a number, so that ToNumber settles it by
                // the column's mark or reports it, and the texts are not compared instead. One too
                // large does not count.
                const auto kind = ReadNumberText(v.Text).Kind;
                return kind != TNumberReading::NotANumber && kind != TNumberReading::TooLarge;
            };
            // A text written in the expression counts as a text cell, so the two tests below treat
            // both sides alike.
            const auto keptKind = [&](const TExpressionValue &v) {
                return v.Kind == TExpressionKind::Column ? table().Value(m_context.Record, v.Column).Kind
                                                         : TValueKind::Text;
            };
            const auto number = [&](const TExpressionValue &v) {
                // The cell's type goes first and its text is read when the cell is a text. A
                // boolean cell is thus neither number nor date, and two such columns are compared
                // by = as texts.
                return keptKind(v) == TValueKind::Number || (keptKind(v) == TValueKind::Text && readsAsNumber(v));
            };
            const auto isDate = [&](const TExpressionValue &v) {
                return keptKind(v) == TValueKind::Date || (keptKind(v) == TValueKind::Text && ReadDateText(v.Text));
            };
            // Where one side is a number (a date), the other must be one
            // too when they are ordered.
            if ((number(*a) && number(*b)) || (ordering && (number(*a) || number(*b)))) {
                // With = and <> this is reached when both sides are numbers. With an ordering one
                // is enough, and the other side then has to convert or ends the comparison with
                // its own problem.
                const auto x = ToNumber(*a);
                const auto y = x ? ToNumber(*b) : std::nullopt;
                if (!y)
                    return std::nullopt;
                order = x->Compare(*y);
            } else if ((isDate(*a) && isDate(*b)) || (ordering && (isDate(*a) || isDate(*b)))) {
                const auto x = ToDate(*a);
                const auto y = x ? ToDate(*b) : std::nullopt;
                if (!y)
                    return std::nullopt;
                order = *x < *y ? -1 : *x > *y;
            } else if (ordering) {
                return fail(TFieldFault::WrongKind, node.Position,
                            QCoreApplication::translate("Fields",
                                                        "%1: „%2” i „%3” nisu ni brojevi ni datumi, a tekstovi se "
                                                        "uspoređuju samo s = i <>")
                                .arg(m_field, quoted(a->Text), quoted(b->Text)));
            } else {
                // Two columns that are neither both numbers nor both dates can still be equal as
                // texts, without regard to case and outer spaces.
                order = a->Text.trimmed().compare(b->Text.trimmed(), Qt::CaseInsensitive) == 0 ? 0 : 1;
            }
        } else {
            // Left for = and <> with a text written in the expression. Texts are compared even
            // where both read as numbers, so a field 7 does not meet Sifra = "007", while " da "
            // meets "DA".
            order = a->Text.trimmed().compare(b->Text.trimmed(), Qt::CaseInsensitive) == 0 ? 0 : 1;
        }
        switch (node.Kind) {
        case TNodeKind::Equal:
            return truth(order == 0);
        case TNodeKind::NotEqual:
            return truth(order != 0);
        case TNodeKind::Less:
            return truth(order < 0);
        case TNodeKind::Greater:
            return truth(order > 0);
        case TNodeKind::LessOrEqual:
            return truth(order <= 0);
        default:
            return truth(order >= 0);
        }
    }
};

// A problem from parsing comes back at once, whatever the context. An expression without nodes,
// such as one made by the default constructor, gives a fresh value and no problem.
std::variant<TExpressionValue, TFieldProblem> TFieldExpression::Evaluate(const TFieldContext &context) const
{
    if (m_problem)
        return *m_problem;
    if (m_nodes.empty())
        return TExpressionValue();
    TExpressionEvaluator evaluator(*this, context);
    const auto value = evaluator.Value(int(m_nodes.size()) - 1);
    if (!value)
        return *evaluator.Problem;
    return *value;
}

// Converts a value that Evaluate gave, under the same context, since a column's value is an index
// into that context's table and record. The position kept in the value places the problem.
std::variant<TDecimal, TFieldProblem> TFieldExpression::ToNumber(const TExpressionValue &value,
                                                                 const TFieldContext &context) const
{
    TExpressionEvaluator evaluator(*this, context);
    const auto number = evaluator.ToNumber(value);
    if (!number)
        return *evaluator.Problem;
    return *number;
}

// Works as ToNumber above does. The new evaluator holds no problem from an earlier call, so a
// failed ToNumber does not affect a later ToDate on the same value.
std::variant<QDate, TFieldProblem> TFieldExpression::ToDate(const TExpressionValue &value,
                                                            const TFieldContext &context) const
{
    TExpressionEvaluator evaluator(*this, context);
    const auto date = evaluator.ToDate(value);
    if (!date)
        return *evaluator.Problem;
    return *date;
}

// Needs the context for a column's value, whose cell type is looked up; for other kinds the value
// alone decides.
bool TFieldExpression::ToTruth(const TExpressionValue &value, const TFieldContext &context) const
{
    return TExpressionEvaluator(*this, context).ToTruth(value);
}

// A column gives its field's text without reading it as a number, so Cijena alone shows as the
// table has it, while Cijena*1 is a computed number. Such numbers get the context's decimal
// separator, their full digits and no grouping of thousands.
QString TFieldExpression::ToText(const TExpressionValue &value, const TFieldContext &context) const
{
    switch (value.Kind) {
    case TExpressionKind::Number:
        return value.Number.ToString(context.Separators.DecimalSeparator);
    case TExpressionKind::Date:
        return dateText(value.Date);
    case TExpressionKind::Truth:
        return TSheetTable::Truth(value.Truth);
    default:
        return value.Text;
    }
}

// Position is -1 because no operator is known here; the evaluator's overflow puts in the place of
// the node that failed.
TFieldProblem TFieldExpression::TooLarge() const
{
    return {TFieldFault::TooLarge,
            m_field,
            QString(),
            QCoreApplication::translate("Fields", "%1: rezultat je prevelik (10^28 ili više)").arg(m_label),
            0,
            -1};
}
