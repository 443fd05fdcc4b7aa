// Search macros: names for search expressions, so that users, dialogs and scripts write "\[ssn]"
// (inside patterns) or "[:ssn:]" (inside regular expressions) instead of the expression. Macros
// come from the shipped and the user's macro files, from redaction scripts and from queries;
// the last two are temporary (see MacroTable::Scope).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

struct MacroRecord {
  std::u16string name;
  std::u16string patternReference;     // "\[" name "]"
  std::u16string expressionReference;  // "[:" name ":]"
  std::u16string body;
  bool regex = false;       // the body is a regular expression; otherwise a pattern
  bool simpleOnly = false;  // a "macro:" search of it keeps every hit inside one text piece
  int32_t subExpression = 0;

  void SetName(std::u16string_view text);
  // Replaces every reference of the kind in the text by the body (exact case); true when any.
  bool ReplaceIn(std::u16string& text, bool regexKind) const;
};

class MacroTable {
 public:
  // Expansion stops after this many passes, and once a text grows beyond this length: a macro
  // that refers to itself would otherwise never end.
  static constexpr int kMaxPasses = 32;
  static constexpr size_t kMaxExpandedLength = 1 << 16;

  // Adds a macro, or updates the one of that name: the new body, sub-expression and
  // simple-only flag replace the old; the regex flag stays set once set.
  void AddMacro(std::u16string_view name, std::u16string_view body, bool regex, int32_t subExpression,
                bool simpleOnly);
  int FindMacroIndex(std::u16string_view name) const;  // ignoring case; -1 when absent
  const MacroRecord* FindMacro(std::u16string_view name) const;
  bool IsRegexMacro(std::u16string_view name) const;
  bool IsSimpleOnlyMacro(std::u16string_view name) const;
  const std::vector<MacroRecord>& GetRecords() const { return records_; }
  void Clear() { records_.clear(); }

  // Reads one macro file; an unreadable file is skipped, an unparsable one adds the warning
  // "Could not parse macros xml file." and leaves the table as it was.
  void LoadMacroFile(const DLString& path);

  // One pass of replacement of the kind; firstSubExpression, while 0, takes the
  // sub-expression of the first macro that replaced something.
  bool ExpandMacros(std::u16string& text, bool regexKind, int32_t& firstSubExpression) const;
  // Replaces the conditional invocations "[:( ... )]" by the expression of their first group
  // whose conditions hold; true when any was replaced.
  bool ExpandConditionalMacros(std::u16string& text) const;
  // The expression one invocation selects; empty when no group holds.
  std::u16string SelectConditionalExpansion(std::u16string_view invocation) const;

  // Full expansion: passes until nothing changes, within the bounds above. Regular
  // expressions also expand their conditional invocations. Answers the first macro's
  // sub-expression.
  int32_t Expand(std::u16string& text, bool regexKind) const;

  // Macros added while a scope lives are taken back when it ends; the table's own stay.
  class Scope {
   public:
    explicit Scope(MacroTable* table) : table_(table) {
      if (table_ != nullptr) saved_ = table_->records_;
    }
    ~Scope() {
      if (table_ != nullptr) table_->records_ = std::move(saved_);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    MacroTable* table_;
    std::vector<MacroRecord> saved_;
  };

 private:
  bool ConditionHolds(std::u16string_view key, std::u16string_view value) const;

  std::vector<MacroRecord> records_;
};

}  // namespace OXU
