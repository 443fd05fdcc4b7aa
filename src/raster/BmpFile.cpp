/*
 * Reads BMP files into one-bit or colour images, whole or reduced, answers header queries and
 * writes 24-bit files. Both loaders go through WithBmp, which opens the file, has BmpDecoder check
 * the header and locate palette, masks and rows, then runs the loader's lambda before closing. The
 * decoder copies the palette but otherwise points into the file's buffer, so Parse must succeed
 * before its other methods are used, and rows must be read before the close. Rows are numbered
 * from the bottom, whatever order the file stores them in. ReadBmpHeader and SaveBmp handle the
 * bytes without the decoder.
 */
#include "raster/BmpFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterRowConversions.h"
#include "raster/RasterWarnings.h"

namespace OXU {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;  // the OS/2 form
constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
constexpr double kInchesPerMetre = 39.37;

// Values are put together byte by byte, low byte first, so neither the host's byte order nor the
// odd alignment of header fields matters.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  // Each byte is widened before its shift: as a plain int, a top byte of 128 or more would be
  // shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first: 0x12345678 goes out as 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One colour channel taken out of a pixel value through its bit-field mask, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // Finds the lowest set bit and the length of the run of ones from there: 0x7C00 gives shift 10
  // and 5 bits.
  explicit Channel(uint32_t m = 0) : mask(m) {
    // Without this return the search for a set bit would never end on an empty mask.
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    while (bits < 32 - shift && ((m >> (shift + bits)) & 1)) ++bits;
  }
  uint8_t Get(uint32_t value) const {
    if (!mask) return 0;
    const uint32_t v = (value & mask) >> shift;
    // Wider channels lose their low bits: a 10-bit 1023 becomes 255.
    if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
    // The freed low bits stay zero, so a full 5-bit channel, 31, gives 248 and not 255.
    return static_cast<uint8_t>(v << (8 - bits));  // 5-bit channels give values x 8
  }
};

// A BMP file held whole in the virtual file's buffer, its header checked against its size.
class BmpDecoder {
 public:
  bool Parse(const uint8_t* data, uint32_t size) {
    // 18 bytes cover the file header and the info header's own length, which is read next.
    if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M') return false;
    data_ = data;
    size_ = size;
    const uint32_t pixelOffset = U32(data + 10);
    const uint32_t infoSize = U32(data + 14);
    const uint8_t* info = data + kFileHeaderSize;
    // Subtracting from the size, which is at least 18 here, keeps a huge header length from
    // wrapping the sum. Past this check, all fields inside the announced header can be read.
    if (infoSize < kCoreHeaderSize || infoSize > size - kFileHeaderSize) return false;
    uint32_t compression = kRgb;
    uint32_t coloursUsed = 0;
    int64_t height;
    if (infoSize == kCoreHeaderSize) {
      width_ = U16(info + 4);
      height = U16(info + 6);
      bits_ = U16(info + 10);
      entrySize_ = 3;
    } else {
      // The bit count ends at byte 16 of the header; the later fields are optional, and each is
      // read only when the announced length covers it.
      if (infoSize < 16) return false;
      width_ = static_cast<int32_t>(U32(info + 4));
      height = static_cast<int32_t>(U32(info + 8));
      bits_ = U16(info + 14);
      if (infoSize >= 20) compression = U32(info + 16);
      if (infoSize >= 32) xPixelsPerMetre_ = static_cast<int32_t>(U32(info + 24));
      if (infoSize >= 36) coloursUsed = U32(info + 32);
      entrySize_ = 4;
    }
    // A negative height marks rows stored from the top down; its magnitude is the row count.
    topDown_ = height < 0;
    height_ = static_cast<int>(height < 0 ? -height : height);
    // A stored height of -2^31 has no positive 32-bit counterpart: it turns negative again in the
    // cast and is refused here.
    if (width_ <= 0 || height_ <= 0 || height > INT32_MAX) return false;
    if (bits_ != 1 && bits_ != 4 && bits_ != 8 && bits_ != 16 && bits_ != 24 && bits_ != 32) return false;
    if (compression == kBitFields || compression == kAlphaBitFields) {
      if (bits_ != 16 && bits_ != 32) return false;
      // The masks follow a 40-byte header, or lie inside a larger one at the same place.
      const uint32_t masksAt = kFileHeaderSize + 40;
      if (masksAt + 12 > size) return false;
      red_ = Channel(U32(data + masksAt));
      green_ = Channel(U32(data + masksAt + 4));
      blue_ = Channel(U32(data + masksAt + 8));
    } else if (compression != kRgb) {
      return false;  // run-length and embedded forms are not read
    } else if (bits_ == 16) {
      // Without masks in the file, 16-bit pixels hold five bits per channel, with the top bit
      // unused.
      red_ = Channel(0x7C00), green_ = Channel(0x03E0), blue_ = Channel(0x001F);
    } else if (bits_ == 32) {
      red_ = Channel(0x00FF0000), green_ = Channel(0x0000FF00), blue_ = Channel(0x000000FF);
    }
    if (bits_ <= 8) {
      const uint32_t maxEntries = 1u << bits_;
      // Zero colours used means the full table, 16 entries for 4 bits; a count above that is cut
      // down to it.
      paletteCount_ = static_cast<int>(coloursUsed == 0 || coloursUsed > maxEntries ? maxEntries : coloursUsed);
      const uint32_t paletteAt = kFileHeaderSize + infoSize +
          (compression == kBitFields && infoSize == 40 ? 12 : 0);
      // Only the entries the file really holds count; missing ones read as index 0.
      const uint32_t room = paletteAt < size ? (size - paletteAt) / entrySize_ : 0;
      paletteCount_ = std::min<int>(paletteCount_, static_cast<int>(std::min<uint32_t>(room, 256)));
      // Three bytes are taken from each entry; the step of entrySize_ passes over the fourth byte
      // of the longer form.
      for (int i = 0; i < paletteCount_; ++i)
        palette_.insert(palette_.end(), data + paletteAt + i * entrySize_, data + paletteAt + i * entrySize_ + 3);
    }
    // Stored rows are padded to four bytes: 3 pixels of 24 bits take 9 bytes but occupy 12.
    rowLength_ = (static_cast<int64_t>(bits_) * width_ + 31) / 32 * 4;
    pixelOffset_ = pixelOffset;
    // An offset inside the file keeps the subtraction in RowsBackedByData from wrapping; an offset
    // equal to the size leaves no row data.
    return pixelOffset <= size;
  }

