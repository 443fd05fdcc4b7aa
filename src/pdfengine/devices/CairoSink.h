// A device sink over a cairo context, for hosts and checks that draw through the PDF engine's
// device base: it fills, strokes and clips the device-space paths it is given, with the colours,
// alphas, line attributes, blend modes, soft masks and groups of the graphics state. Device space is the context's own
// (pixels of an image surface, say); the initial CTM maps PDF user space onto it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "pdfengine/devices/CairoGlyphCoverage.h"
#include "pdfengine/devices/CairoShapeCoverage.h"
#include "pdfengine/gfx/gfxsink.h"

namespace pdfengine {

class CairoSink : public GfxSink {
  GCO_CLASS(CairoSink)

 public:
  // A sink drawing on the context (a reference is taken), for a page of width × height points
  // shown at dpi: user space has its origin at the bottom left, y up. Without native strokes it
  // offers no line caps, so the device base hands it every stroke as a filled outline.
  static CairoSink* New(cairo_t* context, double width, double height, double dpi, bool nativeStrokes = true);

  // Puts m (a page's matrix from its default space onto its turned crop box) in front of the
  // initial CTM; called before the sink is given to a device.
  void SetPageMatrix(const double m[6]);

  int Query(int code, void* data) override;
  void SetParameter(int index, const void* data) override;
  void SetFillColor(Clr* color) override;
  void SetFont(Fnt* font) override { fFont = font; }
  void SetStrokeColor(Clr* color) override;
  void SetFillAlpha(double alpha) override { fFill[3] = alpha; }
  void SetStrokeAlpha(double alpha) override { fStroke[3] = alpha; }
  void SetLineCap(int cap) override { fCap = cap; }
  void SetLineJoin(int join) override { fJoin = join; }
  void SetMiterLimit(double limit) override { fMiterLimit = limit; }
  void SetLineWidth(double width) override { fDeviceLineWidth = width; }
  void SetDash(int count, const double* lengths, double phase) override;
  void SetFillRule(int evenOdd) override { fEvenOdd = evenOdd; }
  int StrokePath(const Pth* path) override;
  int FillPath(const Pth* path) override;
  void SetClip(Pth* const* paths, const int32_t* rules, int count) override;
  // Colour images with their masks, and stencils in the fill colour.
  void DrawImage(ImageSource* image, const PointRecord corners[4]) override;
  void SetBlendMode(int mode) override;
  int BeginGroup(const RectRecord* box, int colorSpace, int flags) override;
  void EndGroup() override;
  // A mask group: a = components, b = 1 luminosity / 0 alpha, c = the backdrop's luminosity in
  // 1/65535 (-1: black); what is drawn until its end becomes the current soft mask.
  int BeginMaskGroup(const RectRecord* box, int a, int b, int c, int d) override;
  Generic* EndMaskGroup(int a) override;
  void SetSoftMask(Generic* mask) override;

  // Glyphs of fonts with programs come as bitmaps of the depth (1 or 8 bits; 0, the default,
  // takes outlines), rendered at the sink's resolution.
  void SetGlyphBitmapDepth(int depth) { fGlyphBitmapDepth = depth; }
  void DrawGlyphBitmap(const FntGlyphBitmap* bitmap, const double position[2],
                       const double scale[2]) override;
  // Each glyph of filled text is announced before its outline is filled: one filled before at
  // the same fraction of a pixel is put down from its coverage (answering 0, no outline wanted).
  int Glyph(const GfxGlyphCall& glyph) override;
  int EndGlyph(const char* name, int code) override;

  cairo_t* Context() const { return fContext; }

 protected:
  ~CairoSink() override;

 private:
  void AppendPath(const Pth* path);
  // Paints through the blend mode and, when one is set, the soft mask.
  void Composite(const std::function<void()>& paint);
  // Whether a fill goes straight onto the page as cairo would put it there: opaque, in the
  // normal blend mode, with no group, soft mask or clip other than whole pixels in between.
  bool FillsOntoThePage() const;
  // The whole pixels of the page that the current clip leaves as they are drawn.
  void NoteClip(bool clipped);
  // The whole pixels of the page an image's corners enclose within the current clip: false
  // unless the corners, as cairo rounds a path, make an upright rectangle of whole pixels.
  bool WholePixelsOnThePage(const PointRecord corners[4], PixelBox* box) const;

  struct MaskGroup {
    int luminosity;
    int backdrop;             // 1/65535, -1 black
    bool mapped;
    uint8_t transfer[256];
    Generic* outerMask;       // a reference, set again when the group ends
  };

  cairo_t* fContext = nullptr;
  double fInitialCTM[6] = {1, 0, 0, 1, 0, 0};
  double fWidth = 0, fHeight = 0;  // device units
  double fFill[4] = {0, 0, 0, 1};
  bool fFillIsNone = false;
  double fStroke[4] = {0, 0, 0, 1};
  int fCap = 0, fJoin = 0, fEvenOdd = 0;
  double fMiterLimit = 10;
  double fDeviceLineWidth = 1;
  double fUserLineWidth = 1;
  double fCTM[6] = {1, 0, 0, 1, 0, 0};
  int fDashCount = 0;
  double fDash[16] = {};
  double fDashPhase = 0;
  int fGroupDepth = 0;
  std::vector<bool> fKnockout;  // of each open group
  cairo_operator_t fOperator = CAIRO_OPERATOR_OVER;
  Generic* fSoftMask = nullptr;  // a CairoSoftMask, one reference
  bool fTransferPending = false;
  uint8_t fTransfer[256] = {};
  std::vector<MaskGroup> fMaskGroups;
  bool fNativeStrokes = true;
  int fGlyphBitmapDepth = 0;
  int fDpi = 72;
  CairoShapeCoverage fShapeCoverage;
  CairoGlyphCoverage fGlyphCoverage;
  Fnt* fFont = nullptr;  // borrowed: the device's current font
  PixelBox fUnclipped;  // empty when the clip is not whole pixels of one rectangle
};

}  // namespace pdfengine
