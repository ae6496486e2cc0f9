#include "core/BiffRecords.h"

#include "core/CellFormat.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr quint32 endOfChain = 0xFFFFFFFE;

// Little-endian numbers at an offset, 0 past the end.
quint32 u32(const QByteArray &b, qsizetype at)
{
    return at >= 0 && at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}
quint16 u16(const QByteArray &b, qsizetype at)
{
    return at >= 0 && at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}
quint8 u8(const QByteArray &b, qsizetype at) { return at >= 0 && at < b.size() ? quint8(b.at(at)) : 0; }

// The compound file: its sectors, allocation tables and streams.
class TCompoundFile {
public:
    explicit TCompoundFile(const QByteArray &file) : m_file(file) {}

    bool Open()
    {
        if (!m_file.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) || m_file.size() < 512)
            return false;
        const int shift = u16(m_file, 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sector = 1 << shift;
        m_sectors = quint32((m_file.size() + m_sector - 1) / m_sector);
        // The sectors of the allocation table: 109 in the header, the rest
        // in a chain of their own.
        std::vector<quint32> fatSectors;
        for (int i = 0; i < 109; ++i)
            fatSectors.push_back(u32(m_file, 0x4C + 4 * i));
        quint32 dif = u32(m_file, 0x44);
        for (quint32 steps = 0; dif < m_sectors && steps < m_sectors; ++steps) {
            const qsizetype at = offset(dif);
            for (int i = 0; i < m_sector / 4 - 1; ++i)
                fatSectors.push_back(u32(m_file, at + 4 * i));
            dif = u32(m_file, at + m_sector - 4);
        }
        const quint32 fatCount = std::min<quint32>(u32(m_file, 0x2C), quint32(fatSectors.size()));
        for (quint32 i = 0; i < fatCount; ++i) {
            if (fatSectors[i] >= m_sectors)
                return false;
            const qsizetype at = offset(fatSectors[i]);
            for (int k = 0; k < m_sector / 4; ++k)
                m_fat.push_back(u32(m_file, at + 4 * k));
        }
        m_directory = chain(u32(m_file, 0x30));
        // The small streams' table: where the header says, within the file,
        // or none.
        const quint32 miniFat = u32(m_file, 0x3C);
        if (miniFat != endOfChain && miniFat >= m_sectors)
            return false;
        m_miniFat = chain(miniFat);
        m_cutoff = u32(m_file, 0x38);
        return !m_directory.isEmpty() && m_cutoff == 4096;
    }

    // Whether every entry of the directory has a name within its field and
    // a kind that compound files have.
    bool DirectoryIsSound() const
    {
        for (qsizetype at = 0; at + 128 <= m_directory.size(); at += 128) {
            const quint16 length = u16(m_directory, at + 0x40);
            const quint8 type = u8(m_directory, at + 0x42);
            if (type > 5 || length > 64 || length % 2 != 0)
                return false;
        }
        return true;
    }