  // Rows are stored as they are: a file cut short still shows the rows it holds, but one that
  // holds less than half of them is not taken for a picture.
  bool RowsBackedByData() const { return AreRowsBackedByData(rowLength_, height_, size_ - pixelOffset_, 2); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Bits() const { return bits_; }
  // Truncated, from the horizontal resolution alone: 3780 per metre gives 96. A header without the
  // field gives 0.
  int Dpi() const { return static_cast<int>(xPixelsPerMetre_ / kInchesPerMetre); }
  bool PaletteStartsBlack() const {
    return paletteCount_ > 0 && palette_[0] == 0 && palette_[1] == 0 && palette_[2] == 0;
  }
  // Bytes that carry pixels, without the padding: 10 one-bit pixels take 2 bytes of a 4-byte row.
  int64_t PackedRowLength() const { return (static_cast<int64_t>(bits_) * width_ + 7) / 8; }

  // The stored row of memory row `row` (0 = bottom), or null when the file ends before it.
  const uint8_t* Row(int row) const {
    // In a top-down file of 10 rows, memory row 0 is the last stored row, 9.
    const int64_t fileRow = topDown_ ? height_ - 1 - row : row;
    const int64_t at = pixelOffset_ + fileRow * rowLength_;
    // Measured without the padding, so a last row that lacks only its fill bytes still counts.
    if (at + PackedRowLength() > size_) return nullptr;
    return data_ + at;
  }

  // Memory row `row` as pixels of `bytesPerPixel` (3, or 4 keeping 32-bit files' fourth byte).
  bool ConvertRow(int row, uint8_t* out, int bytesPerPixel) const {
    const uint8_t* in = Row(row);
    if (!in) return false;
    if (bits_ <= 8) {
      // The first argument is the number of pixels in a byte: 8, 2 or 1. bytesPerPixel plays no
      // part here, so callers ask for 3 with palette files.
      ExpandPaletteRow(8 / bits_, width_, palette_.data(), paletteCount_, in, out);
      return true;
    }
    for (int x = 0; x < width_; ++x, out += bytesPerPixel) {
      if (bits_ == 24) {
        std::memcpy(out, in + x * 3, 3);
        continue;
      }
      const uint32_t value = bits_ == 16 ? U16(in + x * 2) : U32(in + x * 4);
      out[0] = blue_.Get(value);
      out[1] = green_.Get(value);
      out[2] = red_.Get(value);
      // The fourth byte is copied as stored, whatever the masks say; 16-bit pixels have none and
      // get 255.
      if (bytesPerPixel == 4) out[3] = bits_ == 32 ? in[x * 4 + 3] : 255;
    }
    return true;
  }

 private:
  const uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
  int32_t width_ = 0;
  int height_ = 0;
  int bits_ = 0;
  bool topDown_ = false;
  int32_t xPixelsPerMetre_ = 0;
  uint32_t entrySize_ = 4;
  std::vector<uint8_t> palette_;  // B, G, R per entry
  int paletteCount_ = 0;
  int64_t rowLength_ = 0;
  int64_t pixelOffset_ = 0;
  Channel red_, green_, blue_;
};

// Opens the file and hands its parsed form to `use`, which reads it into the target; false when
// it cannot be read.
template <class Use>
bool WithBmp(const char16_t* path, RasterReadTarget target, Use use) {
  OXU_FILE* file = VFileOpen(path, u"rb");
  if (!file) {
    GetWarningList().AddWarning(17, DLString(u"Failed to open bitmap file"));
    return false;
  }
  uint32_t size = 0;
  const uint8_t* data = VFileGetBuffer(file, &size);
  BmpDecoder bmp;
  // The order matters: the header is checked first, then the announced size is accepted, and only
  // then does `use` create an image of that size.
  const bool ok = data && bmp.Parse(data, size) &&
                  AcceptAnnouncedRasterSize(path, bmp.Width(), bmp.Height(), target, bmp.RowsBackedByData(), size) && use(bmp);
  // The close stands first in the condition so that it also runs after a failed read.
  return CloseReadRasterFile(file, path) && ok;
}

bool ReadIntoMonochrome(const BmpDecoder& bmp, CMonochromeRasterImage& image) {
  if (bmp.Bits() != 1) return false;
  image.SetBottomUp(false);  // rows are written in memory order, bottom first
  if (!image.Create(bmp.Width(), bmp.Height())) {
    // Both ways out after the switch put the image back to bottom-up.
    image.SetBottomUp(true);
    return false;
  }
  image.SetDpi(bmp.Dpi() ? bmp.Dpi() : 96);
  const int length = static_cast<int>(bmp.PackedRowLength());
  bool complete = true;
  for (int row = 0; row < bmp.Height(); ++row) {
    const uint8_t* in = bmp.Row(row);
    if (!in) complete = false;
    // WriteRow is given no row number, so a missing row has to take its turn as well. In a
    // top-down file cut short the missing rows come first in memory order, and skipping them would
    // shift the others.
    image.WriteRow(in, length, true, bmp.PaletteStartsBlack());
  }
  image.SetBottomUp(true);
  return complete;
}

bool ReadIntoColour(const BmpDecoder& bmp, CColorRasterImage& image) {
  image.SetColorDepth(24);
  if (!image.Create(bmp.Width(), bmp.Height())) return false;
  image.SetDpi(bmp.Dpi() ? bmp.Dpi() : 96);
  bool complete = true;
  // ConvertRow stands before `complete` so that one missing row does not stop the rest from being
  // converted. The result is then false, with the rows that exist already in the image.
  for (int row = 0; row < bmp.Height(); ++row)
    complete = bmp.ConvertRow(row, image.GetBits() + static_cast<size_t>(row) * image.GetStride(), 3) && complete;
  return complete;
}

}  // namespace

