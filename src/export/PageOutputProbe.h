// What a page's drawing asks of an output that cannot show everything as drawn: the drawing
// goes into a renderer that draws nothing and keeps the areas blockouts fill (in page units)
// and whether anything is drawn with transparency (alpha, translucent fills, soft masks,
// blend modes), which archive PDF cannot hold.
#pragma once

#include <vector>

#include "geometry/DLPoint.h"
#include "render/ZODRenderer.h"

namespace OXU {

class PageOutputProbe : public ZODRenderer {
 public:
  bool BeginMarkup(CRedlineElement* markup) override;
  void EndMarkup(CRedlineElement* markup) override;
  void FillQuadRegion(const DLPoint* points, int included, int excluded, uint8_t red, uint8_t green, uint8_t blue,
                      bool frame, uint8_t frameRed, uint8_t frameGreen, uint8_t frameBlue, DLRect* extents,
                      bool blend) override;
  void FillHighlightPolygon(const DLPoint*, int, uint8_t, uint8_t, uint8_t, DLRect*) override { translucent_ = true; }
  // Measure outlines are filled lightly.
  void DrawMarkupPolyline(const DLPoint*, int, bool, bool filled, const DLColor*, const DLColor* fill, float,
                          DLRect*) override {
    translucent_ = translucent_ || (filled && fill != nullptr);
  }
  void DrawMarkupCircle(const DLPoint*, const DLPoint*, bool filled, const DLColor*, const DLColor* fill, int,
                        DLRect*) override {
    translucent_ = translucent_ || (filled && fill != nullptr);
  }
  void DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color, float opacity, uint32_t rop,
                  const DLString* name) override;
  void SetAlpha(float alpha) override;
  void SetROPCode(int rop) override;

  // Four corners per quad a blockout covers.
  const std::vector<DLPoint>& GetBlockoutQuads() const { return quads_; }
  bool UsesTransparency() const { return translucent_; }

 private:
  bool inBlockout_ = false;
  bool translucent_ = false;
  std::vector<DLPoint> quads_;
};

}  // namespace OXU
