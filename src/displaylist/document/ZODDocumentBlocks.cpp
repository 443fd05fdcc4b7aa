/*
 * Reads and changes the attribute blocks of a page, addressed by page and block index, both
 * counted from zero. Each call checks the page, fetches it and looks the block up afresh, so a bad
 * index gives zero or false. Colour changes are written into the page's own block entry and then
 * the views are refreshed.
 */
#include "displaylist/document/ZODDocument.h"

#include <vector>

#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/ZODAttributes.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

namespace {

// The pointer leads into the page's own vector, so it holds only until that vector grows or is
// replaced.
DLAttributeBlock* BlockOf(ZODPage* page, int block) {
  if (page == nullptr || block < 0) return nullptr;
  auto& blocks = page->GetAttributeBlocks();
  return static_cast<size_t>(block) < blocks.size() ? &blocks[static_cast<size_t>(block)] : nullptr;
}

bool HasArea(const DLRect& rect) { return rect.GetWidth() > 0.0f || rect.GetHeight() > 0.0f; }

}  // namespace

int ZODDocument::GetBlockCount(int page) {
  ZODPage* content = IsValidPage(page) ? GetPage(page) : nullptr;
  return content != nullptr ? static_cast<int>(content->GetAttributeBlocks().size()) : 0;
}

bool ZODDocument::GetBlockAttributes(int page, int block, DLString& text) {
  const DLAttributeBlock* entry = BlockOf(IsValidPage(page) ? GetPage(page) : nullptr, block);
  if (entry == nullptr || entry->start == nullptr) return false;
  text = entry->start->GetAttributeText();
  return text.GetLength() > 0;
}

bool ZODDocument::SetBlockColor(int page, int block, const DLColor& colour) {
  DLAttributeBlock* entry = BlockOf(IsValidPage(page) ? GetPage(page) : nullptr, block);
  if (entry == nullptr) return false;
  entry->colorFlag = true;
  entry->color = colour;
  // The colour lives only in the loaded page; read again, the page would lose it.
  KeepPageLoaded(page);
  RefreshViews(true);
  return true;
}

bool ZODDocument::ClearBlockColor(int page, int block) {
  DLAttributeBlock* entry = BlockOf(IsValidPage(page) ? GetPage(page) : nullptr, block);
  if (entry == nullptr) return false;
  entry->colorFlag = false;
  RefreshViews(true);
  return true;
}

bool ZODDocument::GetBlockExtents(int page, int block, DLRect& extents) {
  ZODPage* content = IsValidPage(page) ? GetPage(page) : nullptr;
  const DLAttributeBlock* entry = BlockOf(content, block);
  if (entry == nullptr || entry->start == nullptr) return false;
  if (HasArea(entry->extents)) {
    extents = entry->extents;
    return true;
  }
  // What the page draws from the block's start to its end, blocks inside it included.
  ZODDisplayList& list = content->GetDisplayList();
  if (!list.MoveTo(entry->start)) return false;
  bool found = false;
  // Depth starts at 1 for the block itself: a nested start, its end and the block's own end give
  // 2, 1, 0, which stops the walk.
  for (int depth = 1; depth > 0 && list.Next();) {
    ZODElement* element = list.Current();
    if (element == nullptr) continue;
    if (dynamic_cast<ZODDrawStartAttrib*>(element) != nullptr) ++depth;
    else if (element->GetTypeCode() == TypeCode::kEndAttrib) --depth;
    DLRect drawn;
    if (depth > 0 && element->GetExtents(drawn, nullptr) && HasArea(drawn)) {
      // The first rectangle replaces whatever the caller passed in, which would otherwise widen
      // the union.
      if (!found) extents = drawn;
      else extents.Union(drawn);
      found = true;
    }
  }
  return found;
}

}  // namespace OXU
