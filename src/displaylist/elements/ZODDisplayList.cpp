/*
 * Answers questions about a whole list by walking its elements in order and gathering what each
 * contributes. Some queries merely forward to the elements; others carry state along the walk,
 * such as the current colours, the clip rectangle, layer visibility or the open hyperlink, so
 * their results depend on record order. A callback that returns false asks Walk to stop, which is
 * how a query ends once its answer is settled.
 */
#include "displaylist/elements/ZODDisplayList.h"

#include <algorithm>

#include "displaylist/elements/ZODClipRecords.h"
#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODElementRoles.h"
#include "displaylist/elements/ZODStateRenderer.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODLayerVisibilityTable.h"

namespace OXU {

namespace {

using namespace TypeCode;

// Rectangles that touch count here (non-strict comparison), unlike DLRect::Overlaps.
bool Touches(const DLRect& a, const DLRect& b) {
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// The common part of two rectangles that touch: x 0..10 clamped to 5..20 gives 5..10.
DLRect ClampTo(const DLRect& r, const DLRect& bounds) {
  return DLRect::FromBounds(std::max(r.minX, bounds.minX), std::max(r.minY, bounds.minY),
                            std::min(r.maxX, bounds.maxX), std::min(r.maxY, bounds.maxY));
}

// The first rectangle replaces whatever result held and later ones widen it, so old bounds passed
// in by a caller do not leak into the union. This needs found to start as false.
void AddToResult(DLRect& result, bool& found, const DLRect& r) {
  if (found) result.Union(r);
  else result = r;
  found = true;
}

}  // namespace

// Leaves extents untouched and answers false when no element gives a rectangle. With
// drawablesOnly, other records are skipped before their GetExtents is called.
bool ZODDisplayList::UnionOfExtents(DLRect& extents, const DLMatrix* matrix, bool drawablesOnly) {
  bool found = false;
  Walk([&](ZODElement* element) {
    DLRect r;
    if ((!drawablesOnly || IsDrawable(element->GetTypeCode())) && element->GetExtents(r, matrix))
      AddToResult(extents, found, r);
    return true;
  });
  return found;
}

bool ZODDisplayList::GetExtents(DLRect& extents, const DLMatrix* matrix) {
  return UnionOfExtents(extents, matrix, false);
}

bool ZODDisplayList::GetDrawableExtents(DLRect& extents, const DLMatrix* matrix) {
  return UnionOfExtents(extents, matrix, true);
}

void ZODDisplayList::AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix,
                                       const ZODElement* block) {
  Walk([&](ZODElement* element) {
    element->AccumulateExtents(stack, matrix, block);
    return true;
  });
}

bool ZODDisplayList::HasTransparency() {
  bool any = false;
  // Stops at the first transparent element; going on would let a later opaque one overwrite any.
  Walk([&](ZODElement* element) { return !(any = element->HasTransparency()); });
  return any;
}

void ZODDisplayList::AppendText(DLString& text) {
  Walk([&](ZODElement* element) {
    if (element->GetTypeCode() == kTruetypeText) element->AppendText(text);
    return true;
  });
}

void ZODDisplayList::FindTextInRectangle(const DLRect& rect, int&, std::vector<int>& runStarts,
                                         std::vector<int>& runEnds) {
  int index = 0;  // the list numbers its own characters from 0
  // The callback captures index by reference, so one counter runs through all text elements of the
  // list.
  Walk([&](ZODElement* element) {
    if (element->GetTypeCode() == kTruetypeText)
      element->FindTextInRectangle(rect, index, runStarts, runEnds);
    return true;
  });
}

void ZODDisplayList::FindTextInPolygon(const DLPoint* points, int count, const DLRect& bounds,
                                       int&, std::vector<int>& runStarts,
                                       std::vector<int>& runEnds) {
  int index = 0;
  Walk([&](ZODElement* element) {
    if (element->GetTypeCode() == kTruetypeText)
      element->FindTextInPolygon(points, count, bounds, index, runStarts, runEnds);
    return true;
  });
}

void ZODDisplayList::AppendToTextIndex(ZODTextIndexBuilder& builder) {
  Walk([&](ZODElement* element) {
    element->AppendToTextIndex(builder);
    return true;
  });
}

// Counts on from the caller's runningIndex, unlike the two find methods above, which start at 0.
// The range may come in either order: 9 and 4 are searched as 4 to 9.
int ZODDisplayList::CollectTextRangeOutlines(CPointList& points, int& runningIndex, int first,
                                             int last) {
  int touched = 0;
  Walk([&](ZODElement* element) {
    if (element->GetTypeCode() == kTruetypeText &&
        element->CollectTextRangeOutline(points, nullptr, runningIndex, std::min(first, last),
                                         std::max(first, last)) == 1)
      ++touched;
    return true;
  });
  return touched;
}

void ZODDisplayList::CollectHyperLinks(std::vector<DLHyperLinkEntry>& links,
                                       const DLMatrix* matrix) {
  int open = -1;  // index of the attribute block being measured
  bool openHasExtents = false;
  Walk([&](ZODElement* element) {
    const uint32_t code = element->GetTypeCode();
    if (code == kStartAttrib || code == kStartAttribEx) {
      DLHyperLinkEntry entry;
      if (auto* attribute = dynamic_cast<ZODAttributeTextRole*>(element))
        entry.text = attribute->GetAttributeText();
      links.push_back(entry);
      // An index is kept rather than a pointer, because links can grow during the walk and move
      // its entries.
      open = static_cast<int>(links.size()) - 1;
      openHasExtents = false;
    } else if (code == kEndAttrib) {
      open = -1;
    } else if (open >= 0) {
      DLRect r;
      if (element->GetExtents(r, matrix)) AddToResult(links[open].extents, openHasExtents, r);
    }
    element->CollectHyperLinks(links, matrix);
    return true;
  });
}

// Answers true, with colors emptied, when the colours cannot be listed, for instance because the
// list holds a gradient. On false, the colours found have been added to the set.
bool ZODDisplayList::CollectColors(ZODColorSet& colors) {
  ZODStateRenderer state;
  bool unlistable = false;
  Walk([&](ZODElement* element) {
    const uint32_t code = element->GetTypeCode();
    // Property sets are played into state as they are met, so the pen, brush and text colours read
    // below are those in force at each element's place in the list.
    if (TypeCode::IsPropertySet(code)) element->Render(state, nullptr);
    switch (code) {
      case kLineSegment: case kLineGroup: case kPolyLine: case kEllipse:
        colors.insert(state.GetRenderState().penColor);
        break;
      case kPolygon: case kTriStrip: case kPoint:
        colors.insert(state.GetRenderState().brushColor);
        break;
      case kPathElement:
        // Clip paths add no colour; a path that is filled and stroked adds both brush and pen
        // colour.
        if (auto* path = dynamic_cast<ZODFillStrokeRole*>(element);
            path && !element->IsClipPath()) {
          if (path->IsFilled()) colors.insert(state.GetRenderState().brushColor);
          if (path->IsStroked()) colors.insert(state.GetRenderState().penColor);
        }
        break;
      case kTruetypeText:
        colors.insert(state.GetRenderState().textColor);
        break;
      case kRasterReference: case kEmbeddedRaster: case kEmbeddedMonoRaster:
      case kEmbeddedRasterCompressed: case kEmbeddedMonoRasterCompressed: case kBlock:
      case kAdvBlock:
        unlistable = element->CollectColors(colors);
        break;
      case kGradient: case kBlockArray:
        unlistable = true;
        break;
      default:
        break;
    }
    return !unlistable;
  });
  // The whole set goes, including what the caller had in it, so a partial list cannot pass for a
  // full one.
  if (unlistable) colors.clear();
  return unlistable;
}

bool ZODDisplayList::GetVisibleExtents(DLRect& extents, const DLRect& view,
                                       const ZODLayerVisibilityTable* layers) {
  DLRect clip;
  bool clipping = false;
  std::vector<DLRect> saved;
  bool layerVisible = true;
  bool found = false;
  Walk([&](ZODElement* element) {
    const uint32_t code = element->GetTypeCode();
    DLRect r;
    if (code == kPushPopClipRegion) {
      if (static_cast<ZODPropSetPushPopClipRegion*>(element)->IsPush()) {
        // Without a clip the view is saved in its place, since results are limited to it anyway.
        saved.push_back(clipping ? clip : view);
      } else if (!saved.empty()) {
        clip = saved.back();
        saved.pop_back();
      } else {
        clipping = false;
      }
    } else if (element->IsClipPath()) {
      // Clip paths are handled ahead of the IsDrawable test, so they change the clip and do not
      // add their own area.
      if (!element->GetExtents(r, nullptr)) return true;
      switch (element->GetClipOperation()) {
        case 0: clip = r; clipping = true; break;
        case 1: clipping = false; break;
        case 2:
          if (!clipping) clip = r;
          else clip.Intersect(r);  // no overlap keeps the current clip
          clipping = true;
          break;
        default:
          if (clipping) clip.Union(r);
          else clip = r;
          break;
      }
    } else if (IsDrawable(code)) {
      if (!layerVisible || !element->GetExtents(r, nullptr) || !Touches(r, view)) return true;
      if (clipping) {
        if (!Touches(r, clip)) return true;
        r = ClampTo(r, clip);
      }
      AddToResult(extents, found, ClampTo(r, view));
    } else if (code == kSetLayer && layers) {
      auto* byRef = dynamic_cast<ZODPropSetByRef*>(element);
      ZODElement* definition = byRef ? byRef->GetDefinition() : nullptr;
      // A layer record without a usable layer definition leaves the visibility as it was.
      if (definition && IsLayerDefinition(definition->GetTypeCode()))
        if (auto* layer = dynamic_cast<ZODLayerDefinitionRole*>(definition))
          layerVisible = layers->IsLayerVisible(layer->GetLayerIndex());
    }
    return true;
  });
  return found;
}

// Header, end, block header and block end records are ignored. Anything else beside the raster,
// even a property record or a second raster, gives false with image and matrix untouched.
bool ZODDisplayList::GetSingleEmbeddedRaster(CRasterImage*& image, DLMatrix& matrix) {
  ZODElement* raster = nullptr;
  bool single = true;
  Walk([&](ZODElement* element) {
    const uint32_t code = element->GetTypeCode();
    if (code == kEmbeddedRaster || code == kEmbeddedRasterCompressed) {
      single = raster == nullptr;
      raster = element;
    } else if (code != kHeader && code != kEnd && code != kBlockHeader && code != kBlockEnd) {
      single = false;
    }
    return single;
  });
  if (!single || !raster) return false;
  int width = 0, height = 0, dpi = 0;
  bool monochrome = false;
  return raster->GetRasterInfo(width, height, dpi, monochrome, image, matrix);
}

}  // namespace OXU
