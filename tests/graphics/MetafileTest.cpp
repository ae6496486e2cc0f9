// Windows metafiles before the libraries read them: whole files of every
// kind of record that carries counts or offsets convert and are drawn, and a
// file damaged in any of those is an unreadable picture, never handed to a
// library that would read past it.
#include "graphics/Metafile.h"
#include "graphics/MetafileCheck.h"
#include "graphics/PictureFile.h"
#include "support/Metafiles.h"
#include "support/TempFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using Metafiles::detail::emfRecord;
using Metafiles::detail::put16;
using Metafiles::detail::put32;
using Metafiles::detail::wmfRecord;

QByteArray words32(std::initializer_list<qint64> values)
{
    QByteArray out;
    for (qint64 v : values)
        put32(out, v);
    return out;
}

QByteArray words16(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        put16(out, v);
    return out;
}

// The bytes with the 32-bit (or 16-bit) field at the offset changed.
QByteArray with32(QByteArray bytes, qsizetype at, qint64 value) { return bytes.replace(at, 4, words32({value})); }
QByteArray with16(QByteArray bytes, qsizetype at, int value) { return bytes.replace(at, 2, words16({value})); }

// Where the first record after a header without a description starts.
constexpr qsizetype kFirst = 88;

const QByteArray kRectangle = emfRecord(43, {0, 0, 999, 999});
// Bounds, three points of 16 bits.
const QByteArray kPolygon16 = emfRecord(86, words32({0, 0, 999, 999, 3}) + words16({0, 0, 999, 0, 500, 999}));
// Bounds, one polygon of three points.
const QByteArray kPolyPolygon16 = emfRecord(91, words32({0, 0, 999, 999, 1, 3, 3}) + words16({0, 0, 999, 0, 500, 999}));
// Bounds, a start and one curve.
const QByteArray kPolyBezier = emfRecord(2, {0, 0, 999, 999, 4, 0, 0, 300, 900, 600, 900, 999, 0});

// EXTTEXTOUTW of "Ab": bounds, graphics mode, scales, then the text's
// reference point, count, offset, options, rectangle and spacing offset,
// the characters and their spacing.
QByteArray textRecord()
{
    const QByteArray fixed = words32({0, 0, 999, 999, 1, 0, 0, 100, 500, 2, 76, 0, 0, 0, 999, 999, 80});
    return emfRecord(84, fixed + words16({'A', 'b'}) + words32({300, 300}));
}

// STRETCHDIBITS of a bitmap of 2 x 2 pixels, 8 bits each, colours from a
// table of two: the header, the table, rows padded to 4 bytes.
QByteArray bitmapRecord(int compression = 0, int pixel = 1)
{
    const int infoAt = 80;
    const int infoBytes = 40 + 4 * 2;
    const int bitsAt = infoAt + infoBytes;
    const int bitsBytes = 8;
    const QByteArray fixed =
        words32({0, 0, 999, 999, 0, 0, 0, 0, 2, 2, infoAt, infoBytes, bitsAt, bitsBytes, 0, 0x00CC0020, 2000, 1000});
    QByteArray info = words32({40, 2, 2});
    info += words16({1, 8});
    info += words32({compression, bitsBytes, 0, 0, 2, 0});
    info += words32({0x000000FF, 0x00FF0000});  // red, blue
    const QByteArray bits =
        QByteArray("\x00", 1) + char(pixel) + QByteArray(2, '\0') + QByteArray("\x01\x00\x00\x00", 4);
    return emfRecord(81, fixed + info + bits);
}

// A comment of EMF+ records: the EMF+ header, and a solid brush as object 0
// whose data size is at byte 52 of the comment.
QByteArray emfPlusRecord()
{
    const QByteArray header = words16({0x4001, 1}) + words32({28, 16, 0xDBC01002, 1, 96, 96});
    const QByteArray brush = words16({0x4008, 0x0100}) + words32({24, 12, 0xDBC01002, 0, 0xFFFF0000});
    return emfRecord(70, words32({4 + header.size() + brush.size(), 0x2B464D45}) + header + brush);
}

