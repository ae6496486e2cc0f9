#pragma once

#include <QString>

// Text from outside (a data file's fields and column names) shown in a
// message: control characters are written out as escapes ("\t", "\x1B"),
// so that none reaches a terminal or a dialog raw. Line breaks too, unless
// kept.
enum class TLineBreaks { Escaped, Kept };
QString EscapeControlCharacters(const QString &text, TLineBreaks breaks = TLineBreaks::Escaped);
