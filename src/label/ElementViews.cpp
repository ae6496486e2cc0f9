/*
 * Builds the widget for a label object by its type and brings it up to date with the object's
 * element. Image and shape widgets hold a reference to their object and read the element on each
 * paint, so a repaint shows new values. The text widget works both ways: ShowElement fills it from
 * the element, and storeLines writes the lines as wrapped back after typing or resizing. The
 * objects must outlive their widgets.
 */
#include "label/ElementViews.h"

#include "barcode/BarCodeImage.h"
#include "label/StickyObject.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

QWidget *CreateElementView(TStickyObject &object, QWidget *parent)
{
    QWidget *view = nullptr;
    switch (object.ObjectType()) {
    case sotText:
        view = new TTextElementView(static_cast<TStickyText &>(object), parent);
        break;
    case sotImage:
        view = new TImageElementView(static_cast<TStickyImage &>(object), parent);
        break;
    case sotShape:
        view = new TShapeElementView(static_cast<TStickyShape &>(object), parent);
        break;
    case sotBarCode: {
        auto *barcode = new TBarCode(static_cast<TStickyBarCode &>(object).Symbol(), parent);
        view = barcode;
        break;
    }
    }
    view->setObjectName(QStringLiteral("Element%1").arg(object.Control().Tag));
    RefreshElementView(view, object);
    view->show();
    return view;
}

void RefreshElementView(QWidget *view, TStickyObject &object)
{
    const TElementBox &box = object.Control();
    view->setGeometry(box.Left, box.Top, box.Width, box.Height);
    if (auto *text = qobject_cast<TTextElementView *>(view))
        text->ShowElement();
    else if (auto *barcode = qobject_cast<TBarCode *>(view); barcode && barcode->Symbol()->OnChange())
        barcode->Symbol()->OnChange()(barcode->Symbol());
    // Enough for images and shapes, whose paintEvent reads the element afresh.
    view->update();
}

TTextElementView::TTextElementView(TStickyText &text, QWidget *parent) : QPlainTextEdit(parent), m_text(text)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word wider than the box is broken inside, since there is no scroll bar to reach its end.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(0);
    setStyleSheet(QStringLiteral("background: transparent;"));
    connect(this, &QPlainTextEdit::textChanged, this, [this] { storeLines(); });
}

void TTextElementView::ShowElement()
{
    // setPlainText emits textChanged; the flag keeps storeLines from writing to the element while
    // it is being shown.
    m_showing = true;
    const TFontDef &font = m_text.Element().Font;
    setFont(font.ToQFont());
    QPalette p = palette();
    p.setColor(QPalette::Text, Colors::ToQColor(font.Color));
    setPalette(p);
    // Text that already matches is left alone, because setPlainText would move the caret to the
    // start and clear the editor's undo history.
    if (ShownLines() != m_text.Element().Lines)
        setPlainText(m_text.Element().Lines.join(QLatin1Char('\n')));
    m_showing = false;
}

QStringList TTextElementView::ShownLines() const
{
    QStringList lines;
    // An empty document still has one block, which would give one empty line instead of none.
    if (document()->isEmpty())
        return lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        // A block not laid out yet has no lines to ask for, so its whole text counts as one.
        if (!layout || layout->lineCount() == 0) {
            lines << block.text();
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

void TTextElementView::storeLines()
{
    if (!m_showing)
        m_text.Element().Lines = ShownLines();
}

void TTextElementView::resizeEvent(QResizeEvent *event)
{
    // The base class wraps the text to the new width first; a new width changes the lines without
    // a textChanged, so they are stored here.
    QPlainTextEdit::resizeEvent(event);
    storeLines();
}

void TTextElementView::TrimToMaxLines()
{
    m_text.RecalcMaxLines();
    QStringList lines = ShownLines();
    // Lines go from the end: with 5 shown and MaxLines 3, the fifth and fourth are dropped. The
    // setPlainText below then stores the rest through textChanged.
    while (lines.size() > m_text.MaxLines() && !lines.isEmpty())
        lines.removeLast();
    if (lines != ShownLines())
        setPlainText(lines.join(QLatin1Char('\n')));
    moveCursor(QTextCursor::Start);
}

// Only Enter is refused beforehand: with MaxLines 3 and 3 lines shown, it does nothing. Other keys
// may wrap the text onto a further line, which keyReleaseEvent cuts back.
void TTextElementView::keyPressEvent(QKeyEvent *event)
{
    m_text.RecalcMaxLines();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && ShownLines().size() >= m_text.MaxLines())
        return;  // no room for another line
    QPlainTextEdit::keyPressEvent(event);
}

void TTextElementView::keyReleaseEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    m_text.RecalcMaxLines();
    // Text beyond the box's height is cut back: the last character typed
    // goes, and a line past the last one that fits.
    while (ShownLines().size() > m_text.MaxLines() && !toPlainText().isEmpty()) {
        QString text = toPlainText();
        text.chop(1);
        setPlainText(text);
        // setPlainText leaves the caret at the start; typing has to go on at the end.
        moveCursor(QTextCursor::End);
        const QStringList lines = ShownLines();
        if (lines.size() > m_text.MaxLines() + 1) {
            QStringList kept = lines;
            // The test above makes this index valid: with MaxLines 3 there are at least 5 lines,
            // and index 4, the fifth, goes.
            kept.removeAt(m_text.MaxLines() + 1);
            setPlainText(kept.join(QLatin1Char('\n')));
            moveCursor(QTextCursor::End);
        }
    }
}

TImageElementView::TImageElementView(TStickyImage &image, QWidget *parent) : QWidget(parent), m_image(image) {}

void TImageElementView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage &picture = m_image.Element().Picture;
    if (picture.isNull()) {
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        // A one-pixel outline reaches one pixel past its rectangle: in a 40 by 20 widget, a 39 by
        // 19 rectangle keeps the right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the whole widget, without regard to its own proportions.
    painter.drawImage(rect(), picture);
}

TShapeElementView::TShapeElementView(TStickyShape &shape, QWidget *parent) : QWidget(parent), m_shape(shape) {}

void TShapeElementView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TShapeElement &e = m_shape.Element();
    PaintShape(painter, QRectF(rect()), e.Shape, e.Pen, e.Pen.Width, e.Brush);
}
