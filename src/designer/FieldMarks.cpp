/*
 * Finds the fields and conditions the fields engine cannot read, and shows them as underlines in a
 * text editor, as a colour in a one-line field, or as a frame over an object's view. FieldMarks
 * turns the engine's problems into ranges of the text; FieldProblems gathers their messages with
 * the condition's, and PaintFieldMarks draws from what it returns. Nothing is kept between calls,
 * so a changed text has to be marked anew.
 */
#include "designer/FieldMarks.h"

#include "fields/FieldText.h"
#include "label/StickyText.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// Where the field that begins at start ends: after its "}" (a format's
// "\}" is part of it), or at the text's end when none closes it.
qsizetype fieldEnd(const QString &text, qsizetype start)
{
    // The search starts past the "${". In "${a;0\}}" the backslash at 5 skips the brace at 6, and
    // the brace at 7 closes the field, so the end is 8.
    for (qsizetype i = start + 2; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == u'}')
            return i + 1;
    }
    return text.size();
}

QString joined(const QStringList &lines) { return lines.join(QLatin1Char('\n')); }

}  // namespace

std::vector<TFieldMark> FieldMarks(const QString &text)
{
    std::vector<TFieldMark> marks;
    // A text without "${" holds no field, so the engine is not asked.
    if (!text.contains(QLatin1String("${")))
        return marks;
    for (const TFieldProblem &problem : TFieldText(text).Problems())
        marks.push_back({problem.Start, fieldEnd(text, problem.Start), problem.Message});
    return marks;
}

QString ConditionProblem(const QString &condition)
{
    // Blank counts as empty here just as in IsConditional, so spaces alone are neither a problem
    // nor a condition.
    if (condition.trimmed().isEmpty())
        return QString();
    const TFieldCondition read(condition);
    return read.Problem() ? read.Problem()->Message : QString();
}

bool IsConditional(const TStickyObject &object) { return !object.PrintIf().trimmed().isEmpty(); }

QString FieldProblems(const TStickyObject &object)
{
    QStringList problems;
    for (const QString &text : object.FieldTexts())
        for (const TFieldMark &mark : FieldMarks(text))
            problems << mark.Message;
    if (const QString problem = ConditionProblem(object.PrintIf()); !problem.isEmpty())
        problems << problem;
    return joined(problems);
}

void MarkFields(QPlainTextEdit &editor)
{
    // Both lists stay empty when all fields read, and setting them then takes away the marks of an
    // earlier call.
    QList<QTextEdit::ExtraSelection> selections;
    QStringList messages;
    for (const TFieldMark &mark : FieldMarks(editor.toPlainText())) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(editor.document());
        // The first position drops the anchor at the field's start; the second moves only the
        // cursor, which selects the field.
        selection.cursor.setPosition(int(mark.Start));
        selection.cursor.setPosition(int(mark.End), QTextCursor::KeepAnchor);
        selection.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        selection.format.setUnderlineColor(Qt::red);
        selection.format.setForeground(Qt::red);
        selections << selection;
        messages << mark.Message;
    }
    editor.setExtraSelections(selections);
    editor.setToolTip(joined(messages));
}

void MarkLine(QLineEdit &field, const QString &problem, const QString &hint)
{
    // An empty style sheet brings back the usual colour once the problem is gone.
    field.setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("QLineEdit { color: #c00000; }"));
    field.setToolTip(problem.isEmpty() ? hint : problem);
}

QString PaintFieldMarks(QPainter &painter, const TStickyObject &object, const QRectF &box)
{
    const QString problems = FieldProblems(object);
    const bool conditional = IsConditional(object);
    if (problems.isEmpty() && !conditional)
        return QString();
    painter.save();
    const QColor ink = problems.isEmpty() ? QColor(0x20, 0x60, 0xc0) : QColor(Qt::red);
    // Half a pixel inwards, a line one pixel wide lies wholly inside the box.
    const QRectF frame = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, problems.isEmpty() ? 1 : 2, conditional ? Qt::DotLine : Qt::SolidLine));
    painter.drawRect(frame);
    QStringList said;
    // For a frame 39 pixels high and wider, the badge is 14 pixels and its "?" 11; for one 7
    // pixels wide they are 7 and 5.
    if (conditional) {
        // A badge in the top right corner, as large as the box allows.
        const double side = std::clamp(std::min(frame.width(), frame.height()), 6.0, 14.0);
        const QRectF badge(frame.right() - side, frame.top(), side, side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(badge);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(std::max(5, int(side * 0.8)));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("?"));
        said << QCoreApplication::translate("FieldMarks", "Ispisuje se samo gdje vrijedi „Ispiši ako”: %1")
                    .arg(object.PrintIf());
    }
    painter.restore();
    if (!problems.isEmpty())
        said << problems;
    return joined(said);
}
