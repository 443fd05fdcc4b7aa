/*
 * Turns PDF page operations into calls on a Gfx device, which holds the graphics state, the
 * current path and the painting. The adapter keeps what the device is not asked for: the base
 * matrix, its own font reference, the last path point, a pending clip, open marked content and the
 * replacement text. Path painting ends in EndPath, where a pending clip takes effect and the path
 * is dropped. Text goes through ShowCodes, or through ShowType3, which runs glyph procedures that
 * report back through NotifyGlyph while they draw. Restoring the device state has to be followed
 * by a fresh look at its font.
 */
#include "pdfengine/pdfdoc/pdigfx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/function.h"
#include "pdfengine/gfx/gfx.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/fntpt3.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdfpattern.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PDiGfx, PDiImpl);

namespace {

// Stands at index 0 of fActualText whenever replacement text is stored. fActualTextLength does not
// count it, so the units run from index 1 to fActualTextLength.
constexpr char16_t kByteOrderMark = 0xFEFF;

MatrixRecord RecordOf(const double m[6]) { return MatrixRecord{m[0], m[1], m[2], m[3], m[4], m[5]}; }

void Copy(const MatrixRecord& m, double out[6]) {
  out[0] = m.a, out[1] = m.b, out[2] = m.c, out[3] = m.d, out[4] = m.e, out[5] = m.f;
}

}  // namespace

// The adapter holds its own reference to the device until its destructor. The device's matrix at
// this moment becomes the base matrix, so GetBaseMatrix keeps returning it however the CTM changes
// later.
PDiGfx* PDiGfx::New(Gfx* device) {
  auto* adapter = static_cast<PDiGfx*>(Generic::New(Class()));
  gco_AddRef(device);
  adapter->fDevice = device;
  Copy(device->GetCTM()->m, adapter->fBase);
  return adapter;
}

// Marked content still open here gives up its properties, but the device is not told of an end;
// End does that. The depth can exceed the array, hence the bound.
PDiGfx::~PDiGfx() {
  for (int i = 0; i < std::min(fMarkedDepth, int32_t{kMaxMarked}); ++i) gco_Release(fMarked[i].properties);
  gco_Release(fDevice);
  gco_Release(fFont);
}

// The page is borrowed: no reference is taken, and End sets the pointer back to null.
void PDiGfx::Begin(PdfDictionary* page, double, double) { fPage = page; }

// Closes the sequences the page left open, innermost first. Levels at or beyond kMaxMarked were
// never announced to the device, so they are just counted down.
void PDiGfx::End() {
  while (fMarkedDepth > 0) {
    --fMarkedDepth;
    if (fMarkedDepth < kMaxMarked) {
      fDevice->EndMarkedContent(&fMarked[fMarkedDepth]);
      gco_Release(fMarked[fMarkedDepth].properties);
      fMarked[fMarkedDepth] = GfxMarkedContent{};
    }
  }
  fPage = nullptr;
}

void PDiGfx::Save() { fDevice->Save(); }
void PDiGfx::SaveForImage() { fDevice->Save(); }

// The new reference is taken before the old one is released; when both are the same font, the
// opposite order could destroy it in between.
void PDiGfx::TakeDeviceFont() {
  Fnt* font = fDevice->GetFont();
  gco_AddRef(font);
  gco_Release(fFont);
  fFont = font;
}

// The restored state may carry another font than fFont. Without the refresh, SetFont would compare
// against the wrong font and could skip telling the device about a change.
void PDiGfx::Restore() {
  fDevice->Restore();
  TakeDeviceFont();
}

void PDiGfx::RestoreForImage() {
  fDevice->RestoreWithPath();
  TakeDeviceFont();
}

void PDiGfx::GetBaseMatrix(double out[6]) { std::copy(fBase, fBase + 6, out); }
void PDiGfx::GetMatrix(double out[6]) { Copy(fDevice->GetCTM()->m, out); }
void PDiGfx::SetMatrix(const double m[6]) { fDevice->SetCTM(Matrix::New(RecordOf(m))); }

