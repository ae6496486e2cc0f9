#include "designer/ElementViews.h"

#include "core/Units.h"
#include "graphics/Screen.h"
#include "label/StickyObject.h"
#include "paint/CodePainter.h"
#include "paint/LabelPainter.h"
#include "paint/SymbolGrid.h"
#include "sheet/DataMerge.h"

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

// The dots per inch that a view shows the label at.
double ppi(const QWidget *view)
{
    const QWidget *area = view ? view->parentWidget() : nullptr;
    return Screen::PixelsPerInch() * (area ? ViewZoom(area) : 1.0);
}

// The exact box on the area, in its pixels.
QRectF exactAreaBox(const TStickyObject &object, const QWidget *area, double dpi)
{
    const QRectF mm = object.Box().MmRect();
    const QPointF origin = area ? ExactOrigin(area) : QPointF();
    const auto dots = [dpi](double length) { return Units::MmToDots(TMillimetres(length), dpi); };
    return QRectF(dots(mm.left()) + origin.x(), dots(mm.top()) + origin.y(), dots(mm.width()), dots(mm.height()));
}

}  // namespace

void SetExactOrigin(QWidget *area, QPointF offset) { area->setProperty(ExactOriginProperty, offset); }

QPointF ExactOrigin(const QWidget *area) { return area->property(ExactOriginProperty).toPointF(); }

void SetViewZoom(QWidget *area, double zoom) { area->setProperty(ZoomProperty, zoom); }

double ViewZoom(const QWidget *area)
{
    const QVariant zoom = area->property(ZoomProperty);
    return zoom.isValid() ? zoom.toDouble() : 1.0;
}

void SetZooming(QWidget *area, bool zooming) { area->setProperty(ZoomingProperty, zooming); }

namespace {

// The least width and height, in pixels of the area, that an object's
// drawing takes: a pixel each way, and a line across or down its whole
// stroke, which paper draws about the middle of the box however thin it is.
QSizeF leastDrawnSize(const TStickyObject &object, double zoom)
{
    QSizeF least(1, 1);
    if (object.ObjectType() == sotLine) {
        const TLineElement &e = static_cast<const TStickyLine &>(object).Element();
        const double stroke = std::max(1.0, e.Pen.Width * zoom);
        if (e.Direction == TLineDirection::ldHorizontal)
            least.setHeight(stroke);
        else if (e.Direction == TLineDirection::ldVertical)
            least.setWidth(stroke);
    }
    return least;
}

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

// The box that a shape fills and outlines in its view: at least a pixel
// each way, so that a bar thinner than a pixel shows.
QRectF atLeastOnePixel(const QRectF &box)
{
    const double width = std::max(1.0, box.width()), height = std::max(1.0, box.height());
    return QRectF(box.center().x() - width / 2, box.center().y() - height / 2, width, height);
}

// A pen's width in a view's pixels, at least one where it has any.
double shownPenWidth(const TPenDef &pen, const QWidget *view)
{
    const double zoom = view->parentWidget() ? ViewZoom(view->parentWidget()) : 1.0;
    return pen.Width > 0 ? std::max(1.0, pen.Width * zoom) : 0.0;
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
    return widenedToLeast(shown, exact, leastDrawnSize(object, zoom));
}

namespace {

// Where a view lies: a turned text being edited shows unturned, at its
// box's corner.
QRect shownGeometry(const QWidget *view, const TStickyObject &object)
{
    const QRect geometry = ViewGeometry(object, view->parentWidget());
    const int rotation = object.Box().Rotation;
    if (object.ObjectType() != sotText || !view->hasFocus() || rotation == 0)
        return geometry;
    return QRect(geometry.topLeft(), UnrotatedSize(QSizeF(geometry.size()), rotation).toSize());
}

}  // namespace

QRectF ExactViewBox(const TStickyObject &object, const QWidget *view)
{
    return exactAreaBox(object, view->parentWidget(), ppi(view)).translated(-view->pos());
}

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
    case sotBarCode:
        view = new TBarCodeElementView(static_cast<TStickyBarCode &>(object), parent);
        break;
    case sotLine:
        view = new TLineElementView(static_cast<TStickyLine &>(object), parent);
        break;
    }
    view->setObjectName(QStringLiteral("Element%1").arg(object.Box().Tag));
    RefreshElementView(view, object);
    view->show();
    return view;
}

void RefreshElementView(QWidget *view, TStickyObject &object)
{
    view->setGeometry(shownGeometry(view, object));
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
    // A click selects the object; its characters take keys only while it
    // is being edited.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { storeLines(); });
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
    m_text.RecalcMaxLines();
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
    if (toPlainText() != text)
        setPlainText(text);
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
    if (document.isEmpty())
        return;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0) {
            what(block.text(), false);
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            what(block.text().mid(line.textStart(), line.textLength()), i > 0);
        }
    }
}

}  // namespace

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
    const TTextElement &e = m_text.Element();
    const QRectF box = ExactViewBox(m_text, this);
    PaintRotated(painter, box, e.Rotation, [&](const QRectF &turned) {
        m_fits = PaintText(painter, turned, UnrotatedSize(e.MmRect().size(), e.Rotation), {e.Paragraphs()}, e.Font,
                           ppi(this), e.Align, e.Shrink);
    });
    // Words that paper would lose: the box is framed in red.
    if (!m_fits) {
        painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    setToolTip(m_fits ? QString()
                      : tr("Tekst ne stane u okvir: povećajte okvir, smanjite slova ili uključite „Smanji da stane”."));
}

