// libjpeg reports errors through error_exit, which jumps back to the operation's recovery
// point. Each setjmp lives in a function whose frame holds only plain values, and the libjpeg
// objects and buffers live in plain job records, so the jump never skips a destructor.
#include "raster/JpegFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>

#include "foundation/VirtualFile.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterWarnings.h"

namespace OXU {
namespace {

constexpr char kRawMarker[] = "OXU:CMYK=RGBA";
constexpr char kRgbMarker[] = "OXU:RGB";

// pub has to stay the first member: libjpeg holds only a pointer to it, and JpegErrorExit casts
// that back to the whole struct to reach jump.
struct JpegErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
};

// libjpeg expects error_exit not to return. The jump lands at the setjmp in RunJpegRead or
// RunJpegWrite, which then returns false to its caller.
void JpegErrorExit(j_common_ptr cinfo) {
  longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

void JpegSilence(j_common_ptr, int) {}

struct JpegProgressMonitor {
  jpeg_progress_mgr pub;
  RasterProgress* sink;
  int last;
};

void ReportJpegProgress(j_common_ptr cinfo) {
  auto* monitor = reinterpret_cast<JpegProgressMonitor*>(cinfo->progress);
  const jpeg_progress_mgr& p = monitor->pub;
  if (p.pass_limit <= 0) return;
  // One pass is added as already done and one as still to come: with one pass in total, half
  // finished, this is (100 + 50) / 3 = 50.
  const long percent = ((1 + p.completed_passes) * 100 + p.pass_counter * 100 / p.pass_limit) /
                       (1 + p.total_passes + 1);
  if (percent > monitor->last + 5) {
    monitor->last = static_cast<int>(percent);
    ReportProgress(monitor->sink, monitor->last);
  }
}

// The first comment longer than 4 bytes that starts "OXU:" tells whether pixels are raw.
bool HasRawMarker(const jpeg_decompress_struct& cinfo) {
  for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
    if (m->marker != JPEG_COM || m->data_length <= 4 || std::memcmp(m->data, "OXU:", 4) != 0) continue;
    return m->data_length >= 13 && std::memcmp(m->data, kRawMarker, 13) == 0;
  }
  return false;
}

// Has to run after jpeg_read_header, which sets these fields itself, and before
// jpeg_start_decompress, which uses them.
bool SetJpegDecompressDefaults(jpeg_decompress_struct& cinfo) {
  if (cinfo.out_color_space != JCS_GRAYSCALE && cinfo.out_color_space != JCS_RGB &&
      cinfo.out_color_space != JCS_CMYK)
    return false;
  cinfo.scale_num = cinfo.scale_denom = 1;
  cinfo.output_gamma = 1.0;
  cinfo.buffered_image = FALSE;
  cinfo.raw_data_out = FALSE;
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.do_fancy_upsampling = TRUE;
  cinfo.do_block_smoothing = TRUE;
  cinfo.quantize_colors = FALSE;
  cinfo.dither_mode = JDITHER_FS;
  cinfo.two_pass_quantize = FALSE;
  cinfo.desired_number_of_colors = 256;
  cinfo.colormap = nullptr;
  cinfo.enable_1pass_quant = cinfo.enable_external_quant = cinfo.enable_2pass_quant = FALSE;
  return true;
}

// Turns one library row into B, G, R order. Raw CMYK rows already hold the image's own four bytes
// and are copied, which needs a target of 4 bytes a pixel.
void ConvertJpegRow(bool raw, J_COLOR_SPACE space, int width, int bytesPerPixel,
                    const uint8_t* source, uint8_t* target) {
  if (space == JCS_CMYK && raw) {
    std::memcpy(target, source, static_cast<size_t>(width) * 4);
    return;
  }
  for (int x = 0; x < width; ++x, target += bytesPerPixel) {
    if (space == JCS_RGB) {
      target[0] = source[x * 3 + 2];
      target[1] = source[x * 3 + 1];
      target[2] = source[x * 3];
    } else if (space == JCS_GRAYSCALE) {
      target[0] = target[1] = target[2] = source[x];
    } else {
      CmykToRgb(source + x * 4, target);
    }
  }
}

// ReadJpeg allocates it zeroed, so work is null until set and can be freed after a failure at any
// point. A local changed after setjmp could lose its value in the jump.
struct JpegReadJob {
  jpeg_decompress_struct cinfo;
  JpegErrorManager error;
  JpegProgressMonitor monitor;
  const uint8_t* data;
  unsigned long size;
  const char16_t* path;      // for the warnings
  CColorRasterImage* image;  // null: header only
  int factor;                // 1 = full size
  int header[3];             // width, height, dpi of the header read
  uint8_t* work;             // `factor` rows of output width x components, malloc'ed
};

bool RunJpegRead(JpegReadJob* job) {
  jpeg_decompress_struct& cinfo = job->cinfo;
  cinfo.err = jpeg_std_error(&job->error.pub);
  job->error.pub.error_exit = JpegErrorExit;
  job->error.pub.emit_message = JpegSilence;
  // Armed before jpeg_create_decompress, which can already raise an error. From here on an error
  // in the library comes back to this line and ends the read.
  if (setjmp(job->error.jump)) return false;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, job->data, job->size);
  // Must precede jpeg_read_header, or the comments would be skipped and HasRawMarker would find
  // none.
  jpeg_save_markers(&cinfo, JPEG_COM, 0xFFFF);
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
  jpeg_calc_output_dimensions(&cinfo);
  if (!job->image) {
    job->header[0] = static_cast<int>(cinfo.output_width);
    job->header[1] = static_cast<int>(cinfo.output_height);
    const int density = cinfo.X_density > cinfo.Y_density ? cinfo.X_density : cinfo.Y_density;
    job->header[2] = density == 1 ? 96 : density;
    return true;
  }
  CColorRasterImage& image = *job->image;
  // Unit 1 is dots per inch and unit 2 dots per centimetre; 118 per centimetre gives 299.72, cut
  // to 299. Without a unit the values are only an aspect ratio, so the dpi is not set from them.
  if ((cinfo.density_unit == 1 || cinfo.density_unit == 2) && cinfo.X_density > 1 && cinfo.Y_density > 1) {
    const int larger = cinfo.X_density > cinfo.Y_density ? cinfo.X_density : cinfo.Y_density;
    image.SetDpi(cinfo.density_unit == 1 ? larger : static_cast<int>(larger * 2.54));
  }
  const bool raw = HasRawMarker(cinfo);
  // Other colour spaces have fewer components than the row conversion reads.
  if (!SetJpegDecompressDefaults(cinfo)) return false;
  // Comes before Create and GetBytesPerPixel, so that the image and the work rows are laid out for
  // the four bytes a pixel that a raw row copies.
  if (raw) image.SetColorDepth(32);
  const int width = static_cast<int>(cinfo.output_width);
  const int height = static_cast<int>(cinfo.output_height);
  const int n = job->factor;
  // Blank areas cost almost nothing in the entropy-coded data, so only the pixel limit bounds
  // what a file may announce.
  if (!AcceptAnnouncedRasterSize(job->path, width, height, {24, n}, true, static_cast<int64_t>(job->size))) return false;
  if (n == 1) {
    if (!image.Create(width, height)) return false;
  } else {
    image.SetUnreducedSize(width, height);
    // Rounded up so that a partial block at the edge still gets a pixel: width 1001 with n = 4
    // gives 251.
    if (!image.Create((width + n - 1) / n, (height + n - 1) / n)) return false;
  }
  const int bpp = image.GetBytesPerPixel();
  jpeg_start_decompress(&cinfo);
  const int components = cinfo.output_components;
  // Library rows and converted rows share one block: one library row, then n image rows.
  const size_t lineLength = static_cast<size_t>(cinfo.output_width) * components;
  const size_t workLength = (static_cast<size_t>(width) * bpp + 3) / 4 * 4;
  job->work = static_cast<uint8_t*>(std::calloc(1, lineLength + workLength * n));
  if (!job->work) return false;
  JSAMPROW line = job->work;
  uint8_t* converted = job->work + lineLength;
  const uint8_t* rows[32];  // reduction factors stay far below 32 rows per group
  if (n > 32) return false;
  // The file runs from the top down and the image is stored bottom row first, so out counts down.
  // With height 10 and n = 4, y = 0, 4, 8 fill image rows 2, 1, 0, the last from only 2 lines.
  for (int y = 0, out = image.GetHeight() - 1; y < height; y += n, --out) {
    const int count = n < height - y ? n : height - y;
    for (int i = 0; i < count; ++i) {
      if (jpeg_read_scanlines(&cinfo, &line, 1) != 1) return false;
      uint8_t* target = n == 1 ? image.GetBits() + static_cast<size_t>(height - 1 - y) * image.GetStride()
                               : converted + workLength * i;
      ConvertJpegRow(raw, cinfo.out_color_space, width, bpp, line, target);
      rows[i] = target;
    }
    if (n > 1) image.AverageBlockRow(rows, count, n, static_cast<size_t>(out) * image.GetStride());
  }
  jpeg_finish_decompress(&cinfo);
  return true;
}

