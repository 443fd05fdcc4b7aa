// The anti-aliased renderer on the screen renderer's fixture: a white 200 x 100 back buffer, a
// hit map and a one-to-one view. A screen renderer on a second raster draws the same for
// comparison.
#pragma once

#include <functional>

#include "render/CDLGDIPlusRenderer.h"
#include "render/StandardRendererFixture.h"

namespace OXU::testing {

class GDIPlusRendererFixture : public StandardRendererFixture {
 public:
  GDIPlusRendererFixture() : StandardRendererFixture(std::make_unique<CDLGDIPlusRenderer>()) {}

  CDLGDIPlusRenderer& Smooth() { return static_cast<CDLGDIPlusRenderer&>(renderer); }

  // Draws with a fresh screen renderer on a white raster of the fixture's size.
  static void DrawWithGdi(CColorRasterImageDC& out, const std::function<void(ZODRenderer&)>& draw);
  // Draws with a fresh anti-aliased renderer on a white raster of the fixture's size.
  static void DrawSmooth(CColorRasterImageDC& out, const std::function<void(CDLGDIPlusRenderer&)>& draw);
};

}  // namespace OXU::testing
