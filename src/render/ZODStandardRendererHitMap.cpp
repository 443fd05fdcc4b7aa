// The hit map: while a region is open, what the screen renderer draws is painted again into the
// hit-map device context in the region's colour (its index), so that the view reads which
// element lies under a pixel. Paper nobody drew on stays white.
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

// Keeps the hit map's regions as a numbered list plus a stack of the open ones, and paints shapes
// into the map in the innermost open region's colour. Groups and elements enter through
// BeginHitRegion, which numbers the region and sets the colour; the shape methods test
// IsInsideHitRegion before they mirror; EndHitRegion hands the colour back to the enclosing
// region. Openings and closings must nest, because EndHitRegion takes whatever lies on top.
// GetHitRegion turns an index back into a region.
void ZODStandardRenderer::ResumeHitMap() { hitMapActive_ = hitMapRaster_ != nullptr && hitMapDC_ != nullptr; }

// Indices start at 0 again afterwards; the hierarchy stacks hold such indices, so they may not
// outlive the list.
void ZODStandardRenderer::ClearHitRegions() {
  hitRegions_.clear();
  openRegionsHierarchy0_.clear();
  openRegionsHierarchy1_.clear();
}

bool ZODStandardRenderer::IsInsideHitRegion() { return hitMapActive_ && insideHitRegion_ && hitMapDC_ != nullptr; }

void ZODStandardRenderer::PushGroup(ZODOutputGroup* group) {
  ZODRenderer::PushGroup(group);
  const bool markupGroup = group != nullptr && group->markupGuid != nullptr &&
                           (group->kind == kMarkupBodyRegion || group->kind == kMarkupLabelRegion);
  bool opened = false;
  if (markupGroup && hitMapActive_ && hitMapDC_ != nullptr) {
    HitRegion region;
    region.kind = group->kind;
    region.markupGuid = *group->markupGuid;
    BeginHitRegion(&region);
    opened = true;
  }
  // A group that opened nothing leaves a flag too, so that PopGroup ends a region just for the
  // groups that began one: a plain group around a markup group gives false, true.
  groupRegions_.push_back(opened);
}

void ZODStandardRenderer::PopGroup() {
  ZODRenderer::PopGroup();
  if (groupRegions_.empty()) return;
  if (groupRegions_.back()) EndHitRegion();
  groupRegions_.pop_back();
}

int ZODStandardRenderer::BeginHitRegion(HitRegion* region) {
  hitMapPenDirty_ = hitMapBrushDirty_ = true;
  if (region == nullptr || !hitMapActive_ || hitMapDC_ == nullptr) return 0;
  // The size before the push is the region's place in the list: with three stored regions the new
  // one is 3. A text region takes no place, so the next region gets the same number.
  region->index = static_cast<int>(hitRegions_.size());
  if (region->kind == HitRegion::kText) {
    hitMapRegionColor_ = kTextRegionColor;
  } else {
    hitMapRegionColor_ = static_cast<COLORREF>(region->index);
    // A region that is its own parent has none. Parents are read before the region joins a stack,
    // or it would find itself: region 2 inside region 0 of hierarchy 0, with hierarchy 1 empty,
    // gets parents 0 and 2.
    region->parentInHierarchy0 = openRegionsHierarchy0_.empty() ? region->index : openRegionsHierarchy0_.back();
    region->parentInHierarchy1 = openRegionsHierarchy1_.empty() ? region->index : openRegionsHierarchy1_.back();
    if (region->hierarchy == 0) openRegionsHierarchy0_.push_back(region->index);
    if (region->hierarchy == 1) openRegionsHierarchy1_.push_back(region->index);
    hitRegions_.push_back(*region);
  }
  openRegions_.push_back(*region);
  insideHitRegion_ = true;
  return region->index;
}

void ZODStandardRenderer::EndHitRegion() {
  if (!hitMapActive_ || hitMapDC_ == nullptr || openRegions_.empty()) return;
  const HitRegion closed = openRegions_.back();
  openRegions_.pop_back();
  // Text regions were never pushed on a hierarchy stack.
  if (closed.kind != HitRegion::kText) {
    std::vector<int>* stack = closed.hierarchy == 0 ? &openRegionsHierarchy0_
                              : closed.hierarchy == 1 ? &openRegionsHierarchy1_
                                                      : nullptr;
    if (stack != nullptr && !stack->empty()) stack->pop_back();
  }
  if (openRegions_.empty()) {
    insideHitRegion_ = false;
    return;
  }
  const HitRegion& top = openRegions_.back();
  hitMapRegionColor_ = top.kind == HitRegion::kText ? kTextRegionColor : static_cast<COLORREF>(top.index);
  hitMapPenDirty_ = true;
}

