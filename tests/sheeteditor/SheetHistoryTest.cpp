// Undo and redo in the sheet editor, driven by keys, buttons and the menu:
// every change of the cells and of the settings goes back and comes again
// in one step, typing in one field is one step, several steps go back in
// order, and a save or the question on closing follows the sheet as the
// undo left it.
#include "SheetEditorFixture.h"

#include "sheet/QuireSheet.h"
#include "widgets/ProductDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

namespace {

class SheetHistoryTest : public SheetEditorFixture {
protected:
    // The price sheet with its catalogue line saved too.
    void SaveSheet(const QString &dataFile = {}, const QString &records = {})
    {
        SavePriceSheet(dataFile, records);
        ASSERT_TRUE(SaveQuire(Catalogue, *Catalogue.Quires.back(), false));
    }
    void OpenShown(int index)
    {
        Open(index);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Replaces what a field holds by typing, as a user would.
    static void Retype(QWidget *field, const QString &text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers) const
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key(key),
                        modifiers);
    }
    void Trigger(const char *action) const { form->findChild<QAction *>(action)->trigger(); }
    QString UndoText() const { return form->findChild<QAction *>("actUndo")->text(); }
    QString CsvFile()
    {
        m_dir.Write("artikli.csv", "Naziv;Kom\nMed;30\nDžem;2\n");
        return m_dir.File("artikli.csv");
    }
    // The sheet as the window shows it and as the sheet holds it: its
    // fields, its cells and where the first cell's label lies.
    QString Shown() const
    {
        QStringList parts{W<QLineEdit>("edtName")->text(),
                          W<QComboBox>("cbDim")->currentText(),
                          W<QComboBox>("cbPaper")->currentText(),
                          W<QLineEdit>("edtDataFile")->text(),
                          W<QComboBox>("cbDataSheet")->currentText(),
                          W<QLineEdit>("edtRecords")->text(),
                          W<QCheckBox>("cbRememberChoice")->isChecked() ? "remembered" : "forgotten",
                          W<QComboBox>("cbQuantityColumn")->currentText(),
                          W<QLineEdit>("edtPictureFolder")->text(),
                          W<QCheckBox>("cbOriginalPlacement")->isChecked() ? "original" : "own",
                          W<QComboBox>("cbDim")->isEnabled() ? "size open" : "size kept"};
        for (const char *name : {"seLeft", "seRight", "seTop", "seBottom", "seRowDistance", "seColumnDistance"})
            parts << QString::number(Field(name)->value()) + (Field(name)->isEnabled() ? "" : " off");
        for (const char *name : {"seRowCount", "seColumnCount"})
            parts << QString::number(Count(name)->value()) + (Count(name)->isEnabled() ? "" : " off");
        const TQuire &q = form->Quire();
        const TLayoutExtras extras = form->Sheet().LayoutExtras();
        parts << q.Name() << q.Paper().Id << extras.DataFile << extras.DataSheet << extras.Records
              << extras.QuantityColumn << extras.PictureFolder << W<QLabel>("lblDataInfo")->text()
              << QString::number(form->Sheet().Data().ChosenCount()) << extras.Placement
              << form->Sheet().Product().Part;
        for (const TMillimetres length :
             {q.LeftMargin(), q.RightMargin(), q.TopMargin(), q.BottomMargin(), q.RowDistance(), q.ColumnDistance()})
            parts << QString::number(length.Value());
        parts << CellIds().join(QLatin1Char(','));
        if (const auto &cells = form->Sheet().Regions(); !cells.empty()) {
            const TReportRegion &first = *cells.front()->ppRegion;
            parts << QString::number(first.Left.Value()) << QString::number(first.Top.Value());
            for (const auto &element : first.Children())
                if (element->Visible)
                    parts << QString::number(element->Left.Value());
        }
        return parts.join(QLatin1Char('|'));
    }
};

// A change, and what the undo action calls it.
struct Change {
    const char *Name;
    // Saved with a data file: a CSV, or a workbook of two sheets whose
    // first record is chosen and kept.
    enum { Saved, SavedWithData, SavedWithWorkbook, New } Opens;
    std::function<void(SheetHistoryTest &)> Make;
    const char *Undo;
};

