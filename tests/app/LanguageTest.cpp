/*
 * Checks that the program's windows, message boxes, menus and stored setting follow the chosen
 * language. The words of the translation file are sorted into those of one language alone, and the
 * texts gathered from the windows are searched for words belonging to the other. The fixture fills
 * a catalogue with one design and one sheet, so that the editors have something to open. The
 * installed language belongs to the whole process: a test installs the one it needs before it
 * reads any text, and the teardown goes back to Croatian. The last two tests need no window and
 * check the wording of the sources and the choice of the language at start.
 */
#include "core/Language.h"
#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "barcode/Symbology.h"
#include "catalogue/CatalogueStore.h"
#include "designer/DimEditForm.h"
#include "designer/StickyDefForm.h"
#include "sheeteditor/CalibrationForm.h"
#include "sheeteditor/QuireDefForm.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/Lengths.h"
#include "support/SheetFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamReader>

namespace {

// The words of the program's texts, from the translation file: those only
// the Croatian sources use and those only the English translations use.
struct Vocabulary {
    // Both sets hold words as wordsOf() gives them, in lower case and without "&". A word that
    // both languages use is in neither set, so it can't mark a text as foreign.
    QSet<QString> CroatianOnly;
    QSet<QString> EnglishOnly;
};

// Splits a text into its runs of three or more letters, in lower case. "&Naljepnice" gives
// "naljepnice", while "A4 na 70 mm" gives nothing, because its runs have one or two letters.
QStringList wordsOf(const QString &text)
{
    QStringList words;
    // \p{L} takes in letters such as č and đ, which a plain a-z range would treat as breaks
    // between words.
    static const QRegularExpression word(QStringLiteral("[\\p{L}]{3,}"));
    QString plain = text;
    // The mnemonic sign goes first: left in, it would cut "Kre&iraj" into "kre" and "iraj".
    plain.remove(QLatin1Char('&'));
    for (auto it = word.globalMatch(plain); it.hasNext();)
        words << it.next().captured().toLower();
    return words;
}

// Collects the words of all sources and all translations in one pass and compares the two sets at
// the end, since a word can turn up on the other side anywhere in the file. Failures here don't
// stop the test, as a function that returns a value can't use ASSERT; the caller's checks on the
// sizes do that.
Vocabulary readVocabulary()
{
    QFile file(QStringLiteral(TESSAVO_TRANSLATIONS) + QStringLiteral("/tessavo_en.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<QString> croatian;
    QSet<QString> english;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // readElementText() below leaves the reader on the closing tag, so the next readNext()
        // goes on behind the element.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            for (const QString &w : wordsOf(xml.readElementText()))
                croatian.insert(w);
        else if (xml.name() == QLatin1String("translation"))  // with its plural forms
            for (const QString &w : wordsOf(xml.readElementText(QXmlStreamReader::IncludeChildElements)))
                english.insert(w);
    }
    // A malformed file also ends the loop, with the words read up to then, so the error has to be
    // asked for.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The symbologies' names are the same in every language ("Data Matrix",
    // "Codabar"), though some of them are declined in Croatian.
    QSet<QString> names;
    for (const TSymbologyInfo &info : Symbologies())
        for (const QString &w : wordsOf(QString::fromUtf8(info.Caption)))
            names.insert(w);
    // A word w found in both languages drops out of both differences, and a word of a symbology's
    // name is taken from both as well.
    return {croatian - english - names, english - croatian - names};
}

// Every text a window shows or can show: captions, titles, hints, list
// entries, menu entries, column headings and field suffixes.
QStringList textsOf(const QWidget *window)
{
    // findChildren() returns descendants without the window itself, so its own title and hint are
    // taken here.
    QStringList texts{window->windowTitle(), window->toolTip()};
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        // The font list holds the names of the fonts on this machine.
        if (qobject_cast<const QFontComboBox *>(w) || qobject_cast<const QFontComboBox *>(w->parentWidget()))
            continue;
        texts << w->windowTitle() << w->toolTip();
        if (auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << button->text();
        if (auto *group = qobject_cast<const QGroupBox *>(w))
            texts << group->title();
        if (auto *edit = qobject_cast<const QLineEdit *>(w))
            texts << edit->placeholderText();
        if (auto *menu = qobject_cast<const QMenu *>(w))
            texts << menu->title();
        if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
            texts << spin->specialValueText();
        // Every entry counts, not just the current one, as the user sees them all when the list
        // drops down.
        if (auto *box = qobject_cast<const QComboBox *>(w))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        // The column headings are read but not the rows, which hold names from the catalogue and
        // not texts of the program.
        if (auto *tree = qobject_cast<const QTreeWidget *>(w))
            for (int i = 0; i < tree->columnCount(); ++i)
                texts << tree->headerItem()->text(i);
    }
    // Actions are no widgets, so the loop above doesn't meet them.
    for (const QAction *a : window->findChildren<QAction *>())
        texts << a->text() << a->toolTip();
    // Many widgets have no title or hint. Without their empty strings the number of texts tells
    // whether the windows were really read.
    texts.removeAll(QString());
    return texts;
}

// Finds Croatian that the vocabulary misses: "će" is too short for wordsOf(), but its first letter
// gives it away.
bool hasCroatianLetter(const QString &text)
{
    static const QRegularExpression letters(QStringLiteral("[čćžšđČĆŽŠĐ]"));
    return text.contains(letters);
}

// The texts that hold a word of the other language (or, in English, a
// Croatian letter).
QStringList foreignTexts(const QStringList &texts, TLanguage language, const Vocabulary &words)
{
    // The words to look for are those of the language that is not in force.
    const QSet<QString> &foreign = language == TLanguage::English ? words.CroatianOnly : words.EnglishOnly;
    QStringList found;
    for (const QString &text : texts) {
        // The letters count against English alone, since Croatian texts rightly hold them.
        bool foreignWord = language == TLanguage::English && hasCroatianLetter(text);
        for (const QString &w : wordsOf(text))
            foreignWord = foreignWord || foreign.contains(w);
        if (foreignWord)
            found << text;
    }
    // Whole texts are returned, not the words, so that a failure shows which caption to look for.
    return found;
}

// Gives each test a catalogue with one design and one sheet, enough to open both editors at index
// 0.
class LanguageTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        // The catalogue gets its file in the fixture's folder after the base class is set up; the
        // menu test later reads the written language back from it.
        Catalogue.File = std::make_unique<IniFile>(m_dir.File("tessavo.ini"));
        TDimension *prices = Size(70_mm, 37_mm, 3, 8);
        // A design with one object of every kind, so that every property
        // group has been filled once.
        Design("2", prices, [] {
            NumberedText({"Cijena %x%"}, 1);
            for (auto kind : {TObjectKind::Image, TObjectKind::Shape, TObjectKind::Line, TObjectKind::BarCode})
                CreateStickyObject({20_px, 20_px}, kind, TestObjects);
        });
        TQuire &sheet = Sheet("3", prices);
        sheet.SetName(QStringLiteral("Arak"));
        // A fatal failure in SetUp keeps the test's body from running on a half-made catalogue.
        ASSERT_TRUE(SaveQuire(Catalogue, sheet, false));
    }
    void TearDown() override
    {
        // The language outlives the fixture, so without this line the next test in the same
        // process would start in whatever this one installed last.
        InstallLanguage(TLanguage::Croatian);
        SheetFixture::TearDown();
    }

