#include "designer/ElementViews.h"

#include "core/Units.h"
#include "designer/FieldMarks.h"
#include "graphics/Screen.h"
#include "label/ObjectKinds.h"
#include "paint/LabelPainter.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVariant>

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace {

// The dynamic properties of the printable area: its exact corner, its zoom
// and whether the zoom is changing.
constexpr char ExactOriginProperty[] = "tessavoExactOrigin";
constexpr char ZoomProperty[] = "tessavoZoom";
constexpr char ZoomingProperty[] = "tessavoZooming";

// How many times a view shows a label pixel, and the dots per inch that it
// shows the label at.
double zoom(const QWidget *view)
{
    const QWidget *area = view ? view->parentWidget() : nullptr;
    return area ? ViewZoom(area) : 1.0;
}

double ppi(const QWidget *view) { return Screen::PixelsPerInch() * zoom(view); }

// What a view says where the pointer rests: what its drawing says, then
// what its marks do.
QString saidOf(const QString &drawing, const QString &marks)
{
    return drawing.isEmpty() ? marks : marks.isEmpty() ? drawing : drawing + QLatin1Char('\n') + marks;
}

// The exact box on the area, in its pixels.
QRectF exactAreaBox(const TStickyObject &object, const QWidget *area, double dpi)
{
    const QRectF mm = object.Box().MmRect();
    const QPointF origin = area ? ExactOrigin(area) : QPointF();
    const auto dots = [dpi](double length) { return Units::MmToDots(TMillimetres(length), dpi); };
    // The origin is added unscaled, so it must already be in pixels at the current zoom.
    return QRectF(dots(mm.left()) + origin.x(), dots(mm.top()) + origin.y(), dots(mm.width()), dots(mm.height()));
}

}  // namespace

void SetExactOrigin(QWidget *area, QPointF offset) { area->setProperty(ExactOriginProperty, offset); }

// An area without the property gives the point (0, 0).
QPointF ExactOrigin(const QWidget *area) { return area->property(ExactOriginProperty).toPointF(); }

void SetViewZoom(QWidget *area, double zoom) { area->setProperty(ZoomProperty, zoom); }

double ViewZoom(const QWidget *area)
{
    const QVariant zoom = area->property(ZoomProperty);
    // A zoom never set must read as 1, as the empty value would turn into 0 and shrink each box to
    // nothing.
    return zoom.isValid() ? zoom.toDouble() : 1.0;
}

// While this is set, a text view that is resized keeps its stored lines, so it has to be set
// before the views are resized and cleared after.
void SetZooming(QWidget *area, bool zooming) { area->setProperty(ZoomingProperty, zooming); }

namespace {

// The pixels of the area that hold the exact box, widened about its middle
// where it is thinner than the least size.
QRect widenedToLeast(QRect shown, const QRectF &exact, const QSizeF &least)
{
    const QPointF middle = exact.center();
    if (exact.height() < least.height()) {
        const double top = middle.y() - least.height() / 2;
        shown.setTop(std::min(shown.top(), int(std::floor(top))));
        shown.setBottom(std::max(shown.bottom(), int(std::ceil(top + least.height())) - 1));
    }
    if (exact.width() < least.width()) {
        const double left = middle.x() - least.width() / 2;
        shown.setLeft(std::min(shown.left(), int(std::floor(left))));
        shown.setRight(std::max(shown.right(), int(std::ceil(left + least.width())) - 1));
    }
    return shown;
}

}  // namespace

QRect ViewGeometry(const TStickyObject &object, const QWidget *area)
{
    const TElementBox &b = object.Box();
    const double zoom = area ? ViewZoom(area) : 1.0;
    const QRectF exact = exactAreaBox(object, area, Screen::PixelsPerInch() * zoom);
    // Enlarged or reduced, the view takes in the whole exact box.
    const QRect shown = zoom == 1.0
        ? b.PixelRect()
        : QRect(QPoint(int(std::floor(exact.left())), int(std::floor(exact.top()))),
                QPoint(int(std::ceil(exact.right())) - 1, int(std::ceil(exact.bottom())) - 1));
    return widenedToLeast(shown, exact, object.LeastShownSize(zoom));
}

namespace {

// Where a view lies: a turned text being edited (the one view that takes
// the focus) shows unturned, at its box's corner.
QRect shownGeometry(const QWidget *view, const TStickyObject &object)
{
    const QRect geometry = ViewGeometry(object, view->parentWidget());
    const int rotation = object.Box().Rotation;
    if (!view->hasFocus() || rotation == 0)
        return geometry;
    return QRect(geometry.topLeft(), UnrotatedSize(QSizeF(geometry.size()), rotation).toSize());
}

}  // namespace