    // A stream by name ("Workbook"): empty when there is none, or when its
    // sectors hold less than it says it has.
    QByteArray Stream(const QString &name)
    {
        QByteArray miniStream;
        for (qsizetype at = 0; at + 128 <= m_directory.size(); at += 128) {
            const int length = std::clamp<int>(u16(m_directory, at + 0x40), 2, 64);
            const QString entry =
                QString::fromUtf16(reinterpret_cast<const char16_t *>(m_directory.constData() + at), length / 2 - 1);
            const quint8 type = u8(m_directory, at + 0x42);
            const quint32 start = u32(m_directory, at + 0x74);
            const quint32 size = u32(m_directory, at + 0x78);
            if (type == 5)
                miniStream = chain(start);
            if (type != 2 || entry.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const QByteArray whole = size < m_cutoff ? miniChain(miniStream, start) : chain(start);
            return whole.size() >= qsizetype(size) ? whole.left(size) : QByteArray();
        }
        return QByteArray();
    }

private:
    qsizetype offset(quint32 sector) const { return (qsizetype(sector) + 1) * m_sector; }

    // A chain of sectors through the allocation table, at most as long as
    // the file has sectors.
    QByteArray chain(quint32 sector) const
    {
        QByteArray out;
        for (quint32 steps = 0; sector < m_sectors && sector < m_fat.size() && steps < m_sectors; ++steps) {
            out += m_file.mid(offset(sector), m_sector);
            sector = m_fat[sector];
        }
        return out;
    }

    QByteArray miniChain(const QByteArray &container, quint32 sector) const
    {
        QByteArray out;
        const quint32 count = quint32(m_miniFat.size() / 4);
        for (quint32 steps = 0; sector != endOfChain && sector < count && steps < count; ++steps) {
            out += container.mid(qsizetype(sector) * 64, 64);
            sector = u32(m_miniFat, 4 * qsizetype(sector));
        }
        return out;
    }

    const QByteArray &m_file;
    int m_sector = 512;
    quint32 m_sectors = 0;
    quint32 m_cutoff = 4096;
    std::vector<quint32> m_fat;
    QByteArray m_directory;
    QByteArray m_miniFat;
};

// A BIFF8 string: its length (two bytes, or one), a byte of flags (bit 0:
// two bytes a character), the characters; rich text and East Asian runs
// after them are passed by.
QString biffString(const QByteArray &record, qsizetype at, bool shortLength)
{
    const int length = shortLength ? u8(record, at) : u16(record, at);
    at += shortLength ? 1 : 2;
    const quint8 flags = u8(record, at++);
    if (flags & 0x08)
        at += 2;  // the count of rich text runs
    if (flags & 0x04)
        at += 4;  // the size of East Asian data
    QString text;
    for (int i = 0; i < length && at < record.size(); ++i) {
        if (flags & 0x01) {
            text += QChar(u16(record, at));
            at += 2;
        } else {
            text += QChar(u8(record, at++));
        }
    }
    return text;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

// Calls record with each record's type and data from the offset on, up to
// the end of its substream.
template <class Record>
void forEachRecord(const QByteArray &stream, qsizetype at, Record &&record)
{
    while (at + 4 <= stream.size()) {
        const quint16 type = u16(stream, at);
        const quint16 length = u16(stream, at + 2);
        const QByteArray data = stream.mid(at + 4, length);
        at += 4 + length;
        if (!record(type, data) || type == 0x000A)  // EOF
            return;
    }
}

// The cells of a sheet's records: the style of each, what formulas were
// saved with, the merged areas, the hidden rows.
void readSheetRecords(const QByteArray &stream, qsizetype at, TBiffSheet &sheet)
{
    quint32 pendingString = 0;  // the formula whose text the next STRING record holds
    bool wantsString = false;
    forEachRecord(stream, at, [&](quint16 type, const QByteArray &r) {
        const int row = u16(r, 0);
        const int column = u16(r, 2);
        switch (type) {
        case 0x0203:  // NUMBER
        case 0x027E:  // RK
        case 0x00FD:  // LABELSST
        case 0x0204:  // LABEL
        case 0x0205:  // BOOLERR
        case 0x0201:  // BLANK
            sheet.CellStyles.insert(TBiffSheet::Key(row, column), u16(r, 4));
            break;
        case 0x00BD:    // MULRK
        case 0x00BE: {  // MULBLANK
            const int step = type == 0x00BD ? 6 : 2;
            for (qsizetype k = 4, c = column; k + step <= r.size() - 2 && c < 0x4000; k += step, ++c)
                sheet.CellStyles.insert(TBiffSheet::Key(row, int(c)), u16(r, k));
            break;
        }
        case 0x0006: {  // FORMULA
            const quint32 key = TBiffSheet::Key(row, column);
            sheet.CellStyles.insert(key, u16(r, 4));
            TBiffSheet::TFormula f;
            if (r.size() >= 14 && u16(r, 12) == 0xFFFF) {
                const quint8 kind = u8(r, 6);
                f.Kind = kind == 0 ? TBiffSheet::TFormula::TKind::Text
                    : kind == 1    ? TBiffSheet::TFormula::TKind::Boolean
                    : kind == 2    ? TBiffSheet::TFormula::TKind::Error
                                   : TBiffSheet::TFormula::TKind::Text;
                f.Number = u8(r, 8);
                if (kind == 2)
                    f.Text = errorText(u8(r, 8));
                wantsString = kind == 0;
                pendingString = key;
            } else if (r.size() >= 14) {
                f.Kind = TBiffSheet::TFormula::TKind::Number;
                std::memcpy(&f.Number, r.constData() + 6, 8);
                f.Number = qFromLittleEndian(f.Number);
            }
            sheet.Formulas.insert(key, f);
            break;
        }
        case 0x0207:  // STRING: the text of the formula before
            if (wantsString)
                sheet.Formulas[pendingString].Text = biffString(r, 0, false);
            wantsString = false;
            break;
        case 0x0208:  // ROW
            if (u16(r, 12) & 0x0020)
                sheet.HiddenRows.insert(row);
            break;
        case 0x00E5:  // MERGEDCELLS
            for (qsizetype k = 2; k + 8 <= r.size() && k < 2 + 8 * qsizetype(u16(r, 0)); k += 8)
                sheet.Merged.push_back({u16(r, k), u16(r, k + 2), u16(r, k + 4), u16(r, k + 6)});
            break;
        default:
            break;
        }
        return true;
    });
}

}  // namespace

namespace {

// Whether a text of the record at the offset (its length in one or two
// bytes, then, in BIFF8, a byte of flags and what they announce) ends
// within it.
bool textFits(const QByteArray &record, qsizetype at, bool shortLength, bool biff8)
{
    const qsizetype length = shortLength ? u8(record, at) : u16(record, at);
    at += shortLength ? 1 : 2;
    if (!biff8)
        return at + length <= record.size();
    if (at >= record.size())
        return length == 0;
    const quint8 flags = u8(record, at++);
    qsizetype end = at + length * ((flags & 0x01) ? 2 : 1);
    if (flags & 0x08)
        end += 2 + 4 * qsizetype(u16(record, at));
    if (flags & 0x04)
        end += 4 + qsizetype(u32(record, at + ((flags & 0x08) ? 2 : 0)));
    return end <= record.size();
}

// Whether the shared strings hold together across the record and its
// continuations: each string's characters, rich text runs and East Asian
// data within them, a continued string's characters starting with their
// flags again.
bool sharedStringsFit(const std::vector<QByteArray> &parts)
{
    std::size_t part = 0;
    qsizetype at = 8;  // after the counts
    const quint32 count = parts.empty() ? 0 : u32(parts[0], 4);
    const auto left = [&] { return part < parts.size() ? parts[part].size() - at : 0; };
    // Moves to the next part when this one is done; false past the last.
    const auto advance = [&] {
        while (part < parts.size() && at >= parts[part].size()) {
            ++part;
            at = 0;
        }
        return part < parts.size();
    };
    for (quint32 k = 0; k < count; ++k) {
        if (!advance() || left() < 3)
            return false;
        const QByteArray &p = parts[part];
        qsizetype chars = u16(p, at);
        quint8 flags = u8(p, at + 2);
        at += 3;
        qsizetype runs = 0, extra = 0;
        if (flags & 0x08) {
            runs = u16(p, at);
            at += 2;
        }
        if (flags & 0x04) {
            extra = u32(p, at);
            at += 4;
        }
        if (at > p.size())
            return false;
        while (chars > 0) {
            if (at >= parts[part].size()) {
                // A string continued: its next characters' flags first.
                if (!advance())
                    return false;
                flags = u8(parts[part], at++);
            }
            const qsizetype size = (flags & 0x01) ? 2 : 1;
            const qsizetype fit = std::min(chars, left() / size);
            if (fit == 0)
                return false;
            chars -= fit;
            at += fit * size;
        }
        // Rich text runs and East Asian data may run on into continuations.
        for (qsizetype rest = 4 * runs + extra; rest > 0;) {
            if (!advance())
                return false;
            const qsizetype step = std::min(rest, left());
            rest -= step;
            at += step;
        }
    }
    return true;
}

// Whether a record holds what FreeXL reads of it: its texts within it, a
// cell's value within it, a shared string that is there, a sheet's
// dimensions within what a sheet of BIFF holds.
bool recordFits(quint16 type, const QByteArray &r, bool biff8, quint32 sharedStrings)
{
    switch (type) {
    case 0x041E:  // FORMAT
        return textFits(r, 2, !biff8, biff8);
    case 0x0085:  // BOUNDSHEET
        return textFits(r, 6, true, biff8);
    case 0x0204:  // LABEL
        return textFits(r, 6, false, biff8);
    case 0x0207:  // STRING
        return textFits(r, 0, false, biff8);
    case 0x00FD:  // LABELSST
        return r.size() >= 10 && u32(r, 6) < sharedStrings;
    case 0x0203:  // NUMBER
        return r.size() >= 14;
    case 0x027E:  // RK
        return r.size() >= 10;
    case 0x0205:  // BOOLERR
        return r.size() >= 8;
    case 0x0006:  // FORMULA
        return r.size() >= 20;
    case 0x00BD:  // MULRK: the first column, six bytes a cell, the last column
        return r.size() >= 12 && (r.size() - 6) % 6 == 0 && u16(r, r.size() - 2) >= u16(r, 2)
            && (u16(r, r.size() - 2) - u16(r, 2) + 1) * 6 == r.size() - 6;
    case 0x0200: {  // DIMENSION: rows and columns up to where BIFF8 reaches
        if (!biff8)
            return r.size() >= 10;
        const quint32 firstRow = u32(r, 0), lastRow = u32(r, 4);
        const quint16 firstColumn = u16(r, 8), lastColumn = u16(r, 10);
        return r.size() >= 12 && firstRow <= lastRow && lastRow <= 65536 && firstColumn <= lastColumn
            && lastColumn <= 256;
    }
    default:
        return true;
    }
}

}  // namespace

bool IsSoundLegacyWorkbook(const QByteArray &file)
{
    TCompoundFile compound(file);
    if (!compound.Open() || !compound.DirectoryIsSound())
        return false;
    QByteArray stream = compound.Stream(QStringLiteral("Workbook"));
    if (stream.isEmpty())
        stream = compound.Stream(QStringLiteral("Book"));
    if (stream.isEmpty())
        return false;
    const bool biff8 = u16(stream, 4) == 0x0600;
    std::vector<QByteArray> strings;  // the shared strings and their continuations
    bool inStrings = false;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = u16(stream, at);
        const quint16 length = u16(stream, at + 2);
        if (length > 8224 || at + 4 + length > stream.size())
            return false;
        const QByteArray r = stream.mid(at + 4, length);
        at += 4 + length;
        inStrings = type == 0x00FC || (inStrings && type == 0x003C);
        if (type == 0x00FC)
            strings.assign(1, r);
        else if (inStrings)
            strings.push_back(r);
        if (!recordFits(type, r, biff8, strings.empty() ? 0 : u32(strings.front(), 4)))
            return false;
    }
    return !biff8 || strings.empty() || sharedStringsFit(strings);
}

