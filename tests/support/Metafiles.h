#pragma once

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <initializer_list>

// Windows metafiles as clip-art collections hold them, written record by
// record: the frame of a file around records given, and a picture twice as
// wide as high, its left half red and its right half blue, without
// outlines.
namespace Metafiles {

namespace detail {

inline void put16(QByteArray &out, int v)
{
    const auto u = qToLittleEndian<quint16>(quint16(v));
    out.append(reinterpret_cast<const char *>(&u), 2);
}
inline void put32(QByteArray &out, qint64 v)
{
    const auto u = qToLittleEndian<quint32>(quint32(v));
    out.append(reinterpret_cast<const char *>(&u), 4);
}

// A WMF record: its size in 16-bit words, its function, its parameters.
inline QByteArray wmfRecord(int function, std::initializer_list<int> words)
{
    QByteArray r;
    put32(r, 3 + qint64(words.size()));
    put16(r, function);
    for (int w : words)
        put16(r, w);
    return r;
}

// An EMF record: its type, its size in bytes, its 32-bit parameters.
inline QByteArray emfRecord(int type, std::initializer_list<qint64> values)
{
    QByteArray r;
    put32(r, type);
    put32(r, 8 + 4 * qint64(values.size()));
    for (qint64 v : values)
        put32(r, v);
    return r;
}

// An EMF record of parameters given as bytes, padded to whole 32-bit words.
inline QByteArray emfRecord(int type, QByteArray parameters)
{
    parameters.append((4 - parameters.size() % 4) % 4, '\0');
    QByteArray r;
    put32(r, type);
    put32(r, 8 + parameters.size());
    return r + parameters;
}

}  // namespace detail

// A placeable WMF of 2000 x 1000 units at 1000 units an inch: the records
// given and the end record.
inline QByteArray WmfOf(const QByteArray &records)
{
    using namespace detail;
    const QByteArray body = records + wmfRecord(0x0000, {});
    quint32 largest = 0;
    for (qsizetype at = 0; at + 4 <= body.size();) {
        const quint32 words = qFromLittleEndian<quint32>(body.constData() + at);
        largest = std::max(largest, words);
        at += 2 * qsizetype(std::max(words, 3u));
    }
    QByteArray header;
    put16(header, 1);  // in memory
    put16(header, 9);  // header words
    put16(header, 0x0300);
    put32(header, (18 + body.size()) / 2);
    put16(header, 2);  // objects
    put32(header, largest);
    put16(header, 0);
    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7);
    for (int w : {0, 0, 0, 2000, 1000, 1000, 0, 0})
        put16(placeable, w);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    put16(placeable, checksum);
    return placeable + header + body;
}

inline QByteArray TwoColourWmf()
{
    using namespace detail;
    QByteArray body;
    body += wmfRecord(0x020B, {0, 0});                  // SETWINDOWORG y, x
    body += wmfRecord(0x020C, {1000, 2000});            // SETWINDOWEXT y, x
    body += wmfRecord(0x02FA, {5, 0, 0, 0, 0});         // CREATEPENINDIRECT: PS_NULL
    body += wmfRecord(0x012D, {0});                     // SELECTOBJECT
    body += wmfRecord(0x02FC, {0, 0x00FF, 0x0000, 0});  // CREATEBRUSHINDIRECT: solid red
    body += wmfRecord(0x012D, {1});
    body += wmfRecord(0x041B, {1000, 1000, 0, 0});      // RECTANGLE bottom, right, top, left
    body += wmfRecord(0x01F0, {1});                     // DELETEOBJECT
    body += wmfRecord(0x02FC, {0, 0x0000, 0x00FF, 0});  // solid blue
    body += wmfRecord(0x012D, {1});
    body += wmfRecord(0x041B, {1000, 2000, 0, 1000});
    return WmfOf(body);
}

// An EMF of a 2000 x 1000 pixel reference device, 200 x 100 mm: the header
// (with the description given, UTF-16), the records and the end of file.
inline QByteArray EmfOf(const QByteArray &records, const QString &description = {})
{
    using namespace detail;
    const QByteArray body = records + emfRecord(14, {0, 16, 20});  // EOF
    qint64 count = 2;                                              // the header and the end of file
    for (qsizetype at = 0; at + 8 <= records.size(); ++count)
        at += std::max<quint32>(8, qFromLittleEndian<quint32>(records.constData() + at + 4));
    QByteArray text(reinterpret_cast<const char *>(description.utf16()), 2 * description.size());
    text.append((4 - text.size() % 4) % 4, '\0');
    const qint64 headerBytes = 88 + text.size();
    QByteArray header;
    for (qint64 v : {1LL, headerBytes})
        put32(header, v);
    for (qint64 v : {0, 0, 1999, 999})  // bounds, device pixels
        put32(header, v);
    for (qint64 v : {0, 0, 20000, 10000})  // frame, 0.01 mm
        put32(header, v);
    for (qint64 v : {0x464D4520LL, 0x10000LL, headerBytes + body.size(), count})  // signature, version, bytes, records
        put32(header, v);
    put32(header, 2);  // handles (16 bits) and reserved
    for (qint64 v : {qint64(description.size()), description.isEmpty() ? 0LL : 88LL, 0LL})  // description, palette
        put32(header, v);
    for (qint64 v : {2000, 1000, 200, 100})  // device, millimetres
        put32(header, v);
    return header + text + body;
}

inline QByteArray TwoColourEmf()
{
    using namespace detail;
    QByteArray body;
    body += emfRecord(37, {0x80000008});           // SELECTOBJECT: NULL_PEN
    body += emfRecord(39, {1, 0, 0x000000FF, 0});  // CREATEBRUSHINDIRECT 1: solid red
    body += emfRecord(37, {1});
    body += emfRecord(43, {0, 0, 999, 999});       // RECTANGLE
    body += emfRecord(40, {1});                    // DELETEOBJECT
    body += emfRecord(39, {1, 0, 0x00FF0000, 0});  // solid blue
    body += emfRecord(37, {1});
    body += emfRecord(43, {1000, 0, 1999, 999});
    return EmfOf(body);
}

}  // namespace Metafiles
