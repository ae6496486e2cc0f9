#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

class QPageLayout;
class QPainter;
class QPrinter;
class QWidget;
class TReport;

// Where the page lies on a device: device units per inch and the device
// position of the paper's top-left corner.
struct TPageMapping {
    double DpiX = 96;
    double DpiY = 96;
    QPointF Origin;
};

// A4 portrait without margins: the page of every report.
QPageLayout A4PageLayout();

// Paints the page's visible elements on any painter: preview, printer, PDF
// or image. With whitePage the paper is filled white first.
void RenderPage(const TReport &report, QPainter &painter, const TPageMapping &mapping, bool whitePage);

// The page as an image of the given resolution.
QImage RenderPageImage(const TReport &report, double dpi);

// The page as a one-page A4 PDF, text as text and shapes as vector shapes.
// Written through a temporary file: on failure nothing is left half-written
// and *error says why.
bool WritePagePdf(const TReport &report, const QString &path, QString *error = nullptr);
// The page as the bytes of a one-page A4 PDF.
QByteArray PagePdf(const TReport &report);

// The page on a printer already set up (A4, portrait).
bool PrintPage(const TReport &report, QPrinter &printer);

// Shows the print dialog (printer, copies) and prints when the user
// confirms. False when cancelled or when printing failed.
bool PrintPageWithDialog(const TReport &report, QWidget *parent);
