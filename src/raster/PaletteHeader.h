// A bitmap header with a full 256-entry colour table, copied per drawing so that the buffer
// sizes and the grey option never touch the image's own palette.
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiTypes.h"

namespace OXU {

struct PaletteHeader {
  static constexpr int kEntries = 256;

  BITMAPINFOHEADER header{};
  RGBQUAD colours[kEntries + 1]{};

  // `bits` per index: 4 or 8.
  PaletteHeader(const BITMAPINFO* source, int bits) {
    header = source->bmiHeader;
    const int used = static_cast<int>(source->bmiHeader.biClrUsed);
    const int sourceBits = std::clamp<int>(source->bmiHeader.biBitCount, 1, 8);
    const int entries = std::min(used > 0 ? used : 1 << sourceBits, kEntries);
    std::memcpy(colours, source->bmiColors, static_cast<size_t>(entries) * sizeof(RGBQUAD));
    header.biBitCount = static_cast<WORD>(bits);
    header.biClrUsed = 0;
    header.biCompression = BI_RGB;
  }
  // Every entry becomes the mean of its three bytes.
  void MakeGrey() {
    for (RGBQUAD& q : colours)
      q.rgbBlue = q.rgbGreen = q.rgbRed = static_cast<uint8_t>((q.rgbBlue + q.rgbGreen + q.rgbRed) / 3);
  }
  void SetSize(int width, int height, int stride) {
    header.biWidth = width;
    header.biHeight = height;
    header.biSizeImage = static_cast<DWORD>(stride * height);
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

}  // namespace OXU
