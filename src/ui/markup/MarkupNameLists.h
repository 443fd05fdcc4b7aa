// The name lists of the markup manager: "*"-joined markup file names and the recent-file
// lists, which the settings keep newest first, each name followed by "|".
#pragma once

#include <functional>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

// The strings of the list, each followed by the separator, the last separator removed.
DLString JoinStrings(const std::vector<DLString>& list, const DLString& separator);
// Cuts the text at every occurrence of the separator, left to right. Without `keepEmpty` only
// pieces that are not empty are kept; with it every piece is, so an empty text gives one empty
// piece. The list is cleared first; the result is its size.
int SplitString(const DLString& text, const DLString& separator, bool keepEmpty, std::vector<DLString>& list);
// Whether two file names are the same name, ignoring letter case.
bool SameFileName(const DLString& a, const DLString& b);

// A list of recently used files, oldest first. Names compare without regard to case.
class RecentFileList {
 public:
  static constexpr int kMaxStored = 10;

  // An empty name is ignored; an equal name already listed moves to the newest place.
  void Add(const DLString& name);
  void Remove(const DLString& name);
  void Clear() { names_.clear(); }
  bool IsEmpty() const { return names_.empty(); }
  // The newest name; empty for an empty list.
  DLString Newest() const;
  // Up to ten names that are not empty, newest first.
  std::vector<DLString> NewestFirst() const;
  // The text the settings keep: up to ten of the newest names that are not empty and whose
  // file exists, newest first, each followed by "|"; empty when none qualifies.
  DLString ToStoredText(const std::function<bool(const DLString&)>& exists) const;
  // The list read from a stored text: its first ten fields (newest first), kept oldest first;
  // with `exists` given, only names whose file exists.
  void FromStoredText(const DLString& text, const std::function<bool(const DLString&)>& exists);
  const std::vector<DLString>& Names() const { return names_; }

 private:
  std::vector<DLString> names_;
};

}  // namespace OXU
