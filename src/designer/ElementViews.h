#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "graphics/FontDef.h"

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>

#include <memory>
#include <optional>

class QTextDocument;
class TStickyObject;
class TStickyText;

// The widgets that show label objects in the designer. Each is bound to its
// object's element value: the widget shows the value, and what the user
// types into a text goes back into it. They draw their objects through the
// label painter at the screen's pixels per inch, at the objects' exact
// places, as paper shows them.

// The printable area that the views sit on lies at whole pixels; this is
// how far its exact corner lies from them, in pixels.
void SetExactOrigin(QWidget *area, QPointF offset);
QPointF ExactOrigin(const QWidget *area);
// How many times the printable area shows a label pixel, and whether it is
// changing that now (views then keep the lines they store).
void SetViewZoom(QWidget *area, double zoom);
double ViewZoom(const QWidget *area);
void SetZooming(QWidget *area, bool zooming);
// Where an object's view lies on the area: its label pixels, scaled; a box
// thinner than a pixel, or than a line's stroke, widened about its middle
// so that what it draws shows.
QRect ViewGeometry(const TStickyObject &object, const QWidget *area);
// The object's exact box in the view's own coordinates.
QRectF ExactViewBox(const TStickyObject &object, const QWidget *view);

// Shows the element's current values (geometry and looks).
void RefreshElementView(QWidget *view, TStickyObject &object);

// An editable, word-wrapping text box. Its lines as shown are the object's
// lines; typing is held to the lines that fit the box's height. A turned
// text wraps at its unturned width; while it is edited it shows unturned,
// in a box of that size at the same corner. A click never gives it the
// keyboard: it is edited while it has the focus, which StartEditing gives.
class TTextElementView : public QPlainTextEdit {
    Q_OBJECT
public:
    TTextElementView(TStickyText &text, QWidget *parent);

    TStickyText &Text() const { return m_text; }
    // Whether the text fitted its box when last drawn; one that does not is
    // framed in red.
    bool TextFits() const { return m_fits; }
    // Puts the element's lines and font into the box.
    void ShowElement();
    // The lines as the box shows them, wrapped paragraphs counting as
    // several lines.
    QStringList ShownLines() const;
    // Drops the last lines beyond MaxLines and puts the caret at the start.
    void TrimToMaxLines();
    // Whether its characters take the keys, and giving them the keys, with
    // the caret at a point of the viewport or else at the end.
    bool Editing() const { return hasFocus(); }
    void StartEditing(std::optional<QPointF> caretAt = std::nullopt);
    // Takes the text typed elsewhere, as typing into the box would, unless
    // it adds lines beyond those that fit the box's height.
    bool TakeTyped(const QString &paragraphs);

signals:
    // The text changed by typing, into the box or elsewhere, or by being
    // cut back to the lines that fit; not by showing the object's lines.
    void Typed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void storeLines();
    void applyAlignment();
    // For a turned text that is not being edited, its lines laid out at its
    // unturned width; nullptr when the view's own lines are the ones.
    std::unique_ptr<QTextDocument> turnedLayout() const;

    TStickyText &m_text;
    bool m_fits = true;
    QPointer<QWidget> m_above;  // while a turned text is edited on top
    bool m_showing = false;
    bool m_shown = false;
    TFontDef m_shownFont;
};

// The view of every other kind: it draws its object as the kind shows it.
class TObjectView : public QWidget {
    Q_OBJECT
public:
    TObjectView(TStickyObject &object, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TStickyObject &m_object;
};
