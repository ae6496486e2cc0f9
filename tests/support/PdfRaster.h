#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <QRect>

// A page of a PDF file (the first by default, counted from 1) as an image,
// through poppler's pdftoppm; with a crop, only that part of the page (in
// pixels at the resolution). A null image when pdftoppm is missing or fails.
QImage RasterisePdf(const QString &pdfPath, int dpi, const QRect &crop = {}, int page = 1);
// A page as a printer puts it on paper: whole dots, without the smoothing of
// edges that a screen's rendering adds.
QImage RasterisePdfAsPrinted(const QString &pdfPath, int dpi, int page = 1);
// The number of pages, through pdfinfo; -1 when it fails.
int PdfPageCount(const QString &pdfPath);
// The title in the document's information, through pdfinfo; empty when it
// has none or pdfinfo fails.
QString PdfTitle(const QString &pdfPath);
// The size of the first page in millimetres, through pdfinfo; empty when it
// fails.
QSizeF PdfPageSizeMm(const QString &pdfPath);
// The number of images the pages draw (raster image objects and inline
// images), through poppler's pdfimages -list; -1 when it fails.
int PdfImageCount(const QString &pdfPath);

#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

// A word of a page as poppler's pdftotext -bbox finds it, its box in points
// from the page's top-left corner.
struct PdfWord {
    QString Text;
    QRectF Box;
};
// nullopt when pdftotext is missing or fails.
std::optional<std::vector<PdfWord>> PdfWords(const QString &pdfPath, int page = 1);
// The words grouped into lines (words whose baselines lie within a point),
// top to bottom, each line's words left to right joined by one space.
QStringList PdfLines(const std::vector<PdfWord> &words);

// The codes zbar's zbarimg reads on the whole image, one per symbol found;
// nullopt when zbarimg is missing or fails to run. zbarimg reports one code
// once however often it stands on the image.
std::optional<QStringList> ZbarCodes(const QImage &image, const QString &scratchPng);
