#include "displaylist/document/CDocumentSummary.h"

#include "displaylist/document/ZODBookMarkTree.h"

namespace OXU {

void CDocumentSummary::Reset(bool compressed) {
  index_ = PackageIndex();
  index_.compressed = compressed;
}

PackagePageEntry& CDocumentSummary::AddPage(const DLRect& extents, int pageIndex, float unitScale) {
  const DLString file = MakePackagePageFileName(pageIndex, index_.compressed);
  PackagePageEntry* found = nullptr;
  for (PackagePageEntry& page : index_.pages) {
    if (page.pageId.EqualsNoCase(file)) found = &page;
  }
  if (!found) {
    index_.pages.emplace_back();
    found = &index_.pages.back();
  }
  PackagePageEntry& entry = *found;
  entry.pageId = file;
  entry.extents = extents;
  entry.hasExtents = true;
  entry.unitScale = unitScale;
  return entry;
}

bool CDocumentSummary::HasFile(const DLString& name) const {
  for (const DLString& file : index_.files) {
    if (file.EqualsNoCase(name)) return true;
  }
  return false;
}

void CDocumentSummary::AddFile(const DLString& name) {
  if (!HasFile(name)) index_.files.push_back(name);
}

void CDocumentSummary::SetSinglePage(int page) { index_.singlePage = DLString(page); }

bool CDocumentSummary::WriteIndex(const DLString& path, const ZODBookMarkTree* bookmarks,
                                  const std::map<int, int>* pageNumberMap) {
  index_.bookmarks.reset();
  if (bookmarks && !bookmarks->IsEmpty()) {
    index_.bookmarks = std::make_unique<CXMLElement>();
    index_.bookmarks->SetName(u"BookmarkList");
    bookmarks->WriteXml(*index_.bookmarks, pageNumberMap);
  }
  return WritePackageIndex(path, index_);
}

}  // namespace OXU
