// Colour images as PNG files: RGB or RGBA rows, or at most 256 quantised colours with a
// palette. libpng errors jump back into a frame that holds only plain values.
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "raster/ColorRasterImage.h"
#include "raster/PicturePng.h"
#include "raster/PngOutput.h"

namespace OXU {
namespace {

struct PngWriteJob {
  PngOutput* output;
  int width, height, colourType;
  const uint8_t* pixels;  // bottom row first unless topRowFirst
  int stride;
  bool swapRedBlue;
  const png_color* palette;
  int paletteCount;
  int compressionLevel;
  bool topRowFirst = false;
  bool dropFourthByte = false;  // RGB written from four bytes a pixel, the fourth unused
};

// Drawings (pages, whether their edges are smoothed or not) are flat colour with sharp edges: their
// rows compress best as they stand, and trying every filter on every row (libpng's default) costs
// more than the compressing. Photographs change gently from pixel to pixel and compress far
// better as differences from the pixel to the left. Palette indices predict nothing: never
// filtered. Up to 64 rows spread over the picture tell which it is.
int FilterFor(const PngWriteJob& job) {
  if (job.palette) return PNG_FILTER_NONE;
  constexpr int kGentle = 16;  // the largest step of a channel that counts as a gentle change
  const int bytesPerPixel = job.colourType == PNG_COLOR_TYPE_RGBA || job.dropFourthByte ? 4 : 3;
  const int channels = job.colourType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
  const int step = std::max(1, job.height / 64);
  size_t gentle = 0;
  size_t pairs = 0;
  for (int y = 0; y < job.height; y += step) {
    const uint8_t* row = job.pixels + static_cast<size_t>(y) * job.stride;
    for (int x = 1; x < job.width; ++x, ++pairs) {
      const uint8_t* p = row + static_cast<size_t>(x) * bytesPerPixel;
      int largest = 0;
      for (int c = 0; c < channels; ++c) largest = std::max(largest, std::abs(p[c] - p[c - bytesPerPixel]));
      gentle += largest > 0 && largest <= kGentle;
    }
  }
  return 4 * gentle >= pairs ? PNG_FILTER_SUB : PNG_FILTER_NONE;
}

bool RunPngWrite(const PngWriteJob* job) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  SendPngTo(png, *job->output);
  const int channels = job->palette ? 1 : job->colourType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
  ReserveForRows(*job->output, static_cast<size_t>(job->width) * channels, job->height);
  png_set_IHDR(png, info, static_cast<png_uint_32>(job->width), static_cast<png_uint_32>(job->height), 8,
               job->colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (job->palette) png_set_PLTE(png, info, job->palette, job->paletteCount);
  png_set_compression_level(png, job->compressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, FilterFor(*job));
  png_write_info(png, info);
  if (job->swapRedBlue) png_set_bgr(png);
  if (job->dropFourthByte) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int row = 0; row < job->height; ++row) {
    const int y = job->topRowFirst ? row : job->height - 1 - row;
    png_write_row(png, job->pixels + static_cast<size_t>(y) * job->stride);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool SaveBgrxPngFile(const char16_t* path, const uint8_t* pixels, int stride, int width, int height) {
  if (!pixels || width <= 0 || height <= 0) return false;
  OXU_FILE* file = VFileOpen(path, u"wb");
  if (!file) return false;
  bool written = false;
  {
    // Lives outside the libpng part: errors leave it through longjmp.
    PngOutput output{file};
    PngWriteJob job{&output, width, height, PNG_COLOR_TYPE_RGB, pixels, stride, true, nullptr, 0, kPicturePngLevel};
    job.topRowFirst = true;
    job.dropFourthByte = true;
    written = RunPngWrite(&job);
  }
  return VFileClose(file) == 0 && written;
}

bool CColorRasterImage::SavePngFile(const char16_t* path, bool palette, int compressionLevel) {
  OXU_FILE* file = VFileOpen(path, u"wb");
  if (!file) return false;
  const bool written = WritePng(file, palette, compressionLevel);
  return VFileClose(file) == 0 && written;
}

bool CColorRasterImage::WritePng(OXU_FILE* file, bool palette, int compressionLevel) {
  if (!file || !HasPixels()) return false;
  // Lives outside the libpng part: errors leave it through longjmp.
  PngOutput output{file};
  PngWriteJob job{&output, m_width, m_height, m_bytesPerPixel == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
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
