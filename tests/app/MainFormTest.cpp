/*
 * Drives the main window and its two lists, designs and sheets, by actions, keys and clicks, and
 * checks what this leaves in the window, in the catalogue in memory and in the files on disk. The
 * fixture gives a test a folder with its own tessavo.ini, one label size, and a FakeMessages
 * object that records questions, gives the answer set beforehand and runs a callback in place of a
 * dialog. Tests fill the catalogue first and then call OpenWindow(), as the lists are filled when
 * the window is built; later changes need a refill or FollowCatalogue(). The list comparison, the
 * clock text, the splash and the about window are tested without the fixture. Expected texts are
 * Croatian except where a test turns to English.
 */
#include "app/MainForm.h"
#include "app/AboutForm.h"
#include "app/SplashForm.h"
#include "catalogue/CatalogueStore.h"
#include "core/Language.h"
#include "designer/StickyDefForm.h"
#include "sheeteditor/QuireDefForm.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/Lengths.h"
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <tuple>

namespace {

// Holds the window by pointer and leaves it unbuilt in SetUp, so that a test can first add the
// designs, sheets and settings the window is to start with.
class MainFormTest : public SheetFixture {
protected:
    // Sheet 2 of the size, saved with the design in the cells the work mode
    // chooses (row 1 or column 1 where it takes one).
    void SaveSheetWith(const QString &name, TSticky *design, int workMode)
    {
        // The sheet's definition is saved first and its layout last, under the same number "2".
        // Between the two the sheet builds its regions, because the cells to fill are chosen from
        // them.
        TQuire &q = Sheet("2", dim);
        q.SetName(name);
        ASSERT_TRUE(SaveQuire(Catalogue, q, false));
        TQuireSheet sheet(Catalogue, q);
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), workMode, 1, 1), design);
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "2", &sheet.Regions(), false));
    }
    void SetUp() override
    {
        SheetFixture::SetUp();
        // Gives the catalogue a file in the test's folder; CatalogueText() reads the same file
        // back.
        Catalogue.File = std::make_unique<IniFile>(m_dir.File("tessavo.ini"));
        dim = Size(70_mm, 37_mm, 3, 8);
    }
    void TearDown() override
    {
        // The window was built on Catalogue, so it has to go before the base class clears up.
        window.reset();
        SheetFixture::TearDown();
    }
    // Builds the window on the catalogue as it stands now. A second call replaces the first
    // window, and pointers taken from it, such as those List() returned, are then no longer valid.
    TfrmMain &OpenWindow()
    {
        window = std::make_unique<TfrmMain>(Catalogue);
        return *window;
    }
    // The list belongs to the window. The result is null if no list has that name, and a window
    // must have been opened before.
    QTreeWidget *List(const char *name) const { return window->findChild<QTreeWidget *>(QLatin1String(name)); }
    // The texts of one column from the top row down, in the order shown, which makes it the way to
    // check a sort.
    static QStringList Column(QTreeWidget *list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
    // Saves a design with a single shape in it. The name is set before saving so that it reaches
    // the file; an open window doesn't show the design until its list is filled again.
    void SaveDesign(const QString &id, const QString &name)
    {
        TSticky *s = Design(id, dim, [] { CreateStickyObject({}, TObjectKind::Shape, TestObjects); });
        s->SetName(name);
        ASSERT_TRUE(SaveSticky(Catalogue, *s, false));
    }
    // Reads the file anew on each call, so it shows what has been written and not what is merely
    // set in memory.
    QString CatalogueText() const { return QString::fromUtf8(m_dir.ReadBytes("tessavo.ini")); }

    // Tests set ConfirmAnswer and OnExec before the command and read Asked, Shown and Dialogs
    // after it.
    FakeMessages messages;
    // Set in SetUp from the fixture's Size() and shared by the designs and sheets of a test.
    TDimension *dim = nullptr;
    std::unique_ptr<TfrmMain> window;
};

// Letters a to z compare without regard to case, everything else by its code. So "Zid" comes
// before "Čep", as Č lies behind Z, and "ž" and "Ž" differ. "10" comes before "2", since digits
// compare as text. "_" comes after "a", which shows that the folding goes to capitals: "_" lies
// behind "A" but before "a".
TEST(ListTextTest, CompareFoldsOnlyAToZ)
{
    const struct {
        const char *A;
        const char *B;
        int Sign;
    } cases[] = {{"apple", "Apple", 0}, {"Zid", "Čep", -1}, {"b", "A", 1}, {"1", "10", -1},   {"10", "2", -1},
                 {"", "a", -1},         {"_", "a", 1},      {"ž", "Ž", 1}, {"abc", "ABD", -1}};
    for (const auto &c : cases) {
        const int r = CompareListText(QString::fromUtf8(c.A), QString::fromUtf8(c.B));
        // Reduces the result to its sign, so that 7 counts as 1: the size of the number is not
        // part of what is checked.
        EXPECT_EQ((r > 0) - (r < 0), c.Sign) << c.A << " " << c.B;
    }
}

