/*
 * Gathers the package index in memory while pages and files are reported, and writes it in one go
 * at the end. Reset clears the index and both lookups together, because pageEntries_ holds
 * positions in index_.pages.
 */
#include "displaylist/document/CDocumentSummary.h"

#include "displaylist/document/ZODBookMarkTree.h"

namespace OXU {

void CDocumentSummary::Reset(bool compressed, size_t pages) {
  index_ = PackageIndex();
  index_.compressed = compressed;
  index_.pages.reserve(pages);
  pageEntries_.clear();
  listedFiles_.clear();
}

PackagePageEntry& CDocumentSummary::AddPage(const DLRect& extents, int pageIndex, float unitScale) {
  // An index added again refills its first entry: pages 4, 7, 4 give two entries, with 4 still at
  // position 0. The returned reference holds only until index_.pages outgrows its reserved room.
  const auto [at, added] = pageEntries_.try_emplace(pageIndex, index_.pages.size());
  if (added) index_.pages.emplace_back();
  PackagePageEntry& entry = index_.pages[at->second];
  entry.pageId = MakePackagePageFileName(pageIndex, index_.compressed);
  entry.extents = extents;
  entry.hasExtents = true;
  entry.unitScale = unitScale;
  return entry;
}

bool CDocumentSummary::HasFile(const DLString& name) const { return listedFiles_.count(PackageNameKey(name)) != 0; }

void CDocumentSummary::AddFile(const DLString& name) {
  if (listedFiles_.insert(PackageNameKey(name)).second) index_.files.push_back(name);
}

void CDocumentSummary::SetSinglePage(int page) { index_.singlePage = DLString(page); }

bool CDocumentSummary::WriteIndex(const DLString& path, const ZODBookMarkTree* bookmarks,
                                  const std::map<int, int>* pageNumberMap) {
  // Bookmarks of an earlier write go first, so a null or empty tree leaves none.
  index_.bookmarks.reset();
  if (bookmarks && !bookmarks->IsEmpty()) {
    index_.bookmarks = std::make_unique<CXMLElement>();
    index_.bookmarks->SetName(u"BookmarkList");
    bookmarks->WriteXml(*index_.bookmarks, pageNumberMap);
  }
  return WritePackageIndex(path, index_);
}

}  // namespace OXU
