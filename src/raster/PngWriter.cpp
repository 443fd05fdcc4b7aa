// Colour images as PNG files: RGB or RGBA rows, or at most 256 quantised colours with a
// palette. libpng errors jump back into a frame that holds only plain values.
#include <libdeflate.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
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
};

// Drawings (pages, whether their edges are smoothed or not) are flat colour with sharp edges: their
// rows compress best as they stand, and trying every filter on every row (libpng's default) costs
// more than the compressing. Photographs change gently from pixel to pixel and compress far
// better as differences from the pixel to the left. Palette indices predict nothing: never
// filtered. Up to 64 rows spread over the picture tell which it is.
bool LooksLikeAPhotograph(const uint8_t* pixels, int stride, int width, int height, int bytesPerPixel, int channels) {
  constexpr int kGentle = 16;  // the largest step of a channel that counts as a gentle change
  const int step = std::max(1, height / 64);
  size_t gentle = 0;
  size_t pairs = 0;
  for (int y = 0; y < height; y += step) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * stride;
    for (int x = 1; x < width; ++x, ++pairs) {
      const uint8_t* p = row + static_cast<size_t>(x) * bytesPerPixel;
      int largest = 0;
      for (int c = 0; c < channels; ++c) largest = std::max(largest, std::abs(p[c] - p[c - bytesPerPixel]));
      gentle += largest > 0 && largest <= kGentle;
    }
  }
  return 4 * gentle >= pairs;
}

int FilterFor(const PngWriteJob& job) {
  if (job.palette) return PNG_FILTER_NONE;
  const int bytesPerPixel = job.colourType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
  return LooksLikeAPhotograph(job.pixels, job.stride, job.width, job.height, bytesPerPixel, bytesPerPixel)
             ? PNG_FILTER_SUB
             : PNG_FILTER_NONE;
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
  for (int y = job->height - 1; y >= 0; --y)
    png_write_row(png, job->pixels + static_cast<size_t>(y) * job->stride);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Pictures drawn for immediate use are large (a page at 300 dpi is 25 MB of rows) and are
// compressed in one call to libdeflate, which packs as tightly as zlib at the same level in
// about half the time; the file is written chunk by chunk around it.
class PngChunks {
 public:
  explicit PngChunks(OXU_FILE* file) : file_(file) {
    static const uint8_t kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    Write(kSignature, sizeof kSignature);
  }
  void Put(const char* type, const uint8_t* data, size_t length) {
    uint8_t header[8];
    BigEndian(header, static_cast<uint32_t>(length));
    std::memcpy(header + 4, type, 4);
    Write(header, sizeof header);
    Write(data, length);
    uint32_t crc = libdeflate_crc32(0, header + 4, 4);
    if (length > 0) crc = libdeflate_crc32(crc, data, length);  // a null buffer would restart the sum
    uint8_t tail[4];
    BigEndian(tail, crc);
    Write(tail, sizeof tail);
  }
  bool Ok() const { return ok_; }
  static void BigEndian(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
  }

 private:
  void Write(const void* data, size_t length) {
    if (ok_ && length > 0) ok_ = VFileWrite(file_, data, length) == length;
  }
  OXU_FILE* file_;
  bool ok_ = true;
};

// Picture rows in memory: blue, green, red and a fourth byte (alpha, or unused) a pixel.
struct PictureRows {
  const uint8_t* pixels;
  int stride, width, height;
  int bytesPerPixel;  // 3 or 4
  bool alpha;         // the fourth byte is alpha, written as such
  bool bottomRowFirst;
};

// Whether every pixel's blue, green and red are one level: a page of black text on white,
// say, which is written as a grey picture of the same pixels. A third of the bytes to pack, and
// the rows of one line of text and the next fall within the window deflate matches in.
bool HasNoColour(const PictureRows& picture) {
  if (picture.alpha) return false;
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* in = picture.pixels + static_cast<size_t>(y) * picture.stride;
    bool grey = true;
    for (int x = 0; x < picture.width; ++x, in += picture.bytesPerPixel) grey &= (in[0] == in[1]) & (in[1] == in[2]);
    if (!grey) return false;
  }
  return true;
}

