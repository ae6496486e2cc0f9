#pragma once

#include "catalogue/Catalogue.h"
#include "core/TextFile.h"
#include "graphics/Screen.h"
#include "label/StickyObject.h"
#include "support/Formats.h"
#include "support/Lengths.h"
#include "support/TempFolder.h"
#include "support/TestObjects.h"

#include <QDir>

#include <gtest/gtest.h>

// A data folder of its own, an empty TestObjects, 96 pixels per inch.
class LabelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen::SetPixelsPerInch(96);
        CatalogPaths = CataloguePaths::InFolder(m_dir.Path());
        CatalogFormat = Numbers::Format();
        AppSettings = TSettings();
        QDir().mkpath(CatalogPaths.DataFolder);
        TestObjects.clear();
        Stickies.clear();
    }
    void TearDown() override
    {
        TestObjects.clear();
        Stickies.clear();
        TextFile::SetWriteFault({});
    }

    QString DataFile(const QString &name) const { return CatalogPaths.DataFolder + name; }
    QByteArray DataBytes(const QString &name) const { return m_dir.ReadBytes(QStringLiteral("Data/") + name); }
    void WriteData(const QString &name, const QByteArray &bytes) const
    {
        m_dir.Write(QStringLiteral("Data/") + name, bytes);
    }

    // Appends a size to Dimensions: a rectangle, or a circle of the given
    // diameter when the width is 0.
    static TDimension *Size(double width, double height, int cols, int rows)
    {
        auto d = std::make_unique<TDimension>();
        if (width == 0) {
            d->SetStickyType(stCircle);
            d->SetFi(height);
        } else {
            d->SetWidth(width);
            d->SetHeight(height);
        }
        d->SetMaxCol(cols);
        d->SetMaxRow(rows);
        Dimensions.push_back(std::move(d));
        return Dimensions.back().get();
    }

    static TQuire &Sheet(const QString &id, TDimension *dim, int rows = 0, int cols = 0)
    {
        auto q = std::make_unique<TQuire>();
        q->SetID(id);
        q->SetName(QStringLiteral("Sheet ") + id);
        q->SetDim(dim);
        q->SetRowUser(rows);
        q->SetColumnUser(cols);
        Quires.push_back(std::move(q));
        return *Quires.back();
    }

    template <class T>
    T &Create(int kind, const TObjectParent &parent = {189, 94})
    {
        return *static_cast<T *>(CreateStickyObject(parent, kind, TestObjects));
    }

    ScopedNumberFormat m_format{DecimalComma()};
    TempFolder m_dir;
};
