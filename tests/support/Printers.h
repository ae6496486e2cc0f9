#pragma once

// Readable Qt values and lengths in test failure messages; included in every
// test file.
#include "core/Units.h"

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << '"' << bytes.toStdString() << '"'; }
inline void PrintTo(TMillimetres length, std::ostream *os) { *os << length.Value() << " mm"; }
inline void PrintTo(TThousandths length, std::ostream *os) { *os << length.Value() << " thousandths"; }
inline void PrintTo(TLabelPixels length, std::ostream *os) { *os << length.Value() << " px"; }