std::optional<TBiffSheet> ReadBiffSheet(const QByteArray &file, int sheetIndex)
{
    TCompoundFile compound(file);
    if (!compound.Open())
        return std::nullopt;
    QByteArray stream = compound.Stream(QStringLiteral("Workbook"));
    // BIFF8 only: its first record is a BOF of version 0x0600.
    if (u16(stream, 0) != 0x0809 || u16(stream, 4) != 0x0600)
        return std::nullopt;
    TBiffSheet sheet;
    QHash<int, QString> codes;
    std::vector<int> styleFormats;
    std::vector<qsizetype> sheetStarts;
    forEachRecord(stream, 0, [&](quint16 type, const QByteArray &r) {
        if (type == 0x0022)  // DATEMODE
            sheet.From1904 = u16(r, 0) == 1;
        else if (type == 0x041E)  // FORMAT
            codes.insert(u16(r, 0), biffString(r, 2, false));
        else if (type == 0x00E0)  // XF
            styleFormats.push_back(u16(r, 2));
        else if (type == 0x0085 && u8(r, 5) == 0) {  // BOUNDSHEET of a worksheet
            sheetStarts.push_back(qsizetype(u32(r, 0)));
            sheet.SheetHidden.push_back(u8(r, 4) != 0);
            sheet.SheetNames << biffString(r, 6, true);
        }
        return true;
    });
    for (const int id : styleFormats)
        sheet.StyleFormats.push_back(codes.contains(id) ? codes.value(id) : TCellFormat::BuiltIn(id));
    if (sheetIndex < 0 || std::size_t(sheetIndex) >= sheetStarts.size())
        return std::nullopt;
    readSheetRecords(stream, sheetStarts[std::size_t(sheetIndex)], sheet);
    return sheet;
}
