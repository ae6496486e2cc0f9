#pragma once

#include "label/LabelDocument.h"
#include "label/ObjectKinds.h"
#include "support/LabelFixture.h"

#include <vector>

// A design of 50 x 25 mm open in a label document, its history started:
// a text "Cijena", a shape and a code, at their creation defaults; and a
// second size to change to.
class DocumentFixture : public LabelFixture {
protected:
    void SetUp() override
    {
        LabelFixture::SetUp();
        size = Size(TMillimetres(50), TMillimetres(25), 3, 10);
        other = Size(TMillimetres(30), TMillimetres(0), 4, 8);
        TSticky entry;
        entry.SetDim(size);
        TStickyObjectList objects;
        text = &add<TStickyText>(TObjectKind::Text, objects);
        text->Element().Lines = {QStringLiteral("Cijena")};
        shape = &add<TStickyShape>(TObjectKind::Shape, objects);
        code = &add<TStickyBarCode>(TObjectKind::BarCode, objects);
        code->SetCode(QStringLiteral("590123412345"));
        document.Open(entry, std::move(objects));
    }

    template <class T>
    static T &add(TObjectKind kind, TStickyObjectList &list)
    {
        return *static_cast<T *>(CreateStickyObject({TLabelPixels(189), TLabelPixels(94)}, kind, list));
    }
    std::vector<TStickyObject *> objects() const
    {
        std::vector<TStickyObject *> all;
        for (const auto &o : document.Objects())
            all.push_back(o.get());
        return all;
    }

    TLabelDocument document;
    TDimension *size = nullptr;
    TDimension *other = nullptr;
    TStickyText *text = nullptr;
    TStickyShape *shape = nullptr;
    TStickyBarCode *code = nullptr;
};