// The decoder reads straight from the file's buffer, so the file stays open until the decoder is
// destroyed. With a null image only the header values are produced.
bool ReadJpeg(const char16_t* path, CColorRasterImage* image, int factor, RasterProgress* progress,
              int* header) {
  OXU_FILE* file = VFileOpen(path, u"rb");
  if (!file) return false;
  uint32_t size = 0;
  const uint8_t* data = VFileGetBuffer(file, &size);
  JpegReadJob* job = static_cast<JpegReadJob*>(std::calloc(1, sizeof(JpegReadJob)));
  bool ok = false;
  if (job && data && size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
    job->data = data;
    job->size = size;
    job->path = path;
    job->image = image;
    job->factor = factor;
    job->monitor.pub.progress_monitor = ReportJpegProgress;
    job->monitor.sink = progress;
    job->monitor.last = -1;
    if (progress) job->cinfo.progress = &job->monitor.pub;
    ok = RunJpegRead(job);
    // Also right after an early failure: the job began zeroed, and libjpeg skips an object whose
    // memory manager was not set up yet.
    jpeg_destroy_decompress(&job->cinfo);
    if (ok && header) std::memcpy(header, job->header, sizeof job->header);
    std::free(job->work);
  }
  std::free(job);
  // The close comes before the test of ok, so the file is closed after a failed read as well.
  return CloseReadRasterFile(file, path) && ok;
}

