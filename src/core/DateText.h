#pragma once

#include <QDate>
#include <QString>

#include <optional>

// A date as shops write it: "31.12.2026", "31. 12. 2026." (the Croatian
// final dot and blanks after the dots allowed), "2026-12-31"; blanks around
// it allowed. nullopt when the text is no date or names a day that does
// not exist.
std::optional<QDate> ReadDateText(const QString &text);
