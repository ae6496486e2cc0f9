/*
 * Replays a printer's byte stream into images, one for each finished label. Read hands an ESC to
 * command() and a SYN or ETB to line(), and ends at any other byte. Commands leave settings behind
 * that later lines use, so the stream has to be taken strictly in order. A failure at any point
 * throws away the labels already done.
 */
#include "support/DymoLabels.h"

#include <algorithm>
#include <optional>

namespace {

const int kEsc = 0x1b, kSyn = 0x16, kEtb = 0x17;

// The printer: its settings, the label being printed and those done.
class LabelWriter {
public:
    LabelWriter(const QByteArray &stream, int headDots) : m_stream(stream), m_headDots(headDots) {}

    std::vector<QImage> Read()
    {
        while (m_at < m_stream.size()) {
            const int c = *next();
            const bool read = c == kEsc ? command() : (c == kSyn || c == kEtb) && line(c == kEtb);
            if (!read)
                return {};
        }
        // A label still open here never got its form feed, so the finished ones before it are
        // dropped too.
        return m_label ? std::vector<QImage>() : m_labels;
    }

private:
    std::optional<int> next()
    {
        if (m_at >= m_stream.size())
            return std::nullopt;
        // Where char is signed, a byte of 0xFF would read as -1 without the cast and spoil the sum
        // in word().
        return static_cast<unsigned char>(m_stream.at(m_at++));
    }
    // A number of two bytes, the high one first.
    std::optional<int> word()
    {
        // The two reads run left to right, so the first byte is the high one: 0x01 0x2C gives 1 *
        // 256 + 44 = 300.
        const auto high = next(), low = next();
        return high && low ? std::optional<int>(*high * 256 + *low) : std::nullopt;
    }
    static bool set(int &setting, std::optional<int> value) { return value && ((setting = *value), true); }

    // One ESC command; false for one this reader does not know or that
    // breaks off.
    bool command()
    {
        const auto c = next();
        if (!c)
            return false;
        switch (*c) {
        case kEsc:  // the reset is a run of ESC
        case '@':
        case 'A':  // status
        case 'h':  // print quality and density
        case 'i':
        case 'c':
        case 'd':
        case 'e':
        case 'g':
            return true;
        case 'q':  // the roll of a twin printer
            return next().has_value();
        case 'Q':
            return set(m_lineTab, word());
        case 'B':
            return set(m_dotTab, next());
        case 'D':
            return set(m_bytesPerLine, next());
        case 'L':
            return startLabel(word());
        case 'f': {
            const auto one = next(), lines = next();
            return one == 1 && lines && m_label && (m_line += *lines) <= m_label->height();
        }
        case 'E':
        case 'G':
            if (m_label)
                m_labels.push_back(*m_label);
            // A feed without an open label is accepted and adds no image.
            m_label.reset();
            return true;
        default:
            return false;
        }
    }

    bool startLabel(std::optional<int> length)
    {
        if (!length || m_label)
            return false;
        // One byte a pixel lets line() write each dot straight into the row.
        m_label = QImage(m_headDots, *length, QImage::Format_Grayscale8);
        m_label->fill(255);
        m_line = m_lineTab;
        return true;
    }

    // A line of dots, plain or in runs, from the dot tab on.
    bool line(bool runs)
    {
        const int dots = m_bytesPerLine * 8;
        // Checked before the row is touched, since the writes below go through a bare pointer.
        if (!m_label || m_line >= m_label->height() || m_dotTab * 8 + dots > m_headDots)
            return false;
        uchar *row = m_label->scanLine(m_line++) + m_dotTab * 8;
        for (int x = 0; x < dots;) {
            const auto byte = next();
            if (!byte)
                return false;
            if (runs) {
                // The low seven bits hold the length less one: 0x83 is four black dots, 0x03 four
                // white ones.
                const int length = (*byte & 0x7f) + 1;
                if (x + length > dots)
                    return false;
                std::fill(row + x, row + x + length, *byte & 0x80 ? 0 : 255);
                x += length;
            } else {
                // The high bit is the leftmost dot, and a set bit is black.
                for (int bit = 7; bit >= 0; --bit, ++x)
                    row[x] = (*byte >> bit) & 1 ? 0 : 255;
            }
        }
        return true;
    }

    // Held by reference, so the bytes must outlive the reader.
    const QByteArray &m_stream;
    const int m_headDots;
    qsizetype m_at = 0;
    int m_lineTab = 0, m_dotTab = 0, m_bytesPerLine = 0, m_line = 0;
    std::optional<QImage> m_label;
    std::vector<QImage> m_labels;
};

}  // namespace

std::vector<QImage> DymoLabels(const QByteArray &stream, int headDots) { return LabelWriter(stream, headDots).Read(); }
