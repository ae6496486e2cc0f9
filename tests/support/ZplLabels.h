#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// What a Zebra printer would print from the ZPL that CUPS's label driver
// writes: each label's graphic field (~DG, in ZPL's compressed hex) as an
// image, black on white, and the print width (^PW) in dots.
struct ZplLabel {
    QImage Image;
    int PrintWidth = 0;
};
// The labels in order; an empty list when a graphic field cannot be read.
std::vector<ZplLabel> ZplLabels(const QByteArray &zpl);