QRectF ExactViewBox(const TStickyObject &object, const QWidget *view)
{
    // Moved to the view's own coordinates, keeping the fraction that whole-pixel geometry drops:
    // an exact left of 10.3 in a view at 10 becomes 0.3.
    return exactAreaBox(object, view->parentWidget(), ppi(view)).translated(-view->pos());
}

void RefreshElementView(QWidget *view, TStickyObject &object)
{
    view->setGeometry(shownGeometry(view, object));
    // A text view paints in its viewport, so that is what has to be updated, after the editor has
    // taken over the element's text and font.
    if (auto *text = qobject_cast<TTextElementView *>(view)) {
        text->ShowElement();
        text->viewport()->update();
    }
    view->update();
}

TTextElementView::TTextElementView(TStickyText &text, QWidget *parent) : QPlainTextEdit(parent), m_text(text)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setDocumentMargin(0);
    document()->setUseDesignMetrics(true);
    setStyleSheet(QStringLiteral("background: transparent;"));
    // Its typing is undone by the design's history, step by step with the
    // rest, not by an editing history of its own.
    setUndoRedoEnabled(false);
    // A click selects the object; its characters take keys only while it
    // is being edited.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        storeLines();
        MarkFields(*this);
        emit Typed();
    });
}

void TTextElementView::StartEditing(std::optional<QPointF> caretAt)
{
    setFocus(Qt::OtherFocusReason);
    if (caretAt)
        setTextCursor(cursorForPosition(caretAt->toPoint()));
    else
        moveCursor(QTextCursor::End);
}

bool TTextElementView::TakeTyped(const QString &paragraphs)
{
    const QString before = toPlainText();
    const qsizetype linesBefore = ShownLines().size();
    {
        const QSignalBlocker quiet(this);
        setPlainText(paragraphs);
    }
    const qsizetype lines = ShownLines().size();
    if (lines > m_text.MaxLines() && lines > linesBefore) {
        const QSignalBlocker quiet(this);
        setPlainText(before);
        return false;
    }
    emit textChanged();  // the lines are stored and the change recorded, as for typing in the box
    return true;
}

void TTextElementView::ShowElement()
{
    m_showing = true;
    const TFontDef &font = m_text.Element().Font;
    // A font change re-flows the text; the lines are stored anew below.
    const bool reflow = m_shown && font != m_shownFont;
    setFont(DeviceFont(font, ppi(this), this));
    applyAlignment();
    QPalette p = palette();
    p.setColor(QPalette::Text, Colors::ToQColor(font.Color));
    setPalette(p);
    const QString text = m_text.Element().Paragraphs();
    if (toPlainText() != text) {
        // A text being edited keeps its caret where it was (an undo while
        // typing).
        const int caret = textCursor().position();
        setPlainText(text);
        if (hasFocus()) {
            QTextCursor cursor = textCursor();
            cursor.setPosition(std::min(caret, int(text.size())));
            setTextCursor(cursor);
        }
        MarkFields(*this);
    }
    m_shown = true;
    m_shownFont = font;
    m_showing = false;
    if (reflow)
        storeLines();
}

namespace {

// Calls what(line text, wrapped) for each line the document shows; wrapped
// is true for a line that continues the one before it.
template <class What>
void forEachShownLine(const QTextDocument &document, What what)
{
    // An empty document still has one block; it counts as no lines, not as one empty line.
    if (document.isEmpty())
        return;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        // A block not laid out yet has no lines to ask for, so its whole paragraph goes out as
        // one.
        if (!layout || layout->lineCount() == 0) {
            what(block.text(), false);
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // "red apple" wrapped after the space goes out as "red " and then "apple", the second
            // marked as wrapped.
            what(block.text().mid(line.textStart(), line.textLength()), i > 0);
        }
    }
}

}  // namespace

// Lays the text out at its width before turning, for a box turned by 90 or 270 degrees: there the
// view's own width is the box's other side, and its document wraps at the wrong place. Null means
// that document() itself has the right lines, as it also does during editing, when the view is
// shown upright.
std::unique_ptr<QTextDocument> TTextElementView::turnedLayout() const
{
    const int rotation = m_text.Element().Rotation;
    if ((rotation != 90 && rotation != 270) || hasFocus())
        return nullptr;
    auto copy = std::make_unique<QTextDocument>();
    copy->setDocumentMargin(0);
    copy->setUseDesignMetrics(true);
    copy->setDefaultFont(font());
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(wordWrapMode());
    copy->setDefaultTextOption(option);
    copy->setPlainText(toPlainText());
    copy->setTextWidth(UnrotatedSize(QSizeF(size()), rotation).width());
    (void)copy->size();  // lays the blocks out
    return copy;
}