// The given matrix is the first operand and the CTM the second, the same order in which
// DrawType3Pass joins the font matrix to the glyph's place.
void PDiGfx::Concat(const double m[6]) {
  const MatrixRecord first = RecordOf(m);
  MatrixRecord product;
  Matrix_Multiply(&product, &first, &fDevice->GetCTM()->m);
  fDevice->SetCTM(Matrix::New(product));
}

void PDiGfx::SetFlatness(double flatness) { fDevice->SetFlatness(flatness); }
void PDiGfx::SetLineCap(int cap) { fDevice->SetLineCap(cap); }
void PDiGfx::SetDash(int count, const double* array, double phase) { fDevice->SetDash(count, array, phase); }
void PDiGfx::SetLineJoin(int join) { fDevice->SetLineJoin(join); }
void PDiGfx::SetLineWidth(double width) { fDevice->SetLineWidth(width); }
void PDiGfx::SetMiterLimit(double limit) { fDevice->SetMiterLimit(limit); }
void PDiGfx::SetOverprint(int strokeOverprint, int fillOverprint, int mode) {
  fDevice->SetOverprint(strokeOverprint, fillOverprint, mode);
}
void PDiGfx::SetSmoothness(double smoothness) { fDevice->SetSmoothness(smoothness); }
void PDiGfx::SetStrokeAdjust(int adjust) { fDevice->SetStrokeAdjust(adjust); }
void PDiGfx::SetRenderingIntent(int intent) { fDevice->SetRenderingIntent(intent); }
void PDiGfx::SetBlendMode(int mode) { fDevice->SetBlendMode(mode); }

void PDiGfx::SetAlpha(double alpha, int stroke, int alphaIsShape) {
  if (stroke) fDevice->SetStrokeAlpha(alpha, alphaIsShape);
  else fDevice->SetFillAlpha(alpha, alphaIsShape);
}

// ---- Colours

void PDiGfx::SetDeviceColor(Clr* color, int stroke) {
  if (stroke) fDevice->SetStrokeColor(color);
  else fDevice->SetFillColor(color);
}

void PDiGfx::SetGray(double gray, int stroke) {
  Clr* color = Clr_ManagedDeviceSpace(1);
  color->SetValues(1, &gray);
  SetDeviceColor(color, stroke);
}

void PDiGfx::SetRGB(const double rgb[3], int stroke) {
  Clr* color = Clr_ManagedDeviceSpace(3);
  color->SetValues(3, rgb);
  SetDeviceColor(color, stroke);
}

void PDiGfx::SetCMYK(const double cmyk[4], int stroke) {
  Clr* color = Clr_ManagedDeviceSpace(4);
  color->SetValues(4, cmyk);
  SetDeviceColor(color, stroke);
}

// A null space leaves the current colour as it is.
void PDiGfx::SetColorSpace(const char*, Clr* space, int stroke) {
  if (space) SetDeviceColor(space, stroke);
}

// The colour is changed in a copy: a saved state may share the current one. A pattern colour
// takes the pattern made for the named resource (attached to its dictionary).
void PDiGfx::SetColorN(int count, const double* components, const char* patternName, PdfItem* pattern, int stroke) {
  Clr* current = stroke ? fDevice->GetStrokeColor() : fDevice->GetFillColor();
  if (!current) return;
  auto* color = static_cast<Clr*>(current->Clone());
  // Surplus operands are dropped: four values for a three-component colour set three. A colour
  // that reports no components receives the count as given.
  if (count > 0) color->SetValues(std::min(count, color->NComponents() > 0 ? color->NComponents() : count), components);
  auto* patternColour = gco_Cast<PdfClrPat>(color);
  PdfDictionary* dict = pattern ? pattern->AsDictionary() : nullptr;
  // The pattern is set only for a pattern colour with both a name and a dictionary; otherwise just
  // the components change. The cell matrix is set after the pattern.
  if (patternColour && patternName && dict) {
    patternColour->SetPattern(gco_Cast<PdfPattern>(dict->GetAttached()));
    patternColour->SetCellMatrix();
  }
  SetDeviceColor(color, stroke);
}

// ---- Paths

void PDiGfx::MoveTo(const double p[2]) {
  // Remembered because a curve of kind 1 uses the current point as its first control point.
  fPoint[0] = p[0], fPoint[1] = p[1];
  fDevice->MoveTo(p[0], p[1]);
}