// The header grown to 108 bytes, whose pixel format has the size and offset
// given.
QByteArray withPixelFormat(QByteArray bytes, qint64 formatBytes, qint64 formatAt)
{
    bytes.insert(88, QByteArray(20, '\0'));
    bytes = with32(bytes, 4, 108);
    bytes = with32(bytes, 48, bytes.size());
    bytes = with32(bytes, 88, formatBytes);
    return with32(bytes, 92, formatAt);
}

// WMF records with polygons and a bitmap: a triangle; a triangle and a
// square; STRETCHDIB of 2 x 2 pixels of 24 bits (raster operation, colour
// use, source and destination boxes in 11 words, then the bitmap: its
// header and its rows).
const QByteArray kWmfPolygon = wmfRecord(0x0324, {3, 0, 0, 999, 0, 500, 999});
const QByteArray kWmfPolyPolygon =
    wmfRecord(0x0538, {2, 3, 4, 0, 0, 99, 0, 50, 99, 200, 200, 300, 200, 300, 300, 200, 300});

QByteArray wmfBitmapRecord(int width = 2, int height = 2, int headerBytes = 40)
{
    QByteArray parameters = words16({0x0020, 0x00CC, 0, 2, 2, 0, 0, 500, 500, 0, 0});
    parameters += words32({headerBytes, width, height}) + words16({1, 24}) + words32({0, 16, 0, 0, 0, 0});
    parameters += QByteArray::fromHex("0000ff00ff0000000000ff00ffffff00");
    QByteArray r;
    put32(r, 3 + parameters.size() / 2);
    put16(r, 0x0F43);
    return r + parameters;
}

const QString kDescription = QString::fromUtf16(u"Tessavo\0Cijene\0", 15);

struct Picture {
    const char *Name;
    QByteArray Bytes;
};

