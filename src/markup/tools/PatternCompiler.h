// The pattern form of the search language, for users who do not write regular expressions:
// ordinary characters stand for themselves, backslash escapes stand for classes of characters,
// repetition, optional parts, word anchors, groups, alternatives ("\|") and a trailing context.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OXU {

struct PatternElement {
  char16_t character = 0;  // the literal character, or the class letter of an escape
  bool classElement = false;
  bool star = false;      // lazy zero or more
  bool optional = false;  // up to count times
  bool literal = false;   // a quoted character or an escaped backslash
  int32_t count = 1;
  bool groupOpen = false;
  bool groupClose = false;
};

struct PatternAlternative {
  std::vector<PatternElement> main;
  std::vector<PatternElement> context;
};

// What a pattern compiles to: one expression and one context expression per alternative.
struct CompiledPattern {
  std::vector<std::u16string> expressions;
  std::vector<std::u16string> contextExpressions;
  bool singleLine = false;   // "\$": no hit may hold a line break
  bool contextHits = false;  // "\^": the context belongs to the hit
  bool matchCase = false;    // a quoted letter switches match case on for the whole search
};

// Piece n of the pattern between "\|" separators (a backslash pair is never a separator); false
// when it is missing or empty.
bool GetPatternAlternative(std::u16string_view pattern, std::u16string& piece, int n);

// Appends the expression of an element list.
void CompilePatternElements(std::u16string& out, const std::vector<PatternElement>& elements, bool caseFold);

// Compiles every alternative up to the first empty one. The pattern is taken as it is: macro
// references are expanded and punctuation folded by the caller.
CompiledPattern CompilePattern(std::u16string_view pattern, bool matchCase);

}  // namespace OXU
