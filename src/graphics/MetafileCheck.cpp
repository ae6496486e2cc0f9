#include "graphics/MetafileCheck.h"

#include "core/TextFile.h"

#include <QtEndian>

#include <algorithm>

namespace MetafileCheck {

namespace {

// Bytes of a file or of one record in it. Offsets and lengths are 64-bit,
// so sums of 32-bit fields cannot wrap; a field that the bytes do not hold
// reads as zero.
struct Bytes {
    const uchar *Data = nullptr;
    quint64 Size = 0;

    bool Hold(quint64 at, quint64 length) const { return at <= Size && length <= Size - at; }
    quint16 U16(quint64 at) const { return Hold(at, 2) ? qFromLittleEndian<quint16>(Data + at) : 0; }
    quint32 U32(quint64 at) const { return Hold(at, 4) ? qFromLittleEndian<quint32>(Data + at) : 0; }
    qint32 I32(quint64 at) const { return qint32(U32(at)); }
    // What the bytes hold from at on, at most length of it.
    Bytes From(quint64 at, quint64 length = ~quint64(0)) const
    {
        return at <= Size ? Bytes{Data + at, std::min(length, Size - at)} : Bytes{};
    }
    // Where the first character of unit bytes (1 or 2) that is zero lies
    // from at on, or Size when there is none.
    quint64 FirstZero(quint64 at, int unit) const
    {
        for (; Hold(at, unit); at += unit)
            if ((unit == 2 ? U16(at) : Data[at]) == 0)
                return at;
        return Size;
    }
};

Bytes bytesOf(const QByteArray &bytes)
{
    return {reinterpret_cast<const uchar *>(bytes.constData()), quint64(bytes.size())};
}

// ---- Device-independent bitmaps, inside records of either kind ----

bool knownDepth(int bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

// The bytes of a row of pixels, padded to 32 bits.
quint64 rowBytes(quint64 width, int bitCount) { return (width * quint64(bitCount) + 31) / 32 * 4; }

// How a bitmap header says its pixels are stored.
const quint32 biRgb = 0, biRle4 = 2, biBitFields = 3, biJpeg = 4, biPng = 5;

// ---- Enhanced metafiles, as libemf2svg reads them ----

// The record types whose fields the converter reads, the end of file, and
// the last type the format has.
enum EmfType : quint32 {
    EmrHeader = 1,
    EmrPolyBezier = 2,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrPolyBezierTo = 5,
    EmrPolylineTo = 6,
    EmrPolyPolyline = 7,
    EmrPolyPolygon = 8,
    EmrSetWindowExtEx = 9,
    EmrSetWindowOrgEx = 10,
    EmrSetViewportExtEx = 11,
    EmrSetViewportOrgEx = 12,
    EmrEof = 14,
    EmrSetMapMode = 17,
    EmrSetBkMode = 18,
    EmrSetPolyFillMode = 19,
    EmrSetStretchBltMode = 21,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSetBkColor = 25,
    EmrOffsetClipRgn = 26,
    EmrMoveToEx = 27,
    EmrExcludeClipRect = 29,
    EmrIntersectClipRect = 30,
    EmrRestoreDc = 34,
    EmrSetWorldTransform = 35,
    EmrModifyWorldTransform = 36,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrAngleArc = 41,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrRoundRect = 44,
    EmrArc = 45,
    EmrChord = 46,
    EmrPie = 47,
    EmrLineTo = 54,
    EmrArcTo = 55,
    EmrSetArcDirection = 57,
    EmrSelectClipPath = 67,
    EmrComment = 70,
    EmrExtSelectClipRgn = 75,
    EmrBitBlt = 76,
    EmrStretchBlt = 77,
    EmrStretchDiBits = 81,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutA = 83,
    EmrExtTextOutW = 84,
    EmrPolyBezier16 = 85,
    EmrPolygon16 = 86,
    EmrPolyline16 = 87,
    EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89,
    EmrPolyPolyline16 = 90,
    EmrPolyPolygon16 = 91,
    EmrCreateMonoBrush = 93,
    EmrCreateDibPatternBrushPt = 94,
    EmrExtCreatePen = 95,
    EmrSmallTextOut = 108,
    EmrAlphaBlend = 114,
    EmrSetLayout = 115,
    EmrLastType = 122,
};

// The fixed part, in bytes, of each record whose fields the converter reads:
// it reads them whatever the record's size says.
quint32 emfFixedSize(quint32 type)
{
    switch (type) {
    case EmrSetMapMode:
    case EmrSetBkMode:
    case EmrSetPolyFillMode:
    case EmrSetStretchBltMode:
    case EmrSetTextAlign:
    case EmrSetTextColor:
    case EmrSetBkColor:
    case EmrRestoreDc:
    case EmrSelectObject:
    case EmrDeleteObject:
    case EmrSetArcDirection:
    case EmrSelectClipPath:
    case EmrSetLayout:
    case EmrComment:
        return 12;
    case EmrSetWindowExtEx:
    case EmrSetWindowOrgEx:
    case EmrSetViewportExtEx:
    case EmrSetViewportOrgEx:
    case EmrOffsetClipRgn:
    case EmrMoveToEx:
    case EmrLineTo:
    case EmrExtSelectClipRgn:
        return 16;
    case EmrExcludeClipRect:
    case EmrIntersectClipRect:
    case EmrEllipse:
    case EmrRectangle:
    case EmrCreateBrushIndirect:
        return 24;
    case EmrPolyBezier:
    case EmrPolygon:
    case EmrPolyline:
    case EmrPolyBezierTo:
    case EmrPolylineTo:
    case EmrPolyBezier16:
    case EmrPolygon16:
    case EmrPolyline16:
    case EmrPolyBezierTo16:
    case EmrPolylineTo16:
    case EmrCreatePen:
    case EmrAngleArc:
        return 28;
    case EmrPolyPolyline:
    case EmrPolyPolygon:
    case EmrPolyPolyline16:
    case EmrPolyPolygon16:
    case EmrSetWorldTransform:
    case EmrRoundRect:
    case EmrCreateMonoBrush:
    case EmrCreateDibPatternBrushPt:
        return 32;
    case EmrModifyWorldTransform:
    case EmrSmallTextOut:
        return 36;
    case EmrArc:
    case EmrChord:
    case EmrPie:
    case EmrArcTo:
        return 40;
    case EmrExtCreatePen:
        return 52;
    case EmrExtTextOutA:
    case EmrExtTextOutW:
        return 56;
    case EmrStretchDiBits:
        return 80;
    case EmrHeader:
        return 88;
    case EmrBitBlt:
        return 100;
    case EmrExtCreateFontIndirectW:
        return 104;  // a LOGFONT; the converter reads its full name only when the record is longer
    case EmrStretchBlt:
    case EmrAlphaBlend:
        return 108;
    default:
        return 8;
    }
}

// The header. Its description lies within it; the converter reads it as
// two strings of nDescription characters, the second from behind the
// first's terminating zero wherever that lies. The fields of the pixel
// format follow the basic header unless the description starts there.
bool emfHeaderSound(const Bytes &header, const Bytes &file)
{
    if (header.U16(56) == 0)
        return false;  // no handles, though index 0 is reserved
    const quint32 characters = header.U32(60);
    const quint32 description = header.U32(64);
    if (description != 0) {
        if (characters == 0 || description < 88 || !header.Hold(description, 2ULL * characters))
            return false;
        if (!file.Hold(file.FirstZero(description, 2) + 2, 2ULL * characters))
            return false;
    }
    if (header.Size < 100 || (description != 0 && description < 100))
        return true;
    const quint32 formatBytes = header.U32(88);
    const quint32 format = header.U32(92);
    return formatBytes == 0 || (format >= 100 && header.Hold(format, formatBytes));
}

// Points after a count, polygons' point counts before them.
bool emfPointsSound(const Bytes &record, quint32 type)
{
    const bool small = type >= EmrPolyBezier16;
    const quint64 point = small ? 4 : 8;
    switch (type) {
    case EmrPolyPolyline:
    case EmrPolyPolygon:
    case EmrPolyPolyline16:
    case EmrPolyPolygon16:
        return record.Hold(32, 4ULL * record.U32(24) + point * record.U32(28));
    default:
        // A curve's first point is read even when it has none.
        return record.Hold(28, point * record.U32(24))
            && ((type != EmrPolyBezier && type != EmrPolyBezier16) || record.U32(24) > 0);
    }
}

// Text: characters of one or two bytes at an offset, or after the fixed part
// (and a clipping rectangle) of a small text record.
bool emfTextSound(const Bytes &record, quint32 type)
{
    const quint32 noRect = 0x0100, glyphIndices = 0x0010, smallChars = 0x0200;
    if (type == EmrSmallTextOut) {
        const quint32 options = record.U32(20);
        const int unit = (options & smallChars) ? 1 : 2;
        const quint64 text = (options & noRect) ? 36 : 52;
        const quint32 characters = record.U32(16);
        // Without a count the text is read up to a zero.
        return characters > 0 ? record.Hold(text, quint64(unit) * characters)
                              : record.FirstZero(text, unit) < record.Size;
    }
    const int unit = (type == EmrExtTextOutW || (record.U32(52) & glyphIndices)) ? 2 : 1;
    return record.Hold(record.U32(48), quint64(unit) * record.U32(44));
}

// A bitmap inside a record: its header at one offset, its pixels at
// another. The converter passes JPEG and PNG on as they are and unpacks
// plain rows itself (looking colour indices up in the table without
// bounds); run-length packed bitmaps it refuses after unpacking them with a
// decoder that reads past their ends.
bool emfBitmapSound(const Bytes &record, quint64 info, quint32 infoBytes, quint64 bits, quint32 bitsBytes)
{
    if (!record.Hold(info, 40) || !record.Hold(info, infoBytes) || !record.Hold(bits, bitsBytes))
        return false;
    const Bytes header = record.From(info);
    const quint32 compression = header.U32(16);
    if (compression == biJpeg || compression == biPng)
        return true;
    if (compression != biRgb && compression != biBitFields)
        return false;
    const qint64 width = header.I32(4);
    const qint64 height = qAbs(qint64(header.I32(8)));
    const int bitCount = header.U16(14);
    if (width <= 0 || height == 0 || !knownDepth(bitCount))
        return false;
    const quint64 stride = rowBytes(width, bitCount);
    if (quint64(height) > bitsBytes / stride)
        return false;
    if (compression != biRgb || bitCount > 8)
        return true;
    // The table's length as the converter counts it: the colours used, or
    // all that the depth allows but no more than there are pixels.
    const quint32 used = header.U32(32);
    const quint64 colours = used != 0 ? used : std::min(quint64(1) << bitCount, quint64(width * height));
    if (!record.Hold(info + 40, 4 * colours))
        return false;
    const Bytes pixels = record.From(bits);
    for (qint64 y = 0; y < height; ++y)
        for (qint64 x = 0; x < width; ++x) {
            const quint64 bit = quint64(x) * bitCount;
            const uint byte = pixels.Data[quint64(y) * stride + bit / 8];
            const quint64 index = ((byte << (bit % 8)) & 0xFF) >> (8 - bitCount);  // the leftmost pixel highest
            if (index >= colours)
                return false;
        }
    return true;
}

// EMF+ records, as the converter walks them through a comment: a type it
// knows, a size that is whole and within the comment, and data within the
// record. An object continued in the next record starts with its total
// size.
bool emfPlusSound(const Bytes &records)
{
    const quint16 object = 8, continued = 0x8000;
    for (quint64 at = 0; at < records.Size;) {
        const Bytes record = records.From(at);
        const int type = record.U16(0) & 0x3F;
        const quint32 size = record.U32(4);
        const quint32 dataSize = record.U32(8);
        if (type < 1 || type > 58 || size < 12 || size % 4 != 0 || !record.Hold(0, size) || dataSize > size - 12)
            return false;
        if (type == object && (record.U16(2) & continued) && dataSize < 4)
            return false;
        at += size;
    }
    return true;
}

bool emfCommentSound(const Bytes &record)
{
    const quint32 dataBytes = record.U32(8);
    if (!record.Hold(12, dataBytes))
        return false;
    if (dataBytes < 4)
        return true;
    const quint32 spool = 0, pub = 0x43494447, emfPlus = 0x2B464D45;
    const quint32 ident = record.U32(12);
    if (ident == spool || ident == pub)
        return dataBytes >= 8;  // a second identifier follows
    if (ident == emfPlus)
        return emfPlusSound(record.From(16, dataBytes - 4));
    return true;
}

bool emfRecordSound(const Bytes &record, quint32 type, const Bytes &file)
{
    if (type == 0 || type > EmrLastType || record.Size < emfFixedSize(type))
        return false;
    switch (type) {
    case EmrHeader:
        return emfHeaderSound(record, file);
    case EmrPolyBezier:
    case EmrPolygon:
    case EmrPolyline:
    case EmrPolyBezierTo:
    case EmrPolylineTo:
    case EmrPolyPolyline:
    case EmrPolyPolygon:
    case EmrPolyBezier16:
    case EmrPolygon16:
    case EmrPolyline16:
    case EmrPolyBezierTo16:
    case EmrPolylineTo16:
    case EmrPolyPolyline16:
    case EmrPolyPolygon16:
        return emfPointsSound(record, type);
    case EmrExtTextOutA:
    case EmrExtTextOutW:
    case EmrSmallTextOut:
        return emfTextSound(record, type);
    case EmrComment:
        return emfCommentSound(record);
    case EmrBitBlt:
        // Without pixels it fills with the brush.
        return record.U32(96) == 0
            || emfBitmapSound(record, record.U32(84), record.U32(88), record.U32(92), record.U32(96));
    case EmrStretchBlt:
    case EmrAlphaBlend:
        return emfBitmapSound(record, record.U32(84), record.U32(88), record.U32(92), record.U32(96));
    case EmrStretchDiBits:
        return emfBitmapSound(record, record.U32(48), record.U32(52), record.U32(56), record.U32(60));
    case EmrCreateMonoBrush:
    case EmrCreateDibPatternBrushPt:
        // The converter compares and keeps a pattern by the pixels' length
        // counted from its header.
        return record.Hold(record.U32(16), record.U32(28))
            && emfBitmapSound(record, record.U32(16), record.U32(20), record.U32(24), record.U32(28));
    default:
        return true;
    }
}

// ---- Windows metafiles, as libwmf reads them ----

const quint32 placeableKey = 0x9AC6CDD7;
const quint64 placeableBytes = 22;
const quint64 headerBytes = 18;

// The functions of the records whose parameters libwmf follows.
enum WmfFunction : quint16 {
    MetaDibCreatePatternBrush = 0x0142,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaPolyPolygon = 0x0538,
    MetaDibBitBlt = 0x0940,
    MetaDibStretchBlt = 0x0B41,
    MetaSetDibToDev = 0x0D33,
    MetaStretchDib = 0x0F43,
};

// A bitmap at the end of a record's parameters. libwmf steps over the
// header whatever its size says, and makes room for the colours the header
// names and for all rows, 16 bits a side (the record's own or the
// header's), before it reads them.
bool wmfBitmapSound(const Bytes &dib, quint16 width, quint16 height)
{
    const quint32 infoBytes = dib.U32(0);
    const bool core = infoBytes == 12;  // the older header, of 16-bit sizes and no compression
    if (!(core || infoBytes >= 40) || !dib.Hold(0, infoBytes))
        return false;
    const qint64 infoWidth = core ? dib.U16(4) : dib.I32(4);
    const qint64 infoHeight = qAbs(core ? qint64(dib.U16(6)) : qint64(dib.I32(8)));
    const int bitCount = dib.U16(core ? 10 : 14);
    const quint32 compression = core ? biRgb : dib.U32(16);
    const quint64 tableBytes = core ? 0 : 4ULL * dib.U32(32);
    if (infoWidth <= 0 || infoWidth > 0xFFFF || infoHeight == 0 || infoHeight > 0xFFFF || !knownDepth(bitCount)
        || !dib.Hold(infoBytes, tableBytes))
        return false;
    // Four bits packed in runs are unpacked to a byte each.
    const quint64 rows =
        rowBytes(width ? width : infoWidth, compression == biRle4 ? 8 : bitCount) * (height ? height : infoHeight);
    if (compression == biRgb || compression == biBitFields)
        return rows <= dib.Size - infoBytes - tableBytes;
    return rows <= quint64(TextFile::MaxPictureBytes);
}

// Points after their count; polygons' point counts before their points.
// libwmf makes room for each polygon's points before it reads them.
bool wmfRecordSound(const Bytes &parameters, quint16 function)
{
    switch (function) {
    case MetaPolygon:
    case MetaPolyline:
        return parameters.Hold(2, 4ULL * parameters.U16(0));
    case MetaPolyPolygon: {
        const quint16 polygons = parameters.U16(0);
        quint64 points = 0;
        for (quint16 i = 0; i < polygons; ++i)
            points += parameters.U16(2 + 2ULL * i);
        return parameters.Hold(2, 2ULL * polygons + 4 * points);
    }
    case MetaDibBitBlt:
        // Of nine parameters it copies no bitmap.
        return parameters.Size == 18 || wmfBitmapSound(parameters.From(16), 0, 0);
    case MetaDibStretchBlt:
        return wmfBitmapSound(parameters.From(20), 0, 0);
    case MetaStretchDib:
        return wmfBitmapSound(parameters.From(22), 0, 0);
    case MetaSetDibToDev:
        return wmfBitmapSound(parameters.From(18), parameters.U16(4), parameters.U16(2));
    case MetaDibCreatePatternBrush:
        return wmfBitmapSound(parameters.From(4), 0, 0);
    default:
        return true;
    }
}

}  // namespace

bool EmfIsSound(const QByteArray &bytes)
{
    const Bytes all = bytesOf(bytes);
    // The header's size of the whole file; what lies behind it is not read.
    const quint32 fileBytes = all.U32(48);
    if (fileBytes > all.Size)
        return false;
    const Bytes file = all.From(0, fileBytes);
    for (quint64 at = 0;;) {
        const quint32 type = file.U32(at);
        const quint32 size = file.U32(at + 4);
        if (size < 8 || size % 4 != 0 || !file.Hold(at, size) || (type == EmrHeader) != (at == 0))
            return false;
        if (!emfRecordSound(file.From(at, size), type, file))
            return false;
        at += size;
        if (type == EmrEof)
            return true;
    }
}

bool WmfIsSound(const QByteArray &bytes)
{
    const Bytes all = bytesOf(bytes);
    const Bytes file = all.From(all.U32(0) == placeableKey ? placeableBytes : 0);
    if (!file.Hold(0, headerBytes) || (file.U16(0) != 1 && file.U16(0) != 2) || file.U16(2) != 9)
        return false;
    // The largest record's parameters, in 16-bit words: the reader keeps
    // room for that many, which a file cannot hold more of than it has.
    const quint32 largest = file.U32(12);
    if (2ULL * largest > file.Size)
        return false;
    for (quint64 at = headerBytes;;) {
        const quint32 words = file.U32(at);
        if (words < 3 || !file.Hold(at, 2ULL * words) || words - 3 > largest)
            return false;
        const quint16 function = file.U16(at + 4);
        if (function == 0)
            return words == 3;  // the end record
        if (!wmfRecordSound(file.From(at + 6, 2ULL * words - 6), function))
            return false;
        at += 2ULL * words;
    }
}

}  // namespace MetafileCheck