TEST(MetafileTest, WholePicturesConvertAndAreDrawn)
{
    const QByteArray emf = Metafiles::EmfOf(kRectangle);
    const Picture pictures[] = {
        {"two colours, EMF", Metafiles::TwoColourEmf()},
        {"a description", Metafiles::EmfOf(kRectangle, kDescription)},
        {"a pixel format in the header", withPixelFormat(emf, 0, 0)},
        {"polygons and curves", Metafiles::EmfOf(kPolygon16 + kPolyPolygon16 + kPolyBezier)},
        {"a text", Metafiles::EmfOf(textRecord())},
        {"a bitmap", Metafiles::EmfOf(bitmapRecord())},
        {"EMF+ records in a comment", Metafiles::EmfOf(emfPlusRecord() + kRectangle)},
        {"two colours, placeable WMF", Metafiles::TwoColourWmf()},
        {"two colours, plain WMF", Metafiles::TwoColourWmf().mid(22)},
        {"WMF polygons and a bitmap", Metafiles::WmfOf(kWmfPolygon + kWmfPolyPolygon + wmfBitmapRecord())},
    };
    const TempFolder dir;
    for (const Picture &p : pictures) {
        SCOPED_TRACE(p.Name);
        const bool emf = p.Bytes.startsWith(QByteArray("\x01\x00\x00\x00", 4));
        EXPECT_TRUE(emf ? MetafileCheck::EmfIsSound(p.Bytes) : MetafileCheck::WmfIsSound(p.Bytes));
        QString error;
        const auto loaded = PictureFile::Load(dir.Write(QStringLiteral("picture"), p.Bytes), &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        EXPECT_FALSE(loaded->Picture.IsNull());
    }
}

TEST(MetafileTest, DamagedPicturesAreUnreadable)
{
    const QByteArray emf = Metafiles::EmfOf(kRectangle);
    const QByteArray described = Metafiles::EmfOf(kRectangle, kDescription);
    const QByteArray wmf = Metafiles::TwoColourWmf();
    const qsizetype wmfHeader = 22;
    const qsizetype wmfFirst = wmfHeader + 18;
    const Picture pictures[] = {
        // The header.
        {"a description beyond the header", with32(described, 64, described.size() - 20)},
        {"a description longer than the header", with32(described, 60, 40)},
        {"a description of no characters", with32(described, 60, 0)},
        // Read up to a zero that the bytes after it do not hold.
        {"a description of no characters at a cut end", with32(emf.left(88), 64, 88) + "\x01\x02\x03\x04\x05\x06"},
        {"a pixel format beyond the header", withPixelFormat(emf, 40, 104)},
        {"no handles", with16(emf, 56, 0)},
        {"a file shorter than its header says", emf.left(emf.size() - 4)},
        {"no end of file", with32(emf.left(emf.size() - 20), 48, emf.size() - 20)},
        // Any record.
        {"a size not a multiple of four", with32(emf, kFirst + 4, 22)},
        {"a record of no size", with32(emf, kFirst + 4, 0)},
        {"a record beyond the end", with32(emf, kFirst + 4, 0x10000)},
        {"a second header", Metafiles::EmfOf(emf.left(88))},
        {"an unknown type", with32(emf, kFirst, 200)},
        {"a rectangle without its corners", Metafiles::EmfOf(emfRecord(43, {0, 0}))},
        // Counts and offsets inside records.
        {"more points than the record holds", with32(Metafiles::EmfOf(kPolygon16 + kRectangle), kFirst + 24, 8)},
        {"more polygons than the record holds", with32(Metafiles::EmfOf(kPolyPolygon16 + kRectangle), kFirst + 24, 4)},
        {"a curve without points", Metafiles::EmfOf(emfRecord(2, {0, 0, 999, 999, 0}))},
        {"a text behind its record", with32(Metafiles::EmfOf(textRecord() + kRectangle), kFirst + 48, 92)},
        {"more characters than the text holds", with32(Metafiles::EmfOf(textRecord() + kRectangle), kFirst + 44, 20)},
        {"a bitmap header beyond its record", with32(Metafiles::EmfOf(bitmapRecord()), kFirst + 48, 200)},
        {"more rows than the bitmap's pixels", with32(Metafiles::EmfOf(bitmapRecord() + kRectangle), kFirst + 88, 3)},
        {"a colour beyond the bitmap's table", Metafiles::EmfOf(bitmapRecord(0, 7))},
        {"a run-length packed bitmap", Metafiles::EmfOf(bitmapRecord(1))},
        {"a comment longer than its record", with32(Metafiles::EmfOf(emfPlusRecord()), kFirst + 8, 200)},
        {"EMF+ data beyond its record", with32(Metafiles::EmfOf(emfPlusRecord() + kRectangle), kFirst + 52, 64)},
        // WMF.
        {"a WMF cut in its header", wmf.left(30)},
        {"a WMF header of another size", with16(wmf, wmfHeader + 2, 10)},
        {"a WMF record of fewer than three words", with32(wmf, wmfFirst, 2)},
        {"a WMF record beyond the end", with32(wmf, wmfFirst, 100000)},
        {"a WMF record larger than the header's largest", with32(wmf, wmfHeader + 12, 4)},
        {"a WMF largest record larger than the file", with32(wmf, wmfHeader + 12, 0x7FFFFFFF)},
        {"a WMF without its end record", wmf.left(wmf.size() - 6)},
        {"a WMF polygon of more points than its record", with16(Metafiles::WmfOf(kWmfPolygon), wmfFirst + 6, 100)},
        {"WMF polygons of more points than their record",
         with16(Metafiles::WmfOf(kWmfPolyPolygon), wmfFirst + 6 + 4, 1000)},
        {"a WMF bitmap of far more pixels than it holds", Metafiles::WmfOf(wmfBitmapRecord(0xFFFF, 0xFFFF))},
        {"a WMF bitmap header shorter than its fields", Metafiles::WmfOf(wmfBitmapRecord(2, 2, 8))},
    };
    const QString unreadable =
        QCoreApplication::translate("PictureFile", "metadatoteka sustava Windows koja se ne može pročitati");
    const TempFolder dir;
    for (const Picture &p : pictures) {
        SCOPED_TRACE(p.Name);
        ASSERT_TRUE(Metafile::IsMetafile(p.Bytes));
        EXPECT_FALSE(Metafile::ToSvg(p.Bytes));
        QString error;
        EXPECT_FALSE(PictureFile::Load(dir.Write(QStringLiteral("picture"), p.Bytes), &error));
        EXPECT_EQ(error, unreadable);
    }
}

}  // namespace
