#pragma once

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

// Windows metafiles as clip-art collections hold them, written record by
// record: a picture twice as wide as high, its left half red and its right
// half blue, without outlines.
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

}  // namespace detail

// Placeable WMF, 2000 x 1000 units at 1000 units an inch.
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
    body += wmfRecord(0x0000, {});  // EOF
    QByteArray header;
    put16(header, 1);  // in memory
    put16(header, 9);  // header words
    put16(header, 0x0300);
    put32(header, (18 + body.size()) / 2);
    put16(header, 2);  // objects
    put32(header, 8);  // largest record, words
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

// EMF of a 2000 x 1000 pixel reference device, 200 x 100 mm.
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
    body += emfRecord(14, {0, 16, 20});  // EOF
    const int records = 10;
    return emfRecord(1, {0,          0,       1999,
                         999,  // bounds, device pixels
                         0,          0,       20000,
                         10000,  // frame, 0.01 mm
                         0x464D4520, 0x10000, 88 + body.size(),
                         records,
                         2,                       // handles (16 bits) and reserved
                         0,          0,       0,  // description, palette
                         2000,       1000,    200,
                         100})  // device, millimetres
        + body;
}

}  // namespace Metafiles
