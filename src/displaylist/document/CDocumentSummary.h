// What a package writer gathers while it writes pages, and writes at the end as the package
// index: one entry per written page (file, name, extents, unit scale, raster files), the other
// files of the package and the document's values.
#pragma once

#include <map>
#include <set>
#include <string>

#include "displaylist/document/PackageIndex.h"

namespace OXU {

class ZODBookMarkTree;

class CDocumentSummary {
 public:
  // Starts afresh for a package of `pages` pages. Their entries are given room at once: a list
  // grown page by page holds its old and its new room together each time it grows, which for
  // a long document is the largest part of the memory it is written in.
  void Reset(bool compressed, size_t pages);
  // The entry of a written page, its file named after the page's index in the package;
  // entries follow in the order pages are written.
  PackagePageEntry& AddPage(const DLRect& extents, int pageIndex, float unitScale);
  // Lists a file of the package once (ignoring case).
  void AddFile(const DLString& name);
  bool HasFile(const DLString& name) const;
  // The index of the page a single-page delivery carries.
  void SetSinglePage(int page);
  PackageIndex& GetIndex() { return index_; }

  // Writes the index, with the bookmarks (renumbered through the map when given).
  bool WriteIndex(const DLString& path, const ZODBookMarkTree* bookmarks, const std::map<int, int>* pageNumberMap);

 private:
  PackageIndex index_;
  // The entry of each page by its index in the package, which names its file.
  std::map<int, size_t> pageEntries_;
  // By PackageNameKey: the files listed.
  std::set<std::u16string> listedFiles_;
};

}  // namespace OXU