void TTextElementView::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    if (m_text.Element().Rotation != 0 && parentWidget()) {
        // Edited upright on top of everything, then back in its place.
        const QObjectList &siblings = parentWidget()->children();
        const qsizetype at = siblings.indexOf(this);
        m_above = nullptr;
        for (qsizetype i = at + 1; i < siblings.size() && !m_above; ++i)
            m_above = qobject_cast<QWidget *>(siblings[i]);
        raise();
    }
    setGeometry(shownGeometry(this, m_text));
    viewport()->update();
}

void TTextElementView::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (m_above)
        stackUnder(m_above);
    m_above = nullptr;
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
    m_text.RecalcMaxLines();
    QStringList lines = ShownLines();
    while (lines.size() > m_text.MaxLines() && !lines.isEmpty())
        lines.removeLast();
    if (lines != ShownLines())
        setPlainText(lines.join(QLatin1Char('\n')));
    moveCursor(QTextCursor::Start);
}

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
        moveCursor(QTextCursor::End);
        const QStringList lines = ShownLines();
        if (lines.size() > m_text.MaxLines() + 1) {
            QStringList kept = lines;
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
    const TPicture &picture = m_image.Element().Picture;
    if (picture.IsNull()) {
        // An empty picture box shows where it is; paper shows nothing.
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    PaintRotated(painter, ExactViewBox(m_image, this), m_image.Element().Rotation,
                 [&](const QRectF &turned) { PaintPicture(painter, turned, picture); });
}

TBarCodeElementView::TBarCodeElementView(TStickyBarCode &barcode, QWidget *parent) : QWidget(parent), m_barcode(barcode)
{
}

QString TBarCodeElementView::ShownProblem() const
{
    // A code filled from a data file is judged record by record when the
    // sheet prints.
    if (TakesDataFields(m_barcode.Code()))
        return QString();
    const QString problem = m_barcode.ScanProblem();
    return problem.isEmpty() ? m_barcode.FitProblem() : problem;
}

namespace {

// A code filled from a data file, as the designer shows it: what it holds
// as typed, its fields by name, centred in a light frame and as large as
// fits, up to 3 mm.
void paintFieldCode(QPainter &painter, const QRectF &box, const QString &code, double dpi)
{
    painter.save();
    painter.setPen(QPen(QColor(0x70, 0x90, 0xc0), 1, Qt::DashLine));
    painter.setBrush(QColor(0xee, 0xf3, 0xfa));
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF room = box.adjusted(2, 2, -2, -2);
    const int flags = Qt::AlignCenter | Qt::TextWrapAnywhere;
    QFont font = painter.font();
    for (int pixels = int(std::lround(std::min(Units::MmToDots(TMillimetres(3), dpi), room.height() / 2))); pixels > 6;
         --pixels) {
        font.setPixelSize(pixels);
        painter.setFont(font);
        if (room.contains(painter.boundingRect(room, flags, code)))
            break;
    }
    painter.setPen(QColor(0x20, 0x40, 0x80));
    painter.drawText(room, flags, code);
    painter.restore();
}

}  // namespace

void TBarCodeElementView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString code = m_barcode.Code();
    const bool filled = TakesDataFields(code);
    const QString problem = ShownProblem();
    setToolTip(filled ? tr("Barkod se puni iz podataka (%1); provjerava se za svaki zapis kad se arak ispisuje.")
                            .arg(FieldNames(code).join(QStringLiteral(", ")))
                      : problem);
    PaintRotated(painter, ExactViewBox(m_barcode, this), m_barcode.Element().Rotation, [&](const QRectF &turned) {
        if (filled)
            paintFieldCode(painter, turned, code, ppi(this));
        else if (problem.isEmpty())
            PaintCode(painter, turned, m_barcode.LabelCode(),
                      CodeDevice(m_barcode.LabelCode(),
                                 UnrotatedSize(m_barcode.Element().MmRect().size(), m_barcode.Element().Rotation),
                                 TDotGrid::AnyPrinter(), ppi(this), ppi(this)));
        else
            PaintRefusedCode(painter, turned, problem, ppi(this));
    });
}

TLineElementView::TLineElementView(TStickyLine &line, QWidget *parent) : QWidget(parent), m_line(line) {}

void TLineElementView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TLineElement &e = m_line.Element();
    PaintLine(painter, ExactViewBox(m_line, this), e.Direction, e.Pen, shownPenWidth(e.Pen, this));
}

TShapeElementView::TShapeElementView(TStickyShape &shape, QWidget *parent) : QWidget(parent), m_shape(shape) {}

void TShapeElementView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TShapeElement &e = m_shape.Element();
    PaintShape(painter, atLeastOnePixel(ExactViewBox(m_shape, this)), e.Shape, e.Pen, shownPenWidth(e.Pen, this),
               e.Brush);
}
