// The DC variants of the colour and one-bit rasters: the same images with their pixels in a DIB
// section selected into a memory DC, for back buffers and anything GDI draws into.
#pragma once

#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"

namespace OXU {

// An image class whose pixels live in a DIB section kept selected into its memory DC.
template <class Image>
class DibSectionImage : public Image {
 public:
  DibSectionImage() { this->UseDibSection(); }
  bool Create(int width, int height) override {
    if (!Image::Create(width, height)) return false;
    this->SelectIntoMemoryDC();
    return true;
  }
};

class CColorRasterImageDC : public DibSectionImage<CColorRasterImage> {};

class CMonochromeRasterImageDC : public DibSectionImage<CMonochromeRasterImage> {
 public:
  // The section's description: header and two-entry palette (white background, black ink).
  const BITMAPINFO* GetBitmapInfo() const { return GetDibHeader(); }
};

}  // namespace OXU
