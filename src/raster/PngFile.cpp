// PNG reading through libpng. libpng reports errors by longjmp, so every function that calls
// setjmp keeps only plain values in its frame: buffers are malloc'ed into a plain job record
// that the caller frees, and nothing with a destructor lives between the jump and its target.
#include "raster/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterWarnings.h"

namespace OXU {
namespace {

constexpr int kPngSignatureSize = 8;

void PngReadData(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<OXU_FILE*>(png_get_io_ptr(png));
  if (VFileRead(data, 1, length, file) != length) png_error(png, "unexpected end of file");
}

// libpng's own warnings go nowhere: a damaged file is refused, and the loaders that know its
// path add the system's warning.
void PngIgnoreWarning(png_structp, png_const_charp) {}

// The read and info structures of one file, created after its signature was checked.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;

  bool broken = false;  // no PNG signature, or libpng met damaged or missing data

  bool Open(OXU_FILE* file) {
    png_byte signature[kPngSignatureSize];
    if (!file) return false;
    if (VFileRead(signature, 1, kPngSignatureSize, file) != kPngSignatureSize ||
        png_sig_cmp(signature, 0, kPngSignatureSize) != 0) {
      broken = true;
      return false;
    }
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, PngIgnoreWarning);
    if (!png) return false;
    info = png_create_info_struct(png);
    if (!info) return false;
    png_set_read_fn(png, file, PngReadData);
    png_set_sig_bytes(png, kPngSignatureSize);
    return true;
  }
  void Close() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

int PngDpi(png_structp png, png_infop info) {
  const png_uint_32 x = png_get_x_pixels_per_meter(png, info);
  const png_uint_32 y = png_get_y_pixels_per_meter(png, info);
  return static_cast<int>(std::max(x, y) * 0.0254);
}

// Grey, grey with alpha, or a palette of exactly black and white (either order).
bool IsBlackWhitePalettePng(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) return true;
  if (type != PNG_COLOR_TYPE_PALETTE) return false;
  png_colorp palette = nullptr;
  int count = 0;
  if (!png_get_PLTE(png, info, &palette, &count) || count != 2) return false;
  auto is = [](const png_color& c, int v) { return c.red == v && c.green == v && c.blue == v; };
  return (is(palette[0], 0) && is(palette[1], 255)) || (is(palette[0], 255) && is(palette[1], 0));
}

bool PaletteStartsWhite(png_structp png, png_infop info) {
  png_colorp palette = nullptr;
  int count = 0;
  return png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
         png_get_PLTE(png, info, &palette, &count) && count > 0 && palette[0].red == 255;
}