bool WritePicturePng(OXU_FILE* file, const PictureRows& picture) {
  const bool grey = HasNoColour(picture);
  const int channels = grey ? 1 : picture.alpha ? 4 : 3;
  const int bytesPerPixel = picture.bytesPerPixel;
  const bool photograph = LooksLikeAPhotograph(picture.pixels, picture.stride, picture.width, picture.height,
                                               bytesPerPixel, picture.alpha ? 4 : 3);
  const size_t rowBytes = static_cast<size_t>(picture.width) * channels + 1;
  // Both buffers are left uninitialised: every row byte is written, and of the compressed bound
  // only what libdeflate writes is touched, so the pages of the rest are never faulted in.
  const size_t rawLength = rowBytes * static_cast<size_t>(picture.height);
  std::unique_ptr<uint8_t[]> rows(new uint8_t[rawLength]);
  for (int y = 0; y < picture.height; ++y) {
    const int source = picture.bottomRowFirst ? picture.height - 1 - y : y;
    const uint8_t* in = picture.pixels + static_cast<size_t>(source) * picture.stride;
    uint8_t* row = rows.get() + rowBytes * static_cast<size_t>(y);
    row[0] = photograph ? PNG_FILTER_VALUE_SUB : PNG_FILTER_VALUE_NONE;
    uint8_t* out = row + 1;
    if (grey) {
      for (int x = 0; x < picture.width; ++x, in += bytesPerPixel) out[x] = in[0];
    } else {
      for (int x = 0; x < picture.width; ++x, in += bytesPerPixel, out += channels) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        if (picture.alpha) out[3] = in[3];
      }
    }
    if (photograph) {
      uint8_t* samples = row + 1;
      for (size_t i = rowBytes - 2; i >= static_cast<size_t>(channels); --i) {
        samples[i] = static_cast<uint8_t>(samples[i] - samples[i - channels]);
      }
    }
  }
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(kPicturePngLevel);
  if (!compressor) return false;
  const size_t bound = libdeflate_zlib_compress_bound(compressor, rawLength);
  std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[bound]);
  const size_t length = packed ? libdeflate_zlib_compress(compressor, rows.get(), rawLength, packed.get(), bound) : 0;
  libdeflate_free_compressor(compressor);
  if (length == 0) return false;
  rows.reset();
  PngChunks chunks(file);
  uint8_t header[13];
  PngChunks::BigEndian(header, static_cast<uint32_t>(picture.width));
  PngChunks::BigEndian(header + 4, static_cast<uint32_t>(picture.height));
  const uint8_t colourType = grey ? PNG_COLOR_TYPE_GRAY : picture.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
  const uint8_t rest[5] = {8, colourType, 0, 0, 0};
  std::memcpy(header + 8, rest, sizeof rest);
  chunks.Put("IHDR", header, sizeof header);
  constexpr size_t kDataChunk = size_t{1} << 23;
  for (size_t at = 0; at < length; at += kDataChunk) chunks.Put("IDAT", packed.get() + at, std::min(kDataChunk, length - at));
  chunks.Put("IEND", nullptr, 0);
  return chunks.Ok();
}

bool SavePictureRows(const char16_t* path, const PictureRows& picture) {
  if (!picture.pixels || picture.width <= 0 || picture.height <= 0) return false;
  OXU_FILE* file = VFileOpen(path, u"wb");
  if (!file) return false;
  bool written = false;
  try {
    written = WritePicturePng(file, picture);
  } catch (const std::bad_alloc&) {
    written = false;
  }
  return VFileClose(file) == 0 && written;
}

}  // namespace

bool SaveBgrxPngFile(const char16_t* path, const uint8_t* pixels, int stride, int width, int height) {
  return SavePictureRows(path, {pixels, stride, width, height, 4, false, false});
}

bool SavePicturePngFile(const char16_t* path, const CColorRasterImage& image) {
  const int bytesPerPixel = image.GetBytesPerPixel();
  if (bytesPerPixel != 3 && bytesPerPixel != 4) return false;
  return SavePictureRows(path, {image.GetBits(), image.GetStride(), image.GetWidth(), image.GetHeight(), bytesPerPixel,
                                bytesPerPixel == 4, true});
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
