// Making bitmaps and reading their rows back.
#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/StockObjects.h"

using namespace oxu::gdi;

namespace {

// The colour table a header carries: biClrUsed entries, or all of them when it says 0.
std::vector<RGBQUAD> ColourTable(const BITMAPINFO* info) {
  int bits = info->bmiHeader.biBitCount;
  if (bits > 8) return {};
  uint32_t full = 1u << bits;
  uint32_t used = info->bmiHeader.biClrUsed;
  uint32_t count = (used == 0 || used > full) ? full : used;
  return std::vector<RGBQUAD>(info->bmiColors, info->bmiColors + count);
}

bool UsableHeader(const BITMAPINFOHEADER& h) {
  return h.biSize >= sizeof(BITMAPINFOHEADER) && h.biWidth > 0 && h.biHeight != 0 &&
         h.biPlanes == 1 && h.biCompression == BI_RGB &&
         (h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 24 ||
          h.biBitCount == 32);
}

}  // namespace

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
  if (bits) *bits = nullptr;
  // Colour tables of palette indexes and file-mapping storage are not offered.
  if (!info || !UsableHeader(info->bmiHeader) || usage != DIB_RGB_COLORS || section) return nullptr;
  if (hdc && !Find<DeviceContext>(hdc)) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  int height = h.biHeight > 0 ? h.biHeight : -h.biHeight;
  auto bitmap = Bitmap::Create(h.biWidth, height, h.biBitCount, h.biHeight > 0, ColourTable(info), true);
  if (!bitmap) return nullptr;
  if (bits) *bits = bitmap->Bits();
  return Register<HBITMAP>(bitmap);
}

// A memory context that still holds its first bitmap is monochrome, and so is what is made
// compatible with it; every other device is a 32-bit colour device.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return nullptr;
  bool monochrome = dc->IsMemory() && dc->state.bitmap && dc->state.bitmap->BitsPerPixel() == 1 &&
                    !dc->state.bitmap->IsDibSection();
  auto bitmap = monochrome ? Bitmap::Create(width, height, 1, true, MonochromeColours(), false)
                           : Bitmap::Create(width, height, 32, true, {}, false);
  return bitmap ? Register<HBITMAP>(bitmap) : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  auto bitmap = Bitmap::Create(width, height, static_cast<int>(bitsPerPixel), true,
                               bitsPerPixel == 1 ? MonochromeColours() : std::vector<RGBQUAD>{}, false);
  if (!bitmap) return nullptr;
  if (bits) {
    size_t sourceStride = ((static_cast<size_t>(width) * bitsPerPixel + 15) / 16) * 2;
    size_t rowBytes = (static_cast<size_t>(width) * bitsPerPixel + 7) / 8;
    for (int y = 0; y < height; ++y)
      std::memcpy(bitmap->Row(y), static_cast<const uint8_t*>(bits) + sourceStride * y, rowBytes);
  }
  return Register<HBITMAP>(bitmap);
}

// Rows are numbered from the bottom. Without a buffer only the header (and colour table) is
// filled in; rows convert between depths through their colours.
int GetDIBits(HDC hdc, HBITMAP hbitmap, UINT startScan, UINT scanLines, LPVOID bits,
              BITMAPINFO* info, UINT usage) {
  auto bitmap = Find<Bitmap>(hbitmap);
  if (!Find<DeviceContext>(hdc) || !bitmap || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  if (h.biBitCount == 0) {
    h.biWidth = bitmap->Width();
    h.biHeight = bitmap->Height();
    h.biPlanes = 1;
    h.biBitCount = static_cast<uint16_t>(bitmap->BitsPerPixel());
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<uint32_t>(bitmap->ImageSize());
    return bitmap->Height();
  }
  // A negative height asks for the rows top-down.
  const bool topDown = h.biHeight < 0;
  int outBits = h.biBitCount;
  if (outBits != 1 && outBits != 4 && outBits != 8 && outBits != 24 && outBits != 32) return 0;
  bool sameDepth = outBits == bitmap->BitsPerPixel();
  if (outBits <= 8 && !sameDepth) return 0;
  h.biWidth = bitmap->Width();
  h.biHeight = topDown ? -bitmap->Height() : bitmap->Height();
  h.biPlanes = 1;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<uint32_t>(DibStride(bitmap->Width(), outBits) * bitmap->Height());
  if (outBits <= 8) std::copy(bitmap->Colours().begin(), bitmap->Colours().end(), info->bmiColors);
  if (!bits) return bitmap->Height();

  int first = static_cast<int>(std::min<UINT>(startScan, static_cast<UINT>(bitmap->Height())));
  int count = static_cast<int>(std::min<UINT>(scanLines, static_cast<UINT>(bitmap->Height() - first)));
  size_t outStride = DibStride(bitmap->Width(), outBits);
  auto* out = static_cast<uint8_t*>(bits);
  for (int i = 0; i < count; ++i) {
    const int y = topDown ? first + i : bitmap->Height() - 1 - (first + i);  // picture row, top-down
    uint8_t* row = out + outStride * i;
    if (sameDepth) {
      std::memcpy(row, bitmap->Row(y), outStride);
      continue;
    }
    for (int x = 0; x < bitmap->Width(); ++x) {
      COLORREF c = bitmap->ColourOf(bitmap->Get(x, y));
      uint8_t* p = row + x * (outBits / 8);
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
      if (outBits == 32) p[3] = 0;
    }
  }
  return count;
}
