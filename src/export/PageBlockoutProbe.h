// What the blockouts of a page's markups cover: the page's markups are drawn into a renderer
// that draws nothing and keeps the areas blockouts fill, in page units.
#pragma once

#include <vector>

#include "geometry/DLPoint.h"
#include "render/ZODRenderer.h"

namespace OXU {

class PageBlockoutProbe : public ZODRenderer {
 public:
  bool BeginMarkup(CRedlineElement* markup) override;
  void EndMarkup(CRedlineElement* markup) override;
  void FillQuadRegion(const DLPoint* points, int included, int excluded, uint8_t red, uint8_t green, uint8_t blue,
                      bool frame, uint8_t frameRed, uint8_t frameGreen, uint8_t frameBlue, DLRect* extents,
                      bool blend) override;

  // Four corners per covered quad.
  const std::vector<DLPoint>& GetQuads() const { return quads_; }

 private:
  bool inBlockout_ = false;
  std::vector<DLPoint> quads_;
};

}  // namespace OXU
