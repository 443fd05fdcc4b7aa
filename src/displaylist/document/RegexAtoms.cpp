/*
 * Finds where an escape or a bracketed class ends by scanning the expression's text, without
 * compiling it. An escape is sorted by the character behind its backslash, while a class is walked
 * member by member to its closing bracket. Both give the position just after the atom, where a
 * reader goes on, or nullopt for a form they do not follow.
 */
#include "displaylist/document/RegexAtoms.h"

namespace OXU {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool IsAsciiAlnum(char16_t c) {
  return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::optional<EscapeAtom> ReadEscapeAtom(std::u16string_view text, size_t at) {
  if (at + 1 >= text.size()) return std::nullopt;
  const char16_t c = text[at + 1];
  size_t end = at + 2;
  if (std::u16string_view(u"bBAzZ`'<>").find(c) != std::u16string_view::npos) return EscapeAtom{EscapeAtom::kZeroWidth, end};
  // Classes and control characters.
  if (std::u16string_view(u"dDwWsShHvVluaefnrt").find(c) != std::u16string_view::npos)
    return EscapeAtom{EscapeAtom::kCharacter, end};
  // Braces run to the first }, otherwise at most two hex digits are taken: \x41B ends after the 1,
  // leaving B as the next atom.
  if (c == u'x') {
    if (end < text.size() && text[end] == u'{') {
      const size_t close = text.find(u'}', end);
      if (close == std::u16string_view::npos) return std::nullopt;
      end = close + 1;
    } else {
      for (int digits = 0; digits < 2 && end < text.size() && IsHexDigit(text[end]); ++digits) ++end;
    }
    return EscapeAtom{EscapeAtom::kCharacter, end};
  }
  if (c == u'c') {
    if (end >= text.size()) return std::nullopt;
    return EscapeAtom{EscapeAtom::kCharacter, end + 1};
  }
  // Has to come after the cases above, whose letters would be refused here too.
  if (IsAsciiAlnum(c)) return std::nullopt;
  // A character beyond the BMP takes both its units, so the end never falls inside a pair.
  if (IsHighSurrogate(c) && end < text.size()) ++end;
  return EscapeAtom{EscapeAtom::kLiteral, end};
}

std::optional<ClassAtom> ReadClassAtom(std::u16string_view text, size_t at) {
  ClassAtom atom{0, false};
  size_t i = at + 1;
  if (i < text.size() && text[i] == u'^') ++i;
  // In []a] the class therefore ends at 4, not at 2.
  if (i < text.size() && text[i] == u']') ++i;  // a leading ] is a member
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u']') {
      atom.end = i + 1;
      return atom;
    }
    if (c == u'\\') {
      // The escaped character is passed over unread, so \] does not close the class. A backslash
      // at the very end moves past the text and the class counts as unclosed.
      i += 2;
      continue;
    }
    const char16_t kind = i + 1 < text.size() ? text[i + 1] : 0;
    if (c == u'[' && (kind == u':' || kind == u'=' || kind == u'.')) {
      // After a range's dash the [ ends the range; the engine's reading of what follows is not
      // followed here.
      if (text[i - 1] == u'-') return std::nullopt;
      atom.collating = atom.collating || kind != u':';
      const char16_t closing[] = {kind, u']'};
      const size_t close = text.find(std::u16string_view(closing, 2), i + 2);
      if (close == std::u16string_view::npos || close == i + 2) return std::nullopt;  // none, or an empty name
      // Skips the named element whole, as its own ] would otherwise close the class: in
      // [[:alpha:]] the :] is found at 8, the walk goes on at 10 and the class ends at 11.
      i = close + 2;
      continue;
    }
    ++i;
  }
  return std::nullopt;
}

}  // namespace OXU
