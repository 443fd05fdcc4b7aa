/*
 * Keeps a sorted list of lines in step with a script. Load builds the lines from the entities;
 * Add, AddAll and Remove then change both sides together. Position searches by halves, so lines_
 * must stay ordered by SearchTermLess after every change. Lines point at commands the script
 * holds, so a command removed from the script in another way calls for a new Load.
 */
#include "ui/tasks/RedactionScriptLines.h"

#include <algorithm>

#include "geometry/DLColor.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "markup/tools/RedactionScriptEntities.h"
#include "platform/crt16/crt16.h"
#include "ui/shell/SearchPrefix.h"

namespace OXU {

namespace {

constexpr char16_t kRegexPrefix[] = u"regex::";
constexpr int kRegexPrefixLength = 7;

uint32_t ColourOf(const CRedactionColor& colour) {
  return DLColor(colour.red, colour.green, colour.blue).ToColorRef();
}

}  // namespace

bool SearchTermLess(const SearchTerm& a, const SearchTerm& b) {
  int order = _wcsicoll(a.text.GetData(), b.text.GetData());
  // "Cat" and "cat" are the same text while both terms ignore case; as soon as one matches case,
  // they are told apart.
  if (order == 0 && (a.matchCase || b.matchCase)) order = wcscoll(a.text.GetData(), b.text.GetData());
  if (order != 0) return order < 0;
  // Colours compare as plain numbers, so blue, in the highest byte, weighs most.
  if (a.colour != b.colour) return a.colour < b.colour;
  return wcscoll(a.reason.GetData(), b.reason.GetData()) < 0;
}

DLString RedactionScriptLines::DisplayText(const DLString& term, bool& regularExpression) {
  regularExpression = term.CompareNoCase(kRegexPrefix, kRegexPrefixLength) == 0;
  // "Regex::\d+" gives "\d+" with the flag set; a term without the prefix comes back unchanged.
  if (!regularExpression) return term;
  return DLString(term.GetData() + kRegexPrefixLength, term.GetLength() - kRegexPrefixLength);
}

size_t RedactionScriptLines::Position(const SearchTerm& term, bool& found) const {
  const auto at = std::lower_bound(lines_.begin(), lines_.end(), term,
                                   [](const Line& line, const SearchTerm& t) { return SearchTermLess(line.term, t); });
  // lower_bound stops at the first line not less than the term; if the term is not less than that
  // line either, the two are equal.
  found = at != lines_.end() && !SearchTermLess(term, at->term);
  return static_cast<size_t>(at - lines_.begin());
}

void RedactionScriptLines::Load() {
  lines_.clear();
  uint32_t colour = defaultColour_;
  for (int i = 0; i < script_.GetEntityCount(); ++i) {
    CRedactionEntity* entity = script_.GetEntity(i);
    // The colour carries on to every later command until another colour entity changes it.
    if (const CRedactionColor* entityColour = entity->AsRedactionColor()) colour = ColourOf(*entityColour);
    CRedactionCommand* command = entity->GetType() == kRedactionCommandType ? entity->AsRedactionCommand() : nullptr;
    if (command == nullptr) continue;
    Line line{{}, command};
    line.term.colour = colour;
    line.term.reason = command->GetComment();
    DLString joined;
    for (int t = 0; t < command->GetTermCount(); ++t) {
      DLString text;
      bool wholeWord = false, matchCase = false, pattern = false;
      command->GetTerm(t, text, wholeWord, matchCase, pattern);
      // A command with several terms is one line: its terms are joined, as in "cat, dog", and the
      // flags of the first stand for all.
      if (t == 0) {
        line.term.wholeWord = wholeWord;
        line.term.matchCase = matchCase;
      } else {
        joined += u", ";
      }
      joined += text;
    }
    line.term.text = DisplayText(joined, line.term.regularExpression);
    bool found = false;
    const size_t at = Position(line.term, found);
    if (!found) lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
  }
}

CRedactionCommand* RedactionScriptLines::AppendEntities(const SearchTerm& term) {
  // The colour must come before its command: Load reads colours in script order, and Remove looks
  // for the colour directly in front.
  auto* colour = static_cast<CRedactionColor*>(script_.CreateEntity(kRedactionColorType));
  const DLColor rgb = DLColor::FromColorRef(term.colour);
  colour->red = rgb.red;
  colour->green = rgb.green;
  colour->blue = rgb.blue;
  auto* command = static_cast<CRedactionCommand*>(script_.CreateEntity(kRedactionCommandType));
  command->AddTerm(term.regularExpression ? EnsureRegexPrefix(term.text) : term.text, term.wholeWord, term.matchCase,
                   term.regularExpression);
  command->SetComment(term.reason);
  return command;
}

int RedactionScriptLines::Add(const SearchTerm& term) {
  bool found = false;
  const size_t at = Position(term, found);
  if (found) return -1;
  // The entities are made only once the term is known to be new, so a refused term leaves the
  // script untouched.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{term, AppendEntities(term)});
  return static_cast<int>(at);
}

void RedactionScriptLines::AddAll(const std::vector<SearchTerm>& terms) {
  std::vector<Line> added;
  added.reserve(terms.size());
  for (const SearchTerm& term : terms) added.push_back(Line{term, nullptr});
  // The sort is stable, so among equal new terms the first given is kept, with its whole word and
  // regular expression flags. Entities are appended in this sorted order, not in the order given.
  std::stable_sort(added.begin(), added.end(),
                   [](const Line& a, const Line& b) { return SearchTermLess(a.term, b.term); });
  std::vector<Line> merged;
  merged.reserve(lines_.size() + added.size());
  size_t old = 0;
  // One merge pass over two sorted lists. With lines b and d, adding c, c and a first keeps a,
  // then b and c, drops the second c, and ends with d: two new commands.
  for (Line& line : added) {
    while (old < lines_.size() && SearchTermLess(lines_[old].term, line.term)) merged.push_back(lines_[old++]);
    const bool equalsOld = old < lines_.size() && !SearchTermLess(line.term, lines_[old].term);
    // Sorted and merged, an equal line can only be the last one kept.
    const bool equalsAdded = !merged.empty() && !SearchTermLess(merged.back().term, line.term);
    if (equalsOld || equalsAdded) continue;
    line.command = AppendEntities(line.term);
    merged.push_back(line);
  }
  while (old < lines_.size()) merged.push_back(lines_[old++]);
  lines_ = std::move(merged);
}

void RedactionScriptLines::Remove(int index) {
  if (index < 0 || index >= GetCount()) return;
  CRedactionCommand* command = lines_[static_cast<size_t>(index)].command;
  for (int i = 0; i < script_.GetEntityCount(); ++i) {
    if (script_.GetEntity(i) != command) continue;
    // The entity in front is fetched before anything is removed. The command goes first, so that i
    // - 1 still names the colour.
    CRedactionEntity* before = script_.GetEntity(i - 1);
    script_.RemoveAt(i);
    if (before != nullptr && before->AsRedactionColor() != nullptr) script_.RemoveAt(i - 1);
    break;
  }
  lines_.erase(lines_.begin() + index);
}

int RedactionScriptLines::IndexOf(const CRedactionCommand* command) const {
  // Lines are ordered by term, not by command, so each must be looked at. A command Load left
  // unlisted gives -1.
  for (int i = 0; i < GetCount(); ++i)
    if (lines_[static_cast<size_t>(i)].command == command) return i;
  return -1;
}

}  // namespace OXU
