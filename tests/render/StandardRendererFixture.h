// A screen renderer bound to a white 24-bit back buffer and a hit map, with a view that maps
// page units one to one onto device pixels (page y up, device y down). Renderers built on the
// screen renderer pass their own instance.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "raster/RasterImageDC.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU::testing {

class StandardRendererFixture : public ::testing::Test {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  explicit StandardRendererFixture(std::unique_ptr<ZODStandardRenderer> made = std::make_unique<ZODStandardRenderer>())
      : owned_(std::move(made)), renderer(*owned_) {}

  void SetUp() override;
  void TearDown() override;

  // The colour at device (x, y), counted from the top left.
  DLColor Pixel(int x, int y) const { return PixelOf(target, x, y); }
  // The hit-map colour at device (x, y) as a COLORREF: the region index, or 0xFFFFFF.
  COLORREF HitAt(int x, int y) const { return PixelOf(hitMap, x, y).ToColorRef(); }
  static DLColor PixelOf(const CRasterImage& image, int x, int y);
  // Pixels of the device rectangle [left, right) x [top, bottom) that are not white.
  int InkIn(int left, int top, int right, int bottom) const;
  // The device point of a page point.
  static DLPoint Page(int deviceX, int deviceY) {
    return DLPoint(static_cast<float>(deviceX), static_cast<float>(kHeight - deviceY));
  }

  CColorRasterImageDC target;
  CColorRasterImageDC hitMap;
  ZODViewState view;

 private:
  std::unique_ptr<ZODStandardRenderer> owned_;

 public:
  ZODStandardRenderer& renderer;
  HDC dc = nullptr;
};

}  // namespace OXU::testing
