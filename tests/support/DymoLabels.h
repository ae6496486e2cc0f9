#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// What a DYMO LabelWriter would print from what its CUPS driver writes:
// each label (from ESC L, its length in dot lines, to a form feed, ESC E or
// ESC G) as an image black on white, headDots across the print head and as
// long as the label. Its lines come as SYN and the bytes of a line, or ETB
// and runs of dots (a byte each: the high bit black, the rest one less than
// the run's length), after ESC B blank bytes (the dot tab), ESC D bytes a
// line; ESC f skips blank lines. The labels in order; an empty list for a
// stream that does not read so to its end.
std::vector<QImage> DymoLabels(const QByteArray &stream, int headDots);
