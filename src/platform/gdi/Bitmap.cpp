/*
 * Holds pixel images of 1 to 32 bits and gives access to single pixels, spans and colours. Wrap,
 * Create and View all pass through Describe, which checks the dimensions and settles the layout;
 * they differ in where bits_ then points: into the caller's memory, the bitmap's own storage or a
 * parent's pixels. Pixel access goes through Row, which hides whether rows are stored top-down or
 * bottom-up. Pixel values are raw table indexes or packed colours, and ValueOf and ColourOf
 * translate between them and COLORREF.
 */
#include "platform/gdi/Bitmap.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace oxu::gdi {
namespace {

// Larger bitmaps are refused rather than attempted: 1 GiB of pixels.
constexpr size_t kMaxImageBytes = size_t{1} << 30;

bool SupportedDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

}  // namespace

// Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, 16 bytes. The cast comes first so that the product is computed in size_t, not int.
size_t DibStride(int width, int bitsPerPixel) {
  return ((static_cast<size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

std::shared_ptr<Bitmap> Bitmap::Wrap(int width, int height, int bitsPerPixel, bool bottomUp,
                                     std::vector<RGBQUAD> colours, uint8_t* bits) {
  // Caller rows come with their own colour table, as device-independent bitmaps do.
  auto bitmap = Describe(width, height, bitsPerPixel, bottomUp, std::move(colours), true);
  // The memory stays the caller's: it is neither copied nor owned, so it must outlive the bitmap.
  if (bitmap) bitmap->bits_ = bits;
  return bitmap && bits ? bitmap : nullptr;
}

std::shared_ptr<Bitmap> Bitmap::Create(int width, int height, int bitsPerPixel, bool bottomUp,
                                       std::vector<RGBQUAD> colours, bool dibSection) {
  auto bitmap = Describe(width, height, bitsPerPixel, bottomUp, std::move(colours), dibSection);
  if (!bitmap) return nullptr;
  size_t bytes = bitmap->ImageSize();
  // Large pictures are drawn along their rows and down their columns: on huge pages.
  bitmap->storage_ = ::kernel::AllocateLarge(bytes);
  if (!bitmap->storage_) return nullptr;
  bitmap->bits_ = bitmap->storage_.get();
  return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::Describe(int width, int height, int bitsPerPixel, bool bottomUp,
                                         std::vector<RGBQUAD> colours, bool dibSection) {
  if (width <= 0 || height <= 0 || !SupportedDepth(bitsPerPixel)) return nullptr;
  size_t stride = DibStride(width, bitsPerPixel);
  // Dividing the limit avoids an overflow in stride * height. At height 32768 a row may have 32768
  // bytes, so 8192 pixels of 32 bits pass and 8193 do not.
  if (stride > kMaxImageBytes / static_cast<size_t>(height) || stride > INT_MAX) return nullptr;
  std::shared_ptr<Bitmap> bitmap(new Bitmap);
  bitmap->width_ = width;
  bitmap->height_ = height;
  bitmap->bitsPerPixel_ = bitsPerPixel;
  bitmap->stride_ = static_cast<int>(stride);
  bitmap->bottomUp_ = bottomUp;
  bitmap->dibSection_ = dibSection;
  // The table gets exactly 2, 16 or 256 entries, with surplus ones cut and missing ones black, so
  // any index that fits the depth has an entry. Deeper pixels carry their colour themselves.
  if (bitsPerPixel <= 8) colours.resize(size_t{1} << bitsPerPixel, RGBQUAD{0, 0, 0, 0});
  else colours.clear();
  bitmap->colours_ = std::move(colours);
  return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::View(std::shared_ptr<Bitmap> parent, int left, int top, int width,
                                     int height) {
  // The offset below counts rows downwards from the first one in memory, which holds only for
  // top-down parents.
  if (!parent || parent->bottomUp_) return nullptr;
  auto view = Describe(width, height, parent->bitsPerPixel_, false, parent->colours_, parent->dibSection_);
  if (!view) return nullptr;
  // Rows of the view lie as far apart as the parent's, so this replaces the stride Describe
  // derived from the view's own width.
  view->stride_ = parent->stride_;
  // Kept as an address so that an origin outside the parent is plain arithmetic; only pixels over
  // the parent are ever reached through it.
  const intptr_t offset = static_cast<intptr_t>(top) * parent->stride_ +
                          static_cast<intptr_t>(left) * parent->bitsPerPixel_ / 8;
  view->bits_ = reinterpret_cast<uint8_t*>(reinterpret_cast<intptr_t>(parent->bits_) + offset);
  // The part of the view that covers the parent, in view coordinates. For a 100 x 50 parent and a
  // 40 x 60 view at left -10, top 5, it runs from x 10 to 40 and from y 0 to 45, right and bottom
  // excluded.
  view->overParent_ = RECT{std::max(0, -left), std::max(0, -top),
                           std::min(width, parent->width_ - left), std::min(height, parent->height_ - top)};
  // Keeps the parent, and with it any storage it owns, alive as long as the view. It comes last
  // because the move empties the pointer used above.
  view->parent_ = std::move(parent);
  return view;
}

std::shared_ptr<Bitmap> Bitmap::Clone() const {
  auto copy = Create(width_, height_, bitsPerPixel_, bottomUp_, colours_, dibSection_);
  if (copy) std::memcpy(copy->bits_, bits_, ImageSize());
  return copy;
}

uint8_t* Bitmap::Row(int y) {
  // In a bottom-up bitmap of height 10, row 0 at the top is the last one in memory, row 9.
  int memoryRow = bottomUp_ ? height_ - 1 - y : y;
  return bits_ + static_cast<size_t>(memoryRow) * stride_;
}

uint32_t Bitmap::Get(int x, int y) {
  // Must come before any address is read, since pixels of a view beyond its parent have no memory
  // behind them. They read as 0.
  if (parent_ && (x < overParent_.left || x >= overParent_.right || y < overParent_.top ||
                  y >= overParent_.bottom)) {
    return 0;
  }
  const uint8_t* row = Row(y);
  switch (bitsPerPixel_) {
    // The leftmost pixel sits in the highest bit: x = 10 is in byte 1, shifted right by 5. With 4
    // bits, even x takes the upper half of the byte.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    case 8: return row[x];
    case 24: {
      const uint8_t* p = row + x * 3;
      return p[0] | (p[1] << 8) | (p[2] << 16);
    }
    default: {
      const uint8_t* p = row + x * 4;
      // The cast keeps a top byte of 0x80 or more from being shifted into the sign bit of an int.
      return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
  }
}

// Coordinates must lie inside the bitmap, and for a view inside overParent_, as this writes
// without the test Get makes. Bits of value beyond the depth are dropped, and neighbours sharing
// the byte are kept.
void Bitmap::Set(int x, int y, uint32_t value) {
  uint8_t* row = Row(y);
  switch (bitsPerPixel_) {
    case 1: {
      uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = (value & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit);
      break;
    }
    case 4: {
      int shift = (x & 1) ? 0 : 4;
      row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & ~(0xF << shift)) | ((value & 0xF) << shift));
      break;
    }
    case 8: row[x] = static_cast<uint8_t>(value); break;
    case 24: {
      uint8_t* p = row + x * 3;
      p[0] = static_cast<uint8_t>(value);
      p[1] = static_cast<uint8_t>(value >> 8);
      p[2] = static_cast<uint8_t>(value >> 16);
      break;
    }
    default: {
      uint8_t* p = row + x * 4;
      p[0] = static_cast<uint8_t>(value);
      p[1] = static_cast<uint8_t>(value >> 8);
      p[2] = static_cast<uint8_t>(value >> 16);
      p[3] = static_cast<uint8_t>(value >> 24);
      break;
    }
  }
}

// Fills from left up to but not including right. Left must not exceed right, because the 8-bit
// branch turns the difference into an unsigned length.
void Bitmap::FillSpan(int y, int left, int right, uint32_t value) {
  if (bitsPerPixel_ == 8) {
    std::memset(Row(y) + left, static_cast<int>(value & 0xFF), static_cast<size_t>(right - left));
    return;
  }
  if (bitsPerPixel_ == 24 || bitsPerPixel_ == 32) {
    int bytes = bitsPerPixel_ / 8;
    uint8_t* p = Row(y) + static_cast<size_t>(left) * bytes;
    for (int x = left; x < right; ++x, p += bytes) {
      p[0] = static_cast<uint8_t>(value);
      p[1] = static_cast<uint8_t>(value >> 8);
      p[2] = static_cast<uint8_t>(value >> 16);
      if (bytes == 4) p[3] = static_cast<uint8_t>(value >> 24);
    }
    return;
  }
  for (int x = left; x < right; ++x) Set(x, y, value);
}

uint32_t Bitmap::ValueMask() const {
  // 32 bits are a case of their own because shifting a 32-bit 1 by 32 is undefined; 4 bits give
  // 0xF.
  return bitsPerPixel_ == 32 ? 0xFFFFFFFFu : (1u << bitsPerPixel_) - 1;
}

uint32_t Bitmap::ValueOf(COLORREF colour) const {
  int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  // COLORREF has red in its low byte while pixels have blue there, so the two swap: RGB(1, 2, 3)
  // becomes 0x010203. The top byte of a 32-bit pixel is 0.
  if (bitsPerPixel_ > 8) return static_cast<uint32_t>(b | (g << 8) | (r << 16));
  uint32_t best = 0;
  int bestDistance = INT_MAX;
  for (size_t i = 0; i < colours_.size(); ++i) {
    int dr = colours_[i].rgbRed - r, dg = colours_[i].rgbGreen - g, db = colours_[i].rgbBlue - b;
    int distance = dr * dr + dg * dg + db * db;
    // The nearest entry by squared distance wins, and the strict comparison gives ties to the
    // lowest index, so duplicate colours map to their first entry.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<uint32_t>(i);
    }
  }
  return best;
}

COLORREF Bitmap::ColourOf(uint32_t value) const {
  // The reverse swap; the top byte of a 32-bit value is ignored.
  if (bitsPerPixel_ > 8) return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  if (value >= colours_.size()) return 0;
  const RGBQUAD& q = colours_[value];
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

}  // namespace oxu::gdi
