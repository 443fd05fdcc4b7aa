// Pictures decoded from PNG bytes in memory (what a stream over a resource gives), and their
// sizes. The bitmap keeps its alpha; it holds its own copy of the pixels.
#include <cstring>

#include "platform/gdiplus/GdiPlus.h"
#include "platform/gdiplus/Paint.h"
#include "platform/gdiplus/Startup.h"

using oxu::gdiplus::BitmapImage;
using oxu::gdiplus::SurfaceRef;

namespace {

// A read position in bytes owned by the caller of GdipCreateBitmapFromPngData; ReadBytes moves it
// forward during decoding.
struct ByteReader {
  const BYTE* data;
  size_t left;
};

cairo_status_t ReadBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* reader = static_cast<ByteReader*>(closure);
  // A request is met in full or fails: the check comes before the copy, so a truncated picture
  // ends in a read error and not in a read past the end.
  if (length > reader->left) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, reader->data, length);
  reader->data += length;
  reader->left -= length;
  return CAIRO_STATUS_SUCCESS;
}

// Put together byte by byte, so the host's byte order does not matter: 00 00 01 00 gives 256.
uint32_t BigEndian32(const BYTE* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

GpStatus GdipCreateBitmapFromPngData(const BYTE* data, UINT size, UINT maxSide, GpBitmap** bitmap) {
  GpStatus status = oxu::gdiplus::Admit(data != nullptr && bitmap != nullptr);
  if (status != Ok) return status;
  *bitmap = nullptr;
  static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature, then the header chunk: length, "IHDR", width, height.
  if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
    return UnknownImageFormat;
  // The header's data starts at 8 + 4 + 4 = 16, with the width in bytes 16 to 19 and the height in
  // 20 to 23, hence the minimum of 24 bytes above.
  uint32_t width = BigEndian32(data + 16);
  uint32_t height = BigEndian32(data + 20);
  // Checked before decoding, so an oversized picture is refused before cairo allocates its pixels.
  if (width == 0 || height == 0 || width > maxSide || height > maxSide) return InvalidParameter;
  ByteReader reader{data, size};
  cairo_surface_t* pixels = cairo_image_surface_create_from_png_stream(&ReadBytes, &reader);
  // On failure cairo returns a surface in an error state, not null, and it still has to be
  // destroyed. `*bitmap` is null by then.
  if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pixels);
    return UnknownImageFormat;
  }
  *bitmap = new BitmapImage(SurfaceRef(pixels));
  return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
  // Gives null for a null image as well as for one that is not a bitmap; both are refused and
  // leave the output unwritten.
  auto* bitmap = dynamic_cast<BitmapImage*>(image);
  GpStatus status = oxu::gdiplus::Admit(bitmap != nullptr && width != nullptr);
  if (status == Ok) *width = static_cast<UINT>(cairo_image_surface_get_width(bitmap->pixels.get()));
  return status;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
  auto* bitmap = dynamic_cast<BitmapImage*>(image);
  GpStatus status = oxu::gdiplus::Admit(bitmap != nullptr && height != nullptr);
  if (status == Ok) *height = static_cast<UINT>(cairo_image_surface_get_height(bitmap->pixels.get()));
  return status;
}
