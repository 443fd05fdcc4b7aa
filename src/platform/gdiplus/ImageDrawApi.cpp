// Drawing pictures: a source rectangle stretched over a target rectangle, through image
// attributes (a colour matrix and a gamma), filtered by the interpolation mode.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/Drawing.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/gdiplus/Paint.h"
#include "platform/gdiplus/PathGeometry.h"
#include "platform/gdiplus/Startup.h"

using namespace oxu::gdiplus;

// The values count only while their flag is set; Adjusted tests the flags before it reads the
// matrix or the gamma.
struct GpImageAttributes {
  bool hasMatrix = false;
  ColorMatrix matrix{};
  bool hasGamma = false;
  REAL gamma = 1;
};

namespace {

// A picture placed on the device: device pixel (x + i, y + j) of the target samples the source
// at the matching point of the source rectangle.
class PicturePaint final : public Paint {
 public:
  PicturePaint(SurfaceRef pixels, cairo_matrix_t deviceToSource, cairo_filter_t filter)
      : pixels_(pixels), deviceToSource_(deviceToSource), filter_(filter) {}
  GpBrushType Type() const override { return BrushTypeTextureFill; }
  std::unique_ptr<Paint> Clone() const override { return std::make_unique<PicturePaint>(*this); }
  // The grid is ignored because the pixel offset is already worked into the matrix by
  // GdipDrawImageRectRectI.
  cairo_pattern_t* Pattern(const PixelGrid&) const override {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels_.get());
    // Filtering near the border reads beyond the picture. Padding repeats the edge pixels there;
    // without it the edges of a stretched picture would fade into transparency.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, filter_);
    // Cairo's pattern matrix leads from drawing coordinates to the pattern, so it takes the
    // device-to-source direction and not the placement itself.
    cairo_pattern_set_matrix(pattern, &deviceToSource_);
    return pattern;
  }

 private:
  SurfaceRef pixels_;
  cairo_matrix_t deviceToSource_;
  cairo_filter_t filter_;
};

// Clamping first lets results of a colour matrix beyond 0 to 1 saturate instead of wrapping round.
// Halves round up: 0.5 gives 127.5 and so 128.
uint8_t ToByte(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

// A copy of the picture with the attributes applied to each pixel.
SurfaceRef Adjusted(cairo_surface_t* source, const GpImageAttributes& attributes) {
  const int width = cairo_image_surface_get_width(source);
  const int height = cairo_image_surface_get_height(source);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // The failed surface is returned as it is; GdipDrawImageRectRectI checks its status and reports
  // OutOfMemory.
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) return SurfaceRef(copy);
  // Pending cairo drawing has to reach memory before the bytes are read directly.
  cairo_surface_flush(source);
  const uint8_t* from = cairo_image_surface_get_data(source);
  uint8_t* to = cairo_image_surface_get_data(copy);
  const int fromStride = cairo_image_surface_get_stride(source);
  const int toStride = cairo_image_surface_get_stride(copy);
  // In cairo's RGB24 format the top byte is undefined, so it must not be read as alpha.
  const bool opaque = cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32;
  const auto& m = attributes.matrix.m;
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(fromStride) * y);
    auto* out = reinterpret_cast<uint32_t*>(to + static_cast<size_t>(toStride) * y);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = in[x];
      const double a = opaque ? 1.0 : (p >> 24) / 255.0;
      // Order is red, green, blue, alpha, matching the rows and columns of the matrix; the shift
      // 16 - 8 * k follows it.
      double c[4] = {0, 0, 0, a};
      // Matrix and gamma work on straight colour, so the premultiplication is undone: red 64 under
      // alpha 128 becomes 0.5. A fully transparent pixel has no colour to recover and stays black,
      // which also avoids dividing by zero.
      if (a > 0)
        for (int k = 0; k < 3; ++k) c[k] = std::min(1.0, ((p >> (16 - 8 * k)) & 0xFF) / 255.0 / a);
      // Gamma comes before the matrix and leaves alpha alone. A gamma of 2 turns 0.5 into 0.25.
      if (attributes.hasGamma)
        for (int k = 0; k < 3; ++k) c[k] = std::pow(c[k], attributes.gamma);
      double r[4];
      // The pixel is a row vector: m[i][k] is what input i adds to output k, and row 4 is a
      // constant. With m[4][0] at 0.2, red rises by 0.2, or 51 in bytes.
      for (int k = 0; k < 4; ++k)
        r[k] = attributes.hasMatrix ? c[0] * m[0][k] + c[1] * m[1][k] + c[2] * m[2][k] + c[3] * m[3][k] + m[4][k] : c[k];
      // Colours are multiplied by this rounded alpha byte, after a clamp of their own, so none can
      // exceed it, as premultiplied ARGB32 demands. A red of 1.5 under alpha 128 is stored as 128;
      // without the clamp it would be 192.
      const uint8_t alpha = ToByte(r[3]);
      uint32_t pixel = uint32_t{alpha} << 24;
      for (int k = 0; k < 3; ++k) pixel |= uint32_t{ToByte(std::clamp(r[k], 0.0, 1.0) * alpha / 255.0)} << (16 - 8 * k);
      out[x] = pixel;
    }
  }
  // Tells cairo that the pixels changed behind its back, so that it drops anything cached from
  // them.
  cairo_surface_mark_dirty(copy);
  return SurfaceRef(copy);
}

