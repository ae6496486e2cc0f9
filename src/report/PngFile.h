#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class TReport;

// A page image as a PNG file's bytes, written for speed: one bit a dot for
// a black-and-white image (QImage::Format_Mono), 8-bit grey for
// Format_Grayscale8, 8-bit RGB for every other; a single row filter and
// zlib's fastest level; the image's resolution goes into the file. nullopt
// and the reason in *error when it cannot be written.
std::optional<QByteArray> EncodePng(const QImage &image, QString *error = nullptr);
// A Format_Grayscale8 image in one bit a dot, each row made so as it is
// written: black below mid grey (128), as Qt's threshold dither to
// Format_Mono makes it, without an image of the bits.
std::optional<QByteArray> EncodeMonoPng(const QImage &grey, QString *error = nullptr);

// The page as a PNG file's bytes at the resolution, its codes on its dots:
// one bit a dot when mono, 8-bit grey when it has no colour, else colour.
// A page without colour is drawn straight in grey (RenderPageImageInGrey),
// one bit a dot made from it row by row.
std::optional<QByteArray> PagePng(const TReport &report, double dpi, bool mono, QString *error = nullptr);