void PDiGfx::LineTo(const double p[2]) {
  fPoint[0] = p[0], fPoint[1] = p[1];
  fDevice->LineTo(p[0], p[1]);
}

// Kind 0 brings all three points. Kind 1 brings two and uses the current point as the first
// control point; kind 2 brings two and uses the end point as the second control point too. From
// (0,0), the values 1 2 3 4 give the control points (0,0) and (1,2) for kind 1, (1,2) and (3,4)
// for kind 2, and both end at (3,4).
void PDiGfx::CurveTo(const double* q, int kind) {
  double end[2];
  if (kind == 0) {
    fDevice->CurveTo(q[0], q[1], q[2], q[3], q[4], q[5]);
    end[0] = q[4], end[1] = q[5];
  } else if (kind == 1) {
    fDevice->CurveTo(fPoint[0], fPoint[1], q[0], q[1], q[2], q[3]);
    end[0] = q[2], end[1] = q[3];
  } else if (kind == 2) {
    fDevice->CurveTo(q[0], q[1], q[2], q[3], q[2], q[3]);
    end[0] = q[2], end[1] = q[3];
  } else {
    // An unknown kind draws nothing and leaves the remembered point alone.
    return;
  }
  fPoint[0] = end[0], fPoint[1] = end[1];
}

void PDiGfx::ClosePath() { fDevice->ClosePath(); }

// The clip must be taken before NewPath, which discards the path it is made from. The flag is
// cleared so that one clip request serves one path.
void PDiGfx::EndPath() {
  if (fClipPending) {
    fClipPending = 0;
    fDevice->Clip(fClipRule);
  }
  fDevice->NewPath();
}

// A pattern colour paints the path itself: the device knows colours only.
void PDiGfx::FillStep(int evenOdd) {
  // The path is left in place so that FillStroke can still stroke it; the public painting methods
  // end it through EndPath.
  Pth* path = fDevice->GetPath();
  if (!path || path->GetCount() == 0) return;
  if (auto* pattern = gco_Cast<PdfClrPat>(fDevice->GetFillColor())) {
    pattern->Paint(path, evenOdd);
  } else if (evenOdd) {
    fDevice->FillEvenOdd();
  } else {
    fDevice->Fill();
  }
}

void PDiGfx::Stroke() {
  Clr* stroke = fDevice->GetStrokeColor();
  if (stroke && stroke->Family() == kClrPattern) {
    // The outline of the stroke is filled with the pattern; the fill colour comes back after.
    Clr* kept = fDevice->GetFillColor();
    // References are added for the kept fill colour and for the stroke colour, and this method
    // releases neither: each goes along with its colour into SetFillColor.
    gco_AddRef(kept);
    // The path has to become the stroke's outline before FillStep, which paints whatever path is
    // current. FillStep looks at the fill colour, so the stroke's pattern stands in there for the
    // moment, and the outline is filled by the nonzero rule.
    fDevice->StrokeToPath();
    stroke->AddRef();
    fDevice->SetFillColor(stroke);
    FillStep(0);
    fDevice->SetFillColor(kept);
  } else {
    fDevice->Stroke();
  }
  EndPath();
}

void PDiGfx::Fill(int evenOdd) {
  FillStep(evenOdd);
  EndPath();
}

// Uses FillStep rather than Fill, whose EndPath would drop the path before it could be stroked.
void PDiGfx::FillStroke(int evenOdd) {
  FillStep(evenOdd);
  Stroke();
}

// Only records the request. The device clips at the next EndPath, after the path has been painted.
void PDiGfx::Clip(int evenOdd) {
  fClipPending = 1;
  fClipRule = evenOdd;
}

