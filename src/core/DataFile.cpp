/*
 * Chooses the reader for a data file from the bytes themselves and hands them on. ReadDataFile
 * loads the file, ReadDataBytes asks DataFileKind for its kind, and the chosen reader gets the
 * same bytes and error pointer; its result is returned unchanged. Only text is treated further
 * here, since it has no sheets to choose from.
 */
#include "core/DataFile.h"

#include "core/CsvFile.h"
#include "core/OdsFile.h"
#include "core/TextFile.h"
#include "core/XlsFile.h"
#include "core/XlsxFile.h"
#include "core/ZipArchive.h"

#include <QCoreApplication>

TDataFileKind DataFileKind(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")))
        return TDataFileKind::Xls;
    // The second signature is the end record of a zip, which comes first when the archive has no
    // entries.
    if (!bytes.startsWith("PK\x03\x04") && !bytes.startsWith("PK\x05\x06"))
        return TDataFileKind::Text;
    // An OpenDocument file names its kind first, uncompressed; a workbook
    // of Office Open XML is known by its parts.
    if (bytes.left(128).contains("mimetypeapplication/vnd.oasis.opendocument"))
        return TDataFileKind::Ods;
    QString ignored;
    // Reached only when the first 128 bytes did not settle the kind. A failure to open is not
    // reported here: such bytes count as Xlsx, so ReadXlsx is the one to deal with them.
    const auto zip = TZipArchive::Open(bytes, &ignored);
    if (zip && zip->Contains(QStringLiteral("content.xml")) && !zip->Contains(QStringLiteral("[Content_Types].xml")))
        return TDataFileKind::Ods;
    return TDataFileKind::Xlsx;
}

std::optional<TDataTable> ReadDataBytes(const QByteArray &bytes, const QString &sheet, QString *error)
{
    switch (DataFileKind(bytes)) {
    case TDataFileKind::Xlsx:
        return ReadXlsx(bytes, sheet, error);
    case TDataFileKind::Ods:
        return ReadOds(bytes, sheet, error);
    case TDataFileKind::Xls:
        return ReadXls(bytes, sheet, error);
    case TDataFileKind::Text:
        break;
    }
    if (!sheet.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("DataFile",
                                                 "list „%1” je zadan, a datoteka nije radna knjiga nego "
                                                 "tekst (CSV)")
                         .arg(sheet);
        return std::nullopt;
    }
    return ParseCsvBytes(bytes, error);
}

std::optional<TDataTable> ReadDataFile(const QString &path, const QString &sheet, QString *error)
{
    const auto bytes = TextFile::ReadBytes(path, TextFile::MaxTextBytes, error);
    return bytes ? ReadDataBytes(*bytes, sheet, error) : std::nullopt;
}
