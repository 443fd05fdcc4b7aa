#include "loader/BookmarkListFile.h"

#include <algorithm>
#include <vector>

#include "loader/XmlListFile.h"

namespace OXU {

namespace {

// Bounds of a list that may come from any document list: no outline a person reads is near.
constexpr int kMostBookmarks = 100000;
constexpr int kMostDepth = 64;
constexpr int kMostPages = 1000000;
// Two hundred inches, the largest page a PDF has, in hundredths of a millimetre.
constexpr double kMostSide = 200 * 2540;
// The part of the page a bookmark to a place shows: the page's width, and below the place a
// height of three quarters of it, as a window shows it.
constexpr float kShownHeightPerWidth = 0.75f;

// The bookmark record of a list item of the document whose first page is `firstPage`.
DLBookmarkRecord RecordOf(const CXMLElement& item, int firstPage, int parent, const DLString& title) {
  DLBookmarkRecord record{};
  record.name = title.GetData();
  const int page = item.GetAttributeValue(u"Page").ToInt();
  // An item that leads to no page is listed, not navigable.
  const bool leads = page >= 0 && page < kMostPages;
  record.action = leads ? 1 : 0;
  record.page = leads ? firstPage + page : firstPage;
  record.parent = parent;
  const double x = item.GetAttributeValue(u"X").ToDouble();
  const double y = item.GetAttributeValue(u"Y").ToDouble();
  const double width = item.GetAttributeValue(u"Width").ToDouble();
  const double height = item.GetAttributeValue(u"Height").ToDouble();
  // Without a place (or a page size) the bookmark leads to the page as the view shows it.
  const bool sized = width > 0 && height > 0 && width <= kMostSide && height <= kMostSide;
  const bool placed = (x >= 0 && x <= width) || (y >= 0 && y <= height);
  if (!leads || !sized || !placed) return record;
  const double shown = std::min(height, width * kShownHeightPerWidth);
  const double top = y >= 0 && y <= height ? y : height;
  record.width = static_cast<float>(width);
  record.height = static_cast<float>(shown);
  record.centreX = static_cast<float>(width / 2);
  record.centreY = static_cast<float>(std::clamp(top - shown / 2, shown / 2, height - shown / 2));
  return record;
}

}  // namespace

void SendBookmarkList(const DLString& file, int firstPage, const std::function<int(const DLBookmarkRecord&)>& send) {
  CXMLTree tree;
  if (!ReadXmlListFile(tree, file) || !tree.GetName().EqualsNoCase(u"BookmarkList")) return;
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
    const int handle = send(RecordOf(*at.item, firstPage, at.parent, title));
    ++sent;
    // Without a handle from the host the children have nothing to hang from.
    if (handle == 0 || at.depth + 1 >= kMostDepth) continue;
    for (int i = at.item->GetChildCount(); i-- > 0;) pending.push_back({at.item->GetChild(i), handle, at.depth + 1});
  }
}

}  // namespace OXU
