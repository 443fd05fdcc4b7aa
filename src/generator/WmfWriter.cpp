#include "generator/WmfWriter.h"

#include <limits>

#include "raster/RasterImage.h"

namespace OXU {

namespace {

constexpr uint16_t kMetaSetMapMode = 0x0103;
constexpr uint16_t kMetaSetWindowOrg = 0x020B;
constexpr uint16_t kMetaSetWindowExt = 0x020C;
constexpr uint16_t kMetaStretchDib = 0x0F43;
constexpr uint16_t kMetaEof = 0x0000;
constexpr uint16_t kMapModeAnisotropic = 8;
constexpr uint32_t kRopSourceCopy = 0x00CC0020;
constexpr int32_t kBitmapInfoHeaderSize = 40;

// Little-endian fields, as the metafile format stores them.
class Words {
 public:
  explicit Words(std::vector<uint8_t>& out) : out_(out) {}
  void U16(uint32_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  // A record of `words` 16-bit words in all, its size field included.
  void Record(uint32_t words, uint16_t function) {
    U32(words);
    U16(function);
  }

 private:
  std::vector<uint8_t>& out_;
};

bool FitsShort(int32_t v) { return v > 0 && v <= std::numeric_limits<int16_t>::max(); }

}  // namespace

std::vector<uint8_t> WmfFromImage(const CRasterImage& image, int32_t width, int32_t height) {
  std::vector<uint8_t> out;
  const int32_t sourceWidth = image.GetWidth(), sourceHeight = image.GetHeight();
  const int bytesPerPixel = image.GetBytesPerPixel();
  if (width == 0) width = sourceWidth;
  if (height == 0) height = sourceHeight;
  if (image.GetBits() == nullptr || (bytesPerPixel != 3 && bytesPerPixel != 4) || !FitsShort(sourceWidth) ||
      !FitsShort(sourceHeight) || !FitsShort(width) || !FitsShort(height))
    return out;

  const uint32_t rowBytes = (static_cast<uint32_t>(sourceWidth) * 3 + 3) & ~3u;
  const uint64_t bitsBytes = uint64_t{rowBytes} * static_cast<uint32_t>(sourceHeight);
  // Rows are padded to 4 bytes, so the bitmap is a whole number of words.
  const uint64_t stretchWords = 3 + 2 + 9 + (kBitmapInfoHeaderSize + bitsBytes) / 2;
  if (stretchWords > std::numeric_limits<uint32_t>::max() / 2) return out;
  const uint32_t headerWords = 9, modeWords = 4, windowWords = 5, eofWords = 3;
  const uint64_t totalWords = headerWords + modeWords + 2 * windowWords + stretchWords + eofWords;
  if (totalWords > std::numeric_limits<uint32_t>::max() / 2) return out;
  out.reserve(static_cast<size_t>(totalWords * 2));
  Words w(out);

  // Header: in memory, 9 words, version 3.0, no objects.
  w.U16(1);
  w.U16(headerWords);
  w.U16(0x0300);
  w.U32(static_cast<uint32_t>(totalWords));
  w.U16(0);
  w.U32(static_cast<uint32_t>(stretchWords));
  w.U16(0);

  w.Record(modeWords, kMetaSetMapMode);
  w.U16(kMapModeAnisotropic);
  w.Record(windowWords, kMetaSetWindowOrg);
  w.U16(0);
  w.U16(0);
  w.Record(windowWords, kMetaSetWindowExt);
  w.U16(static_cast<uint32_t>(height));
  w.U16(static_cast<uint32_t>(width));

  // The parameters stand in reverse order: destination last-to-first, then the source.
  w.Record(static_cast<uint32_t>(stretchWords), kMetaStretchDib);
  w.U32(kRopSourceCopy);
  w.U16(0);  // RGB colours
  w.U16(static_cast<uint32_t>(sourceHeight));
  w.U16(static_cast<uint32_t>(sourceWidth));
  w.U16(0);
  w.U16(0);
  w.U16(static_cast<uint32_t>(height));
  w.U16(static_cast<uint32_t>(width));
  w.U16(0);
  w.U16(0);
  // A bottom-up 24-bit bitmap, rows in the image's memory order.
  w.U32(kBitmapInfoHeaderSize);
  w.U32(static_cast<uint32_t>(sourceWidth));
  w.U32(static_cast<uint32_t>(sourceHeight));
  w.U16(1);
  w.U16(24);
  w.U32(0);
  w.U32(static_cast<uint32_t>(bitsBytes));
  w.U32(3780);  // 96 pixels per inch in pixels per metre
  w.U32(3780);
  w.U32(0);
  w.U32(0);
  const uint8_t* bits = image.GetBits();
  const int stride = image.GetStride();
  for (int32_t row = 0; row < sourceHeight; ++row) {
    const uint8_t* pixel = bits + static_cast<ptrdiff_t>(row) * stride;
    for (int32_t x = 0; x < sourceWidth; ++x, pixel += bytesPerPixel) out.insert(out.end(), pixel, pixel + 3);
    for (uint32_t pad = static_cast<uint32_t>(sourceWidth) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }

  w.Record(eofWords, kMetaEof);
  return out;
}

}  // namespace OXU
