/*
 * Expands references to named search macros inside a text, working on a vector of records searched
 * by name without regard to case. Expand drives the work: it repeats ExpandMacros and, for regular
 * expressions, ExpandConditionalMacros until a pass changes nothing or the pass limit is reached.
 * A conditional invocation compares macro bodies with quoted values to pick a group, and an
 * unquoted group yields a new reference that a later pass resolves. Every replacement goes through
 * ReplaceAll, which also keeps the length bound.
 */
#include "markup/tools/MacroTable.h"

#include "markup/tools/SearchText.h"

namespace OXU {

namespace {

// Replaces every occurrence of `from` by `to`, left to right, never inside a replacement;
// stops once the text would grow beyond the expansion bound. True when anything was replaced.
bool ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  if (from.empty()) return false;
  bool replaced = false;
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
    // The test uses the length the text would have afterwards, so the replacement that would pass
    // the bound is left undone while earlier ones stay.
    if (text.size() - from.size() + to.size() > MacroTable::kMaxExpandedLength) break;
    text.replace(at, from.size(), to);
    replaced = true;
  }
  return replaced;
}

}  // namespace

void MacroRecord::SetName(std::u16string_view text) {
  name = text;
  // Both references are cached here, so a name assigned straight to the field would leave them
  // stale.
  patternReference = u"\\[" + name + u"]";
  expressionReference = u"[:" + name + u":]";
}

bool MacroRecord::ReplaceIn(std::u16string& text, bool regexKind) const {
  if (regex != regexKind) return false;
  return ReplaceAll(text, regexKind ? expressionReference : patternReference, body);
}

void MacroTable::AddMacro(std::u16string_view name, std::u16string_view body, bool regex, int32_t subExpression,
                          bool simpleOnly) {
  const int index = FindMacroIndex(name);
  // An update keeps the record's place and the first spelling of its name. The place sets the
  // expansion order, and the spelling counts because references are replaced in exact case
  // although lookup ignores case.
  if (index >= 0) {
    MacroRecord& record = records_[static_cast<size_t>(index)];
    record.body = body;
    record.regex = record.regex || regex;
    record.subExpression = subExpression;
    record.simpleOnly = simpleOnly;
    return;
  }
  MacroRecord record;
  record.SetName(name);
  record.body = body;
  record.regex = regex;
  record.subExpression = subExpression;
  record.simpleOnly = simpleOnly;
  records_.push_back(std::move(record));
}

int MacroTable::FindMacroIndex(std::u16string_view name) const {
  for (size_t i = 0; i < records_.size(); ++i)
    if (EqualsIgnoringCase(records_[i].name, name)) return static_cast<int>(i);
  return -1;
}

const MacroRecord* MacroTable::FindMacro(std::u16string_view name) const {
  const int index = FindMacroIndex(name);
  // The pointer leads into records_, so it must not be kept across AddMacro, Clear or the end of a
  // Scope.
  return index >= 0 ? &records_[static_cast<size_t>(index)] : nullptr;
}

bool MacroTable::IsRegexMacro(std::u16string_view name) const {
  const MacroRecord* record = FindMacro(name);
  return record != nullptr && record->regex;
}

bool MacroTable::IsSimpleOnlyMacro(std::u16string_view name) const {
  const MacroRecord* record = FindMacro(name);
  return record != nullptr && record->simpleOnly;
}

bool MacroTable::ExpandMacros(std::u16string& text, bool regexKind, int32_t& firstSubExpression) const {
  bool any = false;
  for (const MacroRecord& record : records_) {
    // Records apply in table order: a body that refers to a later macro is resolved within this
    // pass, one that refers to an earlier macro has to wait for the next.
    if (!record.ReplaceIn(text, regexKind)) continue;
    any = true;
    if (firstSubExpression == 0) firstSubExpression = record.subExpression;
  }
  return any;
}

bool MacroTable::ConditionHolds(std::u16string_view key, std::u16string_view value) const {
  const MacroRecord* record = FindMacro(key);
  // A key that names no macro does not rule the group out.
  return record == nullptr || EqualsIgnoringCase(record->body, value);
}