// A null path removes the clip at once. Another path is copied into the device's current path and
// marked for clipping, which takes effect at the next EndPath.
void PDiGfx::ClipToPath(int evenOdd, Pth* path) {
  if (!path) {
    fDevice->ResetClip();
    return;
  }
  Pth* current = fDevice->GetPath();
  // When the caller passes the device's own path, resetting it would erase the very points to be
  // copied.
  if (current != path) {
    current->Reset();
    for (int32_t i = 0; i < path->GetCount();) {
      PointRecord p[3];
      const int32_t kind = path->GetElement(i, p);
      if (kind == kPthMove) fDevice->MoveTo(p[0].x, p[0].y);
      else if (kind == kPthLine) fDevice->LineTo(p[0].x, p[0].y);
      else if (kind == kPthClose) fDevice->ClosePath();
      if (kind == kPthCurve) {
        // A curve takes up three elements with one point each. In a path of move, curve, close,
        // the move is element 0, the curve 1 to 3 and the close 4, hence the step of 3.
        path->GetElement(i + 1, &p[1]);
        path->GetElement(i + 2, &p[2]);
        fDevice->CurveTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        i += 3;
      } else {
        ++i;
      }
    }
  }
  Clip(evenOdd);
}

// ---- Text

void PDiGfx::SetCharSpacing(double spacing) { fDevice->SetCharSpacing(spacing); }
void PDiGfx::SetWordSpacing(double spacing) { fDevice->SetWordSpacing(spacing); }
void PDiGfx::SetHorizScaling(double scaling) { fDevice->SetHorizScaling(scaling); }
void PDiGfx::SetLeading(double leading) { fDevice->SetLeading(leading); }
void PDiGfx::SetTextRender(int mode) { fDevice->SetRenderMode(mode); }
void PDiGfx::SetTextRise(double rise) { fDevice->SetRise(rise); }
void PDiGfx::SetTextMatrix(const double m[6]) { fDevice->SetTextMatrix(m); }

// The caller hands over a reference to the font. It becomes fFont's when the font changes and is
// released when the font is already current. The size is set in both cases, since it can change
// alone.
void PDiGfx::SetFont(const char*, Fnt* font, double size) {
  if (font != fFont) {
    gco_Release(fFont);
    fFont = font;
    fDevice->SetFont(font);
  } else {
    gco_Release(font);
  }
  fDevice->SetFontSize(size);
}

void PDiGfx::TextObject(int end) {
  if (end) fDevice->EndText();
  else fDevice->BeginText();
}

void PDiGfx::TextMove(const double t[2]) { fDevice->MoveText(t[0], t[1]); }

// Moves down by the leading: 12 gives a move of (0, -12).
void PDiGfx::NextLine() {
  const double t[2] = {0, -fDevice->GetLeading()};
  TextMove(t);
}

// Raises a syntax error when text is shown before a font is set, so the code after it may use
// fFont without a test.
void PDiGfx::RequireFont(rt_Where where) {
  if (!fFont) RaiseErrorMsg<PdfException>(PdfException::SyntaxError, "Data Format Error on input", where);
}

// The number of stored characters to hand out for this many codes, plus one for the byte-order
// mark, or 0 when there are none. With 5 units left, 3 codes get 4; with 2 left, they get 3.
int PDiGfx::ActualTextShare(int codes) {
  const int share = std::min(codes, fActualTextLength);
  return share > 0 ? share + 1 : 0;
}

