// The phrase lines of the redaction script editor over the script they edit: one line per search
// command, in the order of their search terms, each knowing its command. Adding a line appends a
// colour entity and a command to the script; removing one takes the command and the colour
// entity right before it. The script's other entities are kept as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class CRedactionCommand;
class CRedactionScriptBuilder;

// What a line stands for. Lines are ordered by their text ignoring case, then (when either
// matches case) with case, then by colour, then by reason; two that compare equal are one line.
// Whole word and regular expression take no part in the order.
struct SearchTerm {
  DLString text;
  bool matchCase = false;
  bool wholeWord = false;
  bool regularExpression = false;
  DLString reason;
  uint32_t colour = 0;  // red in the low byte, then green, then blue
};
bool SearchTermLess(const SearchTerm& a, const SearchTerm& b);

class RedactionScriptLines {
 public:
  struct Line {
    SearchTerm term;
    CRedactionCommand* command = nullptr;  // held by the script
  };

  // `defaultColour` is the colour of a command without a colour entity before it.
  RedactionScriptLines(CRedactionScriptBuilder& script, uint32_t defaultColour)
      : script_(script), defaultColour_(defaultColour) {}

  // Lines for the script's commands; a command whose line equals an earlier one stays in the
  // script unlisted.
  void Load();
  // A new line for the term with its entities appended to the script: its index, or -1 when an
  // equal line is there (nothing changes then).
  int Add(const SearchTerm& term);
  // Adds every term as Add does, the lines ordered once at the end: for long lists.
  void AddAll(const std::vector<SearchTerm>& terms);
  void Remove(int index);
  int GetCount() const { return static_cast<int>(lines_.size()); }
  const Line& GetLine(int index) const { return lines_[static_cast<size_t>(index)]; }
  // The index of the line of the command; -1 when none.
  int IndexOf(const CRedactionCommand* command) const;

  // What the user sees of a term: without a leading "regex::" prefix.
  static DLString DisplayText(const DLString& term, bool& regularExpression);

 private:
  // The position of an equal line, or where the term belongs with `found` false.
  size_t Position(const SearchTerm& term, bool& found) const;
  CRedactionCommand* AppendEntities(const SearchTerm& term);

  CRedactionScriptBuilder& script_;
  uint32_t defaultColour_;
  std::vector<Line> lines_;
};

}  // namespace OXU
