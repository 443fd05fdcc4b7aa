// What painting the compare panes' lines and bands shares: the hit rectangles that painting
// registers for the pointer, and the drawing state one pass over a pane carries.
#pragma once

#include <cstdint>
#include <vector>

#include "compare/TextComparePalette.h"
#include "compare/TextDifference.h"
#include "platform/gdi/Gdi.h"

namespace OXU {

class TextCompareFoldMarkers;

// What lies under a rectangle of a pane or of the align area.
enum TextCompareHitKind : int {
  kHitNothing = 0,  // also: text or a selection under the pointer
  kHitDifference = 1,
  kHitLeftMargin = 2,
  kHitAlignMarker = 3,
  kHitPaneMarker = 4,
  kHitDragScroll = 5,  // hover only
  kHitMarkerRow = 6,   // also the hover of nothing
};

struct TextCompareHit {
  RECT rect{};  // inclusive of its right and bottom edges
  int kind = kHitNothing;
  TextDifference* record = nullptr;
  int32_t band = -1;
};

using TextCompareHitList = std::vector<TextCompareHit>;

struct TextComparePaintPass {
  HDC dc = nullptr;
  const TextComparePalette* palette = nullptr;
  TextCompareSolidObjects* objects = nullptr;
  int pane = 1;  // 1 first text, 2 second
  int32_t lineHeight = 16;
  // The pane's visible columns (pane pixels).
  int32_t visibleLeft = 0, visibleRight = 0;
  const TextDifference* hovered = nullptr;
  const TextDifference* selected = nullptr;
  TextCompareHitList* hits = nullptr;
  // The marker pictures of folded bands; null or not ready: a drawn square instead.
  const TextCompareFoldMarkers* foldMarkers = nullptr;
};

// A fold marker: a square in the border grey, or in the highlight while the pointer is on it.
void DrawFoldMarker(const TextComparePaintPass& pass, const RECT& square, bool hovered);

}  // namespace OXU
