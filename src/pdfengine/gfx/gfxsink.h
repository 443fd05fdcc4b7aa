// The device sink: the simple drawing object under the device base. It knows paths in device
// space, colours, line attributes, clips, images, glyphs and transparency groups, but no PDF
// graphics state; the device base asks it what it can do (Query) and does the rest with paths.
// The caller of a page drawing supplies the sink; every operation here has a harmless default
// (answers 0, does nothing), so a sink overrides only what it does.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gfx/matrix.h"

namespace pdfengine {

class Clr;
class Fnt;
class ImageSource;
class Pth;
struct FntGlyphBitmap;
struct FntOutline;
struct GfxMarkedContent;

// What Query answers.
enum GfxSinkQuery : int {
  kQueryInitialCTM = 0,       // data: out six doubles
  kQueryResolutionX = 1,      // for scaling glyph bitmaps
  kQueryResolutionY = 2,
  kQueryThinnestLine = 3,     // device units; 0 means 1
  kQueryClipShapes = 5,       // 0 empty, 1 rectangles, 2 any path
  kQueryMaxDash = 6,          // the largest dash count handled
  kQueryButtCap = 7,
  kQueryRoundCap = 8,
  kQuerySquareCap = 9,
  kQueryMiterJoin = 10,
  kQueryRoundJoin = 11,
  kQueryBevelJoin = 12,
  kQueryAnyCTM = 13,          // strokes under any CTM, uniform or not
  kQueryGlyphWidths = 14,     // GlyphWidth answers widths
  kQueryShowsText = 15,
  kQueryInvisibleText = 16,
  kQueryStencilImage = 18,    // data: in four corner points, before a stencil image
  kQueryStencilMasked = 19,   // data: in four corner points, before an image with a stencil mask
  kQueryFillsCurves = 21,
  kQueryStrokesCurves = 22,
  kQueryOutlineAsOnePath = 25,
  kQueryGlyphBitmapSize = 26,
  kQueryGlyphBitmapResolution = 27,
  kQueryNativeGlyphs = 28,    // sink flag A
  kQueryTextByCodes = 29,     // sink flag B
  kQueryClipBox = 30,         // data: out four doubles, or null
};

// SetParameter indexes.
// kParameterMaskTransfer: 256 bytes mapping mask values, or null for none; it applies to the next
// mask group. kParameterSmoothEdges: an int, 0 while a shading's shapes are filled, else 1.
enum GfxSinkParameter : int {
  kParameterCTM = 0, kParameterUserLineWidth = 1, kParameterMaskTransfer = 2, kParameterSmoothEdges = 3,
};

// A glyph as the device base hands it to the sink.
struct GfxGlyphCall {
  const char* name;   // null when the font has no glyph names
  int code;
  int unicode;
  int flags;
  RectRecord box;     // the glyph's cell in device space
  double width;
  // A glyph of a text run: the matrix from glyph space (text space at size 1) to device space at
  // its origin, and the run's render mode. A Type 3 glyph's notice leaves the matrix zero.
  MatrixRecord matrix{};
  int renderMode = 0;
};

class GfxSink : public Generic {
  GCO_CLASS(GfxSink)

 public:
  virtual int Query(int code, void* data);                          // 4
  virtual void SetParameter(int index, const void* data);                      // 5
  virtual double GlyphWidth(int code);                              // 6
  virtual FntOutline* MissingGlyph(int code);                 // 7: rt_alloc'ed
  virtual void SetFillColor(Clr* color);                                       // 10: borrowed
  virtual void SetStrokeColor(Clr* color);                                     // 11
  virtual void SetFillAlpha(double alpha);                                     // 12
  virtual void SetStrokeAlpha(double alpha);                                   // 13
  virtual void SetBlendMode(int mode);                                         // 14
  virtual void SetFont(Fnt* font);                                             // 15
  virtual void SetFontMatrix(const Matrix* matrix);                            // 16
  virtual void SetLineCap(int cap);                                            // 17
  virtual void SetLineJoin(int join);                                          // 18
  virtual void SetMiterLimit(double limit);                                    // 19
  virtual void SetLineWidth(double width);                                     // 20: device units
  virtual void SetDash(int count, const double* lengths, double phase);        // 21: device units
  virtual void SetFillRule(int evenOdd);                                       // 22
  virtual int StrokePath(const Pth* path);                          // 23: device space
  virtual int FillPath(const Pth* path);                            // 24
  virtual void TextSetup(const double first[4], const double second[4], int space);  // 25
  virtual void SetTextRenderMode(int mode);                                    // 26
  // 27: 0 when the sink did not show the text; positions are device (x, y) pairs per code.
  virtual int ShowText(const uint8_t* codes, int count, const double* positions);
  virtual void SetCharSpacing(double spacing);                                 // 28
  virtual void SetClip(Pth* const* paths, const int32_t* rules, int count);    // 29
  virtual void InvisibleText(const uint8_t* codes, int count, const double* positions);  // 32
  virtual int Glyph(const GfxGlyphCall& glyph);                     // 33: nonzero wants the outline too
  virtual int EndGlyph(const char* name, int code);                 // 34: 0 draws it once more
  // 35: the bitmap's top left at position, scaled by scale (x, y).
  virtual void DrawGlyphBitmap(const FntGlyphBitmap* bitmap, const double position[2], const double scale[2]);
  // 36: the image's unit square mapped to the corners (0,1), (1,1), (0,0), (1,0) in device space.
  virtual void DrawImage(ImageSource* image, const PointRecord corners[4]);
  virtual int DeviceCall37();                                       // 37
  virtual void DeviceCall38();                                                 // 38
  virtual void SetOverprint(int strokeOverprint, int fillOverprint, int mode); // 39
  virtual int BeginOptionalContent(Generic* group, Generic* properties, int visible);  // 41
  virtual void EndOptionalContent(Generic* group);                             // 42
  virtual void BeginText();                                                    // 43
  virtual void EndText();                                                      // 44
  virtual int BeginTextArray(int a, int b);                         // 45
  virtual void EndTextArray();                                                 // 46
  virtual int BeginMaskGroup(const RectRecord* box, int a, int b, int c, int d);  // 48
  virtual Generic* EndMaskGroup(int a);                       // 49: new reference
  virtual void SetSoftMask(Generic* mask);                                     // 50: borrowed
  virtual int BeginGroup(const RectRecord* box, int colorSpace, int flags);  // 51
  virtual void EndGroup();                                                     // 52
  virtual int BeginAnnotation(Generic* annotation);                 // 53
  virtual void EndAnnotation();                                                // 54
  virtual int BeginMarkedContent(GfxMarkedContent* record);         // 55
  virtual void EndMarkedContent(GfxMarkedContent* record);                     // 56

 protected:
  ~GfxSink() override = default;
};

}  // namespace pdfengine
