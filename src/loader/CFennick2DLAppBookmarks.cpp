// The bookmarks of a print: each document's bookmark list (the source's outline, as the print
// component found it) becomes the host's bookmarks, in the list's order and nesting, each leading
// to its page and to the place on it.
#include <algorithm>
#include <utility>
#include <vector>

#include "loader/CFennick2DLApp.h"
#include "loader/XmlListFile.h"

namespace OXU {

namespace {

// Bounds of a list that may come from any document list: no outline a person reads is near.
constexpr int kMostBookmarks = 100000;
constexpr int kMostDepth = 64;
// The part of the page a bookmark to a place shows: the page's width, and below the place a
// height of three quarters of it, as a window shows it.
constexpr float kShownHeightPerWidth = 0.75f;

// The bookmark record of a list item of the document whose first page is `firstPage`.
DLBookmarkRecord RecordOf(const CXMLElement& item, int firstPage, int parent, const DLString& title) {
  DLBookmarkRecord record{};
  record.name = title.GetData();
  const int page = item.GetAttributeValue(u"Page").ToInt();
  // An item that leads to no page is listed, not navigable.
  record.action = page >= 0 ? 1 : 0;
  record.page = page >= 0 ? firstPage + page : firstPage;
  record.parent = parent;
  const float x = static_cast<float>(item.GetAttributeValue(u"X").ToDouble());
  const float y = static_cast<float>(item.GetAttributeValue(u"Y").ToDouble());
  const float width = static_cast<float>(item.GetAttributeValue(u"Width").ToDouble());
  const float height = static_cast<float>(item.GetAttributeValue(u"Height").ToDouble());
  // Without a place (or a page size) the bookmark leads to the page as the view shows it.
  if (page < 0 || (x < 0 && y < 0) || width <= 0 || height <= 0) return record;
  record.width = width;
  record.height = std::min(height, width * kShownHeightPerWidth);
  record.centreX = width / 2;
  const float top = y < 0 ? height : y;
  record.centreY = std::clamp(top - record.height / 2, record.height / 2, height - record.height / 2);
  return record;
}

}  // namespace

void CFennick2DLApp::LoadBookmarks() {
  int first = 0;
  for (const auto& document : documents_) {
    if (document->bookmarkListFile.GetLength() > 0) SendBookmarks(*document, first);
    first += static_cast<int>(document->pageFiles.size());
  }
}

void CFennick2DLApp::SendBookmarks(const CFennickDocument& document, int firstPage) {
  CXMLTree tree;
  if (!ReadXmlListFile(tree, document.bookmarkListFile) || !tree.GetName().EqualsNoCase(u"BookmarkList")) return;
  // Depth first without recursion: each item waits with the host's handle of its parent.
  struct Pending {
    const CXMLElement* item;
    int parent;
    int depth;
  };
  std::vector<Pending> pending;
  for (int i = tree.GetChildCount(); i-- > 0;) pending.push_back({tree.GetChild(i), 0, 0});
  int sent = 0;
  while (!pending.empty() && sent < kMostBookmarks) {
    const Pending at = pending.back();
    pending.pop_back();
    if (!at.item || !at.item->GetName().EqualsNoCase(u"Bookmark")) continue;
    const DLString title = at.item->GetAttributeValue(u"Title");
    const int handle = builder_.AddBookmark(RecordOf(*at.item, firstPage, at.parent, title));
    ++sent;
    // Without a handle from the host the children have nothing to hang from.
    if (handle == 0 || at.depth + 1 >= kMostDepth) continue;
    for (int i = at.item->GetChildCount(); i-- > 0;) pending.push_back({at.item->GetChild(i), handle, at.depth + 1});
  }
}

}  // namespace OXU
