/*
 * Reads the pages of one TIFF file through a single libtiff handle. Open has to succeed first;
 * ReadInfo then makes a page the current one and reads its tags, and ReadPage goes on from there
 * to check the size, create the image and decode the rows. One-bit pages in strips are copied bit
 * by bit into a one-bit image, the others pass through libtiff's RGBA decoder in bands. Images are
 * filled from their last row up, since the file's top row is stored last. When a step fails,
 * libtiff's own message is preferred to the general one.
 */
#include "raster/TiffPages.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "foundation/VirtualFile.h"
#include "raster/BitReverse.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterMemory.h"

namespace OXU {
namespace {

// libtiff's own buffers (a strip, a tile, its tables) stay below this; a larger one is a file
// that lies about its layout.
constexpr int64_t kLargestLibraryAllocation = int64_t{256} << 20;
// Colour pages are decoded a band of rows at a time, each band's RGBA pixels at most this large.
constexpr int64_t kBandBytes = int64_t{16} << 20;
constexpr double kCentimetresPerInch = 2.54;

// Length of the file through a handle of its own; 0 when it cannot be opened.
int64_t FileBytes(const std::u16string& path) {
  OXU_FILE* file = VFileOpen(path.c_str(), u"rb");
  if (!file) return 0;
  const int64_t length = static_cast<int64_t>(file->length);
  VFileClose(file);
  return length;
}

// A resolution in dots per inch; 0 when the file gives none or no unit.
double DotsPerInch(float value, uint16_t unit) {
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(value > 0)) return 0;
  // 100 dots per centimetre become 254 dots per inch.
  if (unit == RESUNIT_CENTIMETER) return value * kCentimetresPerInch;
  return unit == RESUNIT_INCH ? value : 0;
}

}  // namespace

// The handle is closed while `libraryError_` still exists, because libtiff may report into it
// until then.
TiffPages::~TiffPages() {
  if (tiff_) Tiff()->TIFFClose(tiff_);
}

// Taking the reason clears it, because the error handler keeps only the first message and would
// otherwise hold an old one against the next failure.
std::string TiffPages::Reason(const char* otherwise) const {
  std::string reason = libraryError_.empty() ? std::string(otherwise) : libraryError_;
  libraryError_.clear();
  return reason;
}

bool TiffPages::Open(const char16_t* path, std::string& why) {
  path_ = path ? path : u"";
  tiff_ = OpenTiffFileForReading(path_.c_str(), kLargestLibraryAllocation, libraryError_);
  if (!tiff_) {
    why = Tiff() ? Reason("it is not a TIFF file libtiff reads") : "libtiff cannot be loaded";
    return false;
  }
  // Capped before the cast, so that a huge count cannot turn negative.
  pageCount_ = static_cast<int>(std::min<tdir_t>(Tiff()->TIFFNumberOfDirectories(tiff_), INT_MAX));
  if (pageCount_ > 0) return true;
  why = Reason("it holds no page");
  return false;
}

bool TiffPages::ReadInfo(int page, TiffPageInfo& info, std::string& why) {
  const Libtiff& calls = *Tiff();
  // Pages count from 0 here and from 1 in the messages. TIFFSetDirectory also selects the page
  // that all later reads on the handle refer to.
  if (page < 0 || page >= pageCount_ || !calls.TIFFSetDirectory(tiff_, static_cast<tdir_t>(page))) {
    why = Reason("its page cannot be found");
    return false;
  }
  uint32_t width = 0, height = 0;
  // TIFFGetField leaves its target alone when a tag is absent, so these starting values stand in
  // for missing tags.
  uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, unit = RESUNIT_INCH;
  float xResolution = 0, yResolution = 0;
  calls.TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width);
  calls.TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &height);
  calls.TIFFGetFieldDefaulted(tiff_, TIFFTAG_BITSPERSAMPLE, &bits);
  calls.TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &samples);
  calls.TIFFGetField(tiff_, TIFFTAG_PHOTOMETRIC, &photometric);
  calls.TIFFGetFieldDefaulted(tiff_, TIFFTAG_RESOLUTIONUNIT, &unit);
  calls.TIFFGetField(tiff_, TIFFTAG_XRESOLUTION, &xResolution);
  calls.TIFFGetField(tiff_, TIFFTAG_YRESOLUTION, &yResolution);
  // Sizes above INT_MAX are refused too, as they would not survive the casts below.
  if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) {
    why = "its page " + std::to_string(page + 1) + " has no width or height";
    return false;
  }
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);
  info.xDpi = DotsPerInch(xResolution, unit);
  // A file that gives only the horizontal resolution is taken to have square pixels.
  info.yDpi = DotsPerInch(yResolution > 0 ? yResolution : xResolution, unit);
  info.oneBit = bits == 1 && samples == 1 &&
                (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
  return true;
}