bool LoadBmp(const char16_t* path, CRasterImage& image) {
  // The image's depth decides the cast: a one-bit image must be a CMonochromeRasterImage, any
  // other a CColorRasterImage.
  return WithBmp(path, {image.GetBitsPerPixel() == 1 ? 1 : 24, 1}, [&](const BmpDecoder& bmp) {
    if (image.GetBitsPerPixel() == 1) return ReadIntoMonochrome(bmp, static_cast<CMonochromeRasterImage&>(image));
    return ReadIntoColour(bmp, static_cast<CColorRasterImage&>(image));
  });
}

bool LoadBmpReduced(CColorRasterImage& image, const char16_t* path, int n, RasterProgress* progress) {
  if (n < 2) return false;
  return WithBmp(path, {24, n}, [&](const BmpDecoder& bmp) {
    const int bpp = bmp.Bits() == 32 ? 4 : 3;
    image.SetColorDepth(bpp * 8);
    image.SetUnreducedSize(bmp.Width(), bmp.Height());
    // Rounded up, so that leftover pixels get a block of their own: 10 pixels reduced by 3 give 4.
    if (!image.Create((bmp.Width() + n - 1) / n, (bmp.Height() + n - 1) / n)) return false;
    image.SetDpi(bmp.Dpi());
    const size_t workLength = (static_cast<size_t>(bmp.Width()) * bpp + 3) / 4 * 4;
    // One block of n converted rows, reused for each output row, so the full-size picture is never
    // held in converted form.
    std::vector<uint8_t> work(workLength * static_cast<size_t>(n));
    std::vector<const uint8_t*> rows(static_cast<size_t>(n));
    bool complete = true;
    for (int row = 0, out = 0; row < bmp.Height(); row += n, ++out) {
      // The last block, at the top of the picture, may be short: with 10 rows and n = 3 it has one
      // row, and progress runs 30, 60, 90, 100.
      const int count = std::min(n, bmp.Height() - row);
      for (int i = 0; i < count; ++i) {
        rows[i] = work.data() + workLength * i;
        complete = bmp.ConvertRow(row + i, work.data() + workLength * i, bpp) && complete;
      }
      image.AverageBlockRow(rows.data(), count, n, static_cast<size_t>(out) * image.GetStride());
      ReportProgress(progress, (row + count) * 100 / bmp.Height());
    }
    return complete;
  });
}

