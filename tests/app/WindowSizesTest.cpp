// Both editors can be made smaller, as on a 1024 x 768 screen or at a scale
// factor of 1.5 on a 1600 x 1000 one, and larger: at every size every
// command and button can be reached, in either language.
#include "app/Looks.h"
#include "core/Language.h"
#include "designer/DimEditForm.h"
#include "designer/StickyDefForm.h"
#include "graphics/Screen.h"
#include "label/ObjectKind.h"
#include "sheeteditor/CalibrationForm.h"
#include "sheeteditor/QuireDefForm.h"
#include "support/FakeMessages.h"
#include "support/Lengths.h"
#include "support/SheetFixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

class WindowSizesTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        Catalogue.File = std::make_unique<IniFile>(m_dir.File("tessavo.ini"));
        Size(70_mm, 37_mm, 3, 8);
    }
    void TearDown() override
    {
        InstallLanguage(TLanguage::Croatian);
        SheetFixture::TearDown();
    }
    FakeMessages messages;
};

// Whether the widget shows whole inside the window.
bool reachable(const QWidget *widget, const QWidget *window)
{
    if (!widget->isVisibleTo(window))
        return false;
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->rect().contains(inWindow);
}

struct SizeCase {
    const char *Name;
    QSize Size;  // empty: the window's own
};

const SizeCase kSizes[] = {
    {"its own size", {}},
    {"1024 x 768 with a taskbar", {1000, 700}},
    {"1600 x 1000 at 1.5", {1060, 620}},
    {"the smallest it allows", {1, 1}},
    {"a large screen", {1600, 1000}},
};

// A window opens at its own size where the screen has room for it and
// its frame, otherwise as large as fits.
TEST(FittedWindowSizeTest, TheOwnSizeWhereItFits)
{
    const struct {
        const char *Name;
        QSize Available, Fitted;
    } cases[] = {
        {"1920 x 1080", {1920, 1040}, {983, 678}},
        {"1024 x 768 less a taskbar", {1024, 728}, {983, 678}},
        {"1600 x 1000 at 1.5, less a taskbar", {1067, 640}, {983, 600}},
        {"800 x 600", {800, 600}, {784, 560}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Screen::FittedWindowSize(QSize(983, 678), c.Available), c.Fitted) << c.Name;
}

// Opens the editor at each size in each language: its minimum fits a
// 1024 x 768 screen at 1.5, and every widget that reach() names shows whole
// inside the window.
template <class Form>
void expectReachableAtEverySize(TCatalogue &catalogue, QSize own, const std::function<QList<QWidget *>(Form &)> &reach)
{
    for (TLanguage language : {TLanguage::Croatian, TLanguage::English}) {
        ASSERT_TRUE(InstallLanguage(language));
        for (const SizeCase &c : kSizes) {
            SCOPED_TRACE(LanguageKey(language).toStdString() + ", " + c.Name);
            Form form(catalogue);
            form.Prepare();
            if (!c.Size.isEmpty())
                form.resize(c.Size);
            form.show();
            QApplication::processEvents();
            EXPECT_LE(form.minimumWidth(), 1000);
            EXPECT_LE(form.minimumHeight(), 620);
            EXPECT_EQ(form.size(), c.Size.isEmpty() ? own : c.Size.expandedTo(form.minimumSize()));
            for (const QWidget *w : reach(form))
                EXPECT_TRUE(reachable(w, &form)) << w->objectName().toStdString();
        }
    }
}

TEST_F(WindowSizesTest, EveryCommandOfTheDesignerCanBeReached)
{
    expectReachableAtEverySize<TfrmStickyDef>(Catalogue, {983, 678}, [](TfrmStickyDef &form) {
        QList<QWidget *> widgets{form.findChild<QWidget *>("btnSave"), form.findChild<QWidget *>("btnCancel"),
                                 form.findChild<QWidget *>("btnNewSheet")};
        auto *toolbar = form.findChild<QToolBar *>("ToolBarControls");
        for (QToolButton *b : toolbar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            // The toolbar's own overflow button is hidden while all fits.
            if (b->objectName() != QLatin1String("qt_toolbar_ext_button"))
                widgets << b;
        }
        EXPECT_GE(widgets.size(), 11);
        return widgets;
    });
}

TEST_F(WindowSizesTest, EveryButtonOfTheSheetEditorCanBeReached)
{
    expectReachableAtEverySize<TfrmQuireDef>(Catalogue, {991, 720}, [](TfrmQuireDef &form) {
        QList<QWidget *> widgets;
        for (const char *name : {"btnFillQuire", "btnClearQuire", "btnPrint", "btnTestPrint", "btnSavePdf", "btnSave",
                                 "btnCancel", "btnFromProduct"})
            widgets << form.findChild<QWidget *>(name);
        return widgets;
    });
}

// At its smallest, in either language and with what a data file holds
// shown, the sheet editor cuts no caption short.
TEST_F(WindowSizesTest, NoCaptionOfTheSheetEditorIsCutShort)
{
    m_dir.Write("artikli.csv", "Naziv;Kod\nMed;1\n;\nČokoladne pločice s lješnjacima 100 g;2\n;\n");
    messages.OpenAnswer = m_dir.File("artikli.csv");
    for (TLanguage language : {TLanguage::Croatian, TLanguage::English}) {
        ASSERT_TRUE(InstallLanguage(language));
        SCOPED_TRACE(LanguageKey(language).toStdString());
        TfrmQuireDef form(Catalogue);
        form.Prepare();
        form.resize(1, 1);
        form.show();
        form.findChild<QPushButton *>("btnChooseData")->click();
        QApplication::processEvents();
        auto *info = form.findChild<QLabel *>("lblDataInfo");
        ASSERT_FALSE(info->text().isEmpty());
        EXPECT_LE(info->width(), form.width());
        int checked = 0;
        for (QWidget *w : form.findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(w);
            const bool caption = (label && !label->wordWrap() && !label->text().isEmpty())
                || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w);
            if (!caption || !w->isVisibleTo(&form))
                continue;
            ++checked;
            EXPECT_GE(w->width(), w->sizeHint().width()) << (label ? label->text() : w->objectName()).toStdString();
        }
        EXPECT_GT(checked, 15);
        auto *file = form.findChild<QLineEdit *>("edtDataFile");
        file->clear();
        EXPECT_GE(file->width(), file->fontMetrics().horizontalAdvance(file->placeholderText()) + 12);
    }
}

