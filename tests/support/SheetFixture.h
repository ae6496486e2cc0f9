#pragma once

#include "catalogue/CatalogueStore.h"
#include "core/Units.h"
#include "label/StickyDefinitionFile.h"
#include "sheet/QuireLayout.h"
#include "sheet/QuireSheet.h"
#include "support/LabelFixture.h"

#include <functional>

// Sizes, designs with saved definition files, and sheets in a temporary
// catalogue.
class SheetFixture : public LabelFixture {
protected:
    // The catalogue file of the fixture's folder with the built-in sizes, as
    // the program's first start writes it, and loaded.
    void WriteBuiltInCatalogue() { LoadCatalogue(Catalogue, CataloguePaths::InFolder(m_dir.Path())); }

    // A design whose objects the builder creates; its definition file is
    // written at once.
    TSticky *Design(const QString &id, TDimension *dim, const std::function<void()> &objects = {},
                    TMillimetres leftMargin = {}, TMillimetres topMargin = {})
    {
        auto s = std::make_unique<TSticky>();
        s->SetID(id);
        s->SetName(QStringLiteral("Design ") + id);
        s->SetDim(dim);
        s->SetLeftMargin(leftMargin);
        s->SetTopMargin(topMargin);
        TestObjects.clear();
        if (objects)
            objects();
        EXPECT_TRUE(SaveStickyObjects(Catalogue, id, TestObjects, false));
        TestObjects.clear();
        Catalogue.Stickies.push_back(std::move(s));
        return Catalogue.Stickies.back().get();
    }

    // A text object holding the given lines, numbered from start.
    static void NumberedText(const QStringList &lines, int start, int end = 0, int step = 0)
    {
        auto *t = static_cast<TStickyText *>(CreateStickyObject({189_px, 94_px}, TObjectKind::Text, TestObjects));
        t->Element().Lines = lines;
        t->SetAutoNumber(true);
        t->SetAutoNumberStart(start);
        t->SetAutoNumberEnd(end);
        t->SetAutoNumberStep(step);
    }

    // A price label's objects: the data field ${Naziv} as a text over an
    // EAN-13 of ${EAN} whose check digit the program adds; boxes in
    // thousandths of a millimetre.
    static void NameOverEan(const QRect &textBox, int pointSize, const QRect &codeBox)
    {
        auto *text = static_cast<TStickyText *>(CreateStickyObject({}, TObjectKind::Text, TestObjects));
        text->Element().Lines = {"${Naziv}"};
        text->Element().Font = TFontDef{QStringLiteral("DejaVu Sans"), double(pointSize), clBlack};
        placeExactly(*text, textBox);
        auto *barcode = static_cast<TStickyBarCode *>(CreateStickyObject({}, TObjectKind::BarCode, TestObjects));
        barcode->SetCodeType(1);
        barcode->SetCode("${EAN}");
        barcode->SetAddsCheckDigit(true);
        placeExactly(*barcode, codeBox);
    }
    static void placeExactly(TStickyObject &object, const QRect &box)
    {
        object.Box().SetExactLeft(TThousandths(box.left()));
        object.Box().SetExactTop(TThousandths(box.top()));
        object.Box().SetExactWidth(TThousandths(box.width()));
        object.Box().SetExactHeight(TThousandths(box.height()));
    }

    // A saved sheet of the design's size whose every cell holds the design;
    // each cell's place in millimetres.
    std::vector<QRectF> SaveFilledSheet(const QString &id, TSticky *design)
    {
        TQuire &q = Sheet(id, design->Dim());
        EXPECT_TRUE(SaveQuire(Catalogue, q, false));
        TQuireSheet sheet(Catalogue, q);
        sheet.BuildQuire();
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
        EXPECT_TRUE(SaveQuireLayout(Catalogue, id, &sheet.Regions(), false));
        return CellRectsMm(sheet);
    }

    // A saved roll of the design's size, one label across, whose cell holds
    // the design.
    void SaveFilledRoll(const QString &id, TSticky *design)
    {
        TQuire &roll = Sheet(id, design->Dim(), 0, 1);
        TQuireSheet sheet(Catalogue, roll);
        sheet.BuildQuire();
        roll.SetPaper(RollPaper());
        sheet.BuildQuire();
        EXPECT_TRUE(SaveQuire(Catalogue, roll, false));
        sheet.Fill(ChooseCells(sheet.Regions(), 0, 0, 0), design);
        EXPECT_TRUE(SaveQuireLayout(Catalogue, id, &sheet.Regions(), false, nullptr, sheet.LayoutExtras()));
    }

    // Each cell's place on the page, in millimetres, in cell order.
    static std::vector<QRectF> CellRectsMm(const TQuireSheet &sheet)
    {
        std::vector<QRectF> rects;
        for (const auto &cell : sheet.Regions())
            rects.push_back(QRectF(Units::ThousandthsToMm(cell->ppRegion->Left).Value(),
                                   Units::ThousandthsToMm(cell->ppRegion->Top).Value(),
                                   Units::ThousandthsToMm(cell->ppRegion->Width).Value(),
                                   Units::ThousandthsToMm(cell->ppRegion->Height).Value()));
        return rects;
    }
    // A place in millimetres as whole dots of the resolution.
    static QRect MmToDotRect(const QRectF &mm, double dpi)
    {
        const auto dots = [dpi](double length) { return qRound(Units::MmToDots(TMillimetres(length), dpi)); };
        return QRect(dots(mm.left()), dots(mm.top()), dots(mm.width()), dots(mm.height()));
    }

    // The memo texts of every cell, in cell order ("" for a cell without).
    static QStringList MemoTexts(const TQuireSheet &sheet)
    {
        QStringList texts;
        for (const auto &cell : sheet.Regions()) {
            QString text;
            for (const auto &e : cell->ppRegion->Children())
                if (e->ElementKind() == TReportElement::Kind::Memo && e->Visible)
                    text = static_cast<const TReportMemo &>(*e).Lines.join(QLatin1Char('\n'));
            texts << text;
        }
        return texts;
    }
};