// For [:(lang="en"{ssn})({other}):] the first group asks whether macro lang has the body en. If so
// the result is [:ssn:]; if not, the second group, which has no conditions and therefore holds,
// gives [:other:].
std::u16string MacroTable::SelectConditionalExpansion(std::u16string_view invocation) const {
  // The "(" of the opening "[:(" opens the first group.
  for (size_t open = invocation.find(u'(', 2); open != std::u16string_view::npos;) {
    const size_t brace = invocation.find(u'{', open + 1);
    if (brace == std::u16string_view::npos) break;
    const size_t closeBrace = invocation.find(u'}', brace + 1);
    // A missing "}" is passed on as npos, since npos + 1 wraps to 0 and would search from the
    // start.
    const size_t closeParen = closeBrace == std::u16string_view::npos ? closeBrace : invocation.find(u')', closeBrace + 1);
    if (closeParen == std::u16string_view::npos) break;  // a group without its "}" or ")" is dropped

    // Conditions: key="value", separated by spaces.
    bool holds = true;
    const std::u16string_view conditions = invocation.substr(open + 1, brace - open - 1);
    for (size_t at = 0; at < conditions.size();) {
      if (conditions[at] == u' ') {
        ++at;
        continue;
      }
      size_t keyEnd = at;
      while (keyEnd < conditions.size() && conditions[keyEnd] != u'=' && conditions[keyEnd] != u' ') ++keyEnd;
      const std::u16string_view key = conditions.substr(at, keyEnd - at);
      const size_t quote = conditions.find(u'"', keyEnd);
      const size_t endQuote = quote == std::u16string_view::npos ? quote : conditions.find(u'"', quote + 1);
      // With no complete quoted value left, the remaining conditions are skipped and those already
      // read decide.
      if (endQuote == std::u16string_view::npos) {
        at = conditions.size();
        continue;
      }
      if (!ConditionHolds(key, conditions.substr(quote + 1, endQuote - quote - 1))) holds = false;
      at = endQuote + 1;
    }

    if (holds) {
      const std::u16string_view inner = Trimmed(invocation.substr(brace + 1, closeBrace - brace - 1));
      // A quoted body is inserted as it stands, without its quotes; an unquoted one is a macro
      // name and becomes a reference.
      if (!inner.empty() && inner.front() == u'"') {
        const size_t end = inner.find(u'"', 1);
        return std::u16string(inner.substr(1, end == std::u16string_view::npos ? inner.size() - 1 : end - 1));
      }
      return u"[:" + std::u16string(inner) + u":]";
    }
    open = invocation.find(u'(', closeParen + 1);
  }
  return std::u16string();
}

bool MacroTable::ExpandConditionalMacros(std::u16string& text) const {
  bool any = false;
  // Each replacement restarts the scan; a bound keeps an invocation that reproduces itself
  // from running forever.
  for (int replacements = 0; replacements < kMaxPasses;) {
    bool replaced = false;
    for (size_t at = text.find(u"[:("); at != std::u16string::npos && text.size() - at >= 4;
         at = text.find(u"[:(", at + 1)) {
      const size_t end = text.find(u']', at + 3);
      if (end == std::u16string::npos) break;  // without its "]" it is plain text
      // A copy, because ReplaceAll rewrites the text while still searching for this string.
      const std::u16string invocation = text.substr(at, end - at + 1);
      const std::u16string expansion = SelectConditionalExpansion(invocation);
      for (int n = 0; n < kMaxPasses && ReplaceAll(text, invocation, expansion); ++n) replaced = true;
      // Positions found before the replacement no longer fit the text, so the scan begins again.
      if (replaced) break;
    }
    if (!replaced) break;
    any = true;
    ++replacements;
  }
  return any;
}

int32_t MacroTable::Expand(std::u16string& text, bool regexKind) const {
  int32_t first = 0;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool changed = ExpandMacros(text, regexKind, first);
    // The call stands before the "||" so that it also runs when ExpandMacros has already changed
    // something.
    if (regexKind) changed = ExpandConditionalMacros(text) || changed;
    if (!changed) break;
  }
  return first;
}

}  // namespace OXU
