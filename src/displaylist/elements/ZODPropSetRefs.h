// The property records that name a table definition of the page by handle: the current
// layer, the line style, the brush, and the brush used as the pen.
#pragma once

#include "displaylist/elements/ZODElementBases.h"

namespace OXU {

// Handle -1 clears the layer; another handle draws through its layer definition.
class ZODPropSetLayer final : public ZODPropSetByRef {
 public:
  ZODPropSetLayer();
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
};

// Negative handles are the built-in styles (-1 solid ... -6 no line).
class ZODPropSetLinestyle final : public ZODPropSetByRef {
 public:
  ZODPropSetLinestyle();
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
};

class ZODPropSetBrush final : public ZODPropSetByRef {
 public:
  ZODPropSetBrush();
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
};

class ZODPropSetPenFromBrush final : public ZODPropSetByRef {
 public:
  ZODPropSetPenFromBrush();
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
};

}  // namespace OXU
