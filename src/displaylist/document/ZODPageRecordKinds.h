// The kinds of records the page passes treat alike.
#pragma once

#include "displaylist/elements/ZODElement.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

// Records that change the clip rather than draw.
inline bool IsClipRecord(const ZODElement& element) {
  using namespace TypeCode;
  const uint32_t code = element.GetTypeCode();
  return element.IsClipPath() || code == kModifyClipRegion || code == kPushPopClipRegion || code == kGlobalClipRegion;
}

// Raster references and the embedded rasters of both families.
inline bool IsRasterRecord(uint32_t code) {
  using namespace TypeCode;
  return code == kRasterReference || code == kEmbeddedRaster || code == kEmbeddedRasterCompressed ||
         code == kEmbeddedMonoRaster || code == kEmbeddedMonoRasterCompressed;
}

// What a pass may drop: plain drawings. Text is the page's text whether it shows or not;
// links, attributes and logos mean something beyond their pixels, and blocks are shared.
inline bool IsPlainDrawing(uint32_t code) {
  using namespace TypeCode;
  switch (code) {
    case kLineSegment: case kLineGroup: case kPolyLine: case kEllipse: case kPolygon: case kPathElement:
    case kTriStrip: case kPoint: case kRun: case kGradient:
      return true;
    default:
      return IsRasterRecord(code);
  }
}

inline bool IsBlockInsert(uint32_t code) {
  using namespace TypeCode;
  return code == kBlock || code == kAdvBlock || code == kAdvBlockWithName || code == kBlockArray;
}

}  // namespace OXU
