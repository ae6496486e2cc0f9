/*
 * Runs the program's main window: two lists, the label designs and the sheets that place them,
 * shown one at a time over a shared catalogue. m_view tells which list the shared create, open and
 * delete actions work on, and menus, tool bar, double click and keys end in those same actions.
 * Commands that open a dialog run through guarded, which reads a changed catalogue again before
 * and after them but not during. Each row carries the address of its record, which selectedIndex
 * turns into a position in the catalogue, so a list has to be refilled once its records change.
 * Captions are given in retranslate, so a new language needs no rebuilding of the window.
 */
#include "app/MainForm.h"

#include "app/AboutForm.h"
#include "app/CatalogueList.h"
#include "app/Looks.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueEdits.h"
#include "catalogue/CatalogueStore.h"
#include "core/Language.h"
#include "core/NumberFormat.h"
#include "core/ScopedFlag.h"
#include "designer/StickyDefForm.h"
#include "sheeteditor/CalibrationForm.h"
#include "sheeteditor/QuireDefForm.h"
#include "widgets/Messages.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

// Q_INIT_RESOURCE declares a function of its own and so cannot be used inside a namespace, hence
// this function at global scope. The constructor calls it before it asks for the first icon.
void InitAppResources() { Q_INIT_RESOURCE(tessavo); }

// Compares UTF-16 units one by one and returns -1, 0 or 1, with no regard to the locale. Only a to
// z are folded, so "ab" equals "AB", while "č" and "Č" differ and both come after "Z".
int CompareListText(const QString &a, const QString &b)
{
    // Folds to capitals, 'a' (97) to 'A' (65). The direction matters for signs between the two
    // alphabets: '_' (95) comes after every letter from A to Z, where folding to small letters
    // would put it before them.
    const auto fold = [](QChar c) -> char16_t {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a[i]);
        const char16_t y = fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // All shared characters are equal here, so the shorter text goes first: "List" before "List1".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Builds the status bar's date and time, with seconds, for the given locale. 9:05:07 on 13
// December 2026 gives "13. prosinca 2026. 09:05:07" in Croatian and "13 December 2026 09:05:07" in
// English, if the locale separates with a colon.
QString ClockText(const QDateTime &time, const QLocale &locale)
{
    // The separator is the first character of the locale's short time pattern that is neither a
    // letter nor a space: "H.mm" gives a dot. The colon stays when the pattern has none.
    QString separator = QStringLiteral(":");
    for (QChar c : locale.timeFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && !c.isSpace()) {
            separator = c;
            break;
        }
    }
    const QDate d = time.date();
    const QTime t = time.time();
    // Pads to two digits with a zero, so that 7 becomes "07" and the text keeps its length as the
    // seconds pass.
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Croatian writes the day and the year as ordinals and names the month
    // as a date names it ("13. prosinca 2026."); English writes neither dot.
    const QString dot = locale.language() == QLocale::Croatian ? QStringLiteral(".") : QString();
    return two(d.day()) + dot + QLatin1Char(' ') + locale.monthName(d.month(), QLocale::LongFormat) + QLatin1Char(' ')
        + QString::number(d.year()) + dot + QLatin1Char(' ') + two(t.hour()) + separator + two(t.minute()) + separator
        + two(t.second());
}

namespace {

// A list row: compares by the sort column's text in list text order; the
// numbers of the first column by value, so that 10 follows 9.
class TListRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Called by Qt while sortItems runs; Qt itself turns the result round for a descending order.
    // A row outside a tree has no sort column and compares by the first one.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 0) {
            // As texts "10" would come before "9". Where either text is no number, or both have
            // the same value, the text order below decides.
            const auto a = Numbers::ParseInt64(text(0)), b = Numbers::ParseInt64(other.text(0));
            if (a && b && *a != *b)
                return *a < *b;
        }
        return CompareListText(text(column), other.text(column)) < 0;
    }
};

// The question before a design is deleted; it names the sheets that place
// the design, whose cells will be emptied.
QString DeleteStickyQuestion(const TCatalogue &catalogue, const QString &stickyId)
{
    // The question alone is returned when no sheet uses the design; otherwise the sheets' names
    // are put before it.
    const QString question = TfrmMain::tr("Jeste li sigurni da želite obrisati definiciju naljepnice?");
    const auto sheets = SheetsUsingSticky(catalogue, stickyId);
    if (sheets.empty())
        return question;
    QStringList names;
    for (const TQuire *q : sheets)
        names << q->Name();
    // tr replaces %n with the number of sheets and picks the plural form by it; the names go into
    // %1 afterwards, joined by commas.
    return TfrmMain::tr("Naljepnicu koristi %n arak: %1.\nNjegova polja s ovom naljepnicom ostat će prazna.\n\n",
                        nullptr, int(names.size()))
               .arg(names.join(QStringLiteral(", ")))
        + question;
}