std::unique_ptr<CRasterImage> TiffPages::ReadPage(int page, TiffPageInfo& info, std::string& why) {
  if (!ReadInfo(page, info, why)) return nullptr;
  const int64_t fileBytes = FileBytes(path_);
  // A one-bit page's coding may make a few bytes of a blank page, but not a page of any size.
  const bool backed = !info.oneBit || IsImageSizeBackedByData(info.width, info.height, fileBytes);
  if (!AcceptAnnouncedRasterSize(path_.c_str(), info.width, info.height, {info.oneBit ? 1 : 24, 1}, backed,
                                 fileBytes)) {
    why = "its page " + std::to_string(page + 1) + " of " + std::to_string(info.width) + " x " +
          std::to_string(info.height) + " pixels is larger than its data or the pixel limit";
    return nullptr;
  }
  std::unique_ptr<CRasterImage> image;
  // Scanline reading does not work on tiled files, so a tiled one-bit page is decoded in colour.
  // Clearing `oneBit` makes `info` describe the image returned and picks the matching reader
  // below.
  if (info.oneBit && !Tiff()->TIFFIsTiled(tiff_)) {
    image = std::make_unique<CMonochromeRasterImage>();
  } else {
    image = std::make_unique<CColorRasterImage>();
    info.oneBit = false;
  }
  if (!image->Create(info.width, info.height)) {
    why = "no memory for its page " + std::to_string(page + 1);
    return nullptr;
  }
  const bool read = info.oneBit ? ReadOneBitRows(*image, info, why) : ReadColourRows(*image, info, why);
  if (!read) return nullptr;
  // Rounded to the nearest whole number, so 203.2 becomes 203. Below 1 the image keeps the
  // resolution it was created with; the vertical value is handed on only in `info`.
  if (info.xDpi >= 1) image->SetDpi(static_cast<int>(info.xDpi + 0.5));
  return image;
}

bool TiffPages::ReadOneBitRows(CRasterImage& image, const TiffPageInfo& info, std::string& why) {
  const Libtiff& calls = *Tiff();
  uint16_t photometric = PHOTOMETRIC_MINISWHITE;
  calls.TIFFGetField(tiff_, TIFFTAG_PHOTOMETRIC, &photometric);
  // XORed into each byte so that ink becomes 1. Where 0 is black, a byte 0x7F (leftmost pixel
  // black) becomes 0x80, and reversing the bits gives 0x01: the leftmost pixel is the lowest bit.
  const uint8_t ink = photometric == PHOTOMETRIC_MINISWHITE ? 0x00 : 0xFF;
  const size_t packed = (static_cast<size_t>(info.width) + 7) / 8;
  const int64_t scanline = calls.TIFFScanlineSize64(tiff_);
  // libtiff fills a whole scanline, which may be longer than the packed width but not shorter,
  // since `packed` bytes of it are read below.
  if (scanline < static_cast<int64_t>(packed)) {
    why = Reason("its rows are shorter than its width");
    return false;
  }
  std::vector<uint8_t> row(static_cast<size_t>(scanline));
  const auto& reverse = BitReverseTable();
  // The pad bits after the last pixel of a row stay background.
  const int used = info.width % 8;
  // A width of 10 uses 2 bits of its second byte, so the mask is 0x03.
  const uint8_t lastMask = used == 0 ? 0xFF : static_cast<uint8_t>((1u << used) - 1);
  // Rows are asked for in rising order, as compressed strips can only be decoded forwards.
  for (int y = 0; y < info.height; ++y) {
    if (calls.TIFFReadScanline(tiff_, row.data(), static_cast<uint32_t>(y), 0) < 0) {
      why = Reason("its data is damaged or cut short") + " (row " + std::to_string(y + 1) + ")";
      return false;
    }
    uint8_t* target = image.GetBits() + static_cast<size_t>(info.height - 1 - y) * image.GetStride();
    for (size_t i = 0; i < packed; ++i) target[i] = reverse[static_cast<uint8_t>(row[i] ^ ink)];
    target[packed - 1] &= lastMask;
  }
  return true;
}

