// What brushes paint: solid colours, hatches, textures and path gradients, each turned into a
// cairo source for the pixels of one drawing call. Pens made from a brush keep their own copy.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/gdiplus/GdiPlus.h"

namespace oxu::gdiplus {

// The device pixels a drawing call works on: device pixel (left + i, top + j) is pixel (i, j) of
// the cairo surface. Geometry reaches cairo shifted by `offset` (0 or half a pixel, by the pixel
// offset mode) and by -left, -top.
struct PixelGrid {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  double offset = 0;
  // The device keeps drawings rather than pixels (a printer's page): a paint that can be
  // described as such (a gradient as a shading) is, instead of as pixels of the grid.
  bool keepsShapes = false;
};

class Paint {
 public:
  virtual ~Paint() = default;
  virtual GpBrushType Type() const = 0;
  virtual std::unique_ptr<Paint> Clone() const = 0;
  // A new source (the caller destroys it) for drawing on `grid`, in the canvas' user space.
  virtual cairo_pattern_t* Pattern(const PixelGrid& grid) const = 0;
};

Paint* PaintOf(GpBrush* brush);

// A cairo image surface held by reference.
class SurfaceRef {
 public:
  explicit SurfaceRef(cairo_surface_t* surface = nullptr) : surface_(surface) {}
  SurfaceRef(const SurfaceRef& other) : surface_(other.surface_ ? cairo_surface_reference(other.surface_) : nullptr) {}
  SurfaceRef& operator=(const SurfaceRef&) = delete;
  ~SurfaceRef() {
    if (surface_) cairo_surface_destroy(surface_);
  }
  cairo_surface_t* get() const { return surface_; }

 private:
  cairo_surface_t* surface_;
};

class SolidPaint final : public GpSolidFill, public Paint {
 public:
  explicit SolidPaint(ARGB colour) : colour(colour) {}
  GpBrushType Type() const override { return BrushTypeSolidColor; }
  std::unique_ptr<Paint> Clone() const override { return std::make_unique<SolidPaint>(colour); }
  cairo_pattern_t* Pattern(const PixelGrid& grid) const override;

  ARGB colour;
};

// A source repeating (or extending) a tile anchored at the device origin.
cairo_pattern_t* TilePattern(const SurfaceRef& tile, cairo_extend_t extend, const PixelGrid& grid);

// Tiles of pixels anchored at the device origin: hatches and textures.
template <class Handle, GpBrushType kType>
class TilePaint final : public Handle, public Paint {
 public:
  TilePaint(SurfaceRef tile, cairo_extend_t extend) : tile_(tile), extend_(extend) {}
  GpBrushType Type() const override { return kType; }
  std::unique_ptr<Paint> Clone() const override { return std::make_unique<TilePaint>(tile_, extend_); }
  cairo_pattern_t* Pattern(const PixelGrid& grid) const override { return TilePattern(tile_, extend_, grid); }

 private:
  SurfaceRef tile_;
  cairo_extend_t extend_;
};
using HatchPaint = TilePaint<GpHatch, BrushTypeHatchFill>;
using TexturePaint = TilePaint<GpTexture, BrushTypeTextureFill>;

// The 8 x 8 tile of a hatch style (the patterns device context hatch brushes use); gaps of a
// transparent background are left alone.
SurfaceRef HatchTile(GpHatchStyle style, ARGB foreground, ARGB background);

// Colours blend from the centre colour at the centroid to the surround colour at each point,
// across the triangles centre, point i, point i + 1. Pixels whose centre lies outside every
// triangle are not painted, so neighbouring gradient polygons share edges without overlap. The
// tiling wrap modes repeat the gradient's bounding box over the plane; clamping paints it once.
class GradientPaint final : public GpPathGradient, public Paint {
 public:
  explicit GradientPaint(std::vector<GpPointF> points);
  GpBrushType Type() const override { return BrushTypePathGradient; }
  std::unique_ptr<Paint> Clone() const override { return std::make_unique<GradientPaint>(*this); }
  cairo_pattern_t* Pattern(const PixelGrid& grid) const override;

  std::vector<GpPointF> points;
  std::vector<ARGB> surround;  // one per point
  ARGB centreColour = 0xFFFFFFFF;
  GpWrapMode wrapMode = WrapModeClamp;

 private:
  GpPointF centre_{};
};

// A private copy of a device bitmap's pixels, opaque, as an image surface.
class BitmapImage final : public GpBitmap {
 public:
  explicit BitmapImage(SurfaceRef pixels) : pixels(pixels) {}
  SurfaceRef pixels;
};

// The tile a texture repeats for a wrap mode: flipping modes tile the image next to its mirror
// images.
SurfaceRef TextureTile(const BitmapImage& image, GpWrapMode mode);

// Premultiplied cairo pixel of a colour.
uint32_t Premultiplied(ARGB colour);

}  // namespace oxu::gdiplus