// Type 3 glyphs: each code's procedure runs in text space at the current position, scaled by the
// font matrix, with round caps and joins and a line width of a thirtieth of the glyph box.
void PDiGfx::ShowType3(FntPT3* font, const unsigned char* bytes, int length) {
  const double* fm = font->GetFontMatrix();
  const MatrixRecord fontMatrix{fm[0], fm[1], fm[2], fm[3], fm[4], fm[5]};
  // A font matrix that cannot be inverted is replaced by the identity for the line width.
  MatrixRecord inverse{1, 0, 0, 1, 0, 0};
  if (Matrix_IsInvertible(&fontMatrix)) Matrix_Invert(&fontMatrix, &inverse);
  const double* box = font->GetBBox();
  // A zero upper coordinate counts as 1, so a box of four zeros is measured as 1 by 1.
  const double urx = box[2] != 0 ? box[2] : 1, ury = box[3] != 0 ? box[3] : 1;
  const double width = std::fabs(inverse.b * (urx - box[0]) + inverse.d * (ury - box[1])) / 30;
  // NotifyGlyph reads these members while a glyph draws. Saving them lets a glyph procedure show
  // Type 3 text itself without disturbing the glyph around it; they are put back on the exception
  // path as well.
  const int outerCode = fGlyphCode;
  const bool outerRedraw = fGlyphRedraw;
  double outerMatrix[6];
  std::copy(fGlyphFontMatrix, fGlyphFontMatrix + 6, outerMatrix);
  std::copy(fm, fm + 6, fGlyphFontMatrix);
  auto restoreOuter = [&] {
    fGlyphCode = outerCode;
    fGlyphRedraw = outerRedraw;
    std::copy(outerMatrix, outerMatrix + 6, fGlyphFontMatrix);
  };
  for (int i = 0; i < length; ++i) {
    const int code = bytes[i];
    fGlyphCode = code;
    fGlyphRedraw = false;
    // Taken once per code, before the passes change the CTM, so that both passes draw at the same
    // place. It is released on either way out.
    Matrix* glyph = fDevice->GetTextRenderingMatrix();
    const double advance = font->GetWidth(code);
    try {
      // A device that asks for the glyph again gets a second pass that does not tell it.
      for (;;) {
        // If the procedure reports its metrics, the counter rises above this value and EndGlyph is
        // called. A result of 0 sets fGlyphRedraw and starts the second pass, in which NotifyGlyph
        // does not call the device; the flag is then cleared and the loop ends. A procedure that
        // reports nothing gets one pass and no EndGlyph.
        const int notified = fGlyphNotifications;
        Save();
        try {
          DrawType3Pass(font, code, glyph, width);
        } catch (...) {
          Restore();
          throw;
        }
        if (fGlyphRedraw) {
          fGlyphRedraw = false;
        } else if (fGlyphNotifications > notified) {
          --fGlyphNotifications;
          fGlyphRedraw = fDevice->EndGlyph(nullptr, code) == 0;
        }
        Restore();
        if (!fGlyphRedraw) break;
      }
    } catch (...) {
      glyph->Release();
      restoreOuter();
      throw;
    }
    glyph->Release();
    // The position moves after the state is restored, once per code however many passes ran. Code
    // 32 is flagged because PDF applies word spacing to it.
    fDevice->AdvanceText(advance, 1, code == 32);
  }
  restoreOuter();
}

// Replaces the CTM and the line settings outright, so it must run between a Save and a Restore, as
// it does in ShowType3.
void PDiGfx::DrawType3Pass(FntPT3* font, int code, const Matrix* place, double lineWidth) {
  const double* fm = font->GetFontMatrix();
  const MatrixRecord fontMatrix{fm[0], fm[1], fm[2], fm[3], fm[4], fm[5]};
  MatrixRecord placed;
  Matrix_Multiply(&placed, &fontMatrix, &place->m);
  fDevice->SetCTM(Matrix::New(placed));
  SetLineWidth(lineWidth);
  SetLineCap(1);
  SetLineJoin(1);
  font->DrawGlyph(code);
}

// Takes the metrics as x, y pairs through the font matrix without its translation. With a scale of
// 0.001, the values 500 0 0 0 450 700 become 0.5 0 0 0 0.45 0.7. A call with only the two widths
// leaves the other four at 0.
int PDiGfx::NotifyGlyph(const double* metrics, int count) {
  const double* m = fGlyphFontMatrix;
  std::fill(fGlyphMetrics, fGlyphMetrics + 6, 0.0);
  for (int i = 0; i + 1 < count; i += 2) {
    fGlyphMetrics[i] = m[0] * metrics[i] + m[2] * metrics[i + 1];
    fGlyphMetrics[i + 1] = m[1] * metrics[i] + m[3] * metrics[i + 1];
  }
  // In the second pass the device is not told again, and the result is a fixed 1.
  if (fGlyphRedraw) return 1;
  ++fGlyphNotifications;
  return fDevice->BeginGlyph(nullptr, fGlyphCode, 0, fGlyphMetrics[0], fGlyphMetrics);
}

int PDiGfx::SetCharWidth(const double w[2]) { return NotifyGlyph(w, 2); }

