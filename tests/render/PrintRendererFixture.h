// The print renderer on a 600-dpi raster printer: a memory device context made compatible with
// a printer context, drawing into a white 24-bit DIB section of 300 x 200 pixels, and a view that
// maps page units one to one onto device pixels (page y up, device y down).
#pragma once

#include <gtest/gtest.h>

#include "render/ZODStandardPrintRenderer.h"
#include "render/ZODViewState.h"

namespace OXU::testing {

// The markup shapes switch the lighter tint on around their fills; tests switch it directly.
class PrintRendererProbe : public ZODStandardPrintRenderer {
 public:
  void SetLightTranslucency(bool on) { lightTranslucency_ = on; }
};

class PrintRendererFixture : public ::testing::Test {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 200;
  static constexpr int kDpi = 600;

  void SetUp() override;
  void TearDown() override;

  // The colour at device (x, y), counted from the top left.
  DLColor Pixel(int x, int y) const;
  // The page point of a device point.
  static DLPoint Page(float deviceX, float deviceY) { return DLPoint(deviceX, kHeight - deviceY); }
  // Pixels of the device rectangle [left, right) x [top, bottom) that are not white.
  int InkIn(int left, int top, int right, int bottom) const;

  ZODViewState view;
  PrintRendererProbe renderer;
  HDC printer = nullptr;
  HDC dc = nullptr;

 private:
  HBITMAP section_ = nullptr;
  HGDIOBJ displaced_ = nullptr;
  const uint8_t* bits_ = nullptr;
};

}  // namespace OXU::testing
