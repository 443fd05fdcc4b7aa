/*
 * Creates a DIB section, keeps it selected into its own memory context and reads or writes its
 * pixels directly through the section's memory. GDI calls on the context and the accessors here
 * therefore work on the same bytes. Pixel turns top-down coordinates into an address; At and Put
 * build on it, and Clear, Picture and WritePng build on those two. Bytes alone copies the memory
 * as it lies.
 */
#include "platform/gdi/DibCanvas.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace oxu::test {

DibCanvas::DibCanvas(int width, int height, int bitsPerPixel, std::vector<RGBQUAD> colours)
    : width_(width), height_(height), bits_(bitsPerPixel), colours_(std::move(colours)) {
  // The zeroed block holds a header and 256 table entries, the most that colours may have.
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  // A positive height stores the bottom row first; the row flip in Pixel depends on it.
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = static_cast<uint16_t>(bitsPerPixel);
  header->biCompression = BI_RGB;
  header->biClrUsed = static_cast<uint32_t>(colours_.size());
  if (!colours_.empty())  // an empty vector's data may be null, which memcpy must not be given
    std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), colours_.data(), colours_.size() * sizeof(RGBQUAD));
  dc_ = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
  bitsPtr_ = static_cast<uint8_t*>(bits);
  // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // units, so 16 bytes.
  stride_ = ((width * bitsPerPixel + 31) / 32) * 4;
  previous_ = SelectObject(dc_, bitmap_);
}

DibCanvas::~DibCanvas() {
  // Putting the earlier bitmap back first means ours is no longer selected when it is deleted.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

uint8_t* DibCanvas::Pixel(int x, int y) const {
  // With a height of 4, y = 0 is stored row 3. For 1-bit pixels the division finds the byte, and
  // callers pick the bit. Both coordinates must lie inside the bitmap, as nothing here checks
  // them.
  return bitsPtr_ + static_cast<size_t>(height_ - 1 - y) * stride_ + (x * bits_) / 8;
}

uint32_t DibCanvas::At(int x, int y) const {
  const uint8_t* p = Pixel(x, y);
  switch (bits_) {
    // The leftmost pixel is the highest bit: x = 0 shifts by 7, x = 7 by 0.
    case 1: return (*p >> (7 - (x & 7))) & 1;
    case 8: return *p;
    case 24: return p[0] | (p[1] << 8) | (p[2] << 16);
    // At 32 bits the top byte is part of the value, so comparisons with a plain RGB value need it
    // to be zero.
    default: return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
}

void DibCanvas::Put(int x, int y, uint32_t value) {
  uint8_t* p = Pixel(x, y);
  switch (bits_) {
    case 1: {
      // Eight pixels share the byte, so only this one's bit may change.
      uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      *p = value ? (*p | bit) : (*p & ~bit);
      break;
    }
    case 8: *p = static_cast<uint8_t>(value); break;
    default:
      // Low byte first, which is blue: three bytes at 24 bits, four at 32.
      for (int i = 0; i < bits_ / 8; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

void DibCanvas::Clear(uint32_t value) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Put(x, y, value);
}

std::string DibCanvas::Picture(uint32_t background) const {
  std::string picture;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) picture += At(x, y) == background ? '.' : '#';
    picture += '\n';
  }
  return picture;
}

// Rows come bottom-up and with their padding, which Clear does not write.
std::vector<uint8_t> DibCanvas::Bytes() const {
  return std::vector<uint8_t>(bitsPtr_, bitsPtr_ + static_cast<size_t>(stride_) * height_);
}

bool DibCanvas::WritePng(const std::string& path) const {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && !setjmp(png_jmpbuf(png));
  if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        uint32_t v = At(x, y);
        uint8_t r, g, b;
        if (bits_ <= 8) {
          // An index past the end of the given table is written as black.
          RGBQUAD q = v < colours_.size() ? colours_[v] : RGBQUAD{0, 0, 0, 0};
          r = q.rgbRed, g = q.rgbGreen, b = q.rgbBlue;
        } else {
          r = static_cast<uint8_t>(v >> 16), g = static_cast<uint8_t>(v >> 8), b = static_cast<uint8_t>(v);
        }
        row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  std::fclose(file);
  return ok;
}

}  // namespace oxu::test
