/*
 * Gives each test a fresh catalogue and the helpers to fill it. SetUp sets the paths that the data
 * file helpers rely on, so a derived fixture calls it before its own work. Size and Sheet append
 * to the catalogue, which owns what they return, while Create adds to the shared TestObjects.
 */
#pragma once

#include "catalogue/Catalogue.h"
#include "core/TextFile.h"
#include "graphics/Screen.h"
#include "label/ObjectKinds.h"
#include "support/Formats.h"
#include "support/Lengths.h"
#include "support/TempFolder.h"
#include "support/TestObjects.h"

#include <QDir>

#include <gtest/gtest.h>

// A catalogue of its own in a data folder of its own, an empty TestObjects,
// 96 pixels per inch.
class LabelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen::SetPixelsPerInch(96);
        Catalogue.Paths = CataloguePaths::InFolder(m_dir.Path());
        // m_format is built before SetUp runs, so this is the decimal comma.
        Catalogue.Format = Numbers::Format();
        QDir().mkpath(Catalogue.Paths.DataFolder);
        TestObjects.clear();
    }
    void TearDown() override
    {
        TestObjects.clear();
        // Keeps a write fault set by one test from reaching the next.
        TextFile::SetWriteFault({});
    }

    QString DataFile(const QString &name) const { return Catalogue.Paths.DataFolder + name; }
    QByteArray DataBytes(const QString &name) const { return m_dir.ReadBytes(QStringLiteral("Data/") + name); }
    void WriteData(const QString &name, const QByteArray &bytes) const
    {
        m_dir.Write(QStringLiteral("Data/") + name, bytes);
    }

    // Appends a size to the catalogue: a rectangle, or a circle of the given
    // diameter when the width is 0.
    TDimension *Size(TMillimetres width, TMillimetres height, int cols, int rows)
    {
        auto d = std::make_unique<TDimension>();
        // The width alone decides: 0 by 30 is a circle of diameter 30, while 30 by 0 stays a
        // rectangle.
        if (width == TMillimetres()) {
            d->SetStickyType(stCircle);
            d->SetFi(height);
        } else {
            d->SetWidth(width);
            d->SetHeight(height);
        }
        d->SetMaxCol(cols);
        d->SetMaxRow(rows);
        Catalogue.Dimensions.push_back(std::move(d));
        // Points at the object, not at its slot in the list, so it stays valid when later sizes
        // make the list grow.
        return Catalogue.Dimensions.back().get();
    }

    TQuire &Sheet(const QString &id, TDimension *dim, int rows = 0, int cols = 0)
    {
        auto q = std::make_unique<TQuire>();
        q->SetID(id);
        q->SetName(QStringLiteral("Sheet ") + id);
        q->SetDim(dim);
        q->SetRowUser(rows);
        q->SetColumnUser(cols);
        Catalogue.Quires.push_back(std::move(q));
        return *Catalogue.Quires.back();
    }

    template <class T>
    T &Create(TObjectKind kind, const TObjectParent &parent = {TLabelPixels(189), TLabelPixels(94)})
    {
        // The cast is unchecked: T must be the class that is created for this kind.
        return *static_cast<T *>(CreateStickyObject(parent, kind, TestObjects));
    }

    // Declared first and so destroyed last: the previous number format returns only after the
    // catalogue is gone.
    ScopedNumberFormat m_format{DecimalComma()};
    TempFolder m_dir;
    TCatalogue Catalogue;
};
