// One-bit images as PNG files: bit depth 1, grey, rows top first. Ink is written black unless
// the caller keeps the stored sense (1 = white).
#include <png.h>

#include <vector>

#include "foundation/VirtualFile.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/PngOutput.h"

namespace OXU {
namespace {

// Gives picture row y (0 = top) of the image, packed least significant bit first.
using RowSource = const uint8_t* (*)(const void* context, int y);

// The libpng part, kept free of objects with destructors because errors return through longjmp.
bool WriteOneBitPng(PngOutput& output, int width, int height, bool invert, RowSource rows, const void* context) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  SendPngTo(png, output);
  if (invert) png_set_invert_mono(png);
  png_set_packswap(png);  // the leftmost pixel is the least significant bit
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rows(context, y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool CMonochromeRasterImage::SavePngFile(const char16_t* path, bool keepSense) {
  OXU_FILE* file = VFileOpen(path, u"wb");
  if (!file) return false;
  const bool written = WritePng(file, keepSense);
  return VFileClose(file) == 0 && written;
}

bool CMonochromeRasterImage::WritePng(OXU_FILE* file, bool keepSense) {
  if (!file || m_width <= 0 || m_height <= 0 || (!m_runStorage && !m_pixels)) return false;
  // Lives outside the libpng part: errors leave it through longjmp.
  PngOutput output{file};
  if (!m_runStorage) {
    return WriteOneBitPng(output, m_width, m_height, !keepSense, [](const void* context, int y) {
      const auto* image = static_cast<const CMonochromeRasterImage*>(context);
      return static_cast<const uint8_t*>(image->BufferRow(image->m_height - 1 - y));
    }, this);
  }
  // Run rows are decoded one at a time.
  struct Decoder {
    const CMonochromeRasterImage* image;
    std::vector<uint8_t> row;
  } decoder{this, std::vector<uint8_t>(static_cast<size_t>(m_width + 7) / 8)};
  return WriteOneBitPng(output, m_width, m_height, !keepSense, [](const void* context, int y) {
    auto* d = const_cast<Decoder*>(static_cast<const Decoder*>(context));
    d->image->DecodeRunRow(d->image->m_height - 1 - y, d->row.data(), static_cast<int>(d->row.size()));
    return static_cast<const uint8_t*>(d->row.data());
  }, &decoder);
}

}  // namespace OXU
