// Copying pixels between device bitmaps and cairo's opaque pixel layout.
#include "platform/gdiplus/BitmapRuns.h"

#include <cstring>

namespace oxu::gdiplus {
namespace {

uint32_t ToPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
COLORREF ToColour(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

}  // namespace

void ReadRun(gdi::Bitmap& bitmap, int x, int y, int count, uint32_t* out) {
  const uint8_t* row = bitmap.Row(y);
  switch (bitmap.BitsPerPixel()) {
    case 32:  // the layout of cairo's opaque pixels, whose fourth byte cairo does not read
      std::memcpy(out, row + 4 * x, 4 * static_cast<size_t>(count));
      break;
    case 24:
      for (int i = 0; i < count; ++i) {
        const uint8_t* p = row + 3 * (x + i);
        out[i] = p[0] | (p[1] << 8) | (p[2] << 16);
      }
      break;
    default:
      for (int i = 0; i < count; ++i) out[i] = ToPixel(bitmap.ColourOf(bitmap.Get(x + i, y)));
  }
}

void PrefetchRun(gdi::Bitmap& bitmap, int x, int y, int count) {
  const uint8_t* row = bitmap.Row(y);
  const size_t bits = bitmap.BitsPerPixel();
  __builtin_prefetch(row + static_cast<size_t>(x) * bits / 8);
  if (count > 1) __builtin_prefetch(row + static_cast<size_t>(x + count - 1) * bits / 8);
}

void WriteRun(gdi::Bitmap& bitmap, int x, int y, int count, const uint32_t* in) {
  uint8_t* row = bitmap.Row(y);
  switch (bitmap.BitsPerPixel()) {
    case 32:
    case 24: {
      int size = bitmap.BitsPerPixel() / 8;
      for (int i = 0; i < count; ++i) {
        uint8_t* p = row + size * (x + i);
        p[0] = static_cast<uint8_t>(in[i]);
        p[1] = static_cast<uint8_t>(in[i] >> 8);
        p[2] = static_cast<uint8_t>(in[i] >> 16);
      }
      break;
    }
    default:
      // Palette formats may hold a colour twice: an unchanged pixel keeps its index.
      for (int i = 0; i < count; ++i) {
        COLORREF colour = ToColour(in[i]);
        if (bitmap.ColourOf(bitmap.Get(x + i, y)) != colour) bitmap.Set(x + i, y, bitmap.ValueOf(colour));
      }
  }
}

}  // namespace oxu::gdiplus
