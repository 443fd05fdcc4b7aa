// The document's bookmarks: the top-level list in order, lookups by GUID over every level, and
// their form in a package index ("BookmarkList" of nested "Bookmark" elements).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "displaylist/document/ZODBookMark.h"

namespace OXU {

class CXMLElement;

// Told after the tree changed (operation 1).
class IBookMarkTreeListener {
 public:
  virtual void OnBookMarkTreeChanged(int operation) = 0;

 protected:
  ~IBookMarkTreeListener() = default;
};

class ZODBookMarkTree {
 public:
  static constexpr int kChanged = 1;

  // Adds the child as the last child of the parent, or at the top level without a parent.
  // Nothing is added while the tree is read-only. Answers the added bookmark or null.
  ZODBookMark* AddChild(ZODBookMark* parent, std::unique_ptr<ZODBookMark> child);
  // Puts the bookmark first at the top level, as AddChild does (pages put in front of the
  // others have theirs first).
  ZODBookMark* AddFirst(std::unique_ptr<ZODBookMark> bookmark);
  // The bookmark of that GUID at any level, or null.
  ZODBookMark* FindByGuid(const GUID& guid) const;
  const std::vector<std::unique_ptr<ZODBookMark>>& GetTopLevel() const { return topLevel_; }
  bool IsEmpty() const { return topLevel_.empty(); }
  void Clear() { topLevel_.clear(); }

  bool IsReadOnly() const { return readOnly_ != 0; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly ? 1 : 0; }
  void SetListener(IBookMarkTreeListener* listener) { listener_ = listener; }

  // Writes the bookmarks as children of `list`. With a page-number map (old page → new page)
  // only bookmarks of mapped pages are written, renumbered; the children of a dropped bookmark
  // take its place.
  void WriteXml(CXMLElement& list, const std::map<int, int>* pageNumberMap) const;
  // Replaces the bookmarks with those of a "BookmarkList" element.
  void ReadXml(const CXMLElement& list);
  // Adds the bookmarks of a "BookmarkList" element after the others, their pages counted from
  // `firstPage` (the pages of a package that joins the document there).
  void AppendXml(const CXMLElement& list, int firstPage);
  // Bookmarks of page `from` or later follow their pages `by` pages on.
  void ShiftPages(int from, int by);

 private:
  std::vector<std::unique_ptr<ZODBookMark>> topLevel_;
  uint8_t readOnly_ = 0;
  IBookMarkTreeListener* listener_ = nullptr;
};

}  // namespace OXU
