// Patterns: PdfPattern names a pattern dictionary or stream with its matrix and paints it into a
// path (PdfShadePat a shading, PdfTilePat cells of content run through the interpreter), and
// PdfClrPat is the pattern colour space: the pattern of the colour, the interpreter that paints
// it and, for an uncoloured tiling pattern, the underlying space with the colour's components.
#pragma once

#include <cstdint>

#include "pdfengine/gfx/clr.h"

namespace pdfengine {

class ImageSource;
class PdfDictionary;
class PdfDraw;
class PdfShaderSpec;
class PdfTilePat;
class Pth;

// What a device that tiles natively needs of a tiling pattern, in the space of the content
// stream that uses it (the cell-space matrix maps that space onto the device's).
struct PdfTiling {
  PdfTilePat* pattern = nullptr;  // no new reference
  double box[4] = {};             // the pattern's /BBox under the cell-space matrix's linear part
  double matrix[6] = {1, 0, 0, 1, 0, 0};      // the pattern's /Matrix
  double steps[2] = {};                       // (XStep, YStep) likewise, each made positive
  double origin[2] = {};                      // the /Matrix's translation under the base matrix
  int32_t paintType = 0;
  int32_t reserved = 0;
  double cellMatrix[6] = {1, 0, 0, 1, 0, 0};
};

class PdfPattern : public Generic {
  GCO_CLASS(PdfPattern)

 public:
  enum Kind : int32_t { kTiling = 1, kShading = 2 };
  // Class operation 6: the pattern of the dictionary (borrowed): a PdfTilePat for /PatternType
  // 1, a PdfShadePat for 2 (null when its /Shading cannot be drawn); another type raises
  // invalidobject (PDE).
  static PdfPattern* FromDict(PdfDictionary* dictionary);

  int32_t GetKind() const { return fKind; }
  PdfDictionary* GetDict() const { return fDict; }
  virtual int32_t GetPaintType() const { return 0; }
  // Paints the pattern into the path (the device's current one, in device space) through the
  // interpreter's drawing interface; the underlying colour is that of an uncoloured pattern.
  // Answers 0 when nothing was painted.
  virtual int Paint(PdfDraw* draw, Clr* underlying, Pth* path, int evenOdd) = 0;
  // Paint in the pattern's own space, for a device that has put the pattern's matrix in place
  // itself: a tiling pattern paints with the identity for its matrix, over the path's bounds
  // alone and without a flat trap colour; a shading pattern paints as Paint does.
  int PaintUnmapped(PdfDraw* draw, Clr* underlying, Pth* path, int evenOdd);

  PdfPattern() = default;

 protected:
  // The area to paint: the path's bounds within the device's clip (the path's bounds alone
  // while unmapped), in pattern space after the interface has been saved and given the base
  // matrix and the pattern's; false (nothing saved) when it is empty. The caller ends it with
  // PDi_RestoreForImage.
  bool BeginArea(PdfDraw* draw, Pth* path, double area[4]);

  PdfDictionary* fDict = nullptr;  // borrowed: the pattern is attached to it
  int32_t fKind = 0;
  double fMatrix[6] = {1, 0, 0, 1, 0, 0};
  bool fUnmapped = false;  // painting in its own space (PaintUnmapped)
};

class PdfClrPat : public ClrPat {
  GCO_CLASS(PdfClrPat)

 public:
  // Class operation 5: takes a reference to the underlying space (null for none); the component
  // count is the underlying space's, 0 without one.
  static PdfClrPat* New(Clr* underlying);

  PdfClrPat() = default;
  // A clone shares the underlying space, the pattern and the interpreter.
  PdfClrPat(const PdfClrPat& source, int);
  ~PdfClrPat() override;

  Clr* GetUnderlying() const { return fUnderlying; }  // borrowed
  void SetPattern(PdfPattern* pattern);               // takes a reference
  PdfPattern* GetPattern() const { return fPattern; }  // borrowed
  void SetInterpreter(PdfDraw* draw) { fDraw = draw; }
  int32_t GetPaintType() const { return fPattern ? fPattern->GetPaintType() : 0; }
  // The pattern painted into the path; 0 without a pattern or an interpreter.
  int Paint(Pth* path, int evenOdd);
  int PaintUnmapped(Pth* path, int evenOdd);
  // For a tiling pattern, fills the record and answers 1; 0 for any other.
  int GetTiling(PdfTiling* out) const;
  // The shading of a shading pattern (borrowed); null for any other.
  PdfShaderSpec* GetShading() const;
  // The one image of a tiling pattern's cell (borrowed); null for other patterns and cells.
  ImageSource* GetSingleImage() const;
  // The interpreter's base matrix (that of the content stream now using the colour) becomes the
  // tiling pattern's cell-space matrix.
  void SetCellMatrix();

 private:
  // Calls the pattern's painting with the underlying colour's components, the colour kept alive.
  int PaintWith(int (PdfPattern::*paint)(PdfDraw*, Clr*, Pth*, int), Pth* path, int evenOdd);

  Clr* fUnderlying = nullptr;
  PdfPattern* fPattern = nullptr;
  PdfDraw* fDraw = nullptr;  // borrowed
};

}  // namespace pdfengine
