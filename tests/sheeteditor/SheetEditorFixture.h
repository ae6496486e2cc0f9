/*
 * Gives editor tests a catalogue in memory and on disk, and a real form to drive over it. SetUp
 * builds the sizes and designs first; a test may then save a sheet, and Open makes the form that
 * the widget helpers, Mode and CellIds work on, so none of these may run before it. Messages the
 * form raises are answered and recorded through the shared fake.
 */
#pragma once

#include "catalogue/CatalogueStore.h"
#include "sheeteditor/QuireDefForm.h"
#include "support/FakeMessages.h"
#include "support/FindWidget.h"
#include "support/SheetFixture.h"
#include "widgets/NumberField.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <memory>

// The sheet editor on a catalogue of a few sizes and designs, with the
// widgets found by their names.
class SheetEditorFixture : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        Catalogue.File = std::make_unique<IniFile>(m_dir.File("tessavo.ini"));
        prices = Size(70_mm, 37_mm, 3, 8);
        Size(105_mm, 148_mm, 2, 2);  // no design uses it
        circles = Size(0_mm, 40_mm, 4, 6);
        wide = Size(95_mm, 37_mm, 2, 8);  // default left margin 10
        single = Size(210_mm, 297_mm, 1, 1);
        priceLabel = Design("4", prices, [] { NumberedText({"%x%"}, 1); });
        Design("5", circles);
        Design("6", wide);
        Design("7", single);
        Design("8", prices);  // a second design of the price size
    }

    // An index of -1 opens a new sheet, 0 the first saved one. QuireIndex is set before Prepare.
    // The form is not shown here, so a test that needs focus or key input shows it itself. A
    // second call destroys the earlier form, and references to it dangle.
    TfrmQuireDef &Open(int index = -1)
    {
        form = std::make_unique<TfrmQuireDef>(Catalogue);
        form->QuireIndex = index;
        form->Prepare();
        return *form;
    }
    template <class T>
    T *W(const char *name) const
    {
        return FindWidget<T>(form.get(), name);
    }
    TNumberField *Field(const char *name) const { return W<TNumberField>(name); }
    QSpinBox *Count(const char *name) const { return W<QSpinBox>(name); }
    void Click(const char *name) const { W<QPushButton>(name)->click(); }
    void ChooseSize(const TDimension *dim) const
    {
        QComboBox *box = W<QComboBox>("cbDim");
        // Setting the index does not emit activated, which Qt keeps for the user's own choice.
        box->setCurrentIndex(box->findText(dim->Caption()));
    }
    void SelectDesign(const QString &name) const
    {
        auto *list = W<QTreeWidget>("lvStickyList");
        const auto items = list->findItems(name, Qt::MatchExactly);
        // Stops before first() on an empty list, but leaves only this helper: the calling test
        // runs on.
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.first());
    }
    void Mode(int index) const { W<QGroupBox>("rgWorkOn")->findChildren<QRadioButton *>().at(index)->click(); }
    QStringList CellIds() const
    {
        QStringList ids;
        // An empty cell gives "-", so positions in the list match the cells.
        for (const auto &cell : form->Sheet().Regions())
            ids << (cell->Sticky ? cell->Sticky->ID() : QStringLiteral("-"));
        return ids;
    }
    QString CatalogueText() const { return QString::fromUtf8(m_dir.ReadBytes("tessavo.ini")); }
    // Sheet 2, "Cijene", with the price label in every cell, its layout
    // saved, naming the data file when one is given.
    void SavePriceSheet(const QString &dataFile = {}, const QString &records = {})
    {
        TQuire &q = Sheet("2", prices);
        q.SetName("Cijene");
        TQuireSheet filled(Catalogue, q);
        // The cells must exist before ChooseCells can pick from them; this size gives 3 x 8 = 24.
        filled.BuildQuire();
        filled.Fill(ChooseCells(filled.Regions(), 0, 1, 1), priceLabel);
        TLayoutExtras extras;
        extras.DataFile = dataFile;
        extras.Records = records;
        ASSERT_TRUE(SaveQuireLayout(Catalogue, "2", &filled.Regions(), false, nullptr, extras));
    }

    FakeMessages messages;
    // Declared after messages, so it is destroyed first.
    std::unique_ptr<TfrmQuireDef> form;
    TDimension *prices = nullptr;
    TDimension *circles = nullptr;
    TDimension *wide = nullptr;
    TDimension *single = nullptr;
    TSticky *priceLabel = nullptr;
};