QIcon picture(const char *name) { return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))); }

}  // namespace

// The order of the steps matters: the actions exist before the menus and the tool bar that show
// them, and all of these before retranslate, which gives them their texts. The catalogue is held
// by reference and has to outlive the window.
TfrmMain::TfrmMain(TCatalogue &catalogue, QWidget *parent) : QMainWindow(parent), m_catalogue(catalogue)
{
    InitAppResources();
    setObjectName(QStringLiteral("frmMain"));
    setMinimumSize(750, 420);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    setWindowIcon(picture("tessavo"));

    buildActions();
    pcMain = new QStackedWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    lvStickyList = buildList("lvStickyList");
    lvQuireList = buildList("lvQuireList");
    m_stickyPage = new QWidget(pcMain);
    m_stickyPage->setObjectName(QStringLiteral("tsSticky"));
    m_quirePage = new QWidget(pcMain);
    m_quirePage->setObjectName(QStringLiteral("tsQuire"));
    // The order of this pair fixes the page numbers, 0 for designs and 1 for sheets, on which
    // showView and RefreshActionStates rely. The lists were made as children of the window and
    // move to their pages here.
    for (auto [page, list] : {std::pair{m_stickyPage, lvStickyList}, std::pair{m_quirePage, lvQuireList}}) {
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        list->setParent(page);
        layout->addWidget(list);
        pcMain->addWidget(page);
    }
    setCentralWidget(pcMain);
    buildMenus();
    buildToolBar();

    m_maker = new QLabel(this);
    m_maker->setFixedWidth(200);
    m_clock = new QLabel(this);
    m_clock->setObjectName(QStringLiteral("lblClock"));
    m_clock->setMinimumWidth(100);
    m_clock->setAlignment(Qt::AlignCenter);
    m_folder = new QLabel(QDir::toNativeSeparators(m_catalogue.Paths.Folder), this);
    m_folder->setObjectName(QStringLiteral("lblCatalogue"));
    m_folder->setToolTip(QDir::toNativeSeparators(m_catalogue.Paths.CatalogFile));
    m_folder->setContentsMargins(12, 0, 0, 0);
    statusBar()->addWidget(m_maker);
    statusBar()->addWidget(m_clock);
    statusBar()->addWidget(m_folder, 1);
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] { updateClock(); });
    Timer->start();

    // A stored look outside 0 to 2 is taken as 0, since the value is an index into m_looks: 7
    // would reach past its end.
    const int look =
        m_catalogue.Settings.StyleIx == 1 || m_catalogue.Settings.StyleIx == 2 ? m_catalogue.Settings.StyleIx : 0;
    // setChecked does not emit triggered, so this marks the menu entry without running applyLook,
    // which could save the settings.
    m_looks[look]->setChecked(true);
    // Needs m_clock to exist already, as it ends by updating the clock.
    retranslate();
    FillStickyList();
    FillQuireList();
    updateClock();
    pcMain->setCurrentIndex(0);
    m_view = mvSticky;
    // Disables opening and deleting, as nothing is selected yet. The change also reaches the menu
    // entries tied to these actions, which were enabled when made.
    RefreshActionStates();
    setWindowTitle(QStringLiteral("Tessavo by Korvane"));
    // Other programs may change the catalogue: its file is replaced as a
    // whole, so its folder is watched.
    m_stamp = catalogueStamp();
    // Each change in the folder starts the 250 ms anew, so a burst of changes, such as a temporary
    // file written and then renamed, leads to one check after the last of them.
    m_followTimer = new QTimer(this);
    m_followTimer->setSingleShot(true);
    m_followTimer->setInterval(250);
    connect(m_followTimer, &QTimer::timeout, this, [this] { FollowCatalogue(); });
    m_watcher = new QFileSystemWatcher(this);
    m_watcher->addPath(m_catalogue.Paths.Folder);
    // The overload without arguments is named because the signal carries a path, which start would
    // not take as an interval.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_followTimer, qOverload<>(&QTimer::start));
    m_maker->setText(QStringLiteral("Korvane"));
    // Holds until the window is first shown, when showEvent sets the size kept in the settings.
    resize(981, 625);
}

