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

// The page as a PNG file's bytes at the resolution, its codes on its dots:
// one bit a dot when mono, 8-bit grey when it has no colour, else colour.
std::optional<QByteArray> PagePng(const TReport &report, double dpi, bool mono, QString *error = nullptr);
