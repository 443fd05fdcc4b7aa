// A started drawing library and a graphics object on a small DIB section, for pixel tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/DibCanvas.h"
#include "platform/gdiplus/GdiPlus.h"

namespace oxu::test {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr ARGB kOpaqueBlack = 0xFF000000;
constexpr ARGB kOpaqueRed = 0xFFFF0000;

class GdiPlusTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  ULONG_PTR token_ = 0;
};

// A white DIB section with a graphics object drawing on it, aliased, pixel centres on whole
// coordinates and byte-value blending unless set otherwise.
class PlusCanvas {
 public:
  PlusCanvas(int width, int height, int bitsPerPixel = 24);
  ~PlusCanvas();

  GpGraphics* graphics() const { return graphics_; }
  DibCanvas& dib() { return dib_; }
  std::string Picture() const { return dib_.Picture(kWhite); }

 private:
  DibCanvas dib_;
  GpGraphics* graphics_ = nullptr;
};

struct PenDeleter {
  void operator()(GpPen* pen) const { GdipDeletePen(pen); }
};
struct BrushDeleter {
  void operator()(GpBrush* brush) const { GdipDeleteBrush(brush); }
};
using PenPtr = std::unique_ptr<GpPen, PenDeleter>;
using BrushPtr = std::unique_ptr<GpBrush, BrushDeleter>;

PenPtr SolidPen(ARGB colour, REAL width);
BrushPtr SolidBrush(ARGB colour);

}  // namespace oxu::test
