// A tiling pattern: its cell's content run through the interpreter once for every cell that
// meets the area to paint, each cell clipped to the pattern's box. A cell too small to show (both
// steps under "PdfPatternTrapThreshold" units of default space) paints the area in the one colour
// its content paints, when it paints just one.
#pragma once

#include "pdfengine/pdfdoc/pdfpattern.h"

namespace pdfengine {

class Clr;
class ImageSource;
class PdfImage;

class PdfTilePat : public PdfPattern {
  GCO_CLASS(PdfTilePat)

 public:
  static constexpr const char* kTrapThresholdOption = "PdfPatternTrapThreshold";
  static constexpr double kDefaultTrapThreshold = 3.1;
  // The largest cell side, and the largest ratio of the sides, that paint anything.
  static constexpr double kMaxCellSide = 14400;
  static constexpr double kMaxCellRatio = 5000;
  // The most cells one painting runs: more paint nothing, with a warning.
  static constexpr double kMaxCells = 1 << 18;

  // /PaintType other than 1 or 2 raises SyntaxError; a /BBox of other than four numbers, or a
  // zero /XStep or /YStep, raises invalidobject (PDE). Negative steps count as positive.
  static PdfTilePat* New(PdfDictionary* dictionary);

  int32_t GetPaintType() const override { return fPaintType; }
  int Paint(PdfDraw* draw, Clr* underlying, Pth* path, int evenOdd) override;
  // The matrix from the space of the content stream that uses the pattern to the device's.
  void SetCellMatrix(const double matrix[6]);
  // The record a device needs to tile natively; `base` is the interpreter's base matrix.
  void GetTiling(PdfTiling* out, const double base[6]) const;
  // 1 when the cell draws exactly one image (an image XObject or an inline image) and nothing
  // else that paints, with no soft mask; examined once, the answer kept.
  int FindSingleImage();
  // The cell's one image (borrowed; null unless FindSingleImage answers 1). With `matrix`, the
  // matrix from the image's pixels to the device: 1/width by 1/height, the image's matrix, the
  // pattern's, then `base`, the interpreter's base matrix.
  ImageSource* GetSingleImage(const double base[6], double matrix[6]);

  PdfTilePat() = default;

 protected:
  ~PdfTilePat() override;

 private:
  // The one colour the cell paints, sought once (null when it paints none or several).
  Clr* TrapColour(PdfDraw* draw, Clr* underlying);
  void PaintCells(PdfDraw* draw, const double area[4]);
  void ReadCell();  // the content, once

  int32_t fPaintType = 1;
  double fStep[2] = {};
  double fBox[4] = {};
  double fTrapThreshold = kDefaultTrapThreshold;
  uint8_t* fCell = nullptr;  // the content, read on first use (rt_alloc)
  int32_t fCellLength = -1;
  Clr* fTrap = nullptr;      // owned
  bool fTrapSought = false;
  double fCellMatrix[6] = {1, 0, 0, 1, 0, 0};
  int fSingle = -1;              // the single-image answer: -1 not yet examined, 0 no, 1 yes
  PdfImage* fImage = nullptr;    // owned: the single image
  double fImageMatrix[6] = {1, 0, 0, 1, 0, 0};
};

}  // namespace pdfengine