// Reports size, resolution and depth without reading pixels or checking that LoadBmp can take the
// file: compression is not looked at. On false the outputs are left untouched.
bool ReadBmpHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits) {
  OXU_FILE* file = VFileOpen(path, u"rb");
  if (!file) return false;
  // The 14-byte file header and a 40-byte info header; a shorter file is refused even with the
  // 12-byte form.
  uint8_t h[54];
  const size_t got = VFileRead(h, 1, sizeof h, file);
  VFileClose(file);
  if (got != sizeof h || h[0] != 'B' || h[1] != 'M') return false;
  if (U32(h + 14) == kCoreHeaderSize) {
    width = U16(h + 18);
    height = U16(h + 20);
    bits = U16(h + 24);
    dpi = 96;
    return true;
  }
  width = static_cast<int32_t>(U32(h + 18));
  const int32_t signedHeight = static_cast<int32_t>(U32(h + 22));
  // The magnitude of INT32_MIN does not fit an int, so the largest int stands in for it.
  height = signedHeight == INT32_MIN ? INT32_MAX : std::abs(signedHeight);
  bits = U16(h + 28);
  if (bits == 16) bits = 24;
  // The mean of both directions, added as doubles because two large 32-bit values could overflow.
  const double perMetre = (static_cast<int32_t>(U32(h + 38)) + static_cast<double>(static_cast<int32_t>(U32(h + 42)))) * 0.5;
  dpi = static_cast<int>(perMetre / kInchesPerMetre + 0.5);
  // Absent or implausibly low resolutions count as 96: 1000 per metre comes to 25 and is replaced.
  if (dpi < 50) dpi = 96;
  return true;
}

bool CColorRasterImage::SaveBmp(const char16_t* path) {
  if (!HasPixels() || m_bytesPerPixel != 3) return false;
  std::vector<uint8_t> header;
  header.push_back('B');
  header.push_back('M');
  Put32(header, static_cast<uint32_t>(54 + m_imageSize));
  Put32(header, 0);
  Put32(header, 54);
  // The positive height declares the rows bottom-up, matching the memory order in which they are
  // written below.
  for (uint32_t v : {40u, static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height)}) Put32(header, v);
  Put16(header, 1);
  Put16(header, 24);
  // Among these zeros are the compression and both resolutions, so the image's dpi is not kept:
  // LoadBmp gives such a file 96.
  for (int i = 0; i < 6; ++i) Put32(header, 0);
  OXU_FILE* file = VFileOpen(path, u"wb");
  if (!file) return false;
  bool written = false;
  // Running out of memory during a write counts as a failed write, and the file is still closed
  // below.
  try {
    written = VFileWrite(file, header.data(), header.size()) == header.size() &&
              VFileWrite(file, m_pixels, static_cast<size_t>(m_imageSize)) == static_cast<size_t>(m_imageSize);
  } catch (const std::bad_alloc&) {
  }
  return VFileClose(file) == 0 && written;
}

}  // namespace OXU