// The bicubic modes and high-quality bilinear share cairo's best filter. Bilinear, the initial
// setting, takes the default branch.
cairo_filter_t FilterOf(GpInterpolationMode mode) {
  switch (mode) {
    case InterpolationModeNearestNeighbor: return CAIRO_FILTER_NEAREST;
    case InterpolationModeHighQualityBicubic:
    case InterpolationModeHighQualityBilinear:
    case InterpolationModeBicubic: return CAIRO_FILTER_BEST;
    default: return CAIRO_FILTER_BILINEAR;
  }
}

}  // namespace

GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes) {
  GpStatus status = Admit(attributes != nullptr);
  if (status == Ok) *attributes = new GpImageAttributes;
  return status;
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes) {
  GpStatus status = Admit(attributes != nullptr);
  if (status == Ok) delete attributes;
  return status;
}

// The adjust type, the second matrix and the flags have no effect: one matrix serves all drawing
// with these attributes. Switching it off needs no matrix.
GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, GpColorAdjustType, BOOL enable,
                                           const ColorMatrix* matrix, const ColorMatrix*, GpColorMatrixFlags) {
  GpStatus status = Admit(attributes && (matrix || !enable));
  if (status != Ok) return status;
  attributes->hasMatrix = enable != 0;
  // Copied, so the caller's matrix need not outlive the call.
  if (enable) attributes->matrix = *matrix;
  return Ok;
}

GpStatus GdipSetImageAttributesGamma(GpImageAttributes* attributes, GpColorAdjustType, BOOL enable, REAL gamma) {
  // The value is checked only when switching on. With a gamma of zero or less, black would no
  // longer stay black in Adjusted: pow(0, 0) is 1 and a negative power of 0 is infinite.
  GpStatus status = Admit(attributes && (!enable || (gamma > 0 && std::isfinite(gamma))));
  if (status != Ok) return status;
  attributes->hasGamma = enable != 0;
  attributes->gamma = gamma;
  return Ok;
}

