#include "ui/shell/SearchPrefix.h"

#include <array>
#include <string_view>

namespace OXU {

namespace {

constexpr std::array<std::u16string_view, 6> kKindWords = {u"regex", u"macro", u"anyof", u"oxu", u"phrase", u"name"};
constexpr std::array<std::u16string_view, 1> kRegexWord = {u"regex"};

// The characters that end a line, over which a prefix never runs.
bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }

struct PrefixMatch {
  size_t start = 0;
  size_t end = 0;  // one past the prefix's last colon
};

// The leftmost prefix of one of `words` in the text. A prefix is a word, its colon and then
// everything up to the last colon of the same line, so a line is scanned at most twice.
template <size_t N>
bool FindPrefix(std::u16string_view text, const std::array<std::u16string_view, N>& words, PrefixMatch& match) {
  for (size_t lineStart = 0; lineStart < text.size();) {
    size_t lineEnd = lineStart;
    size_t lastColon = std::u16string_view::npos;
    for (; lineEnd < text.size() && !IsLineEnd(text[lineEnd]); ++lineEnd) {
      if (text[lineEnd] == u':') lastColon = lineEnd;
    }
    if (lastColon != std::u16string_view::npos) {
      for (size_t at = lineStart; at < lastColon; ++at) {
        for (const std::u16string_view word : words) {
          const size_t colon = at + word.size();
          if (colon < lastColon && text.compare(at, word.size(), word) == 0 && text[colon] == u':') {
            match = {at, lastColon + 1};
            return true;
          }
        }
      }
    }
    lineStart = lineEnd + 1;
  }
  return false;
}

std::u16string_view View(const DLString& text) {
  return {text.GetData(), static_cast<size_t>(text.GetLength())};
}

}  // namespace

bool HasSearchPrefix(const DLString& text) {
  PrefixMatch match;
  return FindPrefix(View(text), kKindWords, match);
}

bool SplitSearchPrefix(const DLString& text, DLString& prefix, DLString& rest) {
  const std::u16string_view view = View(text);
  PrefixMatch match;
  if (!FindPrefix(view, kKindWords, match)) return false;
  const std::u16string_view found = view.substr(match.start, match.end - match.start);
  const std::u16string_view after = view.substr(match.end);
  prefix = DLString(found.data(), static_cast<int>(found.size()));
  rest = DLString(after.data(), static_cast<int>(after.size()));
  return true;
}

DLString EnsureRegexPrefix(const DLString& text) {
  PrefixMatch match;
  if (FindPrefix(View(text), kRegexWord, match)) return text;
  DLString prefixed(u"regex::");
  prefixed += text;
  return prefixed;
}

}  // namespace OXU