int PDiGfx::SetCacheDevice(const double w[6]) {
  // Strokes inside such a glyph take the fill colour. The Restore after the pass brings the former
  // stroke colour back.
  if (Clr* fill = fDevice->GetFillColor()) SetDeviceColor(static_cast<Clr*>(fill->Clone()), 1);
  return NotifyGlyph(w, 6);
}

void PDiGfx::ShowText(const unsigned char* bytes, int length) {
  RequireFont();
  if (auto* glyphs = gco_Cast<FntPT3>(fFont)) {
    ShowType3(glyphs, bytes, length);
    return;
  }
  ShowCodes(bytes, length, false);
  PaintTextPattern();
}

// Shows one string and returns how much replacement text it used, counting the byte-order mark.
// The result is 0 when the string is not part of an array or there was no such text.
int PDiGfx::ShowCodes(const unsigned char* bytes, int length, bool shareActualText) {
  const uint8_t* shown = bytes;
  int shownLength = length;
  const char16_t* text = nullptr;
  int textLength = 0;
  std::vector<uint8_t> cids;
  std::vector<char16_t> unicode;
  auto* composite = fFont->GetKind() == 0 ? gco_Cast<FntPT1>(fFont) : nullptr;
  // If decoding succeeds, the CIDs replace the original bytes and the Unicode text goes with them;
  // otherwise the bytes are shown as they came.
  if (composite && composite->DecodeText(bytes, length, &cids, &unicode)) {
    shown = cids.data();
    shownLength = static_cast<int>(cids.size());
    text = unicode.data();
    textLength = static_cast<int>(unicode.size());
  }
  const int bytesPerCode = fFont->GetKind() == 0 ? 2 : 1;
  // Replacement text takes precedence over the decoded Unicode. A lone string gets all of it; a
  // string in an array gets one unit per code, so 6 bytes of a kind 0 font count as 3 codes.
  const int share = !fActualTextLength ? 0 : shareActualText ? (shownLength ? ActualTextShare(shownLength / bytesPerCode) : 0)
                                                             : fActualTextLength + 1;
  if (share) {
    text = fActualText;
    textLength = share;
  }
  fDevice->ShowText(shown, shownLength, text, textLength);
  return shareActualText ? share : 0;
}

// The outlines of text filled with a pattern are the device's path: the pattern paints them.
void PDiGfx::PaintTextPattern() {
  auto* pattern = gco_Cast<PdfClrPat>(fDevice->GetFillColor());
  Pth* path = fDevice->GetPath();
  if (!pattern || !path || path->GetCount() == 0) return;
  pattern->Paint(path, 0);
  // Clears the outlines just painted, so that the next string's pattern does not paint them again.
  fDevice->NewPath();
}

int PDiGfx::ShowTextArray(const PDiTextItem* items, int count) {
  RequireFont();
  // If the device declines the array, nothing is shown. The result is 0 in either case.
  if (!fDevice->BeginTextArray(count, 0)) return 0;
  for (int i = 0; i < count; ++i) {
    const PDiTextItem& item = items[i];
    // An item without bytes is a position adjustment in thousandths, with the sign turned round:
    // 2000 becomes a shift of -2.
    if (!item.bytes) {
      fDevice->ShiftText(item.adjustment / -1000);
      continue;
    }
    if (auto* glyphs = gco_Cast<FntPT3>(fFont)) {
      ShowType3(glyphs, item.bytes, item.length);
      continue;
    }
    const int share = ShowCodes(item.bytes, item.length, true);
    PaintTextPattern();
    if (share) {
      // The used part leaves the front; the byte-order mark stays.
      const int used = share - 1;
      // The ranges can overlap, hence memmove. With A B C D stored and 2 used, C and D move to
      // indexes 1 and 2 and the length becomes 2.
      std::memmove(fActualText + 1, fActualText + 1 + used, sizeof(char16_t) * static_cast<size_t>(fActualTextLength - used));
      fActualTextLength -= used;
    }
  }
  fDevice->EndTextArray();
  return 0;
}

// ---- Marked content