void TTextElementView::applyAlignment()
{
    const Qt::Alignment align = m_text.Element().Align == TTextAlign::Center ? Qt::AlignHCenter
        : m_text.Element().Align == TTextAlign::Right                        ? Qt::AlignRight
                                                                             : Qt::AlignLeft;
    QTextOption option = document()->defaultTextOption();
    // Setting the option lays the whole document out again, so an unchanged alignment is left
    // alone.
    if (option.alignment() != align) {
        option.setAlignment(align);
        document()->setDefaultTextOption(option);
    }
}

QStringList TTextElementView::ShownLines() const
{
    QStringList lines;
    const auto turned = turnedLayout();
    forEachShownLine(turned ? *turned : *document(), [&](const QString &line, bool) { lines << line; });
    return lines;
}

void TTextElementView::storeLines()
{
    if (m_showing)
        return;
    TTextElement &e = m_text.Element();
    // An empty box keeps the empty lines a file gave it ("Text_0=''"), so
    // that saving writes back what it read.
    if (document()->isEmpty() && e.Lines.join(QString()).isEmpty())
        return;
    e.Lines.clear();
    e.SoftBreaks.clear();
    const auto turned = turnedLayout();
    // SoftBreaks holds the index of each line that continues the one before, taken before the line
    // is added. "red " and "apple" from one paragraph, then "pear", give three lines and the
    // single soft break 1.
    forEachShownLine(turned ? *turned : *document(), [&](const QString &line, bool wrapped) {
        if (wrapped)
            e.SoftBreaks << int(e.Lines.size());
        e.Lines << line;
    });
}

// While the text is being edited the box shows it itself, with its caret;
// otherwise it is drawn as paper shows it.
void TTextElementView::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        // A turned text is edited upright over what lies beneath it.
        if (m_text.Element().Rotation != 0)
            QPainter(viewport()).fillRect(viewport()->rect(), Qt::white);
        QPlainTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QRectF box = ExactViewBox(m_text, this);
    const QString problem = m_text.Show(painter, {box, viewport()->rect(), ppi(this), zoom(this)});
    m_fits = problem.isEmpty();
    setToolTip(saidOf(problem, PaintFieldMarks(painter, m_text, box)));
}

void TTextElementView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (m_text.Element().Rotation != 0 && parentWidget()) {
        // Edited upright on top of everything, then back in its place.
        const QObjectList &siblings = parentWidget()->children();
        // Children are kept in stacking order, so the next widget after this one is the one to go
        // back under. It must be found before raise() moves this view to the end; null means that
        // it was on top already.
        const qsizetype at = siblings.indexOf(this);
        m_above = nullptr;
        for (qsizetype i = at + 1; i < siblings.size() && !m_above; ++i)
            m_above = qobject_cast<QWidget *>(siblings[i]);
        raise();
    }
    // The view has the focus by now, so shownGeometry gives the upright box.
    setGeometry(shownGeometry(this, m_text));
    viewport()->update();
}

void TTextElementView::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (m_above)
        stackUnder(m_above);
    m_above = nullptr;
    // The focus is gone by now, so this brings back the turned box, and the resize stores the
    // lines as they wrap in it.
    setGeometry(shownGeometry(this, m_text));
    viewport()->update();
}

void TTextElementView::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    applyAlignment();
    // A new zoom shows the same lines larger or smaller; a new size wraps anew.
    if (!(parentWidget() && parentWidget()->property(ZoomingProperty).toBool()))
        storeLines();
}

void TTextElementView::TrimToMaxLines()
{
    const int maxLines = m_text.MaxLines();
    QStringList lines = ShownLines();
    while (lines.size() > maxLines && !lines.isEmpty())
        lines.removeLast();
    if (lines != ShownLines())
        setPlainText(lines.join(QLatin1Char('\n')));
    moveCursor(QTextCursor::Start);
}

void TTextElementView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && ShownLines().size() >= m_text.MaxLines())
        return;  // no room for another line
    QPlainTextEdit::keyPressEvent(event);
}

void TTextElementView::keyReleaseEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    const int maxLines = m_text.MaxLines();
    // Text beyond the box's height is cut back: the last character typed
    // goes, and a line past the last one that fits.
    while (ShownLines().size() > maxLines && !toPlainText().isEmpty()) {
        QString text = toPlainText();
        text.chop(1);
        setPlainText(text);
        moveCursor(QTextCursor::End);
        const QStringList lines = ShownLines();
        if (lines.size() > maxLines + 1) {
            QStringList kept = lines;
            kept.removeAt(maxLines + 1);
            setPlainText(kept.join(QLatin1Char('\n')));
            moveCursor(QTextCursor::End);
        }
    }
}

TObjectView::TObjectView(TStickyObject &object, QWidget *parent) : QWidget(parent), m_object(object) {}

void TObjectView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = ExactViewBox(m_object, this);
    const QString shown = m_object.Show(painter, {box, rect(), ppi(this), zoom(this)});
    setToolTip(saidOf(shown, PaintFieldMarks(painter, m_object, box)));
}