// Returns straight colour although the surface stores it premultiplied;
// GdipCreateHBITMAPFromBitmap relies on this.
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* colour) {
  auto* image = dynamic_cast<BitmapImage*>(bitmap);
  GpStatus status = Admit(image && colour);
  if (status != Ok) return status;
  cairo_surface_t* pixels = image->pixels.get();
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(pixels) || y >= cairo_image_surface_get_height(pixels))
    return InvalidParameter;
  cairo_surface_flush(pixels);
  const auto* row = cairo_image_surface_get_data(pixels) + static_cast<size_t>(cairo_image_surface_get_stride(pixels)) * y;
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  if (cairo_image_surface_get_format(pixels) != CAIRO_FORMAT_ARGB32) p |= 0xFF000000u;
  const uint32_t a = p >> 24;
  // Undoes the premultiplication with rounding: byte 64 under alpha 128 gives (64 * 255 + 64) /
  // 128 = 128. Alpha 0 is answered first, since it would divide by zero.
  auto channel = [&](int shift) { return a == 0 ? 0u : std::min(255u, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
  *colour = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
  return Ok;
}

GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height, INT srcX,
                                INT srcY, INT srcWidth, INT srcHeight, GpUnit srcUnit,
                                const GpImageAttributes* attributes, void*, void*) {
  auto* bitmap = dynamic_cast<BitmapImage*>(image);
  GpStatus status = AdmitDrawing(graphics, bitmap && srcWidth > 0 && srcHeight > 0 &&
                                               (srcUnit == UnitPixel || srcUnit == UnitWorld));
  // An empty target counts as success with nothing drawn, and has to leave here because the scales
  // below divide by width and height.
  if (status != Ok || width == 0 || height == 0) return status;
  // The whole picture is adjusted, not just the source rectangle, and anew on each call. Without
  // an enabled attribute the bitmap's own pixels are used and no copy is made.
  SurfaceRef pixels = attributes && (attributes->hasMatrix || attributes->hasGamma)
                          ? Adjusted(bitmap->pixels.get(), *attributes)
                          : bitmap->pixels;
  if (cairo_surface_status(pixels.get()) != CAIRO_STATUS_SUCCESS) return OutOfMemory;
  // The target covers whole device pixels whatever the pixel offset mode, so that a picture
  // drawn at its own size lands pixel for pixel.
  const double offset = PixelOffsetOf(graphics->settings.pixelOffset);
  cairo_matrix_t toSource;
  // Source pixels per target pixel: 50 columns stretched over 100 give 0.5. A negative width gives
  // a negative scale, so the source columns run the other way.
  const double sx = static_cast<double>(srcWidth) / width, sy = static_cast<double>(srcHeight) / height;
  // With x = 10, srcX = 0, scale 0.5 and offset 0.5, the outline's left edge at 9.5 maps to source
  // 0 and its right edge at 109.5 to 50.
  cairo_matrix_init(&toSource, sx, 0, 0, sy, srcX + (offset - x) * sx, srcY + (offset - y) * sy);
  PicturePaint paint(pixels, toSource, FilterOf(graphics->settings.interpolation));
  // The outline is shifted by the same offset as the matrix; changing one without the other would
  // slide the picture within its target.
  FillOutline(*graphics, paint, RectangleOutline(x - offset, y - offset, width, height), FillModeAlternate);
  return Ok;
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
  // Both stay 0 when the image is not a bitmap, and the call below then refuses the empty source
  // rectangle.
  UINT w = 0, h = 0;
  GdipGetImageWidth(image, &w);
  GdipGetImageHeight(image, &h);
  return GdipDrawImageRectRectI(graphics, image, x, y, width, height, 0, 0, static_cast<INT>(w), static_cast<INT>(h),
                                UnitPixel, nullptr, nullptr, nullptr);
}

// Flattens the picture onto a background colour in a new 32-bit DIB section, whose handle passes
// to the caller.
GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbitmap, ARGB background) {
  auto* image = dynamic_cast<BitmapImage*>(bitmap);
  GpStatus status = Admit(image && hbitmap);
  if (status != Ok) return status;
  cairo_surface_t* pixels = image->pixels.get();
  const int width = cairo_image_surface_get_width(pixels);
  const int height = cairo_image_surface_get_height(pixels);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run top-down, so row y of the bits is row y of the picture.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // A handle without pixel memory is of no use here, so it is deleted before failing.
  if (made == nullptr || bits == nullptr) {
    if (made != nullptr) DeleteObject(made);
    return OutOfMemory;
  }
  auto* out = static_cast<uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      ARGB p = 0;
      GdipBitmapGetPixel(bitmap, x, y, &p);
      const uint32_t a = p >> 24;
      // Straight colour over the background with weights a and 255 - a, where 127 rounds to
      // nearest: 255 at alpha 128 over 0 gives (32640 + 127) / 255 = 128. Premultiplied input
      // would apply alpha twice.
      auto over = [&](int shift) {
        return ((((p >> shift) & 0xFF) * a + ((background >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
      };
      // Rows of 32-bit pixels need no padding, so y * width + x is exact. The result is opaque
      // whatever alpha the background has.
      out[static_cast<size_t>(y) * width + x] = 0xFF000000u | over(16) | over(8) | over(0);
    }
  }
  *hbitmap = made;
  return Ok;
}
