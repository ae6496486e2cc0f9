/*
 * Inspects PDF files and images by running command line tools and turning their output into Qt
 * values. A tool that does not start, runs out of time, crashes or exits with an error gives a
 * null image, nullopt, -1 or an empty value, depending on the function. Both rasterising functions
 * share rasterise(), and the page count, title and page size share pdfInfo(). PdfLines starts no
 * tool; it works on the words that PdfWords found.
 */
#include "support/PdfRaster.h"

#include <QFileInfo>
#include <QImageReader>
#include <QProcess>

namespace {

// Pages count from 1. The crop is in pixels at the given dpi, and a null one takes the whole page.
// The PNG stays beside the PDF and the next call for the same PDF overwrites it, so such calls
// must not run at the same time.
QImage rasterise(const QString &pdfPath, int dpi, const QRect &crop, int page, const QStringList &options)
{
    const QString prefix = pdfPath + QStringLiteral(".raster");
    // With -singlefile the tool adds no page number to the prefix, so the name read back below is
    // known.
    QStringList arguments{QStringLiteral("-r"),          QString::number(dpi), QStringLiteral("-png"),
                          QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                          QStringLiteral("-l"),          QString::number(page)};
    arguments << options;
    if (!crop.isNull())
        arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                  << QString::number(crop.y()) << QStringLiteral("-W") << QString::number(crop.width())
                  << QStringLiteral("-H") << QString::number(crop.height());
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), arguments << pdfPath << prefix);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QImage();
    // A page at 600 dpi is beyond the size Qt reads by default.
    QImageReader reader(prefix + QStringLiteral(".png"));
    // Zero lifts the limit: an A4 page at 600 dpi is about 4960 x 7016 pixels, some 139 MB at four
    // bytes each.
    reader.setAllocationLimit(0);
    return reader.read();
}

}  // namespace

QImage RasterisePdf(const QString &pdfPath, int dpi, const QRect &crop, int page)
{
    return rasterise(pdfPath, dpi, crop, page, {});
}

QImage RasterisePdfAsPrinted(const QString &pdfPath, int dpi, int page)
{
    // Without anti-aliasing of text and vectors, edges are not blended into greys in between.
    return rasterise(pdfPath, dpi, {}, page,
                     {QStringLiteral("-gray"), QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                      QStringLiteral("no")});
}

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>

// Boxes are in points from the top left of the page. An empty list is a page without words;
// nullopt means that the tool failed.
std::optional<std::vector<PdfWord>> PdfWords(const QString &pdfPath, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The text can stop at the first "<" because the tool writes that character as an entity
    // inside a word.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        const double x1 = m.captured(3).toDouble(), y1 = m.captured(4).toDouble();
        // Reading the text as HTML turns entities such as &amp; back into characters.
        words.push_back(
            {QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), QRectF(x0, y0, x1 - x0, y1 - y0)});
    }
    return words;
}

QStringList PdfLines(const std::vector<PdfWord> &words)
{
    std::vector<PdfWord> sorted = words;
    std::sort(sorted.begin(), sorted.end(), [](const PdfWord &a, const PdfWord &b) {
        // Words whose bottoms differ by at most one point count as one line and go from left to
        // right.
        if (std::abs(a.Box.bottom() - b.Box.bottom()) > 1)
            return a.Box.bottom() < b.Box.bottom();
        return a.Box.left() < b.Box.left();
    });
    QStringList lines;
    double lineBottom = -1e9;
    for (const PdfWord &w : sorted) {
        // Compared with the first word of the line, not the last one added: after a first bottom
        // of 100, a word at 100.8 joins and one at 101.6 starts a new line.
        if (lines.isEmpty() || std::abs(w.Box.bottom() - lineBottom) > 1) {
            lines << w.Text;
            lineBottom = w.Box.bottom();
        } else {
            lines.last() += QLatin1Char(' ') + w.Text;
        }
    }
    return lines;
}

// The image is handed over through scratchPng, which is overwritten and left behind. An empty list
// means that no symbol was found, nullopt that saving or the tool failed.
std::optional<QStringList> ZbarCodes(const QImage &image, const QString &scratchPng)
{
    if (!image.save(scratchPng))
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), scratchPng});
    // zbarimg exits with 4 when it finds no symbol at all.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit
        || (p.exitCode() != 0 && p.exitCode() != 4))
        return std::nullopt;
    // The raw output is one symbol a line, so a code with a line break in its data would come out
    // as several entries.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

namespace {

// A line of what pdfinfo says about the file, by its name ("Pages",
// "Title"); empty when pdfinfo fails or says nothing of it.
QString pdfInfo(const QString &pdfPath, const QString &name)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdfPath});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    // The name goes into the pattern as it is, so it must hold no special characters. The colon
    // keeps "Pages" from matching a longer name.
    const QRegularExpression line(QStringLiteral("^%1:[ \\t]*(.*)$").arg(name), QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).trimmed();
}

}  // namespace

int PdfPageCount(const QString &pdfPath)
{
    bool ok = false;
    // An empty answer does not convert, so a failed tool ends as -1 and not as 0 pages.
    const int pages = pdfInfo(pdfPath, QStringLiteral("Pages")).toInt(&ok);
    return ok ? pages : -1;
}

QString PdfTitle(const QString &pdfPath) { return pdfInfo(pdfPath, QStringLiteral("Title")); }

QSizeF PdfPageSizeMm(const QString &pdfPath)
{
    // "612 x 792 pts (letter)"
    const QStringList words = pdfInfo(pdfPath, QStringLiteral("Page size")).split(QLatin1Char(' '));
    // The numbers are words 0 and 2, with the "x" between them; with fewer words the size returned
    // is invalid.
    if (words.size() < 3)
        return {};
    // A point is 1/72 inch, so 612 x 792 becomes 215.9 x 279.4 mm.
    const double mmPerPoint = 25.4 / 72;
    return QSizeF(words[0].toDouble() * mmPerPoint, words[2].toDouble() * mmPerPoint);
}

int PdfImageCount(const QString &pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    // Two lines of headings, then a line for each image.
    const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
    // Five lines are three images and the two headings alone are 0. Trimming matters, as a final
    // line end would count as one more image.
    return lines.size() < 2 ? -1 : int(lines.size()) - 2;
}
