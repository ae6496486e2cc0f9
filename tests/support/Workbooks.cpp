/*
 * Builds spreadsheet files in memory from fragments of XML. MakeXlsx and MakeOds wrap the caller's
 * fragments in the surrounding documents and give the named parts to ZipOf, which packs them and
 * returns the archive's bytes. Names and fragments go in as they are, without escaping, so a
 * markup character in them acts as markup.
 */
#include "support/Workbooks.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>

// Lets libzip write the archive into a memory buffer, then reads that buffer back. The parts keep
// the order of the list.
QByteArray ZipOf(const TParts &parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // zip_close gives up the archive's hold on the buffer; this second reference keeps it alive
    // for reading.
    zip_source_keep(buffer);
    for (const auto &[name, bytes] : parts) {
        // libzip reads the data when the archive is closed: a copy of its own.
        void *copy = std::malloc(std::size_t(std::max<qsizetype>(1, bytes.size())));
        std::memcpy(copy, bytes.constData(), std::size_t(bytes.size()));
        // The final 1 hands the copy to libzip, which releases it with free(); hence malloc and
        // not new.
        zip_source_t *part = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    // The parts are compressed and written only here, so the buffer can be read only after this
    // call.
    zip_close(archive);
    QByteArray out;
    zip_source_open(buffer);
    // The position at the end gives the size; the second seek goes back to the start for reading.
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    out.resize(qsizetype(size));
    zip_source_read(buffer, out.data(), zip_uint64_t(size));
    zip_source_close(buffer);
    // Drops the reference kept above, and the buffer with it.
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

// Sheet i of the list, from 0, becomes sheet number i + 1 in its file name, sheetId and
// relationship id: the first is sheet1.xml with rId1. The workbook and its relationships grow in
// the same loop, so that these stay in step.
QByteArray MakeXlsx(const std::vector<TXlsxSheet> &sheets, const QByteArray &sharedStrings,
                    const QByteArray &numberFormats, const std::vector<int> &styleFormats,
                    const QByteArray &workbookProperties)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray workbook = "<?xml version=\"1.0\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\">"
        + workbookProperties + "<sheets>";
    QByteArray rels = "<?xml version=\"1.0\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    TParts parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(qulonglong(i + 1));
        QString name = sheets[i].Name;
        // A leading "!" marks a hidden sheet and is not part of its name: "!Prices" gives a hidden
        // sheet "Prices".
        const bool hidden = name.startsWith(QLatin1Char('!'));
        if (hidden)
            name.remove(0, 1);
        workbook += "<sheet name=\"" + name.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\""
            + (hidden ? " state=\"hidden\"" : "") + "/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet" + n
            + ".xml\"/>";
        // Cells that hold their own closing sheetData tag can go on with elements that follow it,
        // such as merged cells; otherwise the tag is added.
        parts.push_back({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                         "<?xml version=\"1.0\"?><worksheet xmlns=\"" + main + "\"><sheetData>" + sheets[i].Cells
                             + (sheets[i].Cells.contains("</sheetData>") ? "" : "</sheetData>") + "</worksheet>"});
    }
    workbook += "</sheets></workbook>";
    // These ids end in letters, so they cannot clash with the numbered ids of the sheets.
    rels += "<Relationship Id=\"rIdS\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        + "<Relationship Id=\"rIdT\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/></Relationships>";
    QByteArray styles = "<?xml version=\"1.0\"?><styleSheet xmlns=\"" + main + "\"><numFmts>" + numberFormats
        + "</numFmts><cellStyleXfs><xf numFmtId=\"0\"/></cellStyleXfs><cellXfs><xf numFmtId=\"0\"/>";
    // Style 0 is the plain one written above, so the list starts at style 1: with {14, 165}, a
    // cell with s="2" has format 165.
    for (const int id : styleFormats)
        styles += "<xf numFmtId=\"" + QByteArray::number(id) + "\"/>";
    styles += "</cellXfs></styleSheet>";
    parts.push_back({QStringLiteral("[Content_Types].xml"), "<?xml version=\"1.0\"?><Types/>"});
    // A reader starts here, is led to the workbook, and from its relationships to the sheets,
    // strings and styles.
    parts.push_back({QStringLiteral("_rels/.rels"),
                     "<?xml version=\"1.0\"?><Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                     "Id=\"rId1\" Type=\""
                         + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    parts.push_back({QStringLiteral("xl/workbook.xml"), workbook});
    parts.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"), rels});
    // Text that starts with an XML declaration is taken as the whole part; anything else is
    // wrapped in an sst element.
    parts.push_back({QStringLiteral("xl/sharedStrings.xml"),
                     sharedStrings.startsWith("<?xml")
                         ? sharedStrings
                         : "<?xml version=\"1.0\"?><sst xmlns=\"" + main + "\">" + sharedStrings + "</sst>"});
    parts.push_back({QStringLiteral("xl/styles.xml"), styles});
    return ZipOf(parts);
}

// Both fragments end up in one content.xml and can use just the namespace prefixes declared here,
// unless they declare their own.
QByteArray MakeOds(const QByteArray &styles, const QByteArray &tables)
{
    const QByteArray content = "<?xml version=\"1.0\"?><office:document-content "
                               "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                               "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
                               "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\">"
                               "<office:automatic-styles>"
        + styles + "</office:automatic-styles><office:body><office:spreadsheet>" + tables
        + "</office:spreadsheet></office:body></office:document-content>";
    // ZipOf keeps this order, so mimetype is the archive's first entry.
    return ZipOf({{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                  {QStringLiteral("content.xml"), content}});
}