// Croatian names the month of a date in the genitive: "13. prosinca".
TEST(ClockTest, DayMonthNameYearAndTime)
{
    const char *const croatian[] = {"siječnja", "veljače",  "ožujka", "travnja",   "svibnja",   "lipnja",
                                    "srpnja",   "kolovoza", "rujna",  "listopada", "studenoga", "prosinca"};
    // All twelve months are tried, since the genitive can't be derived from the month's name by
    // one rule. The day, hour, minute and second have one digit each, which shows that they are
    // padded with a zero.
    for (int month = 1; month <= 12; ++month) {
        const QDateTime t(QDate(2026, month, 3), QTime(8, 5, 9));
        EXPECT_EQ(ClockText(t, QLocale(QLocale::Croatian, QLocale::Croatia)),
                  QStringLiteral("03. %1 2026. 08:05:09").arg(QString::fromUtf8(croatian[month - 1])));
    }
    const QDateTime t(QDate(2026, 12, 3), QTime(8, 5, 9));
    // English has no dots after the day and the year.
    EXPECT_EQ(ClockText(t, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("03 December 2026 08:05:09"));
}

TEST_F(MainFormTest, ListsSortAndShareTheSortColumn)
{
    // Twelve designs numbered 2 to 13, named N0, N1 and N2 in turn. The numbers pass 9 on purpose:
    // sorted as text, "10" would come before "2".
    for (int i = 0; i < 12; ++i) {
        auto s = std::make_unique<TSticky>();
        s->SetID(QString::number(i + 2));
        s->SetName(QStringLiteral("N%1").arg(i % 3));
        s->SetDim(dim);
        Catalogue.Stickies.push_back(std::move(s));
    }
    Sheet("2", dim).SetName("b");
    Sheet("3", dim).SetName("A");
    OpenWindow();
    QTreeWidget *stickies = List("lvStickyList");
    // The first column shows each design's number, by value.
    EXPECT_EQ(Column(stickies, 0), QStringList({"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}));
    // The list starts out ascending by this column, so the first click on it turns the direction.
    window->HeaderClicked(stickies, 0);  // the first click sorts descending
    EXPECT_EQ(Column(stickies, 0), QStringList({"13", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2"}));
    window->HeaderClicked(stickies, 0);
    EXPECT_EQ(Column(stickies, 0).first(), QStringLiteral("2"));

    // A column that was not the sort column before starts descending too, so N2 comes first.
    window->HeaderClicked(stickies, 1);  // by name, descending
    EXPECT_EQ(Column(stickies, 1).first(), QStringLiteral("N2"));
    EXPECT_EQ(window->ColumnToSortIx(), 1);
    // The sheet list takes over column 1 when it is filled, but stays ascending although the
    // designs are now descending: "A" before "b".
    window->FillQuireList();  // the sheets follow the same column, their own direction
    EXPECT_EQ(Column(List("lvQuireList"), 1), QStringList({"A", "b"}));
}

// The window, tessavo-print's list and its arguments mean a sheet by one
// number, which stays with the sheet when another is deleted.
// An empty list says in its middle what to do first; a list with rows
// shows only the rows.
TEST_F(MainFormTest, AnEmptyListSaysWhatToDoFirst)
{
    OpenWindow();
    window->show();
    // The picture is grabbed from the list's viewport, so the window is waited for until it is on
    // the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTreeWidget *list = List("lvStickyList");
    // Pixels other than the list's background across its middle.
    const auto inked = [list] {
        const QImage shown = list->viewport()->grab().toImage();
        // The background is sampled two pixels from the left edge at half the height, where a hint
        // in the middle doesn't reach.
        const QRgb background = shown.pixel(2, shown.height() / 2);
        int count = 0;
        // Only the middle third of the height is searched, so a row at the top of the list is not
        // counted.
        for (int y = shown.height() / 3; y < shown.height() * 2 / 3; ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixel(x, y) != background;
        return count;
    };
    // A hint in words covers many pixels; the floor of 50 keeps a few stray ones from passing for
    // it.
    EXPECT_GT(inked(), 50);
    SaveDesign("2", "Džem");
    // The design was saved to the catalogue behind the window's back, so the list has to be filled
    // again. Its one row sits at the top, and with the hint gone the middle must be blank.
    window->FillStickyList();
    EXPECT_EQ(inked(), 0);
}

TEST_F(MainFormTest, OneSheetNumberEverywhere)
{
    SaveDesign("2", "Cijena");
    // Three sheets, of which the middle one will be deleted: if numbers came from the position in
    // the list, sheet 4 would turn into 3.
    for (const char *id : {"2", "3", "4"}) {
        TQuire &q = Sheet(id, dim);
        q.SetName(QStringLiteral("Arak %1").arg(id));
        ASSERT_TRUE(SaveQuire(Catalogue, q, false));
    }
    OpenWindow();
    window->Action("acQuireList")->trigger();
    QTreeWidget *list = List("lvQuireList");
    // Finds the row by the name in column 1. With no such row value(0) is null and nothing becomes
    // current.
    list->setCurrentItem(list->findItems("Arak 3", Qt::MatchExactly, 1).value(0));
    window->Delete();
    ASSERT_EQ(Catalogue.Quires.size(), 2u);
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown << list->topLevelItem(i)->text(0) + " " + list->topLevelItem(i)->text(1);
    EXPECT_EQ(shown, QStringList({"2 Arak 2", "4 Arak 4"}));

    // Starts the print program on the same folder, so it reads what the window has written.
    const ProgramRun listed = RunPrintProgram({"--catalog", m_dir.Path(), "--list"});
    ASSERT_EQ(listed.Status, 0) << listed.Err.toStdString();
    QStringList printed;
    // Each line has tabs between its fields; the first two are the number and the name, joined
    // here as in the list above.
    for (const QString &line : listed.Out.split('\n', Qt::SkipEmptyParts))
        printed << line.section('\t', 0, 0) + " " + line.section('\t', 1, 1);
    EXPECT_EQ(printed, shown);
    EXPECT_EQ(RunPrintProgram({"--catalog", m_dir.Path(), "4", "--pdf", m_dir.File("4.pdf")}).Status, 0);
    // Number 3 was deleted and must be refused with status 2, not passed on to the sheet that now
    // stands in its place.
    EXPECT_EQ(RunPrintProgram({"--catalog", m_dir.Path(), "3", "--pdf", m_dir.File("3.pdf")}).Status, 2);
}

TEST_F(MainFormTest, OpenAndDeleteActOnTheRowShown)
{
    // The order of saving differs from the order by name, so that a row's position and the
    // design's index in the catalogue disagree.
    SaveDesign("2", "Zid");
    SaveDesign("3", "apple");
    SaveDesign("4", "Čep");
    SaveDesign("5", "Apple");
    OpenWindow();
    QTreeWidget *list = List("lvStickyList");
    // Two clicks are needed: the first sorts the new column descending, the second turns it.
    window->HeaderClicked(list, 1);
    window->HeaderClicked(list, 1);  // by name, ascending
    EXPECT_EQ(Column(list, 1), QStringList({"apple", "Apple", "Zid", "Čep"}));

    list->setCurrentItem(list->topLevelItem(3));  // Čep, the third design
    // Starts at -2, a value that is neither an index nor the -1 an editor gets for something new,
    // so a callback that never ran is noticed.
    int openedIndex = -2;
    // Runs in place of the dialog. The cast holds because editing from the list of designs opens
    // the design editor.
    messages.OnExec = [&](QDialog &dialog) { openedIndex = static_cast<TfrmStickyDef &>(dialog).StickyIndex; };
    window->Action("acEdit")->trigger();
    // Row 3 of the sorted list is design number 4, which stands at index 2 in the catalogue.
    EXPECT_EQ(openedIndex, 2);

    list->setCurrentItem(list->topLevelItem(2));  // Zid, the first design
    // A refused question must leave both the catalogue in memory and the design's file alone. The
    // file name carries the number padded to six digits, so design 2 is STK_000002.def.
    messages.ConfirmAnswer = false;
    window->Delete();
    EXPECT_EQ(messages.Asked, QStringList({"Jeste li sigurni da želite obrisati definiciju naljepnice?"}));
    EXPECT_EQ(Catalogue.Stickies.size(), 4u);
    EXPECT_TRUE(QFile::exists(DataFile("STK_000002.def")));

    messages.ConfirmAnswer = true;
    // The row is still chosen after the refusal, so the same command now deletes it.
    window->Delete();
    ASSERT_EQ(Catalogue.Stickies.size(), 3u);
    // Zid stood at index 0, so the designs behind it move up by one.
    EXPECT_EQ(Catalogue.Stickies[0]->Name(), QStringLiteral("apple"));
    EXPECT_FALSE(QFile::exists(DataFile("STK_000002.def")));
    EXPECT_FALSE(CatalogueText().contains("Zid"));
    EXPECT_TRUE(CatalogueText().contains("Čep"));
    EXPECT_EQ(Column(list, 1), QStringList({"apple", "Apple", "Čep"}));
}

// The list works from the keyboard: arrows select, Enter opens, Delete
// asks and deletes; the menus open by their letters.
TEST_F(MainFormTest, TheListWorksFromTheKeyboard)
{
    SaveDesign("2", "Džem");
    SaveDesign("3", "Med");
    OpenWindow();
    window->show();
    QTreeWidget *list = List("lvStickyList");
    list->setFocus();
    // The test doesn't rely on which row the two presses reach. It asks for one selected row that
    // is also the current one and goes on from there.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems()[0], list->currentItem());
    EXPECT_TRUE(window->Action("acEdit")->isEnabled());

    QString opened;
    messages.OnExec = [&](QDialog &dialog) {
        // The name is looked up by the index the editor was given and is compared below with the
        // row shown, which ties the two together.
        opened = Catalogue.Stickies[static_cast<TfrmStickyDef &>(dialog).StickyIndex]->Name();
    };
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(opened, list->currentItem()->text(1));

    messages.ConfirmAnswer = true;
    // Copied before the key is pressed, because the row is gone afterwards.
    const QString deleted = list->currentItem()->text(1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(messages.Asked.size(), 1);
    ASSERT_EQ(Catalogue.Stickies.size(), 1u);
    EXPECT_NE(Catalogue.Stickies[0]->Name(), deleted);

    QStringList titles;
    for (QAction *menu : window->menuBar()->actions())
        titles << menu->text();
    // The letters after "&" are what opens the menus with Alt, so they are part of the expected
    // titles.
    EXPECT_EQ(titles, QStringList({"&Program", "&Naljepnice", "&Arak"}));
}

TEST_F(MainFormTest, ActionsFollowTheViewAndTheSelection)
{
    SaveDesign("2", "Cijena");
    TQuire &q = Sheet("2", dim);
    q.SetName("Arak");
    OpenWindow();
    QAction *edit = window->Action("acEdit");
    QAction *remove = window->Action("acDelete");
    QAction *createQuire = window->Action("miCreateQuire");
    // The window starts on the list of designs with no row chosen: opening and deleting are off,
    // while creating is possible for both kinds.
    EXPECT_EQ(window->View(), mvSticky);
    EXPECT_TRUE(window->Action("acStickyList")->isChecked());
    EXPECT_FALSE(window->Action("acQuireList")->isChecked());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(window->Action("miEditSticky")->isEnabled());
    EXPECT_TRUE(createQuire->isEnabled());
    EXPECT_TRUE(window->Action("miCreateSticky")->isEnabled());

    List("lvStickyList")->setCurrentItem(List("lvStickyList")->topLevelItem(0));
    // One chosen row switches on the toolbar's action and the menu's entry together.
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(window->Action("miEditSticky")->isEnabled());
    // The toolbar's hints stay as they are while their actions change.
    const std::pair<const char *, const char *> hints[] = {{"btnEditSticky", "Otvori naljepnicu"},
                                                           {"btnDeleteSticky", "Obriši naljepnicu"},
                                                           {"btnCreateSticky", "Kreiraj naljepnicu"},
                                                           {"btnQuireList", "Popis araka"}};
    for (const auto &[button, hint] : hints)
        EXPECT_EQ(FindWidget<QToolButton>(window.get(), button)->toolTip(), QString::fromUtf8(hint)) << button;
    // With a design chosen, the sheet menu's delete entry is enabled as well.
    EXPECT_TRUE(window->Action("miDeleteQuire")->isEnabled());

    window->Action("acQuireList")->trigger();
    EXPECT_EQ(window->View(), mvQuire);
    EXPECT_FALSE(edit->isEnabled());  // no sheet row selected
    EXPECT_TRUE(createQuire->isEnabled());
    EXPECT_FALSE(window->Action("acStickyList")->isChecked());
    EXPECT_TRUE(window->Action("acQuireList")->isChecked());

    // Without a selection the commands say so and do nothing.
    window->Edit();
    window->Delete();
    window->Action("acStickyList")->trigger();
    // The design chosen earlier must not be taken for a choice now, so the selection is cleared
    // before the commands are tried again.
    List("lvStickyList")->clearSelection();
    window->Edit();
    window->Delete();
    // Two messages from the sheet list, then two from the design list, in the order of the calls.
    // Edit and Delete word theirs differently for sheets but alike for designs.
    EXPECT_EQ(messages.Shown,
              QStringList({"Molimo Vas da označite arak koju želite promijeniti!",
                           "Molimo Vas da označite definiciju arka koju želite promijeniti!",
                           "Molimo Vas da označite naljepnicu koju želite promijeniti!",
                           "Molimo Vas da označite naljepnicu koju želite promijeniti!"}));
    EXPECT_TRUE(messages.Asked.isEmpty());
    // No editor was opened either: the commands stop at the message.
    EXPECT_EQ(messages.Dialogs, 0);
}

TEST_F(MainFormTest, CreateInTheSheetViewMakesASheetFromEitherMenu)
{
    SaveDesign("2", "Cijena");
    OpenWindow();
    window->Action("acQuireList")->trigger();
    QString opened;
    // The object's name tells the two editors apart without a cast.
    messages.OnExec = [&](QDialog &dialog) { opened = dialog.objectName(); };
    // The same action makes a sheet or a label depending on the list shown, although its own name
    // speaks of labels.
    window->Action("miCreateSticky")->trigger();
    EXPECT_EQ(opened, QStringLiteral("frmQuireDef"));
    window->Action("acStickyList")->trigger();
    window->Action("miCreateSticky")->trigger();
    EXPECT_EQ(opened, QStringLiteral("frmStickyDef"));
}

// "Arak → Kreiraj arak" from the list of labels, by its keys: the sheet
// editor opens as from the list of sheets, and the saved sheet is shown in
// the list of sheets.
TEST_F(MainFormTest, CreateSheetFromTheLabelListOpensTheSheetEditor)
{
    SaveDesign("2", "Cijena");
    OpenWindow().show();
    ASSERT_EQ(window->View(), mvSticky);
    // Plays the user in the sheet editor: names the sheet, picks the size and presses Save. It
    // runs while the key press further down is still being handled.
    messages.OnExec = [&](QDialog &dialog) {
        // The class is checked by name before the cast; if it is wrong, the callback ends here.
        ASSERT_EQ(dialog.objectName(), QStringLiteral("frmQuireDef"));
        auto &editor = static_cast<TfrmQuireDef &>(dialog);
        // -1 tells the editor to make a new sheet and not to open one from the catalogue.
        EXPECT_EQ(editor.QuireIndex, -1);
        FindWidget<QLineEdit>(&dialog, "edtName")->setText(QStringLiteral("Novi arak"));
        auto *sizes = FindWidget<QComboBox>(&dialog, "cbDim");
        // The size is picked by its caption, so its place in the box doesn't matter.
        sizes->setCurrentIndex(sizes->findText(dim->Caption()));
        QTest::mouseClick(FindWidget<QPushButton>(&dialog, "btnSave"), Qt::LeftButton);
    };
    window->activateWindow();
    // Alt with a letter reaches the menu bar only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // A is the letter of "&Arak" in the menu bar.
    QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Alt+A opens no menu";
    // The popup is waited for before it gets a key; K then picks "Kreiraj arak".
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_K);
    // One editor and no message, after which the window has changed from the labels to the sheets
    // to show the new one.
    EXPECT_EQ(messages.Dialogs, 1);
    EXPECT_EQ(messages.Shown, QStringList());
    EXPECT_EQ(window->View(), mvQuire);
    ASSERT_EQ(List("lvQuireList")->topLevelItemCount(), 1);
    EXPECT_EQ(List("lvQuireList")->topLevelItem(0)->text(1), QStringLiteral("Novi arak"));
}

// The button of the list shown is checked, not greyed: it draws otherwise
// than a disabled button would, in every look.
TEST_F(MainFormTest, TheCurrentListsButtonIsCheckedNotGreyed)
{
    OpenWindow().show();
    // Each look draws buttons in its own colours, so the comparison is made in all three.
    for (const char *look : {"miWhite", "miBlue", "miDark"}) {
        SCOPED_TRACE(look);
        window->Action(look)->trigger();
        // Each round shows one list and expects its button checked and the other's not; the second
        // round swaps the two.
        for (const auto &[list, current, other] : {std::tuple{"acStickyList", "btnShowSticky", "btnQuireList"},
                                                   std::tuple{"acQuireList", "btnQuireList", "btnShowSticky"}}) {
            window->Action(list)->trigger();
            auto *shown = FindWidget<QToolButton>(window.get(), current);
            EXPECT_TRUE(shown->isEnabled()) << current;
            EXPECT_TRUE(shown->isChecked()) << current;
            EXPECT_FALSE(FindWidget<QToolButton>(window.get(), other)->isChecked()) << other;
            const QImage drawn = shown->grab().toImage();
            // Disabled just long enough to take its picture. It is enabled again before the check,
            // so that the next look starts from a working button.
            shown->setEnabled(false);
            const QImage greyed = shown->grab().toImage();
            shown->setEnabled(true);
            EXPECT_NE(drawn, greyed) << current;
        }
    }
}

TEST_F(MainFormTest, DeletingASheetRemovesItsLayoutAndKey)
{
    TSticky *design = Design("4", dim, [] { CreateStickyObject({}, TObjectKind::Shape, TestObjects); });
    // Gives the sheet a layout file as well as its key in the catalogue, so that there are two
    // things to remove.
    SaveSheetWith("Arak", design, 0);
    OpenWindow();
    window->Action("acQuireList")->trigger();
    List("lvQuireList")->setCurrentItem(List("lvQuireList")->topLevelItem(0));
    window->Delete();
    EXPECT_EQ(messages.Asked, QStringList({"Jeste li sigurni da želite obrisati definiciju arka?"}));
    EXPECT_TRUE(Catalogue.Quires.empty());
    // The layout file is gone from the folder, and the catalogue file no longer holds the sheet's
    // name.
    EXPECT_FALSE(QFile::exists(DataFile("QR_000002.def")));
    EXPECT_FALSE(CatalogueText().contains("Arak"));
    EXPECT_EQ(List("lvQuireList")->topLevelItemCount(), 0);
}

// Deleting a design that sheets place names them, and empties their cells.
TEST_F(MainFormTest, DeletingAUsedDesignNamesTheSheetsAndEmptiesTheirCells)
{
    TSticky *design = Design("4", dim, [] { CreateStickyObject({}, TObjectKind::Shape, TestObjects); });
    design->SetName("Cijena");
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    // The layout written here refers to design 4, and that is how the question comes to name
    // "Police".
    SaveSheetWith("Police", design, 1);
    OpenWindow();
    List("lvStickyList")->setCurrentItem(List("lvStickyList")->topLevelItem(0));
    window->Delete();
    EXPECT_EQ(messages.Asked,
              QStringList({"Naljepnicu koristi 1 arak: Police.\n"
                           "Njegova polja s ovom naljepnicom ostat će prazna.\n\n"
                           "Jeste li sigurni da želite obrisati definiciju naljepnice?"}));
    EXPECT_TRUE(Catalogue.Stickies.empty());
    // The sheet stays and its layout file too, but none of its cells refers to design 4 any more.
    EXPECT_FALSE(DataBytes("QR_000002.def").contains("Sticky=4"));
    // Number 4 is not given out again although no design is left, so a new design can't be
    // mistaken for the deleted one.
    EXPECT_EQ(Catalogue.NextStickyID(), QStringLiteral("5"));
}

// The question counts the sheets in the forms of the language: Croatian has
// three (1 arak, 2 arka, 5 araka), English two.
TEST_F(MainFormTest, TheSheetsUsingADesignAreCountedInTheLanguagesForms)
{
    // 1, 2 and 5 are the smallest counts that need the three Croatian forms. The verb changes too,
    // "koristi" or "koriste", and so does the word for the cells' owner, "Njegova" or "Njihova".
    const struct {
        TLanguage Language;
        int Sheets;
        const char *Start;
    } cases[] = {
        {TLanguage::Croatian, 1, "Naljepnicu koristi 1 arak: A2.\nNjegova polja"},
        {TLanguage::Croatian, 2, "Naljepnicu koriste 2 arka: A2, A3.\nNjihova polja"},
        {TLanguage::Croatian, 5, "Naljepnicu koristi 5 araka: A2, A3, A4, A5, A6.\nNjihova polja"},
        {TLanguage::English, 1, "The label is used by 1 sheet: A2.\nIts cells"},
        {TLanguage::English, 2, "The label is used by 2 sheets: A2, A3.\nTheir cells"},
        {TLanguage::English, 5, "The label is used by 5 sheets: A2, A3, A4, A5, A6.\nTheir cells"},
    };
    TSticky *design = Design("4", dim, [] { CreateStickyObject({}, TObjectKind::Shape, TestObjects); });
    ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Start);
        // Installed before the window is opened, so that both window and question use this
        // language.
        ASSERT_TRUE(InstallLanguage(c.Language));
        // The sheets of the case before would be counted as well, so each case starts with none.
        Catalogue.Quires.clear();
        for (int i = 0; i < c.Sheets; ++i) {
            // Numbers start at 2, so five sheets are A2 to A6.
            const QString id = QString::number(i + 2);
            TQuire &q = Sheet(id, dim);
            q.SetName("A" + id);
            TQuireSheet sheet(Catalogue, q);
            sheet.BuildQuire();
            sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
            ASSERT_TRUE(SaveQuireLayout(Catalogue, id, &sheet.Regions(), false));
        }
        OpenWindow();
        List("lvStickyList")->setCurrentItem(List("lvStickyList")->topLevelItem(0));
        messages.Asked.clear();
        // Refusing keeps the design, which the next case needs again.
        messages.ConfirmAnswer = false;
        window->Delete();
        ASSERT_EQ(messages.Asked.size(), 1);
        // Only the beginning is compared, as far as the words that change with the count.
        EXPECT_TRUE(messages.Asked[0].startsWith(QString::fromUtf8(c.Start))) << messages.Asked[0].toStdString();
    }
    // This fixture's TearDown doesn't touch the language, so the test puts it back itself.
    InstallLanguage(TLanguage::Croatian);
}

TEST_F(MainFormTest, ExitAsksAndStoresTheWindowSize)
{
    OpenWindow();
    window->show();
    window->resize(1000, 700);
    messages.ConfirmAnswer = false;
    // close() returns false when the window refuses, and a refusal must not write the size: the
    // catalogue file doesn't exist yet at this point.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(m_dir.File("tessavo.ini")));
    messages.ConfirmAnswer = true;
    EXPECT_TRUE(window->close());
    // Both attempts asked: the first refusal is not remembered.
    EXPECT_EQ(messages.Asked.size(), 2);
    EXPECT_EQ(Catalogue.Settings.FormWidth, 1000);
    EXPECT_EQ(Catalogue.Settings.FormHeight, 700);
    // The size reaches the file when the window closes, with the style and both lengths in this
    // order.
    EXPECT_TRUE(CatalogueText().contains("[SETTINGS]\nStyle=0\nWidth=1000\nHeight=700\n"));
}

TEST_F(MainFormTest, TheSavedSizeIsShown)
{
    // The size lies above the minimum of 750 by 420 checked below, so it can be shown unchanged.
    // It is set before the window is built.
    Catalogue.Settings.FormWidth = 820;
    Catalogue.Settings.FormHeight = 510;
    OpenWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessavo by Korvane"));
    window->show();
    EXPECT_EQ(window->size(), QSize(820, 510));
    EXPECT_EQ(window->minimumSize(), QSize(750, 420));
}

TEST_F(MainFormTest, LooksAreTickedAndWritten)
{
    // Set before the window is built, which must then tick the third look.
    Catalogue.Settings.StyleIx = 2;
    OpenWindow();
    EXPECT_TRUE(window->Action("miDark")->isChecked());
    // Named in the program's language.
    EXPECT_EQ(window->Action("miWhite")->text() + window->Action("miBlue")->text() + window->Action("miDark")->text(),
              QStringLiteral("BijeliPlaviTamni"));
    // The looks exclude one another: choosing Blue unticks Dark, and the choice is written at
    // once.
    window->Action("miBlue")->trigger();
    EXPECT_EQ(Catalogue.Settings.StyleIx, 1);
    EXPECT_TRUE(window->Action("miBlue")->isChecked());
    EXPECT_FALSE(window->Action("miDark")->isChecked());
    EXPECT_TRUE(CatalogueText().contains("Style=1"));
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    window->Action("miWhite")->trigger();
    EXPECT_EQ(Catalogue.Settings.StyleIx, 0);
    EXPECT_TRUE(CatalogueText().contains("Style=1"));  // White waits for the next save
    window->Action("miDark")->trigger();
    EXPECT_TRUE(CatalogueText().contains("Style=2"));
    // Lightness runs from 0 to 255, so this asks for a clearly dark window colour.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100);
    // Unticked radio buttons and check boxes stand out from the dark window.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{new QRadioButton(QStringLiteral("arkom")),
                                                                            new QCheckBox(QStringLiteral("okviri"))}) {
        // The button has no parent to delete it, so it is owned here for the length of one round.
        std::unique_ptr<QAbstractButton> owned(button);
        // No layout gives the button a size, so it takes the one it asks for before it is drawn.
        button->resize(button->sizeHint());
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton *>(button);
        // Asks the style where the mark is drawn, so that the light text beside it isn't measured
        // in its place.
        const QRect mark = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
        const QImage shown = button->grab().toImage();
        // This lightness hides the fixture's window until the end of the loop.
        const int window = QApplication::palette().color(QPalette::Window).lightness();
        int brightest = 0;
        // The bounds are included, because bottom() and right() of a QRect are its last row and
        // column.
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                brightest = std::max(brightest, shown.pixelColor(x, y).lightness());
        // The brightest pixel of the mark must be more than 60 above the window: on a window of 50
        // it needs at least 111.
        EXPECT_GT(brightest - window, 60) << (radio ? "radio button" : "check box");
    }
    // Palette and style belong to the whole application, so the test ends on White for those that
    // follow.
    window->Action("miWhite")->trigger();
}

TEST(SplashTest, FadesForTwoSecondsThenCloses)
{
    QDateTime now(QDate(2026, 12, 13), QTime(9, 0));
    // The splash asks this function for the time, so the test moves the clock by hand and needs no
    // waiting.
    TfrmSplash splash(nullptr, [&now] { return now; });
    EXPECT_EQ(splash.size(), QSize(492, 319));
    splash.show();
    splash.Tick();
    now = now.addMSecs(100);
    splash.Tick();
    // 100 ms after the start the opacity is 235.
    EXPECT_EQ(splash.Opacity(), 235);
    EXPECT_TRUE(splash.isVisible());
    // Brings the total to 2000 ms, the last moment at which the splash is still visible; one more
    // millisecond closes it.
    now = now.addMSecs(1900);
    splash.Tick();
    EXPECT_EQ(splash.Opacity(), 225);
    EXPECT_TRUE(splash.isVisible());
    now = now.addMSecs(1);
    splash.Tick();
    EXPECT_FALSE(splash.isVisible());
    // Running out of time ends the dialog as accepted, not as cancelled.
    EXPECT_EQ(splash.result(), QDialog::Accepted);
}

TEST(AboutTest, NameTextVersionAndOk)
{
    TfrmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("O programu..."));
    EXPECT_EQ(about.size(), QSize(384, 185));
    EXPECT_EQ(about.findChild<QLabel *>("lblProduct")->text(), QStringLiteral("Tessavo"));
    EXPECT_EQ(about.findChild<QLabel *>("lblPurpose")->text(), QStringLiteral("Program za izradu naljepnica"));
    EXPECT_EQ(about.findChild<QLabel *>("lblVersion")->text(), QStringLiteral("Verzija 1.2"));
    about.show();
    // click() presses the button directly, without a mouse position or an active window.
    about.findChild<QPushButton *>("btnOK")->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace

namespace {

// Another program on the same catalogue adds and deletes designs: the lists
// follow, by the folder's watcher or before the next command, and the row
// chosen stays chosen.
TEST_F(MainFormTest, TheListsFollowAnotherProgramsChanges)
{
    WriteBuiltInCatalogue();
    // A second object on the same file acts as the other program: what it writes doesn't pass
    // through the window's own catalogue.
    IniFile other(m_dir.File("tessavo.ini"));
    ASSERT_TRUE(other.WriteString("STICKY", "2", "Jabuke;70,00 x 37,00;0;0;0;0;"));
    WriteBuiltInCatalogue();
    TfrmMain &main = OpenWindow();
    QTreeWidget *list = List("lvStickyList");
    ASSERT_EQ(Column(list, 1), QStringList({"Jabuke"}));
    // The row is made current and selected, as the check below is on the selection.
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(0)->setSelected(true);

    ASSERT_TRUE(other.WriteString("STICKY", "3", "Kruške;70,00 x 37,00;0;0;0;0;"));
    // Keeps the event loop running for up to five seconds, so that the folder's watcher gets its
    // turn, and goes on as soon as the new row is there.
    QTRY_COMPARE_WITH_TIMEOUT(Column(list, 1), QStringList({"Jabuke", "Kruške"}), 5000);
    ASSERT_EQ(list->selectedItems().size(), 1);
    // The choice is checked by name, as the row must stay chosen when the list has grown.
    EXPECT_EQ(list->selectedItems()[0]->text(1), QStringLiteral("Jabuke"));

    // Before a command the file is looked at again, watcher or not.
    ASSERT_TRUE(other.DeleteKey("STICKY", "2"));
    // Called straight after the deletion, with no event loop in between, so it is this call and
    // not the watcher that notices the change. It returns true when there was something new.
    EXPECT_TRUE(main.FollowCatalogue());
    EXPECT_EQ(Column(list, 1), QStringList({"Kruške"}));
    EXPECT_FALSE(main.FollowCatalogue());  // nothing new
    // While a question is open, what another program does waits: the
    // answer acts on the row that was asked about.
    ASSERT_TRUE(other.WriteString("STICKY", "4", "Šljive;70,00 x 37,00;0;0;0;0;"));
    ASSERT_TRUE(main.FollowCatalogue());
    // The rows are now Kruške and Šljive; the second is chosen, so that losing the first would
    // shift it.
    list->setCurrentItem(list->topLevelItem(1));
    ASSERT_EQ(list->currentItem()->text(1), QStringLiteral("Šljive"));
    messages.ConfirmAnswer = true;
    // Runs while the question is open. If the list were refilled during that time, row 1 would no
    // longer be Šljive when the answer comes.
    messages.WhileAsking = [&] {
        ASSERT_TRUE(other.DeleteKey("STICKY", "3"));
        QTest::qWait(600);  // the watcher's time, in the question's event loop
    };
    main.Delete();
    // Takes the callback away again, so that no later question deletes and waits once more.
    messages.WhileAsking = {};
    // Šljive went by the command and Kruške by the other program, whose change is taken in once
    // the question is over.
    EXPECT_EQ(Column(list, 1), QStringList());
    EXPECT_FALSE(CatalogueText().contains("Šljive"));
    // The window names the catalogue it shows.
    auto *folder = main.findChild<QLabel *>("lblCatalogue");
    ASSERT_NE(folder, nullptr);
    // The label shows the path with the platform's own separators, so the expected text is
    // converted the same way.
    EXPECT_EQ(folder->text(), QDir::toNativeSeparators(m_dir.Path()));
}

}  // namespace

namespace {

// "Ime" is 400 px wide in both lists, in either language; a heading click
// sorts and a switch between the lists shows them, and neither selects a
// row, so that Otvori and Obriši act only on a row the user chose.
TEST_F(MainFormTest, NamesHaveRoomAndNothingIsSelectedUnasked)
{
    SaveDesign("2", "Džem");
    SaveDesign("3", "Med");
    Sheet("2", dim).SetName("Cijene");
    OpenWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Column 1 is "Ime"; the width is checked in the hidden list as well as in the one shown.
    for (const char *name : {"lvStickyList", "lvQuireList"})
        EXPECT_EQ(List(name)->columnWidth(1), 400) << name;

    QTreeWidget *designs = List("lvStickyList");
    QHeaderView *header = designs->header();
    // A real click on the heading, 20 pixels into column 1 and at half its height, and not a call
    // of HeaderClicked(), so that anything else the click might do to the rows is covered.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 20, header->height() / 2));
    EXPECT_EQ(window->ColumnToSortIx(), 1);
    // Sorting and the two switches below must leave the list without a chosen row, or Delete would
    // be enabled for a row nobody picked.
    EXPECT_TRUE(designs->selectedItems().isEmpty());
    EXPECT_FALSE(window->Action("acEdit")->isEnabled());

    window->Action("acQuireList")->trigger();
    EXPECT_TRUE(List("lvQuireList")->selectedItems().isEmpty());
    window->Action("acStickyList")->trigger();
    EXPECT_TRUE(designs->selectedItems().isEmpty());
    EXPECT_FALSE(window->Action("acDelete")->isEnabled());

    // The arrows still select the row they move to.
    designs->setFocus();
    // End and then Home makes sure the current row really moves, whichever it was before, and ends
    // on the first of the two.
    QTest::keyClick(designs, Qt::Key_End);
    QTest::keyClick(designs, Qt::Key_Home);
    ASSERT_EQ(designs->selectedItems().size(), 1);
    EXPECT_EQ(designs->selectedItems().front(), designs->topLevelItem(0));

    // A change of language writes the headings anew, and the width must come through it in both
    // lists.
    FindWidget<QAction>(window.get(), "miLanguageEnglish")->trigger();
    for (const char *name : {"lvStickyList", "lvQuireList"}) {
        EXPECT_EQ(List(name)->headerItem()->text(1), QStringLiteral("Name")) << name;
        EXPECT_EQ(List(name)->columnWidth(1), 400) << name;
    }
    // The language would stay English for later tests, as this fixture's TearDown doesn't reset
    // it.
    FindWidget<QAction>(window.get(), "miLanguageCroatian")->trigger();
}

}  // namespace
