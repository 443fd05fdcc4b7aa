/*
 * Joins and splits separator-joined text and keeps lists of recently used names in memory and as
 * stored text. A recent list holds its names oldest first with no two equal but for letter case;
 * Add keeps that rule by removing the equal entry before appending. The reading methods walk the
 * list from its end, so callers see the newest name first. Stored text also runs newest first, so
 * FromStoredText has to turn the order round while loading.
 */
#include "ui/markup/MarkupNameLists.h"

#include <string_view>

namespace OXU {

DLString JoinStrings(const std::vector<DLString>& list, const DLString& separator) {
  DLString joined;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i != 0) joined += separator;
    joined += list[i];
  }
  return joined;
}

// With "*" as separator, "a**b" gives "a", "", "b" when empty pieces are kept, and "a", "b" when
// not. Neither the text nor the separator may be an element of the list, which is cleared before
// they are read.
int SplitString(const DLString& text, const DLString& separator, bool keepEmpty, std::vector<DLString>& list) {
  list.clear();
  const std::u16string_view whole(text.GetData(), static_cast<size_t>(text.GetLength()));
  const std::u16string_view cut(separator.GetData(), static_cast<size_t>(separator.GetLength()));
  const auto keep = [&](std::u16string_view piece) {
    if (keepEmpty || !piece.empty()) list.emplace_back(piece.data(), static_cast<int>(piece.size()));
  };
  // An empty separator is found at every position without moving the search on, so the whole text
  // is taken as one piece instead.
  if (cut.empty()) {
    keep(whole);
    return static_cast<int>(list.size());
  }
  size_t start = 0;
  for (size_t found = whole.find(cut); found != std::u16string_view::npos; found = whole.find(cut, start)) {
    keep(whole.substr(start, found - start));
    // The search goes on after the separator, so matches do not overlap: "***" cut at "**" gives
    // "" and "*".
    start = found + cut.size();
  }
  keep(whole.substr(start));
  return static_cast<int>(list.size());
}

bool SameFileName(const DLString& a, const DLString& b) {
  return a.GetLength() == b.GetLength() && a.EqualsNoCase(b);
}

// The name must not refer to an entry of this list, such as one taken from Names(), because Remove
// may erase it before it is copied.
void RecentFileList::Add(const DLString& name) {
  if (name.GetLength() == 0) return;
  Remove(name);
  names_.push_back(name);
}

void RecentFileList::Remove(const DLString& name) {
  std::erase_if(names_, [&](const DLString& listed) { return SameFileName(listed, name); });
}

DLString RecentFileList::Newest() const { return names_.empty() ? DLString() : names_.back(); }

std::vector<DLString> RecentFileList::NewestFirst() const {
  std::vector<DLString> newest;
  for (auto name = names_.rbegin(); name != names_.rend() && newest.size() < kMaxStored; ++name) {
    if (name->GetLength() != 0) newest.push_back(*name);
  }
  return newest;
}

// The check must be callable here, whereas FromStoredText accepts an empty one and then keeps
// names unchecked.
DLString RecentFileList::ToStoredText(const std::function<bool(const DLString&)>& exists) const {
  DLString text;
  int stored = 0;
  for (auto name = names_.rbegin(); name != names_.rend() && stored < kMaxStored; ++name, ++stored) {
    if (name->GetLength() == 0 || !exists(*name)) continue;
    text += *name;
    text += u"|";
  }
  return text;
}

void RecentFileList::FromStoredText(const DLString& text, const std::function<bool(const DLString&)>& exists) {
  names_.clear();
  std::vector<DLString> fields;
  SplitString(text, DLString(u"|"), false, fields);
  // The cut to ten comes before the check of the files, so a missing file among the first ten is
  // not replaced by a later field.
  if (fields.size() > static_cast<size_t>(kMaxStored)) fields.resize(kMaxStored);
  // The stored text is newest first: the oldest is added first, so that it ends oldest first.
  for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
    if (!exists || exists(*field)) Add(*field);
  }
}

}  // namespace OXU
