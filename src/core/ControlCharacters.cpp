/*
 * Copies text one UTF-16 unit at a time and swaps the control characters (below 0x20, and 0x7F to
 * 0x9F) for visible escapes; everything else, a backslash included, passes unchanged.
 */
#include "core/ControlCharacters.h"

namespace {

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

QString escape(char16_t c)
{
    switch (c) {
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\t':
        return QStringLiteral("\\t");
    default:
        // 0x07 becomes "\x07" and 0x9F "\x9F": two digits suffice, as isControl() admits nothing
        // higher.
        return QStringLiteral("\\x") + QString::number(unsigned(c), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
}

}  // namespace

QString EscapeControlCharacters(const QString &text, TLineBreaks breaks)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (isControl(c) && !(c == u'\n' && breaks == TLineBreaks::Kept))
            out += escape(c);
        else
            out += ch;
    }
    return out;
}
