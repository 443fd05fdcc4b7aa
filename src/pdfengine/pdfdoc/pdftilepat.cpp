/*
 * Paints a path with repeated copies of a pattern's content stream. Paint measures one step under
 * the pattern matrix, turns down extreme sizes and reads the stream into memory. It then either
 * fills with one colour found by a trial run, for very small cells, or clips to the path and
 * replays the cell across the area. The cell bytes and the found colour stay in the pattern for
 * later calls, and ReadCell must run before TrapColour or PaintCells uses the bytes.
 */
#include "pdfengine/pdfdoc/pdftilepat.h"

#include <algorithm>
#include <cmath>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/pdi.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/pdfdoc/pdfcapture.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdfimage.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfTilePat, PdfPattern);

PdfTilePat* PdfTilePat::New(PdfDictionary* dictionary) {
  const int32_t paintType = dictionary->GetInt("/PaintType", 0);
  if (paintType != 1 && paintType != 2) RaiseErrorMsg<PdfException>(PdfException::SyntaxError, "pattern /PaintType");
  double box[4];
  if (dictionary->GetReals("/BBox", box, 4) != 4) RaiseError<PDE>(PDE::invalidobject);
  const double xStep = dictionary->GetReal("/XStep", 0), yStep = dictionary->GetReal("/YStep", 0);
  if (xStep == 0 || yStep == 0) RaiseError<PDE>(PDE::invalidobject);
  // Allocated after the checks that raise, so a refused dictionary leaves no object behind.
  auto* pattern = gco_New<PdfTilePat>();
  pattern->fPaintType = paintType;
  for (int i = 0; i < 4; ++i) pattern->fBox[i] = box[i];
  // Corners may come in any order and steps with either sign: a box [10 0 0 5] becomes [0 0 10 5].
  // The loops in PaintCells need positive steps to come to an end.
  if (pattern->fBox[0] > pattern->fBox[2]) std::swap(pattern->fBox[0], pattern->fBox[2]);
  if (pattern->fBox[1] > pattern->fBox[3]) std::swap(pattern->fBox[1], pattern->fBox[3]);
  pattern->fStep[0] = std::fabs(xStep);
  pattern->fStep[1] = std::fabs(yStep);
  pattern->fTrapThreshold = rt_Options::GetFloat(kTrapThresholdOption, kDefaultTrapThreshold);
  return pattern;
}

PdfTilePat::~PdfTilePat() {
  rt_free(fCell);
  gco_Release(fTrap);
  gco_Release(fImage);
}

int PdfTilePat::Paint(PdfDraw* draw, Clr* underlying, Pth* path, int evenOdd) {
  PdfStream* stream = fDict->AsStream();
  if (!stream) RaiseErrorMsg<PdfException>(PdfException::SyntaxError, "a tiling pattern that is not a stream");
  // The length of one step after the matrix, whatever its rotation: step 10 under [0 2 -2 0] gives
  // 20. In the test that follows, the lower limits come before the ratios, so these do not divide
  // by zero.
  const double sx = fStep[0] * std::hypot(fMatrix[0], fMatrix[1]), sy = fStep[1] * std::hypot(fMatrix[2], fMatrix[3]);
  if (sx > kMaxCellSide || sy > kMaxCellSide || sx < 1e-6 || sy < 1e-6 || sx / sy > kMaxCellRatio ||
      sy / sx > kMaxCellRatio) {
    return 0;
  }
  ReadCell();
  PDi* pdi = draw->GetPDi();
  if (!fUnmapped && sx < fTrapThreshold && sy < fTrapThreshold) {
    if (Clr* trap = TrapColour(draw, underlying)) {
      pdi->SaveForImage();
      // SetColorSpace takes over a reference, so the kept colour needs an extra one here; the
      // clones made further down are handed over whole.
      trap->AddRef();
      pdi->SetColorSpace(nullptr, trap, 0);
      pdi->Fill(evenOdd);
      pdi->RestoreForImage();
      return 1;
    }
  }
  double area[4];
  if (!BeginArea(draw, path, area)) return 0;
  try {
    // Unmapped, the device has put its own clip in place.
    pdi->ClipToPath(evenOdd, fUnmapped ? nullptr : path);
    pdi->EndPath();
    // Paint type 2 describes only a shape, so the cell is drawn in the caller's colour, set for
    // filling and for stroking.
    if (fPaintType == 2 && underlying) {
      for (int stroke = 0; stroke < 2; ++stroke) {
        double values[MAX_COLOR_COMPONENTS];
        const int count = underlying->GetValues(values);
        pdi->SetColorSpace(nullptr, static_cast<Clr*>(underlying->Clone()), stroke);
        pdi->SetColor(count, values, stroke);
      }
    }
    PaintCells(draw, area);
  } catch (...) {
    pdi->RestoreForImage();
    throw;
  }
  pdi->RestoreForImage();
  return 1;
}

void PdfTilePat::ReadCell() {
  PdfStream* stream = fDict->AsStream();
  // A negative length marks the cell as unread; once it is read, later paints reuse the bytes.
  if (fCellLength < 0 && stream) fCell = FFS_ReadAll(stream->OpenRead(), &fCellLength);
}

void PdfTilePat::SetCellMatrix(const double matrix[6]) { std::copy(matrix, matrix + 6, fCellMatrix); }

