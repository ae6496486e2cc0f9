/*
 * Reads a Brother QL raster stream byte by byte and rebuilds the pages as images. Read takes one
 * command byte at a time and hands it to a method that consumes the command's operands through
 * next(), which moves the shared position m_at. Settings gather in m_page and raster lines in
 * m_lines until a page end turns both into a finished page. A method that returns false makes the
 * whole result empty, including pages already finished.
 */
#include "support/BrotherQlLabels.h"

#include <algorithm>
#include <optional>

namespace {

const int kEsc = 0x1b, kFormFeed = 0x0c, kLastPage = 0x1a;

// The printer: its settings, the page being printed and those done.
class QlPrinter {
public:
    explicit QlPrinter(const QByteArray &stream) : m_stream(stream) {}

    std::vector<BrotherQlPage> Read()
    {
        while (m_at < m_stream.size()) {
            // The loop condition guarantees a byte here, so the optional holds a value.
            const int c = *next();
            bool read = true;
            if (c == kEsc)
                read = command();
            else if (c == 'M')
                read = set(m_compression, next());
            else if (c == 'g')
                read = rasterLine();
            else if (c == 'Z')
                m_lines.emplace_back();
            else if (c == kFormFeed || c == kLastPage)
                read = endPage();
            else
                read = c == 0;  // the invalidate command: zeros before the job
            if (!read)
                return {};
        }
        // Lines left over mean that the last page was never ended, which counts as a broken
        // stream.
        return m_lines.empty() ? m_pages : std::vector<BrotherQlPage>();
    }

private:
    std::optional<int> next()
    {
        if (m_at >= m_stream.size())
            return std::nullopt;
        return static_cast<unsigned char>(m_stream.at(m_at++));
    }
    // The comma expression yields true even when the value stored is 0. At the end of the stream
    // the setting stays unchanged.
    static bool set(int &setting, std::optional<int> value) { return value && ((setting = *value), true); }
    bool skip(int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            if (!next())
                return false;
        return true;
    }

    bool command()
    {
        // An empty optional equals neither character, so a stream that ends after ESC is refused.
        const auto c = next();
        if (c == '@')  // initialize
            return true;
        if (c != 'i')
            return false;
        const auto sub = next();
        if (!sub)
            return false;
        switch (*sub) {
        case 'a':  // the command mode, automatic status, modes, cutting
        case '!':
        case 'M':
        case 'K':
        case 'A':
            return skip(1);
        case 'S':  // status request
            return true;
        case 'd': {
            // Declarators are evaluated in order, so the low byte is read first: 44 then 1 gives
            // 300.
            const auto low = next(), high = next();
            return low && high && ((m_page.Margin = *low + *high * 256), true);
        }
        case 'z':
            return printInformation();
        default:
            return false;
        }
    }

    bool printInformation()
    {
        // All ten bytes have to be consumed to keep the position right, though only bytes 1 to 7
        // are used. The line count is stored lowest byte first.
        int bytes[10];
        for (int &b : bytes)
            if (!set(b, next()))
                return false;
        m_page.MediaType = bytes[1];
        m_page.MediaWidthMm = bytes[2];
        m_page.MediaLengthMm = bytes[3];
        m_page.RasterLines = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24;
        return true;
    }

    // 'g', a byte naught, the count of bytes that follow, and the line in
    // them.
    bool rasterLine()
    {
        const auto zero = next(), count = next();
        // An empty optional also differs from 0, so a missing byte fails here before count is
        // dereferenced.
        if (zero != 0 || !count || m_at + *count > m_stream.size())
            return false;
        const QByteArray data = m_stream.mid(m_at, *count);
        m_at += *count;
        if (m_compression != 2) {
            m_lines.push_back(data);
            return true;
        }
        const auto line = unpackBits(data);
        if (line)
            m_lines.push_back(*line);
        return line.has_value();
    }

    // TIFF's PackBits: a header n below 128 before n + 1 bytes as they are,
    // one above 128 before a byte that repeats 257 - n times.
    static std::optional<QByteArray> unpackBits(const QByteArray &data)
    {
        QByteArray line;
        for (qsizetype i = 0; i < data.size();) {
            const int header = static_cast<unsigned char>(data.at(i++));
            // Header 2 copies the next three bytes, and header 254 repeats the next one three
            // times. Header 128 leaves both counts at 0 and is passed over.
            const int literal = header < 128 ? header + 1 : 0, repeat = header > 128 ? 257 - header : 0;
            if (i + literal + (repeat ? 1 : 0) > data.size())
                return std::nullopt;
            // The byte at i is read only for a repeat, because i may already be at the end of the
            // data otherwise.
            line += data.mid(i, literal) + QByteArray(repeat, repeat ? data.at(i) : '\0');
            i += literal + (repeat ? 1 : 0);
        }
        return line;
    }

    bool endPage()
    {
        qsizetype bytes = 0;
        // The longest line sets the page's width. With no lines, or only blank ones, the image is
        // null but the page is still added.
        for (const QByteArray &line : m_lines)
            bytes = std::max(bytes, line.size());
        QImage image(int(bytes * 8), int(m_lines.size()), QImage::Format_Grayscale8);
        image.fill(255);
        for (int y = 0; y < image.height(); ++y) {
            const QByteArray &line = m_lines[std::size_t(y)];
            // Blank lines from 'Z' are empty and stay white; other lines must all have the same
            // length.
            if (!line.isEmpty() && line.size() != bytes)
                return false;
            for (int x = 0; x < int(line.size()) * 8; ++x)
                if ((static_cast<unsigned char>(line.at(x / 8)) >> (7 - x % 8)) & 1)
                    image.scanLine(y)[image.width() - 1 - x] = 0;
        }
        m_page.Image = image;
        m_pages.push_back(m_page);
        // Only the lines are cleared. Margin, media and compression carry over to the next page
        // unless the stream sets them again.
        m_lines.clear();
        return true;
    }

    // A reference, so the stream has to outlive the reader.
    const QByteArray &m_stream;
    qsizetype m_at = 0;
    int m_compression = 0;
    BrotherQlPage m_page;
    std::vector<QByteArray> m_lines;
    std::vector<BrotherQlPage> m_pages;
};

}  // namespace

std::vector<BrotherQlPage> BrotherQlPages(const QByteArray &stream) { return QlPrinter(stream).Read(); }
