// A bitmap: rows of 1, 4, 8, 24 or 32 bits per pixel, each padded to 4 bytes, with the colour
// table of the palette formats. Rows are addressed top-down (row 0 is the picture's top) whatever
// the memory order is; DIB sections are bottom-up unless made with a negative height.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/GdiObject.h"
#include "platform/kernel/huge_pages.h"

namespace oxu::gdi {

class Bitmap : public GdiObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Bitmap;

  // Null when the size or format cannot be held.
  static std::shared_ptr<Bitmap> Create(int width, int height, int bitsPerPixel, bool bottomUp,
                                        std::vector<RGBQUAD> colours, bool dibSection);

  // Reads (and writes) rows held by the caller, who keeps them alive meanwhile.
  static std::shared_ptr<Bitmap> Wrap(int width, int height, int bitsPerPixel, bool bottomUp,
                                      std::vector<RGBQUAD> colours, uint8_t* bits);

  // Pixel (x, y) of a view is pixel (x + left, y + top) of a top-down parent, whose memory it
  // shares and keeps alive. The view may reach past the parent (a window partly outside its
  // top-level window): reading there gives 0, and whoever draws into it clips to the parent.
  static std::shared_ptr<Bitmap> View(std::shared_ptr<Bitmap> parent, int left, int top, int width,
                                      int height);

  // The pixels that may be written: all of them, or of a view only those over its parent.
  RECT Reachable() const { return parent_ ? overParent_ : RECT{0, 0, width_, height_}; }

  // A private copy of the pixels and colours.
  std::shared_ptr<Bitmap> Clone() const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bitsPerPixel_; }
  int Stride() const { return stride_; }
  bool IsDibSection() const { return dibSection_; }
  bool IsBottomUp() const { return bottomUp_; }
  uint8_t* Bits() { return bits_; }
  size_t ImageSize() const { return static_cast<size_t>(stride_) * height_; }
  const std::vector<RGBQUAD>& Colours() const { return colours_; }
  std::vector<RGBQUAD>& Colours() { return colours_; }

  uint8_t* Row(int y);

  // Pixel values are palette indexes for 1, 4 and 8 bits, and 0x00RRGGBB (the memory bytes B, G,
  // R) for 24 and 32 bits; the fourth byte of a 32-bit pixel is the value's top byte.
  uint32_t Get(int x, int y);
  void Set(int x, int y, uint32_t value);
  // Sets pixels left to right - 1 of row y.
  void FillSpan(int y, int left, int right, uint32_t value);

  // The pixel value that shows a colour: the colour itself, or the nearest palette entry.
  uint32_t ValueOf(COLORREF colour) const;
  // The colour a pixel value shows.
  COLORREF ColourOf(uint32_t value) const;
  // All bits a pixel value can have.
  uint32_t ValueMask() const;

 private:
  Bitmap() : GdiObject(kKind) {}
  static std::shared_ptr<Bitmap> Describe(int width, int height, int bitsPerPixel, bool bottomUp,
                                          std::vector<RGBQUAD> colours, bool dibSection);

  int width_ = 0;
  int height_ = 0;
  int bitsPerPixel_ = 0;
  int stride_ = 0;
  bool bottomUp_ = true;
  bool dibSection_ = false;
  std::vector<RGBQUAD> colours_;
  uint8_t* bits_ = nullptr;
  ::kernel::LargeBlock storage_;
  std::shared_ptr<Bitmap> parent_;  // of a view
  RECT overParent_{};               // of a view: its pixels that lie over the parent

};

// Bytes of one row of `width` pixels, padded to 4 bytes.
size_t DibStride(int width, int bitsPerPixel);

}  // namespace oxu::gdi