class SheetHistoryCase : public SheetHistoryTest, public ::testing::WithParamInterface<Change> {
public:
    void TypeName() { Retype(W<QLineEdit>("edtName"), QStringLiteral("Druge cijene")); }
    void ChooseSize() { SheetEditorFixture::ChooseSize(prices); }
    // "Iz proizvoda…" with a product of glabels-data found in its dialog.
    void ChooseProduct()
    {
        messages.OnExec = [](QDialog &dialog) {
            auto *products = qobject_cast<TfrmProducts *>(&dialog);
            ASSERT_NE(products, nullptr);
            FindWidget<QLineEdit>(products, "edtSearch")->setText(QStringLiteral("avery l7160"));
            auto *list = FindWidget<QTreeWidget>(products, "lvProducts");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (!list->topLevelItem(i)->isHidden()) {
                    list->setCurrentItem(list->topLevelItem(i));
                    break;
                }
            FindWidget<QPushButton>(products, "btnChoose")->click();
        };
        Click("btnFromProduct");
    }
    void ChoosePaper()
    {
        auto *paper = W<QComboBox>("cbPaper");
        paper->setCurrentIndex(paper->findData(QStringLiteral("Letter")));
        emit paper->activated(paper->currentIndex());
    }
    void TypeLeft() { Retype(Field("seLeft"), QStringLiteral("4")); }
    void TypeBottom() { Retype(Field("seBottom"), QStringLiteral("0.8")); }
    void TypeRows() { Retype(Count("seRowCount"), QStringLiteral("5")); }
    void TypeColumns() { Retype(Count("seColumnCount"), QStringLiteral("2")); }
    void TypeRowGap() { Retype(Field("seRowDistance"), QStringLiteral("2")); }
    void TypeColumnGap() { Retype(Field("seColumnDistance"), QStringLiteral("1")); }
    void Place() { W<QCheckBox>("cbOriginalPlacement")->click(); }
    void FillWithOther()
    {
        SelectDesign("Design 8");
        Click("btnFillQuire");
    }
    void Empty() { Click("btnClearQuire"); }
    void ChooseData()
    {
        messages.OpenAnswer = CsvFile();
        Click("btnChooseData");
    }
    void RemoveData() { Click("btnClearData"); }
    void ChooseDataSheet()
    {
        auto *sheets = W<QComboBox>("cbDataSheet");
        sheets->setCurrentIndex(1);
        emit sheets->activated(1);
    }
    void ChooseRecords()
    {
        auto *field = W<QLineEdit>("edtRecords");
        Retype(field, QStringLiteral("2-3"));
        QTest::keyClick(field, Qt::Key_Return);
    }
    void ForgetChoice() { W<QCheckBox>("cbRememberChoice")->click(); }
    void ChooseQuantityColumn()
    {
        auto *columns = W<QComboBox>("cbQuantityColumn");
        columns->setCurrentIndex(columns->findData(QStringLiteral("Kom")));
        emit columns->activated(columns->currentIndex());
    }
    void ChoosePictureFolder()
    {
        messages.FolderAnswer = m_dir.Path();
        Click("btnPictureFolder");
    }
};

template <void (SheetHistoryCase::*make)()>
void by(SheetHistoryTest &test)
{
    (static_cast<SheetHistoryCase &>(test).*make)();
}