// Colour images take 8-bit B, G, R (and A) samples whatever the file holds.
void RequestBgrSamples(png_structp png, png_infop info) {
  const int type = png_get_color_type(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
    png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
}

// Plain state of one read; `buffer` is malloc'ed and freed by the caller.
struct PngReadJob {
  PngReader reader;
  const char16_t* path;  // for the warnings; null when the file has no name
  int64_t fileBytes;
  CRasterImage* image;
  CColorRasterImage* colour;  // null for one-bit images
  RasterProgress* progress;
  int factor;  // 1 = full size
  uint8_t* buffer;
  uint8_t** rows;
};

bool CreateTarget(PngReadJob* job, png_uint_32 width, png_uint_32 height, int channels,
                  bool interlaced) {
  if (width > INT32_MAX || height > INT32_MAX) return false;
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (!job->colour) {
    if (job->image->Create(w, h)) return true;
    auto* mono = static_cast<CMonochromeRasterImage*>(job->image);
    return !interlaced && mono->BeginRunRows(w, h);
  }
  job->colour->SetColorDepth(channels == 4 ? 32 : 24);
  if (job->factor == 1) return job->colour->Create(w, h);
  job->colour->SetUnreducedSize(w, h);
  return job->colour->Create((w + job->factor - 1) / job->factor, (h + job->factor - 1) / job->factor);
}

// The libpng part of a read: no C++ objects with destructors live in this frame.
bool RunPngRead(PngReadJob* job) {
  png_structp png = job->reader.png;
  png_infop info = job->reader.info;
  if (setjmp(png_jmpbuf(png))) {
    job->reader.broken = true;
    return false;
  }
  png_read_info(png, info);
  job->image->SetDpi(PngDpi(png, info));
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // The rows as stored, each with its filter byte, come deflated out of the file's bytes.
  const bool backed = AreRowsBackedByData(static_cast<int64_t>(png_get_rowbytes(png, info)) + 1, height,
                                          job->fileBytes, kDeflateLargestExpansion);
  if (!AcceptAnnouncedRasterSize(job->path, width, height, {job->colour ? 24 : 1, job->factor}, backed, job->fileBytes)) return false;
  const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  bool invert = false;
  if (!job->colour) {
    if (png_get_bit_depth(png, info) != 1 || !IsBlackWhitePalettePng(png, info)) return false;
    invert = !PaletteStartsWhite(png, info);
  } else {
    RequestBgrSamples(png, info);
  }
  if (interlaced) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  const int channels = png_get_channels(png, info);
  if (rowBytes == 0 || rowBytes > INT32_MAX || !CreateTarget(job, width, height, channels, interlaced))
    return false;
  const int rowLength = static_cast<int>(rowBytes);
  if (interlaced && job->colour && job->factor == 1 && rowLength <= job->colour->GetStride()) {
    // Passes arrive in the image's own B, G, R (A) rows, bottom row last: nothing more is held.
    job->rows = static_cast<uint8_t**>(std::calloc(height, sizeof(uint8_t*)));
    if (!job->rows) return false;
    for (png_uint_32 y = 0; y < height; ++y)
      job->rows[y] = job->colour->GetBits() + static_cast<size_t>(height - 1 - y) * job->colour->GetStride();
    png_read_image(png, job->rows);
    png_read_end(png, nullptr);
    return true;
  }
  // Other interlaced files arrive in passes and are held whole; the rest go one row at a time.
  const size_t heldRows = interlaced ? height : static_cast<size_t>(job->factor);
  if (static_cast<double>(rowBytes) * static_cast<double>(heldRows) > GetRasterMemoryLimit()) return false;
  job->buffer = static_cast<uint8_t*>(std::calloc(heldRows, rowBytes));
  job->rows = static_cast<uint8_t**>(std::calloc(heldRows, sizeof(uint8_t*)));
  if (!job->buffer || !job->rows) return false;
  for (size_t i = 0; i < heldRows; ++i) job->rows[i] = job->buffer + i * rowBytes;
  if (interlaced) png_read_image(png, job->rows);
  if (job->factor == 1) {
    for (png_uint_32 y = 0; y < height; ++y) {
      uint8_t* row = job->rows[interlaced ? y : 0];
      if (!interlaced) png_read_row(png, row, nullptr);
      job->image->WriteRow(row, rowLength, !job->colour, invert);
    }
  } else {
    const int n = job->factor;
    size_t outRow = static_cast<size_t>(job->colour->GetHeight());
    for (png_uint_32 y = 0; y < height; y += static_cast<png_uint_32>(n)) {
      const int count = static_cast<int>(std::min<png_uint_32>(static_cast<png_uint_32>(n), height - y));
      const uint8_t* const* group = job->rows;
      if (interlaced) {
        group = job->rows + y;
      } else {
        for (int i = 0; i < count; ++i) png_read_row(png, job->rows[i], nullptr);
      }
      --outRow;
      job->colour->AverageBlockRow(group, count, n, outRow * static_cast<size_t>(job->colour->GetStride()));
      ReportProgress(job->progress, static_cast<int>((y + static_cast<png_uint_32>(count)) * 100.0 / height));
    }
  }
  png_read_end(png, nullptr);
  return true;
}

// `broken` tells a damaged file from one this image cannot take.
bool ReadPng(OXU_FILE* file, CRasterImage& image, int factor, RasterProgress* progress, bool* broken = nullptr,
             const char16_t* path = nullptr) {
  PngReadJob job{};
  job.path = path;
  job.fileBytes = file ? static_cast<int64_t>(file->length) : 0;
  job.image = &image;
  job.colour = image.GetBitsPerPixel() == 1 ? nullptr : static_cast<CColorRasterImage*>(&image);
  job.factor = factor;
  job.progress = progress;
  bool ok = job.reader.Open(file) && RunPngRead(&job);
  job.reader.Close();
  std::free(job.rows);
  std::free(job.buffer);
  if (broken) *broken = job.reader.broken;
  if (ok && factor == 1 && image.GetBytesPerPixel() == 4) image.FillTransparentPixels();
  return ok;
}

bool ReadPngFromPath(const char16_t* path, CRasterImage& image, int factor, RasterProgress* progress) {
  OXU_FILE* file = VFileOpen(path, u"rb");
  if (!file) return false;
  bool broken = false;
  const bool ok = ReadPng(file, image, factor, progress, &broken, path);
  VFileClose(file);
  if (broken) ReportUnreadableRasterFile(u"Failed to read reference file: %s", path);
  return ok;
}

bool RunPngHeaderRead(PngReader* reader, int* values) {
  if (setjmp(png_jmpbuf(reader->png))) return false;
  png_read_info(reader->png, reader->info);
  values[0] = static_cast<int>(std::min<png_uint_32>(png_get_image_width(reader->png, reader->info), INT32_MAX));
  values[1] = static_cast<int>(std::min<png_uint_32>(png_get_image_height(reader->png, reader->info), INT32_MAX));
  values[2] = PngDpi(reader->png, reader->info);
  values[3] = png_get_bit_depth(reader->png, reader->info);
  if (values[3] == 1 && !IsBlackWhitePalettePng(reader->png, reader->info)) values[3] = 24;
  return true;
}

}  // namespace

bool ReadPngImage(OXU_FILE* file, CRasterImage& image) { return ReadPng(file, image, 1, nullptr); }

bool LoadPng(const char16_t* path, CRasterImage& image) {
  return ReadPngFromPath(path, image, 1, nullptr);
}

bool LoadPngReduced(CColorRasterImage& image, const char16_t* path, int n, RasterProgress* progress) {
  return n >= 2 && ReadPngFromPath(path, image, n, progress);
}

bool ReadPngHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits) {
  OXU_FILE* file = VFileOpen(path, u"rb");
  if (!file) return false;
  PngReader reader;
  int values[4] = {};
  const bool ok = reader.Open(file) && RunPngHeaderRead(&reader, values);
  reader.Close();
  VFileClose(file);
  if (!ok) return false;
  width = values[0];
  height = values[1];
  dpi = values[2];
  bits = values[3];
  return true;
}

bool CMonochromeRasterImage::LoadPngFile(const char16_t* path) { return LoadPng(path, *this); }

}  // namespace OXU