    // The texts of every window of the program in the language in force.
    QStringList everyWindowsTexts()
    {
        // The main window and the two editors each live in a block of their own, so that one is
        // destroyed before the next is built on the same catalogue.
        QStringList texts;
        {
            TfrmMain main(Catalogue);
            texts << textsOf(&main);
        }
        {
            TfrmStickyDef designer(Catalogue);
            // Index 0 is the design made in SetUp. It is set before Prepare(), so the window is
            // prepared for that design.
            designer.StickyIndex = 0;
            designer.Prepare();
            texts << textsOf(&designer);
        }
        {
            TfrmQuireDef editor(Catalogue);
            editor.QuireIndex = 0;
            editor.Prepare();
            texts << textsOf(&editor);
        }
        TfrmDimEdit sizes;
        TfrmCalibration calibration(Catalogue);
        TfrmAbout about;
        // The three windows have different types, so the list names their common base for the
        // loop.
        for (const QWidget *w : std::initializer_list<const QWidget *>{&sizes, &calibration, &about})
            texts << textsOf(w);
        return texts;
    }

    // Takes the program's questions instead of real boxes. MnemonicsAreDistinct takes it out for a
    // moment and has to put it back.
    FakeMessages messages;
};

TEST_F(LanguageTest, EveryWindowSpeaksOnlyTheLanguageInForce)
{
    const Vocabulary words = readVocabulary();
    // An empty vocabulary would find nothing foreign and let every text pass, so the test stops
    // here if the file gave too few words.
    ASSERT_GT(words.CroatianOnly.size(), 300);
    ASSERT_GT(words.EnglishOnly.size(), 300);
    const struct {
        TLanguage Language;
        const char *Sample;  // a text that shows the windows were read
    } cases[] = {{TLanguage::Croatian, "Popis naljepnica"}, {TLanguage::English, "Label list"}};
    for (const auto &c : cases) {
        // The windows are built after this, once for each language, so their texts are set up with
        // the language already in force.
        ASSERT_TRUE(InstallLanguage(c.Language));
        const QStringList texts = everyWindowsTexts();
        EXPECT_GT(texts.size(), 400);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.Sample))) << c.Sample;
        // Comparing the joined texts with an empty string makes a failure print every foreign text
        // at once.
        EXPECT_EQ(foreignTexts(texts, c.Language, words).join(QStringLiteral(" | ")), QString())
            << "language " << LanguageKey(c.Language).toStdString();
    }
}

