// The texts of the markup properties bar and what they read as: numbers typed into its boxes,
// the font sizes a host lists, colour parameters. Typed and host texts are outside input, so
// each reader is bounded and refuses what it cannot read exactly rather than guess.
#pragma once

#include <optional>
#include <vector>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

// A typed number: optional sign, digits with at most one decimal mark (either "." or ","),
// spaces around it; at most kMaxTypedNumber characters. Anything else (exponents, "nan",
// "inf", letters, a text longer than any box takes) is refused.
constexpr int kMaxTypedNumber = 32;
std::optional<double> ParseTypedNumber(const DLString& text);

// The value with `decimals` digits after the point; with `trim`, trailing zeros of the fraction
// go, and the point with them.
DLString FormatBarNumber(double value, int decimals, bool trim);

// The font sizes the host lists, separated by "|": the values above 0 and below 10.001, in
// their order. Only the first kMaxTextHeights pieces are read: a longer list is cut there.
constexpr int kMaxTextHeights = 64;
std::vector<double> ParseTextHeights(const DLString& text);

// A colour parameter as 0x00BBGGRR: one of the sixteen colour names (any letter case), else the
// last six characters as hexadecimal RRGGBB (so "#FF0000", "0xFF0000" and "1FF0000" are red).
// Empty, a shorter text or one whose last six are not all hexadecimal digits reads as nothing.
std::optional<COLORREF> ParseColorParameter(const DLString& text);

}  // namespace OXU