void PdfTilePat::GetTiling(PdfTiling* out, const double base[6]) const {
  const double* m = fCellMatrix;
  // Row vectors: (x, y) maps to (x·a + y·c, x·b + y·d), the translation left out.
  const auto linear = [m](double x, double y, double* to) {
    to[0] = x * m[0] + y * m[2];
    to[1] = x * m[1] + y * m[3];
  };
  out->pattern = const_cast<PdfTilePat*>(this);
  linear(fBox[0], fBox[1], out->box);
  linear(fBox[2], fBox[3], out->box + 2);
  std::copy(fMatrix, fMatrix + 6, out->matrix);
  linear(fStep[0], fStep[1], out->steps);
  out->steps[0] = std::fabs(out->steps[0]);
  out->steps[1] = std::fabs(out->steps[1]);
  // The pattern's translation goes through base, not through the cell matrix: an offset of (10,
  // 20) under base [2 0 0 2 5 5] gives the origin (25, 45).
  out->origin[0] = fMatrix[4] * base[0] + fMatrix[5] * base[2] + base[4];
  out->origin[1] = fMatrix[4] * base[1] + fMatrix[5] * base[3] + base[5];
  out->paintType = fPaintType;
  out->reserved = 0;
  std::copy(fCellMatrix, fCellMatrix + 6, out->cellMatrix);
}

void PdfTilePat::PaintCells(PdfDraw* draw, const double a[4]) {
  const double w = fStep[0], h = fStep[1];
  double left = a[0], bottom = a[1];
  // When box and step differ, the cell before may spill into the area, so the tiling starts one
  // step earlier. With step 10, box 0 to 14 and an area from 22, the cell at 10 still reaches 24
  // and has to be drawn.
  if (w != fBox[2] - fBox[0]) left -= w;
  if (h != fBox[3] - fBox[1]) bottom -= h;
  // Starts on a whole multiple of the step, so cells keep their places whichever area is painted.
  // With step 10, box 0 to 10 and an area from 25 to 47, the first column is 20 and three columns
  // follow from it: 20, 30 and 40.
  const double firstColumn = std::floor((left - fBox[0]) / w) * w, firstRow = std::floor((bottom - fBox[1]) / h) * h;
  const double columns = std::ceil((a[2] - fBox[0] - firstColumn) / w), rows = std::ceil((a[3] - fBox[1] - firstRow) / h);
  // Counted in doubles, since the product for a huge area could pass the range of an integer.
  if (columns * rows > kMaxCells) {
    rt_Warn("a tiling pattern of %.0f cells is not painted", columns * rows);
    return;
  }
  PDi* pdi = draw->GetPDi();
  PdfDictionary* resources = fDict->GetDict("/Resources");
  const double cell[4] = {fBox[0], fBox[1], fBox[2] - fBox[0], fBox[3] - fBox[1]};
  bool go = true;
  for (double y = firstRow; go && y < a[3] - fBox[1]; y += h) {
    for (double x = firstColumn; go && x < a[2] - fBox[0]; x += w) {
      const double shift[6] = {1, 0, 0, 1, x, y};
      // A new reader for each cell, because running the content uses up the one before.
      FFs* reader = FFsBuf::New(fCell, fCellLength);
      pdi->Save();
      try {
        // The shift comes first, so that the clip box moves with the cell.
        pdi->Concat(shift);
        pdi->Rectangle(cell);
        pdi->Clip(0);
        pdi->EndPath();
        // Refused at the nesting bound: no more cells.
        go = w <= 32 ? draw->RunPatternCell(resources, reader) : draw->RunNested(resources, reader);
      } catch (...) {
        pdi->Restore();
        reader->Release();
        throw;
      }
      pdi->Restore();
      reader->Release();
    }
  }
}

Clr* PdfTilePat::TrapColour(PdfDraw* draw, Clr* underlying) {
  if (fTrapSought) return fTrap;
  // Marked before the run, so that a cell that gave no colour, or whose run raised, is not tried
  // again.
  fTrapSought = true;
  PDiColorCapture* capture = PDiColorCapture::New();
  PDi* previous = draw->GetPDi();
  // The capture stands in for the drawing interface during the run; the previous one must be put
  // back on both ways out, or later drawing would go to a released object.
  draw->SetPDi(capture);
  try {
    if (fPaintType == 2 && underlying) {
      double values[MAX_COLOR_COMPONENTS];
      const int count = underlying->GetValues(values);
      for (int stroke = 0; stroke < 2; ++stroke) {
        capture->SetColorSpace(nullptr, static_cast<Clr*>(underlying->Clone()), stroke);
        capture->SetColor(count, values, stroke);
      }
    }
    FFs* reader = FFsBuf::New(fCell, fCellLength);
    try {
      draw->RunNested(fDict->GetDict("/Resources"), reader);
    } catch (...) {
      reader->Release();
      throw;
    }
    reader->Release();
  } catch (...) {
    draw->SetPDi(previous);
    capture->Release();
    throw;
  }
  draw->SetPDi(previous);
  fTrap = capture->Result();
  // The pattern's own reference, taken before the capture that supplied the colour is released.
  gco_AddRef(fTrap);
  capture->Release();
  return fTrap;
}

}  // namespace pdfengine