struct JpegWriteJob {
  jpeg_compress_struct cinfo;
  JpegErrorManager error;
  const CColorRasterImage* image;
  int quality;
  unsigned char* output;  // malloc'ed by the library
  unsigned long outputSize;
  uint8_t* line;
};

bool RunJpegWrite(JpegWriteJob* job) {
  jpeg_compress_struct& cinfo = job->cinfo;
  cinfo.err = jpeg_std_error(&job->error.pub);
  job->error.pub.error_exit = JpegErrorExit;
  job->error.pub.emit_message = JpegSilence;
  if (setjmp(job->error.jump)) return false;
  jpeg_create_compress(&cinfo);
  // Both fields start at zero, which makes libjpeg allocate the buffer. They describe the finished
  // stream only after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &job->output, &job->outputSize);
  const CColorRasterImage& image = *job->image;
  const int bpp = image.GetBytesPerPixel();
  cinfo.image_width = static_cast<JDIMENSION>(image.GetWidth());
  cinfo.image_height = static_cast<JDIMENSION>(image.GetHeight());
  cinfo.input_components = bpp;
  // Naming four-byte pixels CMYK makes libjpeg store the components without a colour transform.
  // This has to be set before jpeg_set_defaults, which derives the file's colour space from it.
  cinfo.in_color_space = bpp == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, job->quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const char* marker = bpp == 4 ? kRawMarker : kRgbMarker;
  // Has to come between jpeg_start_compress and the first scanline. strlen leaves the final zero
  // out, giving the 13 bytes that HasRawMarker compares for a raw file.
  jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(marker),
                    static_cast<unsigned>(std::strlen(marker)));
  job->line = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(image.GetWidth()), 3));
  if (!job->line) return false;
  // Starts at the last stored row, the top of the picture. Three-byte rows are swapped to R, G, B
  // in a separate line, so the image itself stays unchanged.
  for (int y = image.GetHeight() - 1; y >= 0; --y) {
    uint8_t* source = image.GetBits() + static_cast<size_t>(y) * image.GetStride();
    JSAMPROW row = source;
    if (bpp == 3) {
      for (int x = 0; x < image.GetWidth(); ++x) {
        job->line[x * 3] = source[x * 3 + 2];
        job->line[x * 3 + 1] = source[x * 3 + 1];
        job->line[x * 3 + 2] = source[x * 3];
      }
      row = job->line;
    }
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

// Ink-corner colours R, G, B, indexed by C + 2 M + 4 Y + 8 K.
constexpr uint8_t kInkCorners[16][3] = {
    {255, 255, 255}, {0, 174, 239}, {236, 0, 140}, {46, 49, 146},
    {255, 242, 0},   {0, 166, 81},  {237, 28, 36}, {54, 54, 57},
    {35, 31, 32},    {0, 6, 36},    {41, 0, 3},    {13, 0, 26},
    {24, 26, 0},     {0, 6, 0},     {35, 0, 1},    {3, 0, 0}};

}  // namespace

