#include "support/ZplLabels.h"

#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// ZPL's compressed hex: a hex digit stands for four dots (1 black); the
// letters G to Y before one repeat it 1 to 19 times and g to z 20 to 400
// times (they add up); "," fills the rest of the row with white, "!" with
// black, and ":" repeats the row before.
std::optional<QImage> graphicField(const QByteArray &data, int &at, int bytes, int bytesPerRow)
{
    if (bytesPerRow <= 0 || bytes % bytesPerRow != 0)
        return std::nullopt;
    const int digitsPerRow = 2 * bytesPerRow;
    const int rows = bytes / bytesPerRow;
    QImage image(bytesPerRow * 8, rows, QImage::Format_Grayscale8);
    QByteArray row, previous(digitsPerRow, '0');
    int repeat = 0;
    auto put = [&](int y) {
        for (int x = 0; x < image.width(); ++x) {
            const int nibble = QByteArray(1, row.at(x / 4)).toInt(nullptr, 16);
            image.scanLine(y)[x] = (nibble >> (3 - x % 4)) & 1 ? 0 : 255;
        }
        previous = row;
        row.clear();
    };
    for (int y = 0; y < rows; ++at) {
        if (at >= data.size())
            return std::nullopt;
        const char c = data.at(at);
        if (c >= 'G' && c <= 'Y') {
            repeat += c - 'F';
        } else if (c >= 'g' && c <= 'z') {
            repeat += (c - 'f') * 20;
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            row.append(std::max(1, repeat), char(std::toupper(c)));
            repeat = 0;
        } else if (c == ',' || c == '!') {
            row = row.leftJustified(digitsPerRow, c == ',' ? '0' : 'F');
        } else if (c == ':') {
            row = previous;
        }
        if (row.size() > digitsPerRow)
            return std::nullopt;
        if (row.size() == digitsPerRow)
            put(y++);
    }
    return image;
}

}  // namespace

std::vector<ZplLabel> ZplLabels(const QByteArray &zpl)
{
    static const QRegularExpression field(QStringLiteral("~DG[^,]*,(\\d+),(\\d+),"));
    static const QRegularExpression width(QStringLiteral("\\^PW(\\d+)"));
    const QString text = QString::fromLatin1(zpl);
    std::vector<ZplLabel> labels;
    for (auto match = field.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        int at = int(m.capturedEnd());
        const auto image = graphicField(zpl, at, m.captured(1).toInt(), m.captured(2).toInt());
        if (!image)
            return {};
        const auto pw = width.match(text, at);
        labels.push_back({*image, pw.hasMatch() ? pw.captured(1).toInt() : 0});
    }
    return labels;
}
