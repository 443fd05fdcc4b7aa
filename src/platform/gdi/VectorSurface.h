// Output of a device that keeps drawings instead of pixels (a printer's page): what GDI draws on
// such a context becomes cairo paths, glyphs and images on a vector surface whose user space is
// the device's pixels, so that the page keeps its lines, fills, pictures and text as such.
// Paper cannot be read back: raster operations that combine with what lies below become the
// blend that gives the same result on white paper (masking multiplies, merging lightens), or the
// colour they give on white.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_surface cairo_surface_t;

namespace oxu::gdi {

// How a stroke is drawn: its width, dash lengths (none: solid), cap and join (PS_ bits) and
// miter limit, in device pixels.
struct VectorStroke {
  double width = 1;
  std::vector<double> dashes;
  UINT cap = PS_ENDCAP_ROUND;
  UINT join = PS_JOIN_ROUND;
  double miterLimit = 10;
};

class VectorSurface {
 public:
  // `cr` is referenced for the surface's life; its current transformation maps device pixels.
  explicit VectorSurface(cairo_t* cr);
  ~VectorSurface();
  VectorSurface(const VectorSurface&) = delete;
  VectorSurface& operator=(const VectorSurface&) = delete;

  // Each call draws inside the context's visible pixels under its binary raster operation.
  void Fill(const DeviceContext& dc, const Outline& outline, int fillMode, const Brush& brush);
  void Stroke(const DeviceContext& dc, const Outline& outline, const VectorStroke& stroke, const Brush* brush,
              COLORREF colour);
  // Pixels of a region (FillRgn, PaintRgn, FrameRgn) in the brush.
  void FillPixels(const DeviceContext& dc, const PixelSet& pixels, const Brush& brush);
  // Copies whatever the raster operation is: text and its background.
  void FillCopy(const DeviceContext& dc, const Outline& outline, COLORREF colour, const RECT* within);
  void Glyphs(const DeviceContext& dc, const std::vector<PlacedGlyph>& glyphs, COLORREF colour, const RECT* within);
  // A block transfer into the device rectangle of `destX`/`destY` (origin and signed length):
  // `source` in the order its pixels land (already mirrored), `sourceWidth` x `sourceHeight`, or
  // no source for the brush alone.
  void Transfer(const DeviceContext& dc, int destLeft, int destTop, int destWidth, int destHeight, bool flipX,
                bool flipY, const std::vector<COLORREF>* source, int sourceWidth, int sourceHeight, DWORD rop,
                const Brush* brush);
  // Triangles with a colour at each corner (device points).
  struct ShadedCorner {
    double x, y;
    double red, green, blue;  // 0..1
  };
  void ShadeTriangle(const DeviceContext& dc, const ShadedCorner corners[3]);

  cairo_t* Context() const { return cr_; }

 private:
  // Clips to the context's visible pixels (and `within`); false when nothing can show.
  bool Begin(const DeviceContext& dc, const RECT* within);
  // Sets the source and operator for painting `brush` under the context's raster operation;
  // false when the operation leaves the paper alone.
  bool SetBrushSource(const DeviceContext& dc, const Brush& brush);
  bool SetColourSource(const DeviceContext& dc, COLORREF colour, int rop2);
  cairo_font_face_t* FaceOf(const FontFace& face);

  cairo_t* cr_;
  std::map<std::pair<std::string, int>, cairo_font_face_t*> faces_;
};

}  // namespace oxu::gdi
