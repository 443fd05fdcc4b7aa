// What views ask of a document to show a page: its header's flags, its drawing and its layers.
#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTableDefineLayer.h"
#include "render/ZODLayerVisibilityTable.h"

namespace OXU {

bool ZODDocument::GetPageHeaderFlag(int page, int flag) const {
  // False also stands for a page that is not loaded, an unknown flag number or a page without a
  // header, so it does not prove that the flag is off.
  if (!IsPageLoaded(page) || flag < 0 || flag >= ZODHeader::kFlagCount) return false;
  const ZODHeader* header = slots_[page].page->GetHeader();
  return header != nullptr && header->GetFlag(static_cast<ZODHeader::Flag>(flag));
}

bool ZODDocument::HasDocumentBehavior(int page) {
  if (forceDocView_) return true;
  // A negative value means undecided. The first loaded page asked about settles the answer for the
  // document; a page not loaded yet answers false but leaves the matter open for a later call.
  if (documentBehavior_ < 0 && IsPageLoaded(page))
    documentBehavior_ = GetPageHeaderFlag(page, ZODHeader::kOpenInZoomWidthMode) ? 1 : 0;
  return documentBehavior_ == 1;
}

void ZODDocument::RenderPage(ZODRenderer& renderer, int page) {
  if (ZODPage* content = GetPage(page)) content->GetDisplayList().Render(renderer, nullptr);
}

void ZODDocument::FlipRaster(bool horizontal, int page) {
  ZODPage* content = GetPage(page);
  if (content == nullptr) return;
  ZODDisplayList& list = content->GetDisplayList();
  for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) {
    // The walk ends at the first element that reports a flip, so one call flips one raster. Views
    // are refreshed only in that case.
    if (*it != nullptr && (*it)->FlipRaster(horizontal)) {
      RefreshViews(true);
      return;
    }
  }
}

bool ZODDocument::SnapSearch(int page, const DLPoint& point, DLVector& offset, const DLRect& search, int& kind) {
  ZODPage* content = GetPage(page);
  return content != nullptr && content->GetDisplayList().HitTest(point, offset, search, kind);
}

void ZODDocument::GetPageLayerTable(int page, ZODLayerVisibilityTable& out) {
  // The table is emptied before the page is looked up, so a missing page leaves no layers of an
  // earlier one.
  out = ZODLayerVisibilityTable();
  ZODPage* content = GetPage(page);
  if (content == nullptr) return;
  for (const auto& [index, element] : content->GetLayerDefinitions()) {
    // Definitions of another element type are left out rather than treated as errors.
    const auto* layer = dynamic_cast<const ZODTableDefineLayer*>(element);
    if (layer != nullptr) out.SetLayer(index, layer->IsOnByDefault(), &layer->GetName());
  }
}

bool ZODDocument::SyncLayerVisibility(ZODLayerVisibilityTable& table, int page) {
  ZODLayerVisibilityTable pageTable;
  GetPageLayerTable(page, pageTable);
  // With the same layers the caller's table is kept, so layers switched on or off stay that way
  // from page to page. Otherwise the page's defaults replace it, and true tells the caller so.
  if (table.HasSameLayers(pageTable)) return false;
  table = pageTable;
  return true;
}

bool ZODDocument::GetPageLayer(int page, int index, int& id, DLString& name, bool& onByDefault) {
  ZODPage* content = GetPage(page);
  if (content == nullptr) return false;
  const std::map<int32_t, ZODElement*>& layers = content->GetLayerDefinitions();
  auto found = layers.end();
  // A non-negative index counts through the layers in ascending order of id: with ids 4 and 9,
  // index 1 gives 9. A negative index looks up the id passed in.
  if (index >= 0) {
    if (index < static_cast<int>(layers.size())) found = std::next(layers.begin(), index);
  } else {
    found = layers.find(id);
  }
  if (found == layers.end()) return false;
  const auto* layer = dynamic_cast<const ZODTableDefineLayer*>(found->second);
  if (layer == nullptr) return false;
  // The id is both input and output; like the other outputs it is written only once the layer has
  // been found.
  id = found->first;
  name = layer->GetName();
  onByDefault = layer->IsOnByDefault();
  return true;
}

}  // namespace OXU
