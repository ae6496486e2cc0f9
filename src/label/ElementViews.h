#pragma once

#include <QPlainTextEdit>
#include <QWidget>

class TStickyObject;
class TStickyText;
class TStickyImage;
class TStickyShape;

// The widgets that show label objects in the designer. Each is bound to its
// object's element value: the widget shows the value, and what the user
// types into a text goes back into it.

// Creates the widget of an object on the printable area, at the element's
// place. The widget's objectName is "Element" + tag.
QWidget *CreateElementView(TStickyObject &object, QWidget *parent);
// Shows the element's current values (geometry and looks).
void RefreshElementView(QWidget *view, TStickyObject &object);

// An editable, word-wrapping text box. Its lines as shown are the object's
// lines; typing is held to the lines that fit the box's height.
class TTextElementView : public QPlainTextEdit {
    Q_OBJECT
public:
    TTextElementView(TStickyText &text, QWidget *parent);

    TStickyText &Text() const { return m_text; }
    // Puts the element's lines and font into the box.
    void ShowElement();
    // The lines as the box shows them, wrapped paragraphs counting as
    // several lines.
    QStringList ShownLines() const;
    // Drops the last lines beyond MaxLines and puts the caret at the start.
    void TrimToMaxLines();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void storeLines();

    TStickyText &m_text;
    bool m_showing = false;
};

class TImageElementView : public QWidget {
    Q_OBJECT
public:
    TImageElementView(TStickyImage &image, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TStickyImage &m_image;
};

class TShapeElementView : public QWidget {
    Q_OBJECT
public:
    TShapeElementView(TStickyShape &shape, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TStickyShape &m_shape;
};
