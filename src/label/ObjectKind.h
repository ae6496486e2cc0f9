#pragma once

#include <cstdint>

// The kinds of objects a label holds, by the number that a definition
// file's "Type" key gives each, as the original program reads them. A kind
// is a class of its own (StickyText.h, StickyImage.h, ...), which
// CreateStickyObject knows by this number; the README's "Adding an object
// kind" lists every file a new one touches.
enum class TObjectKind : std::uint8_t { Text = 0, Image = 1, BarCode = 2, Shape = 3, Line = 4 };

// Every kind, in the order the designer offers them.
inline constexpr TObjectKind ObjectKinds[] = {TObjectKind::Text, TObjectKind::Image, TObjectKind::Shape,
                                              TObjectKind::Line, TObjectKind::BarCode};