void PDiGfx::BeginMarked(PdfDictionary*, const char* tag, PdfItem* properties) {
  // Tags are compared and stored without their leading slash.
  if (tag && *tag == '/') ++tag;
  PdfDictionary* dict = properties ? properties->AsDictionary() : nullptr;
  int32_t length = 0;
  const uint8_t* text = tag && std::strcmp(tag, "Span") == 0 && dict ? dict->GetString("/ActualText", &length) : nullptr;
  if (text) {
    // At most 254 bytes are read. After a two-byte mark that leaves room for 126 UTF-16 units.
    length = std::min(length, int32_t{254});
    fActualText[0] = kByteOrderMark;
    fActualTextLength = 0;
    // The mark decides the byte order: FE FF 00 41 and FF FE 41 00 both give the unit 0x0041.
    // Without a mark, each byte becomes one unit of the same value. A zero unit or byte ends the
    // text in either form.
    const bool bigEndian = length > 2 && text[0] == 0xFE && text[1] == 0xFF;
    const bool littleEndian = length > 2 && text[0] == 0xFF && text[1] == 0xFE;
    if (bigEndian || littleEndian) {
      for (int32_t i = 2; i + 1 < length && fActualTextLength < kMaxActualText; i += 2) {
        const char16_t unit = bigEndian ? char16_t(text[i] << 8 | text[i + 1]) : char16_t(text[i + 1] << 8 | text[i]);
        if (unit == 0) break;
        fActualText[++fActualTextLength] = unit;
      }
    } else {
      for (int32_t i = 0; i < length && text[i] && fActualTextLength < kMaxActualText; ++i) fActualText[++fActualTextLength] = text[i];
    }
  }
  // Deeper levels are counted but not stored or announced, so that each later end still meets its
  // own begin.
  if (fMarkedDepth < kMaxMarked) {
    GfxMarkedContent& entry = fMarked[fMarkedDepth];
    entry.index = fMarkedDepth;
    entry.tag = nullptr;
    const char* previous = fMarkedDepth > 0 ? fMarked[fMarkedDepth - 1].tag : nullptr;
    // The tags lie one after another in the pool, each behind its predecessor's terminator: after
    // "Span" at offset 0 the next starts at 5. The place is found from the entry below, so an
    // entry above one without a tag gets none either.
    char* slot = fMarkedDepth == 0 ? fTagPool : previous ? const_cast<char*>(previous) + std::strlen(previous) + 1 : nullptr;
    const int32_t room = slot ? static_cast<int32_t>(fTagPool + kTagPool - slot) : 0;
    // There must be space for at least one character and the terminator; a longer tag is cut to
    // fit.
    if (tag && room > 1) {
      const int32_t n = std::min(static_cast<int32_t>(std::strlen(tag)), room - 1);
      std::memcpy(slot, tag, static_cast<size_t>(n));
      slot[n] = 0;
      entry.tag = slot;
    }
    // The entry's own reference, given up in EndMarked, End or the destructor.
    gco_AddRef(properties);
    entry.properties = properties;
    entry.structElement = nullptr;
    fDevice->BeginMarkedContent(&entry);
  }
  ++fMarkedDepth;
}

void PDiGfx::EndMarked() {
  fActualTextLength = 0;
  // An end without a begin is ignored, which keeps the depth from going below zero.
  if (fMarkedDepth == 0) return;
  --fMarkedDepth;
  if (fMarkedDepth < kMaxMarked) {
    fDevice->EndMarkedContent(&fMarked[fMarkedDepth]);
    gco_Release(fMarked[fMarkedDepth].properties);
    fMarked[fMarkedDepth] = GfxMarkedContent{};
  }
}

// ---- Images, groups and queries

void PDiGfx::DrawImage(ImageSource* image) { fDevice->DrawImage(image); }
void PDiGfx::ClearSoftMask() { fDevice->ClearSoftMask(); }

int PDiGfx::ShadeRegion(const double bounds[4], int, int, ShaderData*) {
  const RectRecord box{bounds[0], bounds[1], bounds[2], bounds[3]};
  return fDevice->ShadeRegion(&box);
}

void PDiGfx::EndShadeRegion() { fDevice->EndShadeRegion(); }

int PDiGfx::BeginOptional(const char*, int visible, PdfLayer* group) {
  return fDevice->BeginOptionalContent(group, nullptr, visible);
}

