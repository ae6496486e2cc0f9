#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// What a Brother QL printer would print from what its CUPS driver writes,
// a page at a time (each ends with FF, or with Ctrl-Z for the last).
struct BrotherQlPage {
    // The raster lines ('g' and the bytes of a line, plain or in TIFF's
    // PackBits after 'M' 2; 'Z' a blank line) as the head prints them, its
    // first pin on the left, black on white: the driver sends each line
    // mirrored.
    QImage Image;
    // The feed before the first line and after the last, in dot lines
    // (ESC i d).
    int Margin = 0;
    // The print information (ESC i z): the kind of media (10 continuous
    // tape, 11 die-cut labels), its width and length in millimetres (0
    // where it has none) and the number of raster lines.
    int MediaType = 0;
    int MediaWidthMm = 0;
    int MediaLengthMm = 0;
    int RasterLines = 0;
};
// The pages in order; an empty list for a stream that does not read so to
// its end.
std::vector<BrotherQlPage> BrotherQlPages(const QByteArray &stream);