// The controls a person reads or works with: buttons, captions, fields and
// lists, each whole (a spin box's or a list's own line edit belongs to it).
bool isControl(const QWidget *w)
{
    if (qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<const QComboBox *>(w->parentWidget()))
        return false;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w);
}

// The widget's box in the window's coordinates, as far as it shows: cut by
// each widget it lies in up to the window, and by a scrolling column only
// where the column scrolls (what lies past its view is reached by scrolling).
QRect shownPart(const QWidget *w, const QWidget *window, bool *clipped)
{
    QRect box(QPoint(0, 0), w->size());
    *clipped = false;
    for (const QWidget *at = w; at != window; at = at->parentWidget()) {
        box.translate(at->pos());
        const QWidget *parent = at->parentWidget();
        const QRect inside(QPoint(0, 0), parent->size());
        // A column that scrolls down only cuts off what passes its sides.
        const auto *scroll = qobject_cast<const QScrollArea *>(parent->parentWidget());
        const bool across = !scroll || scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        if (!scroll ? !inside.contains(box) : across && (box.left() < 0 || box.right() > inside.right()))
            *clipped = true;
        box &= inside;
        if (box.isEmpty())
            return box;  // scrolled out of the view
    }
    return box;
}

// The least size at which the control shows all it holds: a spin box its
// value in its field (its arrows beside it), a caption that does not wrap
// its whole text, a list the entry it shows, any other what its style asks
// for.
QSize leastWhole(const QWidget *w)
{
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w)) {
        const auto *field = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        const int text = field->fontMetrics().horizontalAdvance(spin->text()) + 4;
        return {w->width() - field->width() + text, field->minimumSizeHint().height()};
    }
    if (const auto *list = qobject_cast<const QComboBox *>(w); list && !list->isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.currentText = list->currentText();
        option.frame = list->hasFrame();
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        const int text = list->fontMetrics().horizontalAdvance(list->currentText());
        return QSize(w->width() - field.width() + text, 0).expandedTo(w->minimumSizeHint());
    }
    if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->wordWrap())
        return label->sizeHint();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return {0, label->heightForWidth(label->width())};
    return w->minimumSizeHint();
}