// Qt's own buttons and dialogs speak the language too.
TEST_F(LanguageTest, QtsOwnButtonsFollowTheLanguage)
{
    const struct {
        TLanguage Language;
        const char *Yes;
        const char *No;
    } cases[] = {{TLanguage::Croatian, "&Da", "&Ne"}, {TLanguage::English, "&Yes", "&No"}};
    for (const auto &c : cases) {
        ASSERT_TRUE(InstallLanguage(c.Language));
        // The box is built after the language is installed and is not shown: its standard buttons
        // have their texts from the constructor on.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.Yes));
        EXPECT_EQ(box.button(QMessageBox::No)->text(), QString::fromUtf8(c.No));
    }
}

// The letter after "&" in a text, lower case; none without one.
QChar mnemonic(const QString &text)
{
    // Looks at the first "&" only: "&Naljepnice" gives "n", and a text that ends in "&" gives the
    // null character, like one without any.
    const int at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// No two entries of one menu, nor two menus of the bar, share a letter, and
// the three answers of "Spremiti promjene?" have theirs; in either language.
TEST_F(LanguageTest, MnemonicsAreDistinct)
{
    for (TLanguage language : {TLanguage::Croatian, TLanguage::English}) {
        ASSERT_TRUE(InstallLanguage(language));
        SCOPED_TRACE(LanguageKey(language).toStdString());
        TfrmMain window(Catalogue);
        // Notes each letter with the text that took it, so that a clash can name both entries. It
        // compares the actions it is given and doesn't go down into submenus.
        const auto distinct = [](const QList<QAction *> &actions, const QString &where) {
            QMap<QChar, QString> taken;
            for (const QAction *a : actions) {
                const QChar letter = mnemonic(a->text());
                // Entries without a letter, such as separators, can't clash.
                if (letter.isNull())
                    continue;
                EXPECT_FALSE(taken.contains(letter)) << where.toStdString() << ": " << a->text().toStdString()
                                                     << " and " << taken.value(letter).toStdString();
                taken[letter] = a->text();
            }
        };
        QList<QAction *> bar = window.menuBar()->actions();
        distinct(bar, QStringLiteral("menu bar"));
        for (const QAction *menu : bar)
            if (menu->menu())
                distinct(menu->menu()->actions(), menu->text());

        Messages::SetCurrent(nullptr);  // the program's own boxes
        QStringList answers;
        // The timer is set before the question is asked, because YesNoCancel() doesn't return
        // until the box is closed. It fires inside the box's own event loop, notes the button
        // texts and closes the box.
        QTimer::singleShot(0, [&answers] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *b : box->buttons())
                answers << b->text();
            // Closing the box without a button must count as Cancel, which is the answer expected
            // below.
            box->reject();
        });
        EXPECT_EQ(Messages::Current().YesNoCancel(nullptr, QStringLiteral("Spremiti promjene?")),
                  Messages::Answer::Cancel);
        // Put back before the next ASSERT, which would leave the test at once on failure.
        Messages::SetCurrent(&messages);
        ASSERT_EQ(answers.size(), 3);
        EXPECT_EQ(answers.filter(QStringLiteral("&")).size(), 3) << answers.join(QLatin1Char(' ')).toStdString();
        // A set keeps equal letters once, so two answers with the same letter would give 2 instead
        // of 3.
        EXPECT_EQ(QSet<QChar>({mnemonic(answers[0]), mnemonic(answers[1]), mnemonic(answers[2])}).size(), 3);
    }
}

