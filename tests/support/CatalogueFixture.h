#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "support/Formats.h"
#include "support/TempFolder.h"

#include <QFile>

// A catalogue in a temporary folder, loaded under a chosen number format.
class CatalogueFolder {
public:
    explicit CatalogueFolder(const NumberFormat &format = DecimalComma()) : m_format(format) {}

    CataloguePaths Paths() const { return CataloguePaths::InFolder(m_dir.Path()); }

    // Writes the catalogue file with the given content (UTF-8 or raw bytes)
    // and loads it into the catalogue.
    void Load(TCatalogue &catalogue, const QByteArray &content, LoadMode mode = LoadMode::ReadWrite)
    {
        m_dir.Write(QStringLiteral("tessavo.ini"), content);
        LoadCatalogue(catalogue, Paths(), mode);
    }
    void LoadEmpty(TCatalogue &catalogue, LoadMode mode = LoadMode::ReadWrite)
    {
        LoadCatalogue(catalogue, Paths(), mode);
    }

    QByteArray FileBytes() const { return m_dir.ReadBytes(QStringLiteral("tessavo.ini")); }
    QString FileText() const { return QString::fromUtf8(FileBytes()); }
    const TempFolder &Folder() const { return m_dir; }

private:
    ScopedNumberFormat m_format;
    TempFolder m_dir;
};