// Every visible control of the window shows whole, at least as large as
// its style needs it (a spin box keeps its arrows), and covers no other;
// the label's surface with the objects on it is the designer's drawing.
void expectNoControlOverlaps(const QWidget &window, const std::string &where)
{
    SCOPED_TRACE(where);
    const QWidget *surface = window.findChild<QWidget *>(QStringLiteral("pDesigner"));
    std::vector<std::pair<const QWidget *, QRect>> shown;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window) || !isControl(w) || (surface && surface->isAncestorOf(w)))
            continue;
        const auto name = [](const QWidget *c) {
            const auto *label = qobject_cast<const QLabel *>(c);
            return (label                           ? label->text()
                        : c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                    : c->objectName())
                .toStdString();
        };
        bool clipped = false;
        const QRect box = shownPart(w, &window, &clipped);
        EXPECT_FALSE(clipped) << name(w) << " is cut off";
        const QSize least = leastWhole(w);
        EXPECT_TRUE(w->width() >= least.width() && w->height() >= least.height())
            << name(w) << " " << w->width() << " x " << w->height() << ", needs " << least.width() << " x "
            << least.height();
        for (const auto &[other, otherBox] : shown)
            EXPECT_FALSE(box.intersects(otherBox)) << name(w) << " lies over " << name(other);
        shown.emplace_back(w, box);
    }
    EXPECT_GT(shown.size(), 5u);
}

// At its smallest, in either language and look, no control of an editor
// lies over another and each shows whole: the designer with each kind of
// object's properties shown, the sheet editor, and the dialogs of a new
// size and of a printer's calibration. (The test runs once more
// at a scale factor of 1.5, as on a 1600 x 1000 screen.)
TEST_F(WindowSizesTest, AtTheSmallestSizeNoControlLiesOverAnother)
{
    const struct {
        const char *Name;
        int StyleIx;
    } looks[] = {{"White", 0}, {"Dark", 2}};
    for (const auto &look : looks) {
        Looks::Apply(look.StyleIx);
        for (TLanguage language : {TLanguage::Croatian, TLanguage::English}) {
            ASSERT_TRUE(InstallLanguage(language));
            const std::string in = LanguageKey(language).toStdString() + ", " + look.Name;
            {
                TfrmStickyDef designer(Catalogue);
                designer.Prepare();
                designer.resize(1, 1);
                designer.show();
                designer.findChild<QComboBox *>(QStringLiteral("cbDim"))->setCurrentIndex(0);
                for (const TObjectKind kind : ObjectKinds) {
                    designer.AddObject(kind);
                    QApplication::processEvents();
                    expectNoControlOverlaps(designer, in + ", the designer with a kind " + std::to_string(int(kind)));
                }
            }
            TfrmQuireDef editor(Catalogue);
            editor.Prepare();
            editor.resize(1, 1);
            editor.show();
            QApplication::processEvents();
            expectNoControlOverlaps(editor, in + ", the sheet editor");
            const std::pair<const char *, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
                {"the new size", [] { return std::make_unique<TfrmDimEdit>(); }},
                {"the calibration", [this] { return std::make_unique<TfrmCalibration>(Catalogue); }}};
            for (const auto &[name, make] : dialogs) {
                const auto dialog = make();
                dialog->resize(1, 1);
                dialog->show();
                QApplication::processEvents();
                expectNoControlOverlaps(*dialog, in + ", " + name);
            }
        }
    }
    Looks::Apply(0);
}

// An editor opens at the size it was last left at, and the catalogue keeps
// that size for the next start.
TEST_F(WindowSizesTest, TheEditorsKeepTheirSize)
{
    {
        TfrmStickyDef designer(Catalogue);
        designer.Prepare();
        designer.show();
        designer.resize(1100, 700);
        designer.reject();
    }
    {
        TfrmQuireDef editor(Catalogue);
        editor.Prepare();
        editor.show();
        editor.resize(900, 640);
        editor.reject();
    }
    TfrmStickyDef designer(Catalogue);
    EXPECT_EQ(designer.size(), QSize(1100, 700));
    TfrmQuireDef editor(Catalogue);
    EXPECT_EQ(editor.size(), QSize(900, 640));
    ASSERT_TRUE(SaveSettings(Catalogue));
    Catalogue.Settings = TSettings();
    ASSERT_TRUE(LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())));
    EXPECT_EQ(Catalogue.Settings.DesignerSize, QSize(1100, 700));
    EXPECT_EQ(Catalogue.Settings.SheetEditorSize, QSize(900, 640));
}

}  // namespace
