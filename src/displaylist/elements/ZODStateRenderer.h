// A renderer that only follows the state: property records set it, nothing is drawn on it.
// The loading context and colour collection use it; its brush starts white, as the page's
// loading context does.
#pragma once

#include "render/ZODRenderer.h"

namespace OXU {

class ZODStateRenderer : public ZODRenderer {
 public:
  ZODStateRenderer() {
    drawingEnabled_ = false;
    const DLColor white(255, 255, 255);
    SetBrushColor(&white);
  }
};

}  // namespace OXU
