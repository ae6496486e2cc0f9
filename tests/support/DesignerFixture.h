#pragma once

#include "catalogue/CatalogueStore.h"
#include "designer/ElementViews.h"
#include "designer/StickyDefForm.h"
#include "label/StickyDefinitionFile.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/LabelFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

// The black dots that the designer draws on its surface around the label,
// where the dark surface alone lies unless an object's box reaching past
// the label is marked there.
inline int BlackDotsAroundTheLabel(QWidget *designer)
{
    QWidget *surface = FindWidget<QScrollArea>(designer, "pDesigner")->widget();
    const QWidget *label = FindWidget<QWidget>(designer, "pStickyWithMargins");
    const QImage shown = surface->grab().toImage();
    const QRect onLabel(label->mapTo(surface, QPoint()), label->size());
    int black = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            black += !onLabel.contains(x, y) && qGray(shown.pixel(x, y)) < 32;
    return black;
}

// A catalogue with a few sizes and an open label designer.
class DesignerFixture : public LabelFixture {
protected:
    void SetUp() override
    {
        LabelFixture::SetUp();
        Catalogue.File = std::make_unique<IniFile>(m_dir.File("tessavo.ini"));
        label50 = Size(TMillimetres(50), TMillimetres(25), 4, 11);
        circle30 = Size(TMillimetres(0), TMillimetres(30), 6, 8);
        Catalogue.SortDimensions();
    }
    void TearDown() override
    {
        form.reset();
        LabelFixture::TearDown();
    }

    TfrmStickyDef &Open(int index = -1)
    {
        form.reset();
        form = std::make_unique<TfrmStickyDef>(Catalogue);
        form->StickyIndex = index;
        form->Prepare();
        form->show();
        // Label pixels as screen pixels and no snapping; the fitted zoom and
        // snapping have tests of their own.
        form->SetZoom(1.0);
        FindWidget<QAction>(form.get(), "actSnap")->setChecked(false);
        return *form;
    }
    template <class T>
    T *W(const char *name) const
    {
        return FindWidget<T>(form.get(), name);
    }
    // The objects of the design open in the window.
    TStickyObjectList &Designed() const { return form->Document().Objects(); }
    void ChooseSize(const TDimension *dim) const
    {
        auto *box = W<QComboBox>("cbDim");
        box->setCurrentIndex(box->findText(dim->Caption()));
    }
    // The widget that receives an element's mouse events.
    QWidget *MouseTarget(const TStickyObject *object) const
    {
        QWidget *view = form->ViewOf(object);
        if (auto *text = qobject_cast<TTextElementView *>(view))
            return text->viewport();
        return view;
    }
    static void Mouse(QWidget *w, QEvent::Type type, QPoint local, Qt::KeyboardModifiers modifiers = {})
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(w, &e);
    }
    // Presses at `from` and moves the cursor to each point, then releases;
    // the points are where the widget was when the button went down, as a
    // real cursor's are, however the widget moves meanwhile.
    static void Drag(QWidget *w, QPoint from, std::initializer_list<QPoint> path, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint origin = w->mapToGlobal(QPoint(0, 0));
        Mouse(w, QEvent::MouseButtonPress, from, modifiers);
        QPoint last = from;
        for (QPoint p : path) {
            Mouse(w, QEvent::MouseMove, w->mapFromGlobal(origin + p), modifiers);
            last = p;
        }
        Mouse(w, QEvent::MouseButtonRelease, w->mapFromGlobal(origin + last), modifiers);
    }
    // Chooses an add command of the toolbar and clicks on the label at a
    // point of its printable area; or drags there, when a path is given.
    void Place(const char *button, QPoint at, std::initializer_list<QPoint> path = {}) const
    {
        QTest::mouseClick(W<QToolButton>(button), Qt::LeftButton);
        QWidget *area = W<QWidget>("pSticky");
        if (path.size() == 0) {
            Mouse(area, QEvent::MouseButtonPress, at);
            Mouse(area, QEvent::MouseButtonRelease, at);
        } else {
            Drag(area, at, path);
        }
    }
    // Picks a symbology from the code's list as the user would.
    void ChooseSymbology(TSymbology symbology) const
    {
        auto *list = W<QComboBox>("cbSymbology");
        const int index = list->findData(int(symbology));
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    QString CatalogueText() const { return QString::fromUtf8(m_dir.ReadBytes("tessavo.ini")); }

    FakeMessages messages;
    std::unique_ptr<TfrmStickyDef> form;
    TDimension *label50 = nullptr;
    TDimension *circle30 = nullptr;
};