const Change kChanges[] = {
    {"name", Change::Saved, by<&SheetHistoryCase::TypeName>, "Poništi naziv arka"},
    {"size", Change::New, by<&SheetHistoryCase::ChooseSize>, "Poništi promjenu dimenzije"},
    {"product", Change::New, by<&SheetHistoryCase::ChooseProduct>, "Poništi odabir proizvoda"},
    {"paper", Change::Saved, by<&SheetHistoryCase::ChoosePaper>, "Poništi papir"},
    {"left margin", Change::Saved, by<&SheetHistoryCase::TypeLeft>, "Poništi lijevu marginu"},
    {"bottom margin", Change::Saved, by<&SheetHistoryCase::TypeBottom>, "Poništi donju marginu"},
    {"rows", Change::Saved, by<&SheetHistoryCase::TypeRows>, "Poništi broj redaka"},
    {"columns", Change::Saved, by<&SheetHistoryCase::TypeColumns>, "Poništi broj stupaca"},
    {"row gap", Change::Saved, by<&SheetHistoryCase::TypeRowGap>, "Poništi razmak između redova"},
    {"column gap", Change::Saved, by<&SheetHistoryCase::TypeColumnGap>, "Poništi razmak između stupaca"},
    {"placement", Change::Saved, by<&SheetHistoryCase::Place>, "Poništi smještaj"},
    {"fill", Change::Saved, by<&SheetHistoryCase::FillWithOther>, "Poništi ispunjavanje"},
    {"clear", Change::Saved, by<&SheetHistoryCase::Empty>, "Poništi pražnjenje"},
    {"data file", Change::Saved, by<&SheetHistoryCase::ChooseData>, "Poništi datoteku podataka"},
    {"no data file", Change::SavedWithData, by<&SheetHistoryCase::RemoveData>, "Poništi uklanjanje podataka"},
    {"data sheet", Change::SavedWithWorkbook, by<&SheetHistoryCase::ChooseDataSheet>, "Poništi list podataka"},
    {"records", Change::SavedWithWorkbook, by<&SheetHistoryCase::ChooseRecords>, "Poništi odabir zapisa"},
    {"choice forgotten", Change::SavedWithWorkbook, by<&SheetHistoryCase::ForgetChoice>, "Poništi odabir zapisa"},
    {"quantity column", Change::SavedWithData, by<&SheetHistoryCase::ChooseQuantityColumn>,
     "Poništi količinu iz stupca"},
    {"picture folder", Change::Saved, by<&SheetHistoryCase::ChoosePictureFolder>, "Poništi mapu slika"},
};

void PrintTo(const Change &c, std::ostream *os) { *os << c.Name; }

TEST_P(SheetHistoryCase, UndoneAndRedoneInOneStep)
{
    const Change &change = GetParam();
    if (change.Opens == Change::SavedWithWorkbook)
        SaveSheet(QStringLiteral(TESSAVO_WORKBOOKS "/artikli.xlsx"), QStringLiteral("1"));
    else if (change.Opens != Change::New)
        SaveSheet(change.Opens == Change::SavedWithData ? CsvFile() : QString());
    OpenShown(change.Opens == Change::New ? -1 : 0);
    EXPECT_FALSE(form->findChild<QAction *>("actUndo")->isEnabled());
    const QString before = Shown();
    change.Make(*this);
    const QString after = Shown();
    ASSERT_NE(after, before) << "nothing changed";
    EXPECT_EQ(form->History().count(), 1);
    EXPECT_EQ(UndoText(), QString::fromUtf8(change.Undo));

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), before);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown(), after);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), before);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown(), after);
    W<QToolButton>("btnUndo")->click();
    EXPECT_EQ(Shown(), before);
    W<QToolButton>("btnRedo")->click();
    EXPECT_EQ(Shown(), after);
    // Undone, the sheet is as it opened: closing has nothing to ask.
    Trigger("actUndo");
    EXPECT_EQ(Shown(), before);
    form->close();
    EXPECT_TRUE(messages.Asked.isEmpty()) << messages.Asked.join('\n').toStdString();
    EXPECT_FALSE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SheetHistoryCase, ::testing::ValuesIn(kChanges), [](const ::testing::TestParamInfo<Change> &info) {
        return QString::fromLatin1(info.param.Name).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

// Several steps of a new sheet go back in order, the size opens again for a
// choice once its cells are emptied, and a change after an undo drops what
// could have been redone.
TEST_F(SheetHistoryTest, StepsGoBackInOrder)
{
    OpenShown(-1);
    const QString start = Shown();
    SheetEditorFixture::ChooseSize(prices);
    const QString sized = Shown();
    SelectDesign("Design 4");
    Click("btnFillQuire");
    EXPECT_FALSE(W<QComboBox>("cbDim")->isEnabled());
    const QString filled = Shown();
    Retype(Field("seLeft"), QStringLiteral("5"));
    const QString margin = Shown();
    Retype(W<QLineEdit>("edtName"), QStringLiteral("Cijene"));
    EXPECT_EQ(form->History().count(), 4);

    for (const QString &state : {margin, filled, sized, start}) {
        Trigger("actUndo");
        EXPECT_EQ(Shown(), state);
    }
    EXPECT_FALSE(form->findChild<QAction *>("actUndo")->isEnabled());
    EXPECT_TRUE(form->Sheet().Regions().empty());
    EXPECT_FALSE(Field("seLeft")->isEnabled());
    EXPECT_EQ(W<QTreeWidget>("lvStickyList")->topLevelItemCount(), 0);
    Trigger("actRedo");
    Trigger("actRedo");
    EXPECT_EQ(Shown(), filled);
    EXPECT_FALSE(W<QComboBox>("cbDim")->isEnabled());
    Trigger("actUndo");
    EXPECT_TRUE(W<QComboBox>("cbDim")->isEnabled());
    SheetEditorFixture::ChooseSize(wide);
    EXPECT_FALSE(form->findChild<QAction *>("actRedo")->isEnabled());
    EXPECT_EQ(UndoText(), QStringLiteral("Poništi promjenu dimenzije"));
}

// Typing in one field is one step, and typing it back to what it was
// leaves nothing to undo; Ctrl+Z in the field takes back the sheet's step,
// not the field's own typing.
TEST_F(SheetHistoryTest, TypingInOneFieldIsOneStep)
{
    SaveSheet();
    OpenShown(0);
    const QString before = Shown();
    const QString gap = Field("seRowDistance")->cleanText();
    Retype(Field("seLeft"), QStringLiteral("12"));
    EXPECT_EQ(form->Quire().LeftMargin(), 12_mm);
    EXPECT_EQ(form->History().count(), 1);
    const QString typed = Shown();
    Retype(Field("seRowDistance"), QStringLiteral("2"));
    EXPECT_EQ(form->History().count(), 2);
    EXPECT_EQ(UndoText(), QStringLiteral("Poništi razmak između redova"));
    Retype(Field("seRowDistance"), gap);
    EXPECT_EQ(form->History().count(), 1) << "typed back: nothing to undo";
    EXPECT_EQ(Shown(), typed);
    ASSERT_TRUE(Field("seRowDistance")->hasFocus());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), before);
}

