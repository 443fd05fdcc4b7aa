// Colour images on devices and on the clipboard: the cached device-compatible bitmap, and the
// packed device-independent bitmap (a 40-byte header followed by the bottom-up rows).
#include <cstring>

#include "platform/win/clipboard.h"
#include "raster/ColorRasterImage.h"

namespace OXU {
namespace {

constexpr uint32_t kHeaderSize = 40;

void PutLE(uint8_t* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLE(const uint8_t* in, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
  return value;
}

// Opened on construction, closed on every path out.
class OpenedClipboard {
 public:
  OpenedClipboard() : m_open(OpenClipboard(nullptr)) {}
  ~OpenedClipboard() {
    if (m_open) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool IsOpen() const { return m_open; }

 private:
  bool m_open;
};

}  // namespace

// A DIB section is copied through its memory DC; pixels in heap memory (24 or 32 bits, rows in
// the device-independent layout) through a header made from the image's own fields.
HBITMAP CColorRasterImage::GetCompatibleBitmap(HDC dc) {
  if (m_compatibleBitmap) return m_compatibleBitmap;
  const bool section = GetDibSection() && GetMemoryDC();
  const bool heap = !section && HasPixels() && (m_bitsPerPixel == 24 || m_bitsPerPixel == 32);
  if (!section && !heap) return nullptr;
  HDC copyDC = CreateCompatibleDC(dc);
  if (!copyDC) return nullptr;
  m_compatibleBitmap = CreateCompatibleBitmap(dc, m_width, m_height);
  if (m_compatibleBitmap) {
    HGDIOBJ previous = SelectObject(copyDC, m_compatibleBitmap);
    if (section) {
      SelectIntoMemoryDC();
      BitBlt(copyDC, 0, 0, m_width, m_height, GetMemoryDC(), 0, 0, SRCCOPY);
    } else {
      BITMAPINFO header{};
      header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      header.bmiHeader.biWidth = m_width;
      header.bmiHeader.biHeight = IsBottomUp() ? m_height : -m_height;
      header.bmiHeader.biPlanes = 1;
      header.bmiHeader.biBitCount = static_cast<WORD>(m_bitsPerPixel);
      header.bmiHeader.biCompression = BI_RGB;
      StretchDIBits(copyDC, 0, 0, m_width, m_height, 0, 0, m_width, m_height, m_pixels, &header, DIB_RGB_COLORS,
                    SRCCOPY);
    }
    SelectObject(copyDC, previous);
  }
  DeleteDC(copyDC);
  return m_compatibleBitmap;
}

// The header is written from the image's own fields, so heap images can be copied too.
bool CColorRasterImage::CopyToClipboard() const {
  if (!HasPixels()) return false;
  GdiFlush();
  OpenedClipboard clipboard;
  if (!clipboard.IsOpen()) return false;
  EmptyClipboard();
  const size_t imageBytes = static_cast<size_t>(m_stride) * m_height;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kHeaderSize + imageBytes);
  if (!block) return false;
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  PutLE(bytes + 0, kHeaderSize, 4);
  PutLE(bytes + 4, static_cast<uint32_t>(m_width), 4);
  PutLE(bytes + 8, static_cast<uint32_t>(m_height), 4);  // positive: bottom-up
  PutLE(bytes + 12, 1, 2);
  PutLE(bytes + 14, static_cast<uint32_t>(m_bitsPerPixel), 2);
  PutLE(bytes + 16, BI_RGB, 4);
  PutLE(bytes + 20, static_cast<uint32_t>(imageBytes), 4);
  const uint32_t perMetre = static_cast<uint32_t>(m_resolution * 39.37007874015748 + 0.5);
  PutLE(bytes + 24, perMetre, 4);
  PutLE(bytes + 28, perMetre, 4);
  std::memcpy(bytes + kHeaderSize, m_pixels, imageBytes);
  GlobalUnlock(block);
  if (!SetClipboardData(CF_DIB, block)) {
    GlobalFree(block);
    return false;
  }
  return true;
}

// The header's claims are checked against the block: a bitmap that says it holds more rows,
// colours or masks than the block carries is refused.
bool CColorRasterImage::PasteFromClipboard() {
  OpenedClipboard clipboard;
  if (!clipboard.IsOpen()) return false;
  HANDLE block = GetClipboardData(CF_DIB);
  const size_t blockSize = block ? GlobalSize(block) : 0;
  const auto* bytes = static_cast<const uint8_t*>(block ? GlobalLock(block) : nullptr);
  if (!bytes || blockSize < kHeaderSize) {
    if (bytes) GlobalUnlock(block);
    return false;
  }
  const uint32_t headerSize = GetLE(bytes, 4);
  const auto width = static_cast<int32_t>(GetLE(bytes + 4, 4));
  const auto height = static_cast<int32_t>(GetLE(bytes + 8, 4));
  const uint32_t bits = GetLE(bytes + 14, 2);
  const uint32_t compression = GetLE(bytes + 16, 4);
  const uint32_t coloursUsed = GetLE(bytes + 32, 4);
  const bool accepted = headerSize >= kHeaderSize && width > 0 && height > 0 &&
                        ((compression == BI_RGB && (bits == 24 || bits == 32)) ||
                         (compression == BI_BITFIELDS && bits == 32));
  bool copied = false;
  if (accepted) {
    const int64_t offset = int64_t{headerSize} + (compression == BI_BITFIELDS && coloursUsed == 0 ? 12 : 0) +
                           int64_t{coloursUsed} * 4;
    const int64_t stride = RasterRowStride(width, static_cast<int>(bits));
    const int64_t rowBytes = int64_t{width} * (bits / 8);
    // The rows after the first must fit in what the block has left; asked without multiplying,
    // since a bitmap's claimed height times its stride may pass 64 bits.
    const int64_t block = static_cast<int64_t>(blockSize);
    const bool fits = offset <= block && rowBytes <= block - offset &&
                      int64_t{height} - 1 <= (block - offset - rowBytes) / stride;
    if (fits) {
      SetColorDepth(static_cast<int>(bits));
      if (Create(width, height)) {
        for (int y = 0; y < height; ++y)
          std::memcpy(Row(y), bytes + offset + y * stride, static_cast<size_t>(rowBytes));
        copied = true;
      }
    }
  }
  GlobalUnlock(block);
  return copied;
}

}  // namespace OXU
