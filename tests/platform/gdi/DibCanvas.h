// A memory device context drawing into a small DIB section, for pixel tests, and a debugging
// aid that writes what it holds as PNG.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace oxu::test {

class DibCanvas {
 public:
  // Palette depths get `colours` as their table.
  DibCanvas(int width, int height, int bitsPerPixel, std::vector<RGBQUAD> colours = {});
  ~DibCanvas();
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Raw pixel value at (x, y), y counted from the top: an index, or 0x00RRGGBB.
  uint32_t At(int x, int y) const;
  void Put(int x, int y, uint32_t value);
  void Clear(uint32_t value);
  // One character per pixel, '#' where the value differs from `background`, rows top-down.
  std::string Picture(uint32_t background) const;
  std::vector<uint8_t> Bytes() const;

  // Writes the picture as an 8-bit RGB PNG; false when it cannot.
  bool WritePng(const std::string& path) const;

 private:
  uint8_t* Pixel(int x, int y) const;

  int width_, height_, bits_;
  std::vector<RGBQUAD> colours_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint8_t* bitsPtr_ = nullptr;
  int stride_ = 0;
};

}  // namespace oxu::test
