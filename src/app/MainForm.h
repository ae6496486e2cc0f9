#pragma once

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class TCatalogue;
class TfrmStickyDef;
class QTreeWidgetItem;

enum TMainView { mvSticky, mvQuire };

// Text order of the lists: letters a to z compare without regard to case,
// every other character by its code, and a prefix comes first.
int CompareListText(const QString &a, const QString &b);

// The clock's text: "13. prosinca 2026. 08:15:00" in Croatian, "13 December
// 2026 08:15:00" in English, with the locale's month name and time separator.
QString ClockText(const QDateTime &time, const QLocale &locale);

// The program's main window: the lists of the catalogue's label designs and
// sheets, and the commands that create, open and delete them.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(TCatalogue &catalogue, QWidget *parent = nullptr);

    void FillStickyList();
    void FillQuireList();
    void RefreshActionStates();
    // Asks whether to leave; on Yes stores the window's size and settings.
    bool ConfirmExit();

    // The three commands, acting on the list that is showing.
    void Create();
    void Edit();
    void Delete();

    TMainView View() const { return m_view; }
    int ColumnToSortIx() const { return m_columnToSortIx; }
    QAction *Action(const char *name) const;
    // Reads the catalogue again when another program changed its file since
    // it was last read, keeping the rows chosen; while an editor is open it
    // waits until that closes. True when it read it again.
    bool FollowCatalogue();
    // Sorts a list by a column as a click on its header does.
    void HeaderClicked(QTreeWidget *list, int column);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildLanguageMenu();
    // Keeps the language in the settings and puts it in force.
    void chooseLanguage(const QString &key);
    // Sets every text of the window in the language in force.
    void retranslate();
    QTreeWidget *buildList(const char *name);
    void fillList(QTreeWidget *list, int count, const std::function<void(int, QTreeWidgetItem &)> &row);
    void sortList(QTreeWidget *list);
    void showView(TMainView view);
    void applyLook(int styleIx);
    void exitProgram();
    void updateClock();
    int selectedIndex() const;
    QString selectedID() const;
    void selectID(const QString &id);
    // Runs a command between two looks at the catalogue file; while it runs
    // (and any window or question it opens) the catalogue is not read again.
    void guarded(const std::function<void()> &command);
    void createNow(TMainView kind);
    void editNow();
    // A design was saved: the lists follow, and a new sheet with it opens
    // where the designer asked for one.
    void designerSaved(const TfrmStickyDef &designer);
    void deleteNow();
    // What tells whether the catalogue file changed: its size, time and node.
    QString catalogueStamp() const;

    int m_columnToSortIx = 0;
    TMainView m_view = mvSticky;
    bool m_exitConfirmed = false;
    TCatalogue &m_catalogue;
    bool m_sizedOnce = false;

    QStackedWidget *pcMain = nullptr;
    QTreeWidget *lvStickyList = nullptr;
    QTreeWidget *lvQuireList = nullptr;
    std::array<int, 3> m_stickyDirections{};
    std::array<int, 3> m_quireDirections{};
    QLabel *m_maker = nullptr;
    QLabel *m_clock = nullptr;
    QLabel *m_folder = nullptr;  // the catalogue's folder
    class QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_followTimer = nullptr;
    QString m_stamp;
    bool m_listKeyDown = false;  // a key is down in one of the lists
    bool m_busy = false;         // a command runs
    QTimer *Timer = nullptr;

    QAction *acStickyList = nullptr;
    QAction *acQuireList = nullptr;
    QAction *acCreate = nullptr;
    QAction *acEdit = nullptr;
    QAction *acDelete = nullptr;
    std::array<QAction *, 3> m_looks{};
    QWidget *m_stickyPage = nullptr;
    QWidget *m_quirePage = nullptr;
    QMenu *m_programMenu = nullptr;
    QMenu *m_looksMenu = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_languageSystem = nullptr;
    QAction *m_calibration = nullptr;
    QAction *m_about = nullptr;
    QAction *m_exit = nullptr;
    QMenu *m_stickyMenu = nullptr;
    std::array<QAction *, 3> m_stickyEntries{};
    QMenu *m_quireMenu = nullptr;
    std::array<QAction *, 3> m_quireEntries{};
    QToolBar *m_toolBar = nullptr;
};
