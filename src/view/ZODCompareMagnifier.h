// The compare view's magnifier: a compare view that draws the same mode, pages and alignment
// as its main view, at the magnification, into the magnifier's frame. Side by side it magnifies
// the same spot of both documents, one frame in each half of the window.
#pragma once

#include "view/ZODCompareView.h"
#include "view/ZODMagnifier.h"

namespace OXU {

class ZODCompareMagView : public ZODCompareView {
 public:
  void Draw(HDC dc, const RECT& rect) override;
  // The main view's state, its zoom kept within this view's limits.
  void SetViewState(const ZODViewState& state) override;
};

class ZODCompareMagnifier : public ZODCompareMagView, public ZODMagnifier {
 public:
  ZODMagnifier* GetMagnifierPart() override { return this; }
};

}  // namespace OXU
