// The plain forms of the search language: texts without prefix classified by their content,
// phrases compiled into loosely spaced expressions, any-of word lists and regular-expression
// alternatives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace OXU {

// "\[name]" or "[:name:]" where the name holds only letters, digits, "_" and "-" (an empty name
// too): the name; false otherwise.
bool ParseMacroReference(std::u16string_view text, std::u16string& name);

// A text without pattern escapes: its unescaped copy ("\<" and "\>" left out and reported as
// word marks; any other backslash kept with its character). False at the first pattern escape.
struct PlainPhrase {
  std::u16string text;
  bool beginWord = false;
  bool endWord = false;
};
bool IsPlainPhrase(std::u16string_view text, PlainPhrase& phrase);

// The characters a literal must escape to stand for itself in an expression.
void AppendRegexLiteral(std::u16string& out, std::u16string_view text);

// One phrase as an expression. Loose spacing lets white space stretch, lets words run together
// or break over lines, and bridges hyphenation between letters; without it (drawings) every
// character stands for itself.
std::u16string CompilePhrase(std::u16string_view phrase, bool wholeWord, bool looseSpacing);

// The words and double-quoted phrases of an any-of list, in order.
std::vector<std::u16string> SplitAnyOf(std::u16string_view text);

// The pieces of a regular expression between "[:or:]" separators (case-insensitive), up to the
// first empty piece.
std::vector<std::u16string> SplitRegexAlternatives(std::u16string_view text);

}  // namespace OXU
