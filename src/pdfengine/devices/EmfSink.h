// A device sink that writes what the device base draws as enhanced-metafile records, so that a
// PDF page becomes a metafile page the print-based loader plays: paths in path brackets filled
// with brushes and stroked with pens, clips as clip paths, text as text records placed glyph by
// glyph by the PDF's own advances (so that it stays text for search and redaction), each led by
// a comment that gives the PDF font's own outlines of its glyphs (EmfGlyphComment.h), or, for a
// font without outlines, in the installed face that stands for it; pictures as uncompressed
// 24-bit bitmaps, see-through fills as one pixel of their colour blended over their place (the
// shape's clip for any shape other than an upright rectangle). What else a metafile cannot
// carry (transparency, soft masks, blend modes, shadings, masked pictures) is left out of the
// records and marked; once the page is drawn, the marked areas are filled with pictures of the
// page as the cairo sink composites it.
//
// Device space is the metafile's: kUnitsPerPoint units to the point, origin at the top left.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdfengine/devices/EmfWriter.h"
#include "pdfengine/gfx/gfxsink.h"

namespace pdfengine {

class EmfFaces;
class EmfOutlineFonts;

class EmfSink : public GfxSink {
  GCO_CLASS(EmfSink)

 public:
  static constexpr double kUnitsPerPoint = 20;

  // A sink for a page of width × height points whose matrix from its default space onto its
  // turned crop box is pageMatrix.
  static EmfSink* New(double width, double height, const double pageMatrix[6]);

  int Query(int code, void* data) override;
  void SetParameter(int index, const void* data) override;
  void SetFillColor(Clr* color) override;
  void SetStrokeColor(Clr* color) override;
  void SetFillAlpha(double alpha) override { fFillAlpha = alpha; }
  void SetStrokeAlpha(double alpha) override { fStrokeAlpha = alpha; }
  void SetBlendMode(int mode) override { fBlendMode = mode; }
  void SetFont(Fnt* font) override;
  void SetLineCap(int cap) override { fCap = cap; }
  void SetLineJoin(int join) override { fJoin = join; }
  void SetLineWidth(double width) override { fLineWidth = width; }
  void SetFillRule(int evenOdd) override { fEvenOdd = evenOdd; }
  int StrokePath(const Pth* path) override;
  int FillPath(const Pth* path) override;
  void SetClip(Pth* const* paths, const int32_t* rules, int count) override;
  void DrawImage(ImageSource* image, const PointRecord corners[4]) override;
  // Glyphs of text come one by one with their place; those with letters and a face become text.
  int Glyph(const GfxGlyphCall& glyph) override;
  int EndGlyph(const char*, int) override { return 1; }
  int BeginGroup(const RectRecord* box, int colorSpace, int flags) override;
  void EndGroup() override;
  int BeginMaskGroup(const RectRecord* box, int a, int b, int c, int d) override;
  Generic* EndMaskGroup(int a) override;
  void SetSoftMask(Generic* mask) override { fSoftMasked = mask != nullptr; }

  // The areas whose pictures the page needs (device units), empty when it needs none.
  const std::vector<EmfBounds>& FlattenedAreas() const { return fAreaBounds; }
  // The metafile; page is the page drawn by the cairo sink at `pixelsPerUnit` pixels a device
  // unit, or null when no area is flattened.
  std::vector<uint8_t> Finish(cairo_surface_t* page, double pixelsPerUnit);

 protected:
  ~EmfSink() override;

 private:
  struct PendingGlyph {
    std::u16string text;
    double x = 0, advance = 0;
  };
  struct TextStyle {
    std::u16string face;
    int32_t em = 0;
    int32_t weight = 400;
    bool italic = false;
    uint32_t color = 0;
    // The display-list font of the PDF font's outlines, and the exact em; empty and 0 for text
    // in the installed face.
    std::u16string outlines;
    float outlineEm = 0;
    bool operator==(const TextStyle&) const = default;
  };

  // Drawing that a metafile cannot carry goes to a picture of its area.
  bool Flattening(double alpha) const;
  void Flatten(const RectRecord& area);
  void Flatten(const Pth* path, bool stroked);
  EmfBounds DeviceBounds(const RectRecord& area) const;

  void WritePath(const Pth* path, EmfBounds& bounds);
  void SelectBrush(uint32_t color);
  void SelectPen(uint32_t color, double width);
  void SelectFont(const TextStyle& style);
  void SelectFillMode(int evenOdd);
  void SelectTextColor(uint32_t color);
  void SelectObject(uint32_t handle) { fWriter.Simple(emr::kSelectObject, handle); }
  // A new object in one of the two handles of its kind, the other one deleted once it is out.
  uint32_t NextHandle(int kind);
  void ForgetSelections();

  // mapped: the letters came from the font's own maps.
  bool AddGlyph(const GfxGlyphCall& glyph, const std::u16string& letters, bool mapped);
  void FlushText();
  void WriteGlyphComment();
  // Begins the record of a stretched 24-bit bitmap of width × height pixels (B, G, R rows from
  // the top) over the rectangle dest of logical units; the caller ends or takes it.
  void BeginBitmap(int32_t width, int32_t height, const std::vector<uint8_t>& bgrRows, const EmfBounds& dest);
  // The rows of a 24-bit bitmap after its place's fields: its header, then its rows bottom first.
  void WriteBitmap(int32_t width, int32_t height, const std::vector<uint8_t>& bgrRows);
  std::vector<uint8_t> Picture(cairo_surface_t* page, double pixelsPerUnit, const EmfBounds& area);
  // A fill that asks for nothing but a constant alpha: a picture of one pixel of its colour
  // blended over its place, within the clip of its shape unless it is an upright rectangle, so
  // that what lies under it (text above all) stays what it is instead of becoming part of a
  // flattened picture. False for other fills.
  bool BlendFill(const Pth* path);

  EmfWriter fWriter;
  std::unique_ptr<EmfFaces> fFaces;
  std::unique_ptr<EmfOutlineFonts> fOutlineFonts;
  double fInitialCTM[6] = {1, 0, 0, 1, 0, 0};
  double fWidth = 0, fHeight = 0;  // device units
  uint32_t fFill = 0, fStroke = 0;  // COLORREF
  bool fFillIsColour = true;
  double fFillAlpha = 1, fStrokeAlpha = 1;
  int fBlendMode = 0;
  bool fSoftMasked = false;
  bool fShading = false;
  int fGroupDepth = 0;
  int fMaskDepth = 0;
  Fnt* fFont = nullptr;  // one reference
  int fCap = 0, fJoin = 0, fEvenOdd = 0;
  double fLineWidth = 1;
  RectRecord fClipBox{};
  bool fClipped = false;

  // What is selected into the metafile's device context; -1 or empty when unknown.
  int64_t fBrushColor = -1, fPenColor = -1, fTextColor = -1, fFillMode = -1;
  double fPenWidth = -1;
  int fPenCap = -1, fPenJoin = -1;
  TextStyle fFontStyle;
  bool fFontSelected = false;
  bool fTextModesSet = false;
  uint32_t fHandles[3] = {1, 3, 5};  // pen, brush, font: the handle in use of each

  TextStyle fRunStyle;
  double fRunBaseline = 0;
  std::vector<PendingGlyph> fRun;

  std::vector<size_t> fAreaMarks;
  std::vector<EmfBounds> fAreaBounds;
};

}  // namespace pdfengine
