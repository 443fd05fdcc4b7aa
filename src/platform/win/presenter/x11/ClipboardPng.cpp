// Pictures of the clipboard as PNG, the form the display's other programs exchange them in.
#include <cairo.h>

#include <cstring>

#include "platform/win/presenter/x11/X11Clipboard.h"

namespace oxu::win::x11 {
namespace {

// Pictures beyond these sides or pixels are refused before any is decoded.
constexpr uint32_t kMostSide = 16384;
// 33,554,432 pixels, or 128 MiB at four bytes each. The side limit alone would let through eight
// times as many.
constexpr uint64_t kMostPixels = uint64_t{32} << 20;

// PNG stores its numbers with the high byte first: 00 00 07 80 reads as 1920.
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// A read position over bytes it does not own; both must outlive the cairo call that reads through
// it.
struct Reading {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

}  // namespace

// The surface wraps the picture's own pixels without copying them, so the picture must live until
// the surface is destroyed. Nothing draws on it, which is why the const can be cast away.
std::vector<uint8_t> EncodePng(const ClipboardPicture& picture) {
  std::vector<uint8_t> out;
  const int stride = picture.width * 4;
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(picture.pixels.data())),
                                          CAIRO_FORMAT_RGB24, picture.width, picture.height, stride);
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
        bytes->insert(bytes->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(surface);
  return out;
}

std::optional<ClipboardPicture> DecodePng(const std::vector<uint8_t>& bytes) {
  // The signature and the header chunk first: width and height are checked before decoding.
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk: length 4, type 4, data 13,
  // checksum 4. That puts the type at 12, the width at 16 and the height at 20.
  if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  const uint32_t width = BigEndian32(bytes.data() + 16);
  const uint32_t height = BigEndian32(bytes.data() + 20);
  // 16384 by 2048 is exactly the pixel limit and passes; 16384 by 2049 does not.
  if (width == 0 || height == 0 || width > kMostSide || height > kMostSide || uint64_t{width} * height > kMostPixels) {
    return std::nullopt;
  }
  Reading reading{&bytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reading*>(closure);
        // The position never passes the end, so the subtraction cannot wrap. A truncated file
        // fails here, which gives the surface an error status and the caller nothing.
        if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes->data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reading);
  std::optional<ClipboardPicture> picture;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    // Cairo wants a flush before its pixels are read directly.
    cairo_surface_flush(surface);
    ClipboardPicture p;
    p.width = cairo_image_surface_get_width(surface);
    p.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < p.height; ++y) {
      // Rows are found by cairo's stride, which may be wider than the picture; the copy is packed
      // without gaps.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(stride) * static_cast<size_t>(y));
      for (int x = 0; x < p.width; ++x) {
        uint32_t px = row[x];
        // Translucent pixels are shown over white, as a picture without alpha would be.
        if (alpha) {
          const uint32_t a = px >> 24;
          // Cairo's colours are already multiplied by alpha, so white adds just 255 - a.
          // Half-covered red, a = 128 and red = 128, becomes red 255 with green and blue 127. A
          // colour is at most its alpha, so no sum exceeds 255.
          auto over = [a](uint32_t c) { return c + (255 - a); };
          px = (over((px >> 16) & 0xFF) << 16) | (over((px >> 8) & 0xFF) << 8) | over(px & 0xFF);
        }
        p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] = px & 0xFFFFFF;
      }
    }
    picture = std::move(p);
  }
  cairo_surface_destroy(surface);
  return picture;
}

}  // namespace oxu::win::x11