// Makes the five actions shared by menus, tool bar and lists. They have no text until retranslate,
// and their object names are what Action looks them up by.
void TfrmMain::buildActions()
{
    auto action = [this](const char *name, const char *icon, std::function<void()> run) {
        auto *a = new QAction(picture(icon), QString(), this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    acStickyList = action("acStickyList", "sticky-list", [this] { showView(mvSticky); });
    acQuireList = action("acQuireList", "quire-list", [this] { showView(mvQuire); });
    // The list shown is the checked one of the two, never a greyed one.
    auto *lists = new QActionGroup(this);
    for (QAction *list : {acStickyList, acQuireList}) {
        list->setCheckable(true);
        lists->addAction(list);
    }
    acCreate = action("acCreate", "create", [this] { Create(); });
    acEdit = action("acEdit", "open", [this] { Edit(); });
    acDelete = action("acDelete", "delete", [this] { Delete(); });
}

// Searches all descendants of the window, so entries owned by the menus, such as "miExit", are
// found as well. An unknown name gives null.
QAction *TfrmMain::Action(const char *name) const { return findChild<QAction *>(QLatin1String(name)); }

void TfrmMain::buildMenus()
{
    // A menu entry that runs an action and follows its enabled state.
    auto entry = [this](QMenu *menu, const char *name, QAction *runs) {
        auto *a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        // The entry passes its click on to the action, so the command itself is written once, in
        // buildActions.
        connect(a, &QAction::triggered, runs, &QAction::trigger);
        // Only the enabled state is copied. The entry keeps its own longer caption, which sharing
        // the action itself would not allow.
        connect(runs, &QAction::changed, a, [a, runs] { a->setEnabled(runs->isEnabled()); });
        return a;
    };
    // Makes an entry that has code of its own and no action behind it; such an entry stays enabled
    // whatever is selected.
    auto command = [this](QMenu *menu, const char *name, std::function<void()> run) {
        QAction *a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };

    m_programMenu = menuBar()->addMenu(QString());
    m_looksMenu = m_programMenu->addMenu(QString());
    auto *group = new QActionGroup(this);
    const char *names[3] = {"miWhite", "miBlue", "miDark"};
    // The position in m_looks is the style number passed to applyLook and kept in the settings, so
    // the names above must stay in the order white, blue, dark.
    for (int i = 0; i < 3; ++i) {
        m_looks[i] = m_looksMenu->addAction(QString());
        m_looks[i]->setObjectName(QLatin1String(names[i]));
        m_looks[i]->setCheckable(true);
        group->addAction(m_looks[i]);
        connect(m_looks[i], &QAction::triggered, this, [this, i] { applyLook(i); });
    }
    buildLanguageMenu();
    m_calibration = command(m_programMenu, "miCalibration", [this] {
        // The dialog runs its own event loop, and guarded keeps the catalogue it works on from
        // being read again meanwhile.
        guarded([this] {
            TfrmCalibration dialog(m_catalogue, this);
            ExecDialog(dialog);
        });
    });
    m_about = command(m_programMenu, "miAbout", [this] {
        guarded([this] {
            TfrmAbout box(this);
            ExecDialog(box);
        });
    });
    m_programMenu->addSeparator();
    m_exit = command(m_programMenu, "miExit", [this] { exitProgram(); });

    m_stickyMenu = menuBar()->addMenu(QString());
    m_stickyMenu->addAction(acStickyList);
    m_stickyMenu->addSeparator();
    // Create, open, delete: retranslate gives the captions by position, here and in
    // m_quireEntries, so the order must match there.
    m_stickyEntries = {entry(m_stickyMenu, "miCreateSticky", acCreate), entry(m_stickyMenu, "miEditSticky", acEdit),
                       entry(m_stickyMenu, "miDeleteSticky", acDelete)};

    m_quireMenu = menuBar()->addMenu(QString());
    m_quireMenu->addAction(acQuireList);
    m_quireMenu->addSeparator();
    // A sheet is made from either list.
    auto *createQuire = command(m_quireMenu, "miCreateQuire", [this] { guarded([this] { createNow(mvQuire); }); });
    // The first entry asks for a sheet outright, whereas acCreate makes the kind of the list
    // shown.
    m_quireEntries = {createQuire, entry(m_quireMenu, "miEditQuire", acEdit),
                      entry(m_quireMenu, "miDeleteQuire", acDelete)};
}

// Called from buildMenus once m_programMenu exists, and so placed between the looks and the
// calibration entry.
void TfrmMain::buildLanguageMenu()
{
    m_languageMenu = m_programMenu->addMenu(QString());
    auto *group = new QActionGroup(this);
    // Each language keeps its own name whichever language is in force.
    const struct {
        const char *Name;
        QString Key;
    } entries[] = {{"miLanguageSystem", QString()},
                   {"miLanguageCroatian", LanguageKey(TLanguage::Croatian)},
                   {"miLanguageEnglish", LanguageKey(TLanguage::English)}};
    for (const auto &e : entries) {
        // The empty key is the entry that follows the system. Its caption is translated and so
        // left to retranslate, through m_languageSystem.
        QAction *a = m_languageMenu->addAction(e.Key.isEmpty() ? QString() : LanguageName(LanguageFromKey(e.Key)));
        a->setObjectName(QLatin1String(e.Name));
        a->setCheckable(true);
        // Compares with the stored key as text; a stored key equal to none of the three leaves no
        // entry checked.
        a->setChecked(m_catalogue.Settings.Language == e.Key);
        group->addAction(a);
        // The key is copied into the lambda, because the table it comes from is gone by the time
        // the entry is clicked.
        connect(a, &QAction::triggered, this, [this, key = e.Key] { chooseLanguage(key); });
        if (e.Key.isEmpty())
            m_languageSystem = a;
    }
}

// The language is put in force before the save. When saving fails it stays in force for this run,
// and the message tells that the choice was not kept.
void TfrmMain::chooseLanguage(const QString &key)
{
    m_catalogue.Settings.Language = key;
    InstallLanguage(LanguageFromKey(key));
    retranslate();
    if (!SaveSettings(m_catalogue))
        ShowMessage(this, tr("Izbor jezika nije spremljen u katalog."));
}

// Sets every caption of the window anew, at the start and after each change of language. A text
// given elsewhere, once, would stay in the old language. It touches the pages, actions, menus,
// tool bar and lists, so all of them must exist.
void TfrmMain::retranslate()
{
    m_stickyPage->setWindowTitle(tr("Popis naljepnica"));
    m_quirePage->setWindowTitle(tr("Popis araka"));
    acStickyList->setText(tr("Popis naljepnica"));
    acQuireList->setText(tr("Popis araka"));
    acCreate->setText(tr("Kreiraj"));
    acEdit->setText(tr("Otvori"));
    acDelete->setText(tr("Obriši"));
    // The toolbar buttons take their action's tooltip whenever the action
    // changes, so the hints go on the actions.
    acStickyList->setToolTip(tr("Popis naljepnica"));
    acQuireList->setToolTip(tr("Popis araka"));
    acCreate->setToolTip(tr("Kreiraj naljepnicu"));
    acEdit->setToolTip(tr("Otvori naljepnicu"));
    acDelete->setToolTip(tr("Obriši naljepnicu"));

    m_programMenu->setTitle(tr("&Program"));
    m_looksMenu->setTitle(tr("&Izgled"));
    // The looks keep the names they are known by.
    m_looks[0]->setText(tr("Bijeli"));
    m_looks[1]->setText(tr("Plavi"));
    m_looks[2]->setText(tr("Tamni"));
    m_languageMenu->setTitle(tr("&Jezik"));
    m_languageSystem->setText(tr("Prema sustavu"));
    m_calibration->setText(tr("&Umjeravanje pisača..."));
    m_about->setText(tr("&O programu..."));
    m_exit->setText(tr("I&zlaz"));
    m_stickyMenu->setTitle(tr("&Naljepnice"));
    // Positions as filled in buildMenus: 0 creates, 1 opens, 2 deletes.
    m_stickyEntries[0]->setText(tr("&Kreiraj naljepnicu"));
    m_stickyEntries[1]->setText(tr("&Otvori naljepnicu"));
    m_stickyEntries[2]->setText(tr("O&briši naljepnicu"));
    m_quireMenu->setTitle(tr("&Arak"));
    m_quireEntries[0]->setText(tr("&Kreiraj arak"));
    m_quireEntries[1]->setText(tr("&Otvori arak"));
    m_quireEntries[2]->setText(tr("O&briši arak"));
    m_toolBar->setWindowTitle(tr("Alati"));
    const QStringList headers = {tr("Broj"), tr("Ime"), tr("Dimenzije")};
    lvStickyList->setHeaderLabels(headers);
    lvQuireList->setHeaderLabels(headers);
    // What a new user does first.
    static_cast<TCatalogueList *>(lvStickyList)
        ->SetEmptyText(tr("Još nema nijedne naljepnice.\nKreirajte prvu naljepnicu gumbom „Kreiraj”."));
    // The cast holds because buildList makes both lists as TCatalogueList, though the members are
    // kept as QTreeWidget.
    static_cast<TCatalogueList *>(lvQuireList)
        ->SetEmptyText(
            tr("Još nema nijednog arka.\nKreirajte prvi arak gumbom „Kreiraj”: arak slaže naljepnice na list."));
    // The month's name depends on the language, so the clock is written at once and not at the
    // next tick.
    updateClock();
}

void TfrmMain::buildToolBar()
{
    m_toolBar = addToolBar(QString());
    QToolBar *bar = m_toolBar;
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    bar->setFixedHeight(70);
    bar->setIconSize(QSize(64, 64));
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPointSize(10);
    bold.setBold(true);
    // One row for each button from left to right; the row without a name makes the gap between
    // choosing a list and working in it.
    const struct {
        const char *Name;
        QAction *Action;
        bool Fixed;
    } buttons[] = {{"btnShowSticky", acStickyList, true},
                   {"btnQuireList", acQuireList, true},
                   {nullptr, nullptr, false},
                   {"btnCreateSticky", acCreate, false},
                   {"btnEditSticky", acEdit, false},
                   {"btnDeleteSticky", acDelete, false}};
    for (const auto &b : buttons) {
        if (!b.Name) {
            auto *gap = new QWidget(bar);
            gap->setFixedWidth(21);
            bar->addWidget(gap);
            continue;
        }
        auto *button = new QToolButton(bar);
        button->setObjectName(QLatin1String(b.Name));
        // The default action gives the button its text, icon, tooltip, enabled and checked state,
        // and a click triggers it. Nothing of this needs to be repeated when the action changes.
        button->setDefaultAction(b.Action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFont(bold);
        button->setFixedHeight(70);
        // 178 wide, or wider where the caption needs it.
        if (b.Fixed)
            button->setMinimumWidth(178);
        bar->addWidget(button);
    }
}

// Makes either of the two lists, so they look and behave alike. Sorting is not left to Qt: a click
// on a heading goes to HeaderClicked, which keeps a direction for each column.
QTreeWidget *TfrmMain::buildList(const char *name)
{
    auto *list = new TCatalogueList(this);
    list->setObjectName(QLatin1String(name));
    // The columns exist before their widths are set; a width given to a
    // column not yet there is lost.
    list->setColumnCount(3);
    list->setColumnWidth(0, 100);
    list->setColumnWidth(1, 400);
    list->setColumnWidth(2, 200);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(10);
    list->setFont(font);
    list->header()->setSectionsClickable(true);
    // Also needed by TListRow: the tree's sortColumn is taken from the header's indicator and is
    // no column while the indicator is hidden.
    list->header()->setSortIndicatorShown(true);
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this, list](int column) { HeaderClicked(list, column); });
    // Opening and deleting are possible just while a row is selected, so each change of the
    // selection sets them again.
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { RefreshActionStates(); });
    // Moving with the keys selects the row moved to; a row that only became
    // current as the list took the focus (shown, a heading clicked) stays
    // unselected, so that no command acts on a row the user never chose.
    connect(list, &QTreeWidget::currentItemChanged, this, [this, list](QTreeWidgetItem *current) {
        // eventFilter sees the key before the list does, so the flag is already set when the key
        // moves the current row.
        if (m_listKeyDown && current && !current->isSelected()) {
            list->clearSelection();
            current->setSelected(true);
        }
    });
    // Goes through acEdit like the menu, the tool bar and Enter, and so through guarded.
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (acEdit->isEnabled())
            acEdit->trigger();
    });
    list->installEventFilter(this);
    return list;
}

