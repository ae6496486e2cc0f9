#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
class QPainter;
class QPlainTextEdit;
class TStickyObject;

// What the designer marks of an object's fields ("${Cijena;0,00 €}") and of
// its condition ("Ispiši ako"): what the fields engine cannot read, where
// it lies, and that an object prints only on some labels. Nothing of it
// changes an object, and nothing of it prints.

// A field of a text that cannot be read: from its "${" to its "}" (or the
// text's end), with the engine's message.
struct TFieldMark {
    qsizetype Start = 0;
    qsizetype End = 0;
    QString Message;
};
std::vector<TFieldMark> FieldMarks(const QString &text);
// Why the condition cannot be read, or empty (an empty condition always
// holds).
QString ConditionProblem(const QString &condition);
// Whether the object prints only where its condition holds.
bool IsConditional(const TStickyObject &object);
// What cannot be read of the object's fields and its condition, a line
// each; empty when all of it reads.
QString FieldProblems(const TStickyObject &object);

// Marks the unreadable fields of the text in the editor that holds it:
// each underlined in red, their messages as its tooltip.
void MarkFields(QPlainTextEdit &editor);
// Marks a one-line field that holds fields or a condition: red with the
// problem as its tooltip, else with the hint given.
void MarkLine(QLineEdit &field, const QString &problem, const QString &hint);
// Draws over the object's view, in the view's pixels, what paper never
// shows: a conditional object's dashed outline and "?" badge, and in red a
// frame round an object whose fields or condition cannot be read. Returns
// what is said of it where the pointer rests, or empty.
QString PaintFieldMarks(QPainter &painter, const TStickyObject &object, const QRectF &box);
