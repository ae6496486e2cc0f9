#pragma once

#include <QString>

#include <cstring>

// The system's own text for an error number, in the language of the locale
// the tests run under, as the program shows it.
inline QString SystemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }
