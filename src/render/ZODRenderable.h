// What draws itself on a renderer: the elements of a display list. A renderer that draws an
// element somewhere of its own choosing (into a raster) hands itself to the element through
// this interface, so the renderers need nothing of the display list above them.
#pragma once

namespace OXU {

class ZODElement;
class ZODRenderer;

class ZODRenderable {
 public:
  // Asks the renderer whether it is culled, sets its properties and calls the primitives;
  // block is the block the element is drawn as part of, if any.
  virtual void Render(ZODRenderer& renderer, const ZODElement* block) = 0;

 protected:
  // Elements are owned as elements, never through this interface.
  ~ZODRenderable() = default;
};

}  // namespace OXU