// Watches both lists to know whether a key is held down in them, which buildList's
// currentItemChanged handler asks, and gives Enter and Delete their meaning there.
bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    const bool list = watched == lvStickyList || watched == lvQuireList;
    if (list && event->type() == QEvent::KeyPress)
        m_listKeyDown = true;
    // Losing the focus ends the key press too: the release then goes to another widget, and the
    // flag would stay set without this.
    if (list && (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut))
        m_listKeyDown = false;
    if (event->type() == QEvent::FocusOut && list)
        RefreshActionStates();
    if (event->type() == QEvent::KeyPress && list) {
        // Enter opens the selected row and Delete deletes it (asking first).
        const int key = static_cast<QKeyEvent *>(event)->key();
        QAction *runs = (key == Qt::Key_Return || key == Qt::Key_Enter) ? acEdit
            : key == Qt::Key_Delete                                     ? acDelete
                                                                        : nullptr;
        if (runs) {
            if (runs->isEnabled())
                runs->trigger();
            // The key is used up even when its action is disabled, so the list does not handle it
            // in its own way. Other keys go on to the list.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Turns the column's direction and sorts by it. Each list keeps its directions by column, 0
// ascending and 1 descending, so a column at 0 becomes descending and the next click turns it
// back.
void TfrmMain::HeaderClicked(QTreeWidget *list, int column)
{
    m_columnToSortIx = column;
    auto &directions = list == lvStickyList ? m_stickyDirections : m_quireDirections;
    directions[column] = directions[column] == 0 ? 1 : 0;
    sortList(list);
}

// The column is shared by both lists, while the direction is the list's own. fillList sorts
// through here as well, so a refill keeps the order the user chose.
void TfrmMain::sortList(QTreeWidget *list)
{
    const auto &directions = list == lvStickyList ? m_stickyDirections : m_quireDirections;
    list->sortItems(m_columnToSortIx, directions[m_columnToSortIx] == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Replaces all rows: row is called with each position in the catalogue and an empty item to fill.
// The old items are deleted and the selection goes with them, so callers set the action states
// afterwards.
void TfrmMain::fillList(QTreeWidget *list, int count, const std::function<void(int, QTreeWidgetItem &)> &row)
{
    list->setUpdatesEnabled(false);
    list->clear();
    for (int i = 0; i < count; ++i)
        row(i, *new TListRow(list));
    // From here on a row's place no longer tells the record's position in the catalogue, which is
    // why the row callbacks store the record's address.
    sortList(list);
    list->setUpdatesEnabled(true);
}

void TfrmMain::FillStickyList()
{
    fillList(lvStickyList, int(m_catalogue.Stickies.size()), [this](int i, QTreeWidgetItem &item) {
        const TSticky &s = *m_catalogue.Stickies[i];
        // The number that stays with the design, as tessavo-print and the
        // messages name it.
        item.setText(0, s.ID());
        item.setText(1, s.Name());
        // A design without dimensions shows an empty cell.
        item.setText(2, s.Dim() ? s.Dim()->Caption() : QString());
        // The address is good as long as the record lives. selectID reads through it, so the list
        // must be filled again before that once records have been replaced or deleted.
        item.setData(0, Qt::UserRole, QVariant::fromValue(quintptr(&s)));
    });
}

void TfrmMain::FillQuireList()
{
    fillList(lvQuireList, int(m_catalogue.Quires.size()), [this](int i, QTreeWidgetItem &item) {
        const TQuire &q = *m_catalogue.Quires[i];
        item.setText(0, q.ID());
        item.setText(1, q.Name());
        item.setText(2, q.Dim() ? q.Dim()->Caption() : QString());
        item.setData(0, Qt::UserRole, QVariant::fromValue(quintptr(&q)));
    });
}

// Describes the state of the catalogue's file by inode, size and time of change to the nanosecond,
// such as "52/2048/100.7". A file put in its place normally has another inode, even with equal
// size. A file that cannot be examined gives an empty text.
QString TfrmMain::catalogueStamp() const
{
    struct stat st {};
    const bool exists = ::stat(QFile::encodeName(m_catalogue.Paths.CatalogFile).constData(), &st) == 0;
    return exists
        ? QStringLiteral("%1/%2/%3.%4").arg(st.st_ino).arg(st.st_size).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec)
        : QString();
}

// Reads the catalogue again if its file has changed and tells whether it did. It runs from the
// timer after a change in the folder and on both sides of each guarded command.
bool TfrmMain::FollowCatalogue()
{
    // m_stamp is left as it was, so a change that comes during a command is still seen by the call
    // at the end of guarded.
    if (m_busy)
        return false;
    const QString stamp = catalogueStamp();
    if (stamp == m_stamp)
        return false;
    // Set before reading, so a file that cannot be read is not tried again until it changes once
    // more.
    m_stamp = stamp;
    // The selection is carried over by ID, as the refilled lists have new rows and the record may
    // have moved or gone.
    const QString chosen = selectedID();
    // What this window keeps of the settings stays as it is now.
    const TSettings kept = m_catalogue.Settings;
    if (!LoadCatalogue(m_catalogue, m_catalogue.Paths, LoadMode::ReadWrite))
        return false;
    // These four are the window's own; the rest of the settings come from the file just read.
    m_catalogue.Settings.StyleIx = kept.StyleIx;
    m_catalogue.Settings.FormWidth = kept.FormWidth;
    m_catalogue.Settings.FormHeight = kept.FormHeight;
    m_catalogue.Settings.Language = kept.Language;
    // Both lists are refilled before selectID, which follows the addresses stored in their rows.
    FillStickyList();
    FillQuireList();
    selectID(chosen);
    RefreshActionStates();
    return true;
}

// Runs a command on an up-to-date catalogue. Positions must be looked up inside the command, since
// the first call to FollowCatalogue may change them.
void TfrmMain::guarded(const std::function<void()> &command)
{
    FollowCatalogue();
    {
        // Whatever the command opens (an editor, a question) runs an event
        // loop: the catalogue is not read again under it.
        ScopedFlag busy(m_busy);
        command();
    }
    // Stands outside the block above, where m_busy is set and FollowCatalogue would return at
    // once. It picks up what changed while the command ran.
    FollowCatalogue();
}

// The ID of the selected record in the list shown, or an empty text when there is none.
QString TfrmMain::selectedID() const
{
    const int index = selectedIndex();
    if (index < 0)
        return QString();
    return m_view == mvSticky ? m_catalogue.Stickies[size_t(index)]->ID() : m_catalogue.Quires[size_t(index)]->ID();
}

// Selects the row with this ID in the list shown. An empty or unknown ID leaves the selection as
// it is.
void TfrmMain::selectID(const QString &id)
{
    if (id.isEmpty())
        return;
    QTreeWidget *list = m_view == mvSticky ? lvStickyList : lvQuireList;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        // The stored number does not tell its type; m_view does, as each list holds records of one
        // kind.
        const quintptr record = item->data(0, Qt::UserRole).value<quintptr>();
        const QString itemId = m_view == mvSticky ? reinterpret_cast<const TSticky *>(record)->ID()
                                                  : reinterpret_cast<const TQuire *>(record)->ID();
        if (itemId == id) {
            list->setCurrentItem(item);
            item->setSelected(true);
            return;
        }
    }
}

// Gives the position in the catalogue, not the row: with three records sorted so that the last
// comes first, the top row gives 2. It is -1 when nothing is selected or the record is not in the
// catalogue.
int TfrmMain::selectedIndex() const
{
    const QTreeWidget *list = m_view == mvSticky ? lvStickyList : lvQuireList;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return -1;
    const quintptr record = selected.first()->data(0, Qt::UserRole).value<quintptr>();
    // Compares addresses without following them, so a row whose record is no longer there gives
    // -1.
    const auto positionIn = [record](const auto &list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (quintptr(list[i].get()) == record)
                return int(i);
        return -1;
    };
    return m_view == mvSticky ? positionIn(m_catalogue.Stickies) : positionIn(m_catalogue.Quires);
}

// Brings the actions in line with the page and the selection; acCreate needs no selection and is
// left alone. Call it after anything that refills a list.
void TfrmMain::RefreshActionStates()
{
    acStickyList->setChecked(pcMain->currentIndex() == 0);
    acQuireList->setChecked(pcMain->currentIndex() == 1);
    const bool selected = selectedIndex() >= 0;
    acEdit->setEnabled(selected);
    acDelete->setEnabled(selected);
}

void TfrmMain::showView(TMainView view)
{
    pcMain->setCurrentIndex(view == mvSticky ? 0 : 1);
    // Set before the refresh, because selectedIndex looks in the list that m_view names.
    m_view = view;
    RefreshActionStates();
}

void TfrmMain::Create()
{
    guarded([this] { createNow(m_view); });
}

// Must run inside guarded, as its callers see to. The list is refilled just when the editor was
// accepted, and a new sheet also brings its list to the front, since it can be made from either
// one.
void TfrmMain::createNow(TMainView kind)
{
    if (kind == mvQuire) {
        TfrmQuireDef editor(m_catalogue, this);
        editor.Prepare();
        if (ExecDialog(editor) == QDialog::Accepted) {
            FillQuireList();
            showView(mvQuire);
        }
    } else {
        TfrmStickyDef designer(m_catalogue, this);
        designer.Prepare();
        if (ExecDialog(designer) == QDialog::Accepted)
            designerSaved(designer);
    }
    RefreshActionStates();
}

// Follows an accepted designer, for a new design and an edited one alike. If the user asked for a
// sheet there, the sheet editor opens with that design; cancelling it leaves the saved design and
// the list shown as they are.
void TfrmMain::designerSaved(const TfrmStickyDef &designer)
{
    FillStickyList();
    if (!designer.NewSheetAsked())
        return;
    TfrmQuireDef editor(m_catalogue, this);
    editor.Prepare();
    editor.StartWith(designer.Sticky().ID());
    if (ExecDialog(editor) != QDialog::Accepted)
        return;
    FillQuireList();
    showView(mvQuire);
}

void TfrmMain::Edit()
{
    guarded([this] { editNow(); });
}

void TfrmMain::editNow()
{
    // The action is disabled without a selection, yet -1 can occur: guarded may just have read a
    // catalogue in which the chosen record is gone.
    const int index = selectedIndex();
    if (m_view == mvSticky) {
        if (index < 0) {
            ShowMessage(this, tr("Molimo Vas da označite naljepnicu koju želite promijeniti!"));
            return;
        }
        TfrmStickyDef designer(m_catalogue, this);
        designer.StickyIndex = index;
        designer.Prepare();
        if (ExecDialog(designer) == QDialog::Accepted)
            designerSaved(designer);
    } else {
        if (index < 0) {
            ShowMessage(this, tr("Molimo Vas da označite arak koju želite promijeniti!"));
            return;
        }
        TfrmQuireDef editor(m_catalogue, this);
        // Tells the editor which sheet to open and is set before Prepare; createNow leaves it as
        // constructed.
        editor.QuireIndex = index;
        editor.Prepare();
        if (ExecDialog(editor) == QDialog::Accepted)
            FillQuireList();
    }
    RefreshActionStates();
}

void TfrmMain::Delete()
{
    guarded([this] { deleteNow(); });
}

// Asks first, then deletes. A refusal or a failure returns before the list is touched; a failure
// shows the text that the deletion gave.
void TfrmMain::deleteNow()
{
    const int index = selectedIndex();
    if (m_view == mvSticky) {
        if (index < 0) {
            ShowMessage(this, tr("Molimo Vas da označite naljepnicu koju želite promijeniti!"));
            return;
        }
        // The position found above stays good while the question is open, since guarded keeps the
        // catalogue from being read again.
        if (!ConfirmMessage(this, DeleteStickyQuestion(m_catalogue, m_catalogue.Stickies[index]->ID())))
            return;
        QString error;
        if (!DeleteSticky(m_catalogue, index, &error)) {
            ShowMessage(this, error);
            return;
        }
        // The deleted record's row still holds its address, so the list is filled again at once.
        FillStickyList();
    } else {
        if (index < 0) {
            ShowMessage(this, tr("Molimo Vas da označite definiciju arka koju želite promijeniti!"));
            return;
        }
        if (!ConfirmMessage(this, tr("Jeste li sigurni da želite obrisati definiciju arka?")))
            return;
        QString error;
        if (!DeleteQuire(m_catalogue, index, &error)) {
            ShowMessage(this, error);
            return;
        }
        FillQuireList();
    }
    RefreshActionStates();
}

// The number indexes m_looks and has to be 0 to 2, as the entries made in buildMenus pass it.
void TfrmMain::applyLook(int styleIx)
{
    m_catalogue.Settings.StyleIx = styleIx;
    Looks::Apply(styleIx);
    m_looks[styleIx]->setChecked(true);
    if (styleIx != 0)
        SaveSettings(m_catalogue);
}

void TfrmMain::updateClock() { m_clock->setText(ClockText(QDateTime::currentDateTime(), LanguageLocale())); }

// Returns false, with nothing stored, when the user stays. Otherwise the window's size goes into
// the settings, where showEvent finds it at the next start.
bool TfrmMain::ConfirmExit()
{
    if (!ConfirmMessage(this, tr("Jeste li sigurni da želite izaći iz programa?")))
        return false;
    m_catalogue.Settings.FormWidth = width();
    m_catalogue.Settings.FormHeight = height();
    SaveSettings(m_catalogue);
    return true;
}

void TfrmMain::exitProgram()
{
    if (!ConfirmExit())
        return;
    // Set before close, whose closeEvent would otherwise ask the same question again.
    m_exitConfirmed = true;
    close();
    QApplication::quit();
}

// Closing the window by its frame comes here without exitProgram, so the question is asked here;
// ignoring the event keeps the window open.
void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (m_exitConfirmed || ConfirmExit()) {
        // Remembered, so that a further close event does not ask a second time.
        m_exitConfirmed = true;
        event->accept();
    } else {
        event->ignore();
    }
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Windows get show events again, for instance when restored after being minimised; the stored
    // size is applied the first time only, so that a size the user has set since is kept.
    if (!m_sizedOnce) {
        m_sizedOnce = true;
        resize(m_catalogue.Settings.FormWidth, m_catalogue.Settings.FormHeight);
    }
}