// Blends the 16 corner colours, each weighted by the product of ink or 1 - ink over the four
// components; the weights add up to 1. Stored {204, 255, 255, 255} is 0.2 of the first ink, so G
// is 0.8 * 255 + 0.2 * 174 = 238.8, cut to 238.
void CmykToRgb(const uint8_t* cmyk, uint8_t* bgr) {
  float ink[4];
  for (int i = 0; i < 4; ++i) ink[i] = (255 - cmyk[i]) / 255.0f;
  float rgb[3] = {0, 0, 0};
  for (int corner = 0; corner < 16; ++corner) {
    float weight = 1.0f;
    for (int i = 0; i < 4; ++i) weight *= (corner >> i & 1) ? ink[i] : 1.0f - ink[i];
    for (int c = 0; c < 3; ++c) rgb[c] += weight * kInkCorners[corner][c];
  }
  for (int c = 0; c < 3; ++c) {
    const float v = rgb[c] < 0.0f ? 0.0f : rgb[c] > 255.0f ? 255.0f : rgb[c];
    bgr[2 - c] = static_cast<uint8_t>(v);
  }
}

bool LoadJpegImage(CColorRasterImage& image, const char16_t* path, RasterProgress* progress) {
  return ReadJpeg(path, &image, 1, progress, nullptr);
}

bool LoadJpegReduced(CColorRasterImage& image, const char16_t* path, int n, RasterProgress* progress) {
  return n >= 2 && ReadJpeg(path, &image, n, progress, nullptr);
}

// Runs ReadJpeg without an image, which stops after the header. The outputs are untouched on
// failure.
bool ReadJpegHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits) {
  int header[3] = {};
  if (!ReadJpeg(path, nullptr, 1, nullptr, header)) return false;
  width = header[0];
  height = header[1];
  dpi = header[2];
  bits = 24;
  return true;
}

// Encodes the whole picture in memory first, then writes it in one go. Quality is limited to 0 to
// 100.
bool CColorRasterImage::SaveJpeg(const char16_t* path, int quality) {
  if (!HasPixels()) return false;
  auto* job = static_cast<JpegWriteJob*>(std::calloc(1, sizeof(JpegWriteJob)));
  if (!job) return false;
  job->image = this;
  job->quality = quality < 0 ? 0 : quality > 100 ? 100 : quality;
  bool ok = RunJpegWrite(job);
  jpeg_destroy_compress(&job->cinfo);
  // The file is made only from a complete stream, so a failed write leaves none behind.
  if (ok) {
    OXU_FILE* file = VFileOpen(path, u"wb");
    ok = false;
    if (file) {
      // Caught here so that the file is still closed and removed and the job freed; ok stays
      // false.
      try {
        ok = VFileWrite(file, job->output, job->outputSize) == job->outputSize;
      } catch (const std::bad_alloc&) {
      }
      ok = VFileClose(file) == 0 && ok;
      if (!ok) VFileRemove(path);
    }
  }
  std::free(job->output);
  std::free(job->line);
  std::free(job);
  return ok;
}

}  // namespace OXU