int ZODStandardRenderer::FindHitRegion(int key) {
  for (const HitRegion& region : hitRegions_) {
    if ((region.kind == 4 || region.kind == 5) && region.key == key) return region.index;
  }
  return -1;
}

// A linked region stands for a parent: with index 5, parents 5 and 2 and hierarchy 0 preferred, 5
// is its own parent, so region 2 is returned. Without a preference the linked region itself is
// returned. White read as an index is 16777215, past the end of a shorter list, and gives null.
const HitRegion* ZODStandardRenderer::GetHitRegion(int index, bool preferHierarchy0, bool preferHierarchy1) const {
  if (index < 0 || index >= static_cast<int>(hitRegions_.size())) return nullptr;
  const HitRegion& region = hitRegions_[static_cast<size_t>(index)];
  if (region.kind != HitRegion::kLinked) return &region;
  int link = index;
  if (preferHierarchy0) {
    link = region.parentInHierarchy0 != index ? region.parentInHierarchy0 : region.parentInHierarchy1;
  } else if (preferHierarchy1) {
    link = region.parentInHierarchy1 != index ? region.parentInHierarchy1 : region.parentInHierarchy0;
  }
  if (link < 0 || link >= static_cast<int>(hitRegions_.size())) return &region;
  return &hitRegions_[static_cast<size_t>(link)];
}

int ZODStandardRenderer::BeginElementGroup(int kind, int subKind, ZODElement* element) {
  HitRegion region;
  region.kind = kind;
  region.key = subKind;
  region.element = element;
  return BeginHitRegion(&region);
}

void ZODStandardRenderer::HitMapPolygon(const DLPoint* points, int count, bool outlineOnly, bool close) {
  if (!IsInsideHitRegion() || points == nullptr || count < 1) return;
  POINT* device = MapPoints(points, count);
  const int savedKind = state_.brushKind;
  // The map needs the whole area filled, whatever brush the visible shape has. The dirty flag is
  // set here and again once the old kind is back, so that neither brush is taken for the other.
  state_.brushKind = kBrushSolid;
  hitMapBrushDirty_ = true;
  if (outlineOnly) {
    SelectObject(hitMapDC_, stockNullBrush_ != nullptr ? stockNullBrush_ : GetStockObject(NULL_BRUSH));
    RealizeHitMapPen(true);
    Polyline(hitMapDC_, device, count);
    if (close) {
      MoveToEx(hitMapDC_, device[0].x, device[0].y, nullptr);
      LineTo(hitMapDC_, device[count - 1].x, device[count - 1].y);
    }
  } else {
    RealizeHitMapBrush();
    RealizeHitMapPen(false);
    Polygon(hitMapDC_, device, count);
  }
  state_.brushKind = savedKind;
  hitMapBrushDirty_ = true;
  ReleaseScratchBuffers();
}

void ZODStandardRenderer::HitMapEllipse(const DLPoint* centre, double radiusX, double radiusY, bool outlineOnly) {
  if (!IsInsideHitRegion() || centre == nullptr) return;
  const DLPoint c = viewState_ != nullptr ? viewState_->GetPageToDevice().TransformPoint(*centre) : *centre;
  // Half a pixel is added outwards before the cut to whole numbers: a device centre of 100 and a
  // radius of 10 give 89 and 110.
  const int left = static_cast<int>(c.x - radiusX - 0.5);
  const int bottom = static_cast<int>(c.y + radiusY + 0.5);
  const int right = static_cast<int>(c.x + radiusX + 0.5);
  const int top = static_cast<int>(c.y - radiusY - 0.5);
  const int savedKind = state_.brushKind;
  state_.brushKind = kBrushSolid;
  hitMapBrushDirty_ = true;
  if (outlineOnly) {
    SelectObject(hitMapDC_, stockNullBrush_ != nullptr ? stockNullBrush_ : GetStockObject(NULL_BRUSH));
    RealizeHitMapPen(true);
  } else {
    RealizeHitMapBrush();
    RealizeHitMapPen(false);
  }
  Ellipse(hitMapDC_, left, top, right, bottom);
  state_.brushKind = savedKind;
  hitMapBrushDirty_ = true;
}

}  // namespace OXU
