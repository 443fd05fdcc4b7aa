// The root of the mouse tools: what a view asks of its current tool while it draws the overlay.
#pragma once

#include "platform/gdi/GdiTypes.h"

namespace OXU {

class ZODRenderer;

class ZODDrawableTool {
 public:
  virtual ~ZODDrawableTool() = default;
  // Runs after the tool has drawn its marks.
  virtual void AfterEvent() {}
  virtual bool IsDrawable() { return true; }
  // Draws the tool's marks (rubber bands, measurement points...) on the view's back buffer.
  virtual void Draw(HDC, ZODRenderer*, const RECT*) {}
};

}  // namespace OXU
