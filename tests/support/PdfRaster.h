#pragma once

#include <QImage>
#include <QString>

// The first page of a PDF file as an image, through poppler's pdftoppm.
// A null image when pdftoppm is missing or fails.
QImage RasterisePdf(const QString &pdfPath, int dpi);