TEST_F(LanguageTest, TheChoiceInTheProgramMenuTurnsTheWindowAndIsKept)
{
    InstallLanguage(TLanguage::Croatian);
    TfrmMain window(Catalogue);
    // The window is already open, so this checks that its texts change in place and not just in
    // windows built later.
    FindWidget<QAction>(&window, "miLanguageEnglish")->trigger();
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    EXPECT_EQ(window.Action("acDelete")->text(), QStringLiteral("Delete"));
    EXPECT_EQ(window.findChild<QTreeWidget *>(QStringLiteral("lvStickyList"))->headerItem()->text(1),
              QStringLiteral("Name"));
    EXPECT_TRUE(QString::fromUtf8(m_dir.ReadBytes("tessavo.ini")).contains(QStringLiteral("Language=en")));

    // The catalogue brings the choice back at the next start.
    Catalogue.Settings = TSettings();
    // The settings have just been reset to their defaults, so the "en" found after loading comes
    // from the file.
    ASSERT_TRUE(LoadCatalogue(Catalogue, Catalogue.Paths, LoadMode::ReadWrite));
    EXPECT_EQ(Catalogue.Settings.Language, QStringLiteral("en"));

    // The window opened before the reload still follows the menu, and the file is written again.
    FindWidget<QAction>(&window, "miLanguageCroatian")->trigger();
    EXPECT_EQ(window.Action("acDelete")->text(), QStringLiteral("Obriši"));
    EXPECT_TRUE(QString::fromUtf8(m_dir.ReadBytes("tessavo.ini")).contains(QStringLiteral("Language=hr")));
}

// The windows call a design "naljepnica": so does every message, none
// "nacrt" in any of its forms.
TEST(WordingTest, NoTextCallsALabelADraft)
{
    QFile file(QStringLiteral(TESSAVO_TRANSLATIONS) + QStringLiteral("/tessavo_en.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList drafts;
    QXmlStreamReader xml(&file);
    // Looks at the Croatian sources alone. Any word that begins with "nacrt" counts, so "nacrta"
    // and "nacrtu" are found along with the bare word.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("source"))
            if (const QString text = xml.readElementText(); wordsOf(text).filter(QRegularExpression("^nacrt")).size())
                drafts << text;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Comparing with an empty list makes a failure print the texts to reword.
    EXPECT_EQ(drafts, QStringList());
}

// A known key, "hr" or "en", beats the desktop's language. With the unknown "xx" the desktop
// decides, so an American one gives English. The German and the C desktop are expected to give
// Croatian.
TEST(LanguageChoiceTest, TheSettingWinsAndTheDesktopDecidesOtherwise)
{
    const struct {
        const char *Key;
        QLocale Desktop;
        TLanguage Expected;
    } cases[] = {
        {"", QLocale(QLocale::English, QLocale::UnitedStates), TLanguage::English},
        {"", QLocale(QLocale::English, QLocale::UnitedKingdom), TLanguage::English},
        {"", QLocale(QLocale::Croatian, QLocale::Croatia), TLanguage::Croatian},
        {"", QLocale::c(), TLanguage::Croatian},
        {"", QLocale(QLocale::German, QLocale::Germany), TLanguage::Croatian},
        {"hr", QLocale(QLocale::English, QLocale::UnitedStates), TLanguage::Croatian},
        {"en", QLocale(QLocale::Croatian, QLocale::Croatia), TLanguage::English},
        {"xx", QLocale(QLocale::English, QLocale::UnitedStates), TLanguage::English},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageFromKey(QString::fromLatin1(c.Key), c.Desktop), c.Expected)
            << c.Key << " " << c.Desktop.name().toStdString();
}

}  // namespace
