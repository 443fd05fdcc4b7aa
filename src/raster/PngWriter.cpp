// Colour images as PNG files: RGB or RGBA rows, or at most 256 quantised colours with a
// palette. libpng errors jump back into a frame that holds only plain values.
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "raster/ColorRasterImage.h"

namespace OXU {
namespace {

void PngWriteData(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<OXU_FILE*>(png_get_io_ptr(png));
  size_t written = 0;
  try {
    written = VFileWrite(file, data, length);
  } catch (const std::bad_alloc&) {
  }
  if (written != length) png_error(png, "write failed");
}

void PngFlushNothing(png_structp) {}

struct PngWriteJob {
  OXU_FILE* file;
  int width, height, colourType;
  const uint8_t* pixels;  // bottom row first
  int stride;
  bool swapRedBlue;
  const png_color* palette;
  int paletteCount;
  int compressionLevel;
};

bool RunPngWrite(const PngWriteJob* job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, job->file, PngWriteData, PngFlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(job->width), static_cast<png_uint_32>(job->height), 8,
               job->colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (job->palette) png_set_PLTE(png, info, job->palette, job->paletteCount);
  png_set_compression_level(png, job->compressionLevel);
  png_write_info(png, info);
  if (job->swapRedBlue) png_set_bgr(png);
  for (int y = job->height - 1; y >= 0; --y)
    png_write_row(png, job->pixels + static_cast<size_t>(y) * job->stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool CColorRasterImage::SavePngFile(const char16_t* path, bool palette, int compressionLevel) {
  OXU_FILE* file = VFileOpen(path, u"wb");
  if (!file) return false;
  const bool written = WritePng(file, palette, compressionLevel);
  return VFileClose(file) == 0 && written;
}

bool CColorRasterImage::WritePng(OXU_FILE* file, bool palette, int compressionLevel) {
  if (!file || !HasPixels()) return false;
  PngWriteJob job{file, m_width, m_height, m_bytesPerPixel == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                  m_pixels, m_stride, true, nullptr, 0, std::clamp(compressionLevel, 0, 9)};
  if (!palette || m_bytesPerPixel == 4) return RunPngWrite(&job);
  // Palette form: the pixels are quantised and written as one index byte each, the colour
  // errors spread over the neighbours not yet written.
  ResetPalette();
  m_quantizer = std::make_unique<CColorQuant>();
  m_quantizer->QuantizeImage(m_pixels, m_stride, m_bytesPerPixel, m_width, m_height, 256, false);
  const int count = std::clamp(m_quantizer->GetColorCount(), 1, 256);
  const RGBQUAD* table = m_quantizer->GetColorTable();
  std::vector<png_color> entries(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) entries[i] = {table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue};
  const int indexStride = (8 * m_width + 31) / 32 * 4;
  std::vector<uint8_t> indices(static_cast<size_t>(indexStride) * m_height);
  // The colour errors diffuse into a copy, so that saving leaves the image's pixels as they were.
  std::vector<uint8_t> work(m_pixels, m_pixels + static_cast<size_t>(m_stride) * m_height);
  QuantizeRows(work.data(), indices.data(), 8, m_width, m_height, m_stride, indexStride);
  job.colourType = PNG_COLOR_TYPE_PALETTE;
  job.pixels = indices.data();
  job.stride = indexStride;
  job.swapRedBlue = false;
  job.palette = entries.data();
  job.paletteCount = count;
  const bool written = RunPngWrite(&job);
  ResetPalette();
  return written;
}

}  // namespace OXU
