// The drawing interface that elements render into: the slots the element core calls, each
// with the base behaviour of doing nothing. Renderers that draw override them; renderers that
// only track state (loading context, block initialisation) leave the drawing switch off.
#pragma once

#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLRect.h"

namespace OXU {

class ZODRenderer {
 public:
  virtual ~ZODRenderer() = default;

  // False for renderers that only follow the state (nothing is drawn on them).
  virtual bool DrawsGeometry() const { return true; }
  // A group stops drawing its elements as soon as this answers true.
  virtual bool IsAborted() { return false; }

  virtual void SetForegroundColor(const DLColor&) {}
  virtual void SetBackgroundColor(const DLColor&) {}
  virtual void FillBackground(bool /*border*/, const DLRect& /*extents*/) {}
  virtual void EnableLineWeight(bool) {}

  virtual void PushClipRegion() {}
  virtual void PopClipRegion() {}
  virtual void SetGlobalClipRegion() {}
  virtual void ClearGlobalClipRegion() {}

  virtual void PushMatrix(const DLMatrix&) {}
  virtual void PopMatrix() {}

  // The current pen, brush and text colours that property records set.
  virtual void SetPenColor(const DLColor& color) { penColor_ = color; }
  virtual void SetBrushColor(const DLColor& color) { brushColor_ = color; }
  virtual void SetTextColor(const DLColor& color) { textColor_ = color; }
  const DLColor& GetPenColor() const { return penColor_; }
  const DLColor& GetBrushColor() const { return brushColor_; }
  const DLColor& GetTextColor() const { return textColor_; }

 private:
  DLColor penColor_{0, 0, 0};
  DLColor brushColor_{255, 255, 255};
  DLColor textColor_{0, 0, 0};
};

// A renderer that only follows the state: the loading context and colour collection use it.
class ZODStateRenderer : public ZODRenderer {
 public:
  bool DrawsGeometry() const override { return false; }
};

}  // namespace OXU
