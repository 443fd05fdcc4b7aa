// The edit script of two texts: runs common to both, runs only in the first and runs only in the
// second, in text order. Texts are UTF-16 and lengths count code units.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

namespace OXU {

class CDLUICallback;

enum class TextDiffOp : int { kDelete = 0, kInsert = 1, kEqual = 2 };

struct TextDiff {
  TextDiffOp op = TextDiffOp::kEqual;
  std::u16string text;
  bool operator==(const TextDiff& other) const = default;
};

// The text as UTF-8 on one line: line feeds, returns, tabs, quotes and backslashes escaped.
std::string EscapedUtf8(std::u16string_view text);
// "delete \"ab\\n\"": the entry for output lines and test failures.
std::string Describe(const TextDiff& diff);

// The delete and equal texts joined give the first text; the insert and equal texts the second.
using TextDiffScript = std::list<TextDiff>;

struct TextDiffSettings {
  // Asked once per step of every bisection whether to go on; null for none.
  CDLUICallback* progress = nullptr;
  // What an empty edit costs in characters, for the efficiency clean-up.
  int16_t editCost = 4;
};

}  // namespace OXU