// A save after an undo writes the sheet as the undo left it: the change
// undone is not in the files, the one kept is.
TEST_F(SheetHistoryTest, ASaveAfterAnUndoWritesWhatTheUndoLeft)
{
    SaveSheet();
    OpenShown(0);
    Click("btnSave");  // the sheet as this version writes it, unchanged
    const QByteArray catalogue = m_dir.ReadBytes("tessavo.ini");
    const QByteArray layout = DataBytes("QR_000002.def");

    OpenShown(0);
    SelectDesign("Design 8");
    Click("btnFillQuire");
    Retype(Field("seLeft"), QStringLiteral("4"));
    Trigger("actUndo");
    Trigger("actUndo");
    Click("btnSave");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(m_dir.ReadBytes("tessavo.ini"), catalogue);
    EXPECT_EQ(DataBytes("QR_000002.def"), layout);

    OpenShown(0);
    SelectDesign("Design 8");
    Click("btnFillQuire");
    Retype(Field("seLeft"), QStringLiteral("4"));
    Trigger("actUndo");
    Click("btnSave");
    EXPECT_EQ(m_dir.ReadBytes("tessavo.ini"), catalogue);
    EXPECT_EQ(QString::fromUtf8(DataBytes("QR_000002.def")).count("Sticky=8"), 24);
}

// "Spremiti promjene?" on closing follows the sheet as the steps leave it:
// asked while a change is left, not once the last one is undone.
TEST_F(SheetHistoryTest, ClosingAsksWhileAChangeIsLeft)
{
    SaveSheet();
    OpenShown(0);
    SelectDesign("Design 8");
    Click("btnFillQuire");
    Retype(Field("seRowDistance"), QStringLiteral("2"));
    Trigger("actUndo");
    messages.ThreeWayAnswer = Messages::Answer::Cancel;
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(messages.Asked, QStringList({"Spremiti promjene?"}));
    EXPECT_TRUE(form->isVisible());
    Trigger("actUndo");
    form->close();
    EXPECT_EQ(messages.Asked.size(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

}  // namespace
