// The characters a match of a search expression can start with, read off the expression, so
// that a search skips the text where no match can start and runs the regular-expression engine
// only at the places left: the engine steps through UTF-16 text a code point at a time and
// costs many times a plain scan of the buffer.
#pragma once

#include <array>
#include <cstdint>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>

#include <boost/regex/icu.hpp>

namespace OXU {

// How every search expression is compiled: Perl syntax, ignoring case unless asked not to.
inline boost::regex_constants::syntax_option_type SearchSyntax(bool matchCase) {
  return matchCase ? boost::regex_constants::perl : boost::regex_constants::perl | boost::regex_constants::icase;
}

// The ASCII characters a one-character atom (a literal, an escape, a class) matches, asked of the
// engine compiled as `SearchSyntax(matchCase)`; nullopt when the atom does not compile.
std::optional<std::bitset<128>> AsciiMatchesOf(std::u16string_view atom, bool matchCase);

struct MatchStarts {
  // With more possible first characters than this the text has too many places to try, and
  // the engine's own scan is as fast.
  static constexpr size_t kMostAscii = 16;

  std::bitset<128> ascii;  // the ASCII characters a match can start with
  bool nonAscii = false;   // whether a match can start with a character beyond ASCII
  // `ascii` split by the character's halves, for Find: bit h of byLowNibble[l] is set when the
  // character 16 h + l is a start.
  std::array<uint8_t, 16> byLowNibble{};

  bool CanStartWith(char16_t c) const { return c < 128 ? ascii[c] : nonAscii; }
  // The first position in [from, end) whose character can start a match; end when none.
  size_t Find(const char16_t* text, size_t from, size_t end) const;
  // The same over UTF-8 bytes: the first ASCII start, or the first byte beyond ASCII when a
  // match can start with a character beyond ASCII. Decoding turns ASCII bytes into the same
  // characters and nothing else into ASCII, so UTF-8 text in which this finds nothing holds no
  // place where a match can start, whatever the text decodes to.
  size_t Find(const char* bytes, size_t from, size_t end) const;
};

// Where matches of an expression can start; nullopt when the expression can match empty text,
// holds a form whose starts are not worked out here (back references, inline options, \G...),
// or starts with so many characters that skipping would not pay. Character classes, escapes and
// literals are tried out with the engine itself, compiled as `SearchSyntax(matchCase)`, so the
// starts are those the engine would accept. `mostAscii` is where skipping stops paying; a
// caller that only asks whether a text can hold a match at all takes every count.
std::optional<MatchStarts> ReadMatchStarts(std::u16string_view expression, bool matchCase,
                                           size_t mostAscii = MatchStarts::kMostAscii);

// A character every match of an expression holds at the same offset from the match's start,
// counted in characters: a text of one unit a character (ASCII bytes) can be searched for it
// alone, and the engine tried only where it lies that far ahead. Read like the starts; nullopt
// when none is known: the offset must not depend on what an earlier part of the expression
// matched, and the character must match only itself (no letter when case is ignored).
struct FixedChar {
  size_t offset = 0;
  char16_t unit = 0;  // ASCII
};

std::optional<FixedChar> ReadFixedChar(std::u16string_view expression, bool matchCase);

}  // namespace OXU
