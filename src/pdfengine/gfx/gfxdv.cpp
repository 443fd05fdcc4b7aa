/*
 * Turns the state GfxImpl records into calls on a GfxSink. Setters mostly leave change bits
 * behind, and Push sends the attributes a mask selects just before a painting or text call needs
 * them. Clips and soft masks are kept here beside the base state and sent as soon as they change.
 * Painting adapts to what the sink answers to queries: curves are flattened, dashes cut, or
 * strokes turned into filled outlines where it cannot do the work itself. Without a sink the
 * device still keeps state, and its calls fall back to fixed answers.
 */
#include "pdfengine/gfx/gfxdv.h"

#include <algorithm>
#include <cmath>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftfiles.h"
#include "pdfengine/gfx/gfxsink.h"
#include "pdfengine/gfx/imaging.h"
#include "pdfengine/gfx/pth.h"
#include "pdfengine/gfx/pthstroke.h"
#include "pdfengine/gfx/widecmap.h"

namespace pdfengine {

GCO_DEFINE_CLASS(GfxDv, GfxImpl);

namespace {

// The standard face a font's flags ask for: fixed pitch, serif or neither, bold, italic.
const char* StandardFaceFor(const Fnt& font) {
  // The row is the family and the column the style, bold adding 1 and italic 2.
  static constexpr const char* kFaces[3][4] = {
      {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
      {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
      {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}};
  // Fixed pitch wins over serif. A serif font that is bold and italic gets row 1, column 1 + 2 =
  // 3, Times-BoldItalic.
  const int family = font.HasFlags(kFntFixedPitch) ? 2 : font.HasFlags(kFntSerif) ? 1 : 0;
  const int style = (font.HasFlags(kFntBold) ? 1 : 0) + (font.HasFlags(kFntItalic) ? 2 : 0);
  return kFaces[family][style];
}

// A font without a program of its own draws with the system font of its name, when there is
// one, else with the standard face its flags ask for, so that its text is not lost.
void AttachSubstitute(Fnt* font) {
  // An embedded program is left alone, so sending the same font again does not replace it.
  if (!font || font->HasProgram()) return;
  FntFT* substitute = FntFiles::Find(font->GetName());
  if (!substitute) substitute = FntFiles::Find(StandardFaceFor(*font));
  if (substitute) {
    font->ReplaceProgram(substitute);
    // Drops the reference Find gave; if neither search finds a face the font stays as it was.
    substitute->Release();
  }
}

// Length of the diagonal (1, 1), divided out where a length was measured along that diagonal.
constexpr double kSqrt2 = 1.414213;

}  // namespace

GfxDv* GfxDv::New(GfxSink* sink) {
  // The defaults are set while fSink is still null, so setters that InitState runs must cope
  // without one. Their change bits stay raised and reach the sink with the first Push calls.
  auto* device = static_cast<GfxDv*>(GfxImpl::New(Class()));
  if (!device) return nullptr;
  device->fSink = sink;
  // The device holds its own reference, and the caller keeps the one it has.
  gco_AddRef(sink);
  if (sink) {
    double m[6] = {1, 0, 0, 1, 0, 0};
    // The sink may supply a starting CTM; otherwise the identity from InitState stays.
    if (sink->Query(kQueryInitialCTM, m)) device->SetCTM(Matrix::New(MatrixRecord{m[0], m[1], m[2], m[3], m[4], m[5]}));
    device->fNativeGlyphs = sink->Query(kQueryNativeGlyphs, nullptr);
    device->fTextByCodes = sink->Query(kQueryTextByCodes, nullptr);
  }
  device->fTextConverters[kConvertOther] = WideCMap::OverrideUTF16();
  device->fTextConverters[kConvertSymbol] = WideCMap::SymbolUTF16();
  device->fTextConverters[kConvertDingbats] = WideCMap::ZapfDingbatsUTF16();
  // Needs fSink in place, since the clip box comes from it.
  device->InstallDeviceClip();
  return device;
}

// Runs for each Save through Clone. The sink, soft mask and converters are shared by reference,
// while the font matrix and clip paths are cloned.
GfxDv::GfxDv(const GfxDv& source, int)
    : GfxImpl(source, 0),
      fSink(source.fSink),
      fFontMatrix(source.fFontMatrix ? static_cast<Matrix*>(source.fFontMatrix->Clone()) : nullptr),
      fNativeGlyphs(source.fNativeGlyphs),
      fTextByCodes(source.fTextByCodes),
      fClipCount(source.fClipCount),
      fDeviceClipInstalled(source.fDeviceClipInstalled),
      fSoftMask(source.fSoftMask),
      fGroupDepth(source.fGroupDepth),
      fMaskGroupDepth(source.fMaskGroupDepth) {
  gco_AddRef(fSink);
  gco_AddRef(fSoftMask);
  for (int i = 0; i < kConverterCount; ++i) {
    fTextConverters[i] = source.fTextConverters[i];
    gco_AddRef(fTextConverters[i]);
  }
  for (int i = 0; i < fClipCount; ++i) {
    fClipPaths[i] = static_cast<Pth*>(source.fClipPaths[i]->Clone());
    fClipRules[i] = source.fClipRules[i];
  }
}

GfxDv::~GfxDv() {
  gco_Release(fSink);
  gco_Release(fFontMatrix);
  // Slots from fClipCount on own no reference, a rule that the methods changing the count keep.
  for (int i = 0; i < fClipCount; ++i) gco_Release(fClipPaths[i]);
  gco_Release(fSoftMask);
  for (CharMap* converter : fTextConverters) gco_Release(converter);
}

// Chooses by the font's encoding. The answer is borrowed from the device, and null means that no
// converter applies. The font itself must not be null.
CharMap* GfxDv::TextConverterFor(Fnt* font) const {
  switch (font->GetEncodingId()) {
    case CharEnc::kSymbol:
      return fTextConverters[kConvertSymbol];
    case CharEnc::kZapfDingbats:
      // Dingbats keep their own Unicode values when the option asks for them.
      return rt_Options::GetBool("UnicodeDingbats", false) ? nullptr : fTextConverters[kConvertDingbats];
    default:
      return fTextConverters[kConvertOther];
  }
}

// Without a sink the answer is 0, so each capability asked for this way counts as missing.
int GfxDv::Ask(int code, void* data) const { return fSink ? fSink->Query(code, data) : 0; }

// Scales a user-space length by sending the vector (length, length) through the CTM without its
// translation, then dividing by the square root of 2. A uniform scale of 2 doubles the length;
// scales of 2 and 1 turn 10 into sqrt(20 * 20 + 10 * 10) / 1.414213, about 15.8, a mean of the two
// directions.
double GfxDv::DeviceLength(double length) const {
  const MatrixRecord& m = fCTM->m;
  double x = m.a * length;
  double y = m.d * length;
  if (m.c != 0) x += m.c * length;
  if (m.b != 0) y += m.b * length;
  return std::sqrt(x * x + y * y) / kSqrt2;
}

// Sends the attributes that are both changed and in mask, then clears their bits, so a repeated
// call sends nothing. Bits outside the mask stay raised for a later call that asks for them.
void GfxDv::Push(uint32_t mask) {
  const uint32_t d = fChanges & mask;
  if (d & kGxLineCap && fSink) fSink->SetLineCap(fAttrs->LineCap);
  if (d & kGxLineJoin && fSink) fSink->SetLineJoin(fAttrs->LineJoin);
  if (d & kGxMiterLimit && fSink) fSink->SetMiterLimit(fAttrs->MiterLimit);
  if (d & kGxLineWidth && fSink) fSink->SetLineWidth(DeviceLength(fAttrs->LineWidth));
  if (d & kGxDash) {
    // Bounds the count before it indexes the local array below.
    rt_Check(fAttrs->NDash < GX_MAXDASH, "assert: self->Attrs->NDash < GX_MAXDASH");
    double lengths[GX_MAXDASH];
    for (int i = 0; i < fAttrs->NDash; ++i) lengths[i] = DeviceLength(fAttrs->Dash[i]);
    if (fSink) fSink->SetDash(fAttrs->NDash, lengths, DeviceLength(fAttrs->DashPhase));
  }
  if (d & kGxFillRule && fSink) fSink->SetFillRule(fAttrs->FillRule);
  if (d & kGxFont) {
    // Done before SetFont, so the sink receives a font that already has its replacement program.
    AttachSubstitute(fAttrs->Font);
    if (fSink) fSink->SetFont(fAttrs->Font);
    // Forgetting the font matrix makes GetTextRenderingMatrix send it again for the new font. The
    // cast gives both arguments one type, which the template needs to deduce T.
    Replace(fFontMatrix, static_cast<Matrix*>(nullptr));
  }
  if (d & kGxFontSize) Replace(fFontMatrix, static_cast<Matrix*>(nullptr));
  if (d & kGxCharSpacing && fSink) fSink->SetCharSpacing(fAttrs->CharSpacing);
  constexpr uint32_t kLineAndTextBits = kGxLineCap | kGxLineJoin | kGxMiterLimit | kGxLineWidth | kGxDash |
                                        kGxFillRule | kGxFont | kGxFontSize | kGxCharSpacing;
  // These bits are cleared even without a sink, whereas the paint bits below stay raised until
  // there is one.
  fChanges &= ~(d & kLineAndTextBits);
  if (d & kPushPaint && fSink) {
    // A null colour is not sent, yet its bit is cleared with the others.
    if (d & kGxFillColor && fAttrs->FillColor) fSink->SetFillColor(fAttrs->FillColor);
    if (d & kGxStrokeColor && fAttrs->StrokeColor) fSink->SetStrokeColor(fAttrs->StrokeColor);
    if (d & kGxStrokeAlpha) fSink->SetStrokeAlpha(fAttrs->StrokeAlpha);
    if (d & kGxFillAlpha) fSink->SetFillAlpha(fAttrs->FillAlpha);
    if (d & kGxBlendMode) fSink->SetBlendMode(fAttrs->BlendMode);
    // SetOverprint sends its values at once and raises no bit, so this serves bits raised
    // elsewhere, as on a new device.
    if (d & (kGxOverprint | kGxRenderingIntent))
      fSink->SetOverprint(fAttrs->StrokeOverprint, fAttrs->FillOverprint, fAttrs->OverprintMode);
    fChanges &= ~(d & kPushPaint);
  }
}

// ---- Clips ----

void GfxDv::InstallDeviceClip() {
  if (!fSink) return;
  if (fDeviceClipInstalled && fClipCount == 1 && !fSink->Query(kQueryClipBox, nullptr)) {
    Replace(fClipPaths[0], static_cast<Pth*>(nullptr));
    fClipCount = 0;
    fDeviceClipInstalled = 0;
    return;
  }
  double box[4];
  if (fClipCount > 0 || !fSink->Query(kQueryClipBox, box)) return;
  Pth* rect = Pth::New();
  rect->Rect(box[0], box[1], box[2], box[3]);
  fClipPaths[0] = rect;
  fClipRules[0] = 0;
  fClipCount = 1;
  fDeviceClipInstalled = 1;
}

void GfxDv::SendClips() {
  // The sink gets the complete list each time, not just the latest addition.
  if (fSink) fSink->SetClip(fClipPaths, fClipRules, fClipCount);
}

void GfxDv::Clip(int fillRule) {
  // A clip beyond the limit is dropped without an error, and the existing clips go on applying.
  if (fClipCount >= kMaxClips) return;
  InstallDeviceClip();
  // Cloned because the current path goes on being edited or reset after this call.
  fClipPaths[fClipCount] = static_cast<Pth*>(fPath->Clone());
  fClipRules[fClipCount] = fillRule;
  ++fClipCount;
  SendClips();
}

void GfxDv::ResetClip() {
  // The sink's answer is used as the number of clips to keep, limited to those present. With three
  // clips and an answer of 1, slot 0 stays and slots 1 and 2 are released.
  const int keep = std::clamp(Ask(kQueryClipBox), 0, fClipCount);
  for (int i = keep; i < fClipCount; ++i) Replace(fClipPaths[i], static_cast<Pth*>(nullptr));
  fClipCount = keep;
  SendClips();
}

// Intersects the bounding boxes of the clips, which may be larger than the true clip area. Boxes
// (0, 0, 100, 100) and (50, -10, 200, 80) give (50, 0, 100, 80). With no clips it returns 0 and
// leaves out untouched.
int GfxDv::GetClipBBox(RectRecord* out) {
  if (fClipCount == 0) return 0;
  RectRecord box;
  fClipPaths[0]->GetBBox(&box);
  for (int i = 1; i < fClipCount; ++i) {
    RectRecord next;
    fClipPaths[i]->GetBBox(&next);
    box = RectRecord{std::max(box.x0, next.x0), std::max(box.y0, next.y0), std::min(box.x1, next.x1),
                     std::min(box.y1, next.y1)};
  }
  // Clips that do not meet leave the edges crossed; callers get an empty rectangle instead.
  if (box.x0 > box.x1 || box.y0 > box.y1) box = RectRecord{};
  *out = box;
  return 1;
}

// ---- Save and restore ----

void GfxDv::RestoreDevice(bool withPath) {
  if (!fSaved) {
    rt_Note("invalid restore");
    return;
  }
  auto* top = static_cast<GfxDv*>(fSaved);
  std::swap(fSoftMask, top->fSoftMask);
  // After the swap, top holds the outgoing mask, so this tells the sink only when the mask really
  // differs.
  if (fSoftMask != top->fSoftMask && fSink) fSink->SetSoftMask(fSoftMask);
  // Running to the larger count moves every owned path to the side whose count will cover it; the
  // surplus is then freed with top.
  const int count = std::max(fClipCount, top->fClipCount);
  for (int i = 0; i < count; ++i) {
    std::swap(fClipPaths[i], top->fClipPaths[i]);
    std::swap(fClipRules[i], top->fClipRules[i]);
  }
  std::swap(fClipCount, top->fClipCount);
  std::swap(fDeviceClipInstalled, top->fDeviceClipInstalled);
  if (fClipCount != top->fClipCount) SendClips();
  PopState(withPath);
  // Restored colours, alphas and blend mode go out at once. It has to follow PopState, which works
  // out the bits that differ.
  Push(kPushPaint);
}

void GfxDv::Restore() { RestoreDevice(false); }
void GfxDv::RestoreWithPath() { RestoreDevice(true); }

// ---- Painting ----

int GfxDv::FillWithRule(int rule) {
  Clr* fill = fAttrs->FillColor;
  // A colour that paints nothing ends the call before any state is pushed.
  if (fill && fill->IsNone()) return 0;
  if (rule != fAttrs->FillRule) fChanges |= kGxFillRule;
  fAttrs->FillRule = rule;
  // The mode is changed inside the colour object, which the state's setters cannot see, so the bit
  // is raised by hand.
  if (fill && fill->GetMode() != kClrFill) {
    fill->SetMode(kClrFill);
    fChanges |= kGxFillColor;
  }
  Push(kPushFill);
  if (!fSink) return 1;
  // Flattens the current path itself, so its curves stay lines for whatever uses it next.
  if (!fSink->Query(kQueryFillsCurves, nullptr)) fPath->FlattenDefault();
  return fSink->FillPath(fPath);
}

// Decides whether the sink can stroke the path itself; false sends Stroke to the outline route.
// The tests run in order, and a very thin line is accepted before colour, CTM, clip, cap and join
// are looked at.
bool GfxDv::StrokesNatively() {
  if (!Ask(kQueryButtCap) && !Ask(kQueryRoundCap) && !Ask(kQuerySquareCap)) return false;
  const MatrixRecord& m = fCTM->m;
  const double w = fAttrs->LineWidth;
  // The line width carried through the CTM along the diagonal. Width 4 under the identity gives x
  // = y = 4 and a thickness of about 5.66, so the value exceeds the width by the square root of 2.
  const double x = std::fabs(m.a * w + m.c * w);
  const double y = std::fabs(m.b * w + m.d * w);
  const double thickness = std::hypot(x, y);
  // A path of two elements, such as one short line, goes to the outline route when its length is
  // below a sixteenth of the thickness, about 0.35 for 5.66.
  if (fPath->GetCount() == 2) {
    const PointRecord p0 = fPath->PointAt(0), p1 = fPath->PointAt(1);
    if (std::hypot(p1.x - p0.x, p1.y - p0.y) < thickness / 16) return false;
  }
  int thinnest = Ask(kQueryThinnestLine);
  // A sink that reports no thinnest line is taken to draw one of 1 unit.
  if (thinnest == 0) thinnest = 1;
  if (x <= 2 * thinnest && y <= 2 * thinnest) return true;
  Clr* stroke = fAttrs->StrokeColor;
  if (stroke && stroke->Family() == kClrPattern) return false;
  if (!Ask(kQueryAnyCTM)) {
    // The sink strokes with a round pen: only a CTM that keeps lengths about equal in every
    // direction draws the same line.
    const float diagonal = std::fabs(std::hypot(float(m.a - m.c), float(m.b - m.d)) /
                                         std::hypot(float(m.a + m.c), float(m.b + m.d)) - 1.0f);
    // Compares the lengths of the two transformed unit axes. Scales of 2 and 1 give |1 / 2 - 1| =
    // 0.5, which fails the usual limit of 0.15.
    const float axes = std::fabs(std::hypot(float(m.c), float(m.d)) / std::hypot(float(m.a), float(m.b)) - 1.0f);
    // Thin lines get more leeway: with a thinnest line of 1 and a thickness of 4 the limit is 1 /
    // 4 = 0.25.
    const double allowed = std::max(0.15, thinnest / thickness);
    // Written as a negated test so that a NaN, from a ratio of 0 to 0, also refuses native
    // stroking.
    if (!(diagonal <= allowed && axes <= allowed)) return false;
  }
  // Only the last clip is classified; one of a higher class than the sink reports rules native
  // stroking out.
  if (fClipCount > 0 && Ask(kQueryClipShapes) < fClipPaths[fClipCount - 1]->Classify()) return false;
  static constexpr int kCapQueries[] = {kQueryButtCap, kQueryRoundCap, kQuerySquareCap};
  static constexpr int kJoinQueries[] = {kQueryMiterJoin, kQueryRoundJoin, kQueryBevelJoin};
  const int cap = fAttrs->LineCap, join = fAttrs->LineJoin;
  // The range test comes first because cap indexes the table, and so does join below.
  if (cap < 0 || cap > 2 || !Ask(kCapQueries[cap])) return false;
  if (join < 0 || join > 2 || !Ask(kJoinQueries[join])) return false;
  return true;
}

// Strokes with the sink's own pen. The sink must not be null, which Stroke has checked. It cuts
// the dashes here when the pattern has more entries than the sink takes, and may leave the current
// path flattened or dashed.
int GfxDv::StrokeNatively() {
  bool dashedHere = false;
  int thinnest = Ask(kQueryThinnestLine);
  if (thinnest == 0) thinnest = 1;
  if (Ask(kQueryMaxDash) < fAttrs->NDash) {
    Matrix* inverse = Matrix_NewInverse(fCTM);
    // Dash lengths are user units, so the device-space path goes back to user space for the
    // cutting and returns through the CTM afterwards.
    fPath->Transform(inverse);
    fPath->FlattenDefault();
    // No dash shorter than the thinnest line the device draws.
    const PointRecord unit = Matrix_TransformPoint(MatrixRecord{inverse->m.a, inverse->m.b, inverse->m.c,
                                                                inverse->m.d, 0, 0},
                                                   PointRecord{double(thinnest), double(thinnest)});
    inverse->Release();
    // The device's thinnest line in user units, rounded to a whole number. With a thinnest line of
    // 1 and a CTM scaling by 0.25, unit is (4, 4) and least is 4, so a dash of 3 becomes 4. Zero
    // entries stay zero.
    const double least = std::trunc(std::hypot(unit.x, unit.y) / kSqrt2 + 0.5);
    for (int i = 0; i < fAttrs->NDash; ++i) {
      if (fAttrs->Dash[i] > 0 && fAttrs->Dash[i] < least) fAttrs->Dash[i] = least;
    }
    Pth* dashed = Pth_Dash(fPath, fAttrs->NDash, fAttrs->DashPhase, fAttrs->Dash);
    dashed->Transform(fCTM);
    Replace(fPath, dashed);
    dashedHere = true;
  }
  // Paths dashed above are already flat, so only the others need this.
  if (!dashedHere && !Ask(kQueryStrokesCurves)) fPath->FlattenDefault();
  const double ctm[6] = {fCTM->m.a, fCTM->m.b, fCTM->m.c, fCTM->m.d, fCTM->m.e, fCTM->m.f};
  // The path is in device space, so the sink needs the CTM and the user line width to shape its
  // pen.
  fSink->SetParameter(kParameterCTM, ctm);
  fSink->SetParameter(kParameterUserLineWidth, &fAttrs->LineWidth);
  Clr* stroke = fAttrs->StrokeColor;
  if (stroke && stroke->GetMode() != kClrStroke) {
    stroke->SetMode(kClrStroke);
    fChanges |= kGxStrokeColor;
  }
  if (dashedHere) {
    // The pieces are the dashes: the sink must draw them solid, and hear of the dash again when
    // it next strokes.
    fChanges &= ~kGxDash;
    Push(kPushStroke);
    fSink->SetDash(0, nullptr, 0);
    fChanges |= kGxDash;
  } else {
    Push(kPushStroke);
  }
  return fSink->StrokePath(fPath);
}

// Replaces the path by its stroke outline and fills that with the stroke colour, borrowing the
// fill colour slot for the time.
int GfxDv::StrokeAsOutline() {
  StrokeToPath();
  Clr* kept = fAttrs->FillColor;
  // SetFillColor consumes a reference and releases the old colour. One reference keeps the fill
  // colour alive until it is put back, the other is for the stroke colour passed in.
  gco_AddRef(kept);
  gco_AddRef(fAttrs->StrokeColor);
  SetFillColor(fAttrs->StrokeColor);
  int result = 0;
  if (fSink->Query(kQueryOutlineAsOnePath, nullptr)) {
    result = FillWithRule(0);
  } else if (!(fAttrs->FillColor && fAttrs->FillColor->IsNone())) {
    if (fAttrs->FillRule != 1) fChanges |= kGxFillRule;
    fAttrs->FillRule = 1;
    Push(kPushFill);
    const int32_t count = fPath->GetCount();
    // Each subpath is filled on its own, running from one move to just before the next. Elements
    // move, line, line, move, line give the pieces 0 to 2 and 3 to 4. The result is that of the
    // last piece, or 0 for an empty outline.
    for (int32_t first = 0; first < count;) {
      int32_t end = first + 1;
      while (end < count && fPath->At(end).kind != kPthMove) ++end;
      Pth* piece = Pth::New();
      for (int32_t i = first; i < end; ++i) {
        const PthElement& e = fPath->At(i);
        if (e.kind == kPthMove) piece->MoveTo(e.x, e.y);
        else if (e.kind == kPthClose) piece->ClosePath();
        else if (e.kind == kPthCurve && i + 2 < end) {
          const PthElement& c2 = fPath->At(i + 1);
          const PthElement& c3 = fPath->At(i + 2);
          piece->CurveTo(e.x, e.y, c2.x, c2.y, c3.x, c3.y);
          // A curve takes three elements; together with the loop's own step this passes all of
          // them.
          i += 2;
        } else {
          piece->LineTo(e.x, e.y);
        }
      }
      result = fSink->FillPath(piece);
      piece->Release();
      first = end;
    }
  }
  // Hands back the reference taken at the start, so kept needs no release.
  SetFillColor(kept);
  return result;
}

int GfxDv::Stroke() {
  Clr* stroke = fAttrs->StrokeColor;
  if (stroke && stroke->IsNone()) return 0;
  if (!fSink) return 0;
  return StrokesNatively() ? StrokeNatively() : StrokeAsOutline();
}

// ---- State the sink hears of directly ----

void GfxDv::SetOverprint(int strokeOverprint, int fillOverprint, int mode) {
  GfxImpl::SetOverprint(strokeOverprint, fillOverprint, mode);
  if (fSink) fSink->SetOverprint(fAttrs->StrokeOverprint, fAttrs->FillOverprint, fAttrs->OverprintMode);
}

int GfxDv::CanShowText() {
  // Pushed first, so the sink answers for the current font and settings. Render mode 3 is
  // invisible text in PDF, which needs nothing from the sink.
  Push(kPushTextQuery);
  return fAttrs->RenderMode == 3 ? 1 : Ask(kQueryShowsText);
}

void GfxDv::BeginText() {
  GfxImpl::BeginText();
  if (fSink) fSink->BeginText();
}

void GfxDv::EndText() {
  // PDF render modes 4 to 7 add the text to the clip, which is what bit 4 tests. It takes effect
  // only here, for the mode in force at the end of the text; the path is then emptied so the next
  // one starts fresh.
  if (fAttrs->RenderMode & 4 && fPath->GetCount() > 0) {
    Clip(0);
    fPath->Reset();
  }
  if (fSink) fSink->EndText();
}

Matrix* GfxDv::GetTextRenderingMatrix() {
  Matrix* m = GfxImpl::GetTextRenderingMatrix();
  const double e = m->m.e, f = m->m.f;
  // The translation is taken out for the comparison, so moving along a line sends nothing: at size
  // 12, going from x 100 to 106 leaves [12 0 0 12 0 0] unchanged. It is put back before the matrix
  // is returned.
  m->m.e = m->m.f = 0;
  // Has to precede the test below, because a changed font clears fFontMatrix and so forces a
  // resend.
  Push(kGxFont);
  if (!fFontMatrix || !Matrix_Equal(fFontMatrix, m)) {
    Push(kPushText);
    Replace(fFontMatrix, static_cast<Matrix*>(m->Clone()));
    if (fSink) fSink->SetFontMatrix(fFontMatrix);
  }
  m->m.e = e;
  m->m.f = f;
  return m;
}

void GfxDv::DrawImage(ImageSource* image) {
  if (!fSink) return;
  Push(kPushPaint);
  // An image fills the unit square of user space, listed top row first. Under [200 0 0 100 50 60]
  // the corners become (50, 160), (250, 160), (50, 60) and (250, 60).
  PointRecord corners[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  for (PointRecord& p : corners) p = Matrix_TransformPoint(fCTM->m, p);
  switch (image->Info.MaskKind) {
    case kImageStencil:
      // Sent ahead of the image with its corners; the answer is not used.
      fSink->Query(kQueryStencilImage, corners);
      break;
    case kImageMaskImage:
    case kImageComputedMask:
      fSink->Query(kQueryStencilMasked, corners);
      break;
    case kImageNotMasked:
    case 2:
    case kImageColorKey:
    case kImageSoftMask:
      break;
    default:
      rt_Fatal("assert: 0");
  }
  image->Info.Orientation = 1;
  fSink->DrawImage(image, corners);
}

int GfxDv::BeginGlyph(const char* name, int code, int unicode, double width, const double* metrics) {
  // A sink that does not take glyphs of its own lets the glyph draw itself.
  if (!fSink || !fNativeGlyphs) return 1;
  Push(kPushFill);
  GfxGlyphCall glyph{name, code, unicode, 0, {}, width, {}, 0};
  // Entries 0 and 1 are the advance, so the box starts at entry 2. Without metrics it stays empty.
  if (metrics) glyph.box = RectRecord{metrics[2], metrics[3], metrics[4], metrics[5]};
  return fSink->Glyph(glyph);
}

// Without a sink the answer is 1, as 0 would ask for the glyph to be drawn again.
int GfxDv::EndGlyph(const char* name, int code) { return fSink ? fSink->EndGlyph(name, code) : 1; }

int GfxDv::DeviceCall66() {
  Push(kPushFill);
  return fSink ? fSink->DeviceCall37() : 0;
}

void GfxDv::DeviceCall67() {
  if (fSink) fSink->DeviceCall38();
}

int GfxDv::BeginOptionalContent(Generic* group, Generic* properties, int visible) {
  return fSink ? fSink->BeginOptionalContent(group, properties, visible) : GfxImpl::BeginOptionalContent(group, properties, visible);
}

void GfxDv::EndOptionalContent(Generic* group) {
  if (fSink) fSink->EndOptionalContent(group);
}

int GfxDv::BeginTextArray(int a, int b) { return fSink ? fSink->BeginTextArray(a, b) : 1; }

void GfxDv::EndTextArray() {
  if (fSink) fSink->EndTextArray();
}

// ---- Soft masks and groups ----

void GfxDv::ClearSoftMask() {
  // With no mask set there is nothing to undo, and the sink is not called.
  if (!fSoftMask) return;
  Replace(fSoftMask, static_cast<Generic*>(nullptr));
  if (fSink) fSink->SetSoftMask(nullptr);
}

void GfxDv::SetSoftMask(Generic* mask) {
  // Takes over the caller's reference; the sink is handed the same pointer, and null clears the
  // mask.
  Replace(fSoftMask, mask);
  if (fSink) fSink->SetSoftMask(mask);
}

namespace {

// Carries all four corners through the CTM, since a rotation can make any of them the extreme one.
// Under [0 1 -1 0 0 0] the box (0, 0, 10, 20) becomes (-20, 0, 0, 10). The bounds must not be
// null.
RectRecord DeviceBox(const MatrixRecord& ctm, const RectRecord* bounds) {
  const PointRecord corners[4] = {Matrix_TransformPoint(ctm, {bounds->x0, bounds->y0}),
                                  Matrix_TransformPoint(ctm, {bounds->x1, bounds->y0}),
                                  Matrix_TransformPoint(ctm, {bounds->x1, bounds->y1}),
                                  Matrix_TransformPoint(ctm, {bounds->x0, bounds->y1})};
  RectRecord box;
  Matrix_QuadBounds(corners, &box);
  return box;
}

}  // namespace

int GfxDv::BeginMaskGroup(const RectRecord* bounds, int a, int b, int c, int d) {
  const RectRecord box = DeviceBox(fCTM->m, bounds);
  Push(kPushPaint);
  if (!fSink || !fSink->BeginMaskGroup(&box, a, b, c, d)) return 0;
  // Counted only when the sink accepted the group, so a positive depth also proves there is a
  // sink.
  ++fMaskGroupDepth;
  return 1;
}

int GfxDv::ShadeRegion(const RectRecord*) {
  const int smooth = 0;
  if (fSink) fSink->SetParameter(kParameterSmoothEdges, &smooth);
  // Edge smoothing is now off, so that neighbouring shapes do not show seams between them; 0 tells
  // the caller to draw those shapes itself.
  return 0;
}

void GfxDv::EndShadeRegion() {
  const int smooth = 1;
  if (fSink) fSink->SetParameter(kParameterSmoothEdges, &smooth);
}

void GfxDv::SetMaskTransfer(const uint8_t* table) {
  if (fSink) fSink->SetParameter(kParameterMaskTransfer, table);
}

Generic* GfxDv::EndMaskGroup(int a) {
  if (fMaskGroupDepth <= 0) return nullptr;
  Push(kPushPaint);
  // The finished mask becomes the current soft mask and the device keeps the reference. The
  // caller's answer is borrowed, so passing it to SetSoftMask takes an added reference, as that
  // call consumes one.
  Replace(fSoftMask, fSink->EndMaskGroup(a));
  --fMaskGroupDepth;
  return fSoftMask;
}

int GfxDv::BeginGroup(const RectRecord* bounds, int colorSpace, int flags) {
  const RectRecord box = DeviceBox(fCTM->m, bounds);
  Push(kPushPaint);
  if (!fSink || !fSink->BeginGroup(&box, colorSpace, flags)) return 0;
  ++fGroupDepth;
  return 1;
}

void GfxDv::EndGroup() {
  // An end without an accepted begin is ignored; past this test fSink cannot be null.
  if (fGroupDepth <= 0) return;
  Push(kPushPaint);
  fSink->EndGroup();
  --fGroupDepth;
}

int GfxDv::GetSoftMask(Generic** out) {
  *out = fSoftMask;
  // Returns 1 even when the mask is null, so callers must test the pointer, which is borrowed.
  return 1;
}

int GfxDv::BeginAnnotation(Generic* annotation) { return fSink ? fSink->BeginAnnotation(annotation) : 0; }

void GfxDv::EndAnnotation() {
  if (fSink) fSink->EndAnnotation();
}

int GfxDv::BeginMarkedContent(GfxMarkedContent* record) { return fSink ? fSink->BeginMarkedContent(record) : 0; }

void GfxDv::EndMarkedContent(GfxMarkedContent* record) {
  if (fSink) fSink->EndMarkedContent(record);
}

}  // namespace pdfengine