bool TiffPages::ReadColourRows(CRasterImage& image, const TiffPageInfo& info, std::string& why) {
  // A page 2000 pixels wide takes 8000 bytes a row, which gives bands of 2097 rows. The lower
  // bound of 1 keeps the loop moving when a single row exceeds the band size.
  const int64_t bandRows = std::clamp<int64_t>(kBandBytes / (int64_t{info.width} * 4), 1, info.height);
  std::vector<uint32_t> band(static_cast<size_t>(bandRows) * static_cast<size_t>(info.width));
  for (int top = 0; top < info.height; top += static_cast<int>(bandRows)) {
    const int rows = static_cast<int>(std::min<int64_t>(bandRows, info.height - top));
    // The band's rows, top first, as pixels premultiplied by their alpha: put on white paper.
    if (!ReadRgbaBand(top, rows, info.width, band.data())) {
      why = Reason("its data is damaged or cut short, or in a form libtiff does not decode") + " (rows " +
            std::to_string(top + 1) + " to " + std::to_string(top + rows) + ")";
      return false;
    }
    for (int y = 0; y < rows; ++y) {
      uint8_t* target = image.GetBits() + static_cast<size_t>(info.height - 1 - (top + y)) * image.GetStride();
      const uint32_t* source = band.data() + static_cast<size_t>(y) * static_cast<size_t>(info.width);
      for (int x = 0; x < info.width; ++x, target += 3) {
        const uint32_t pixel = source[x];
        // The share of white that shows through: alpha 128 with premultiplied red 64 gives 64 +
        // 127 = 191. The cap at 255 catches colours larger than their alpha. Bytes are stored
        // blue, green, red.
        const uint32_t paper = 255 - TIFFGetA(pixel);
        target[0] = static_cast<uint8_t>(std::min<uint32_t>(255, TIFFGetB(pixel) + paper));
        target[1] = static_cast<uint8_t>(std::min<uint32_t>(255, TIFFGetG(pixel) + paper));
        target[2] = static_cast<uint8_t>(std::min<uint32_t>(255, TIFFGetR(pixel) + paper));
      }
    }
  }
  return true;
}

bool TiffPages::ReadRgbaBand(int top, int rows, int width, uint32_t* pixels) {
  const Libtiff& calls = *Tiff();
  char message[1024] = {};
  TIFFRGBAImage decoder{};
  // The argument 1 makes decoding stop at the first error, so a damaged band fails instead of
  // coming back partly filled.
  if (!calls.TIFFRGBAImageBegin(&decoder, tiff_, 1, message)) {
    // A message the error handler has already kept came first and stays.
    if (libraryError_.empty()) libraryError_ = message;
    return false;
  }
  // Set after TIFFRGBAImageBegin, which fills in the structure and would overwrite these.
  // libtiff's default puts the bottom row first.
  decoder.req_orientation = ORIENTATION_TOPLEFT;
  decoder.row_offset = top;
  decoder.col_offset = 0;
  const int read = calls.TIFFRGBAImageGet(&decoder, pixels, static_cast<uint32_t>(width), static_cast<uint32_t>(rows));
  // Releases what Begin allocated, whether or not the band was decoded.
  calls.TIFFRGBAImageEnd(&decoder);
  return read != 0;
}

}  // namespace OXU
