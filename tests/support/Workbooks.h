#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Workbooks made by hand for the tests: zip archives of the parts given,
// written with libzip, deflated.
using TParts = std::vector<std::pair<QString, QByteArray>>;
QByteArray ZipOf(const TParts &parts);

// An .xlsx of worksheets (name and the XML inside <sheetData>, with what
// follows it, such as <mergeCells>), with the shared strings (the <si>
// elements), the number formats (<numFmt> elements) and the cell styles'
// format numbers (numFmtId of each <xf> of cellXfs) given; shared strings
// that start "<?xml" are the whole part. A sheet named with a leading "!"
// is hidden.
struct TXlsxSheet {
    QString Name;
    QByteArray Cells;
};
QByteArray MakeXlsx(const std::vector<TXlsxSheet> &sheets, const QByteArray &sharedStrings = {},
                    const QByteArray &numberFormats = {}, const std::vector<int> &styleFormats = {},
                    const QByteArray &workbookProperties = {});

// An .ods whose content.xml holds the automatic styles and the tables
// given, each a whole <table:table> element.
QByteArray MakeOds(const QByteArray &styles, const QByteArray &tables);