void PDiGfx::EndOptional(const char*) { fDevice->EndOptionalContent(nullptr); }

namespace {

// The luminosity of a backdrop of one (gray), three (RGB) or four (CMYK) components.
double BackdropLuminosity(const double* b, int components) {
  // Weights red, green and blue by 0.3, 0.59 and 0.11. CMYK is first turned into RGB as (1 - ink)
  // * (1 - black), so pure cyan gives 0.7 and half black alone gives 0.5. Other component counts
  // yield 0.
  if (components == 1) return b[0];
  if (components == 3) return 0.3 * b[0] + 0.59 * b[1] + 0.11 * b[2];
  if (components == 4) {
    const double k = 1 - b[3];
    return 0.3 * (1 - b[0]) * k + 0.59 * (1 - b[1]) * k + 0.11 * (1 - b[2]) * k;
  }
  return 0;
}

}  // namespace

int PDiGfx::BeginSoftMask(const double bounds[4], int components, const double* backdrop, int luminosity,
                          Function* transfer) {
  uint8_t table[256];
  // Only a function of one input can be tabulated; its first output is used. Each of the 256 mask
  // levels is sampled, clamped and rounded to a byte: for 1 - x, level 128 maps to 127. Without
  // such a function the device gets a null table.
  const bool mapped = transfer && transfer->NInput() == 1 && transfer->NOutput() >= 1;
  if (mapped) {
    for (int i = 0; i < 256; ++i) {
      const double in = i / 255.0;
      double out[kMaxFunctionOutputs] = {};
      transfer->Evaluate(&in, out);
      table[i] = static_cast<uint8_t>(std::lround(std::clamp(out[0], 0.0, 1.0) * 255));
    }
  }
  fDevice->SetMaskTransfer(mapped ? table : nullptr);
  // A backdrop matters only for a luminosity mask. Its level is scaled to 0 through 65535, so 0.5
  // becomes 32768, while -1 says that there is none.
  const double level = backdrop && luminosity ? std::clamp(BackdropLuminosity(backdrop, components), 0.0, 1.0) : -1;
  const RectRecord box{bounds[0], bounds[1], bounds[2], bounds[3]};
  return fDevice->BeginMaskGroup(&box, components, luminosity, level < 0 ? -1 : static_cast<int>(std::lround(level * 65535)), 0);
}

// Nonzero when the device returns a mask for the finished group.
int PDiGfx::EndSoftMask(int*) { return fDevice->EndMaskGroup(0) != nullptr; }

int PDiGfx::BeginGroup(const double bounds[4], int components, int flags) {
  const RectRecord box{bounds[0], bounds[1], bounds[2], bounds[3]};
  return fDevice->BeginGroup(&box, components, flags);
}

void PDiGfx::EndGroup() { fDevice->EndGroup(); }

// Returns 0 and leaves the output untouched when the device gives no clip box.
int PDiGfx::GetClipBounds(double out[4]) {
  RectRecord box;
  if (!fDevice->GetClipBBox(&box)) return 0;
  out[0] = box.x0, out[1] = box.y0, out[2] = box.x1, out[3] = box.y1;
  return 1;
}

int PDiGfx::GetTransparency(double* strokeAlpha, double* fillAlpha, int* softMaskActive) {
  int blendMode = 0;
  if (!fDevice->GetTransparency(strokeAlpha, fillAlpha, &blendMode)) return 0;
  // The mask counts as active only if the query succeeds and also yields an object. When the
  // transparency query above fails, the flag is not written.
  Generic* mask = nullptr;
  *softMaskActive = fDevice->GetSoftMask(&mask) && mask ? 1 : 0;
  return 1;
}

// Reports 1 in the output for a blend mode other than 0. The alphas are fetched only because the
// device returns all three together.
int PDiGfx::GetBlendFlag(int* out) {
  double strokeAlpha = 1, fillAlpha = 1;
  int blendMode = 0;
  if (!fDevice->GetTransparency(&strokeAlpha, &fillAlpha, &blendMode)) return 0;
  *out = blendMode != 0;
  return 1;
}

}  // namespace pdfengine
