// The interpreter's share of transparency: a graphics-state dictionary applied key by key when
// the drawing interface leaves it, soft masks made from their groups, and form XObjects drawn as
// transparency groups.
#include <algorithm>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/pdi.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/function.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/pdfdoc/pdfdraw.h"
#include "pdfengine/pdfdoc/pdffunc.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

// Upper limit for /BC entries in SetSoftMask. It both sizes the backdrop array there and bounds
// the count that is accepted, so the two must stay tied or the copy could run past the array.
constexpr int kMaxBackdrop = 31;

}  // namespace

// The result is the index in kModes, so the order of that table must not change: "/Multiply" and
// "Multiply" both give 1. Null and unknown names give 0, the code of Normal.
int PdfDraw_BlendModeCode(const char* name) {
  static const char* const kModes[] = {"Normal",     "Multiply",   "Screen",    "Overlay", "Darken",   "Lighten",
                                       "ColorDodge", "ColorBurn",  "HardLight", "SoftLight", "Difference",
                                       "Exclusion",  "Hue",        "Saturation", "Color",  "Luminosity"};
  if (!name) return 0;
  if (*name == '/') ++name;
  for (int i = 0; i < 16; ++i) {
    if (std::strcmp(name, kModes[i]) == 0) return i;
  }
  return 0;
}

// The name is read at once, so it must not be null; ApplyExtGState tests it first. An unknown name
// gives 0, the same as Perceptual.
int PdfDraw_RenderingIntentCode(const char* name) {
  static const char* const kIntents[] = {"Perceptual", "RelativeColorimetric", "Saturation", "AbsoluteColorimetric"};
  if (*name == '/') ++name;
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(name, kIntents[i]) == 0) return i;
  }
  return 0;
}

namespace {

// The blend mode of a /BM entry: a name, or the smallest mode other than Normal in an array.
int BlendModeOf(PdfItem* entry) {
  if (PdfName* name = entry->AsName()) return PdfDraw_BlendModeCode(name->GetText());
  PdfArray* names = entry->AsArray();
  // 0 doubles as "nothing found yet", since Normal and unknown names give it too. For [/Normal
  // /Screen /Multiply] the codes are 0, 2, 1 and best goes 0, 2, 1.
  int best = 0;
  for (int32_t i = 0; names && i < names->Count(); ++i) {
    const int code = PdfDraw_BlendModeCode(names->GetName(i));
    if (code != 0 && (best == 0 || code < best)) best = code;
  }
  return best;
}

bool NumberOf(PdfDictionary* dict, const char* key, double* out) {
  PdfItem* item = dict->Get(key);
  return item && item->NumberValue(out);
}

// -1 stands for a missing or non-integer entry, so callers take a negative result as "not set".
int32_t IntegerOf(PdfDictionary* dict, const char* key) {
  PdfItem* item = dict->Get(key);
  PdfInteger* integer = item ? item->AsInteger() : nullptr;
  return integer ? integer->Get() : -1;
}

}  // namespace

void PdfDraw::ApplyExtGState(PdfDictionary* state) {
  PDi* d = fPDi;
  double baseStroke = 1, baseFill = 1;
  int softMask = 0;
  // While a form is drawn without a group, alphas set inside it are scaled by those already in
  // force: with a current fill alpha of 0.5, /ca 0.4 is set as 0.2. Both bases are read before
  // either alpha changes. Otherwise they stay 1 and the entries apply as written.
  if (fGroupFolding > 0 && !d->GetTransparency(&baseStroke, &baseFill, &softMask)) baseStroke = baseFill = 1;
  double value;
  if (NumberOf(state, "/LW", &value) && value >= 0) d->SetLineWidth(value);
  if (NumberOf(state, "/ML", &value) && value >= 0) d->SetMiterLimit(value);
  if (NumberOf(state, "/FL", &value) && value >= 0) d->SetFlatness(value);
  if (NumberOf(state, "/SM", &value) && value >= 0) d->SetSmoothness(value);
  if (PdfItem* blend = state->Get("/BM")) d->SetBlendMode(BlendModeOf(blend));
  const int alphaIsShape = state->GetBool("/AIS", 0) ? 1 : 0;
  if (NumberOf(state, "/CA", &value) && value >= 0 && value <= 1) d->SetAlpha(value * baseStroke, 1, alphaIsShape);
  if (NumberOf(state, "/ca", &value) && value >= 0 && value <= 1) d->SetAlpha(value * baseFill, 0, alphaIsShape);
  // The type is tested first because GetBool's default of 0 would turn the adjustment off for an
  // entry that is not a boolean.
  if (PdfItem* adjust = state->Get("/SA"); adjust && adjust->AsBoolean()) d->SetStrokeAdjust(state->GetBool("/SA", 0));
  if (const int32_t cap = IntegerOf(state, "/LC"); cap >= 0) d->SetLineCap(cap);
  if (const int32_t join = IntegerOf(state, "/LJ"); join >= 0) d->SetLineJoin(join);
  if (PdfArray* dash = state->GetArray("/D")) {
    // /D is [lengths phase]; unless both parts are usable the current dash stays.
    PdfArray* lengths = dash->Count() == 2 ? dash->GetArray(0) : nullptr;
    double phase = 0;
    if (lengths && dash->Get(1) && dash->Get(1)->NumberValue(&phase)) {
      Operand o{};
      o.object = lengths;
      SetDash(o, phase);
    }
  }
  if (PdfArray* font = state->GetArray("/Font")) {
    PdfDictionary* dict = font->Count() == 2 ? font->GetDict(0) : nullptr;
    double size = 0;
    if (dict && font->Get(1) && font->Get(1)->NumberValue(&size)) {
      if (Fnt* made = PdfRes::MakeFont(dict)) {
        BindFont(made);
        d->SetFont(nullptr, made, size);
      }
    }
  }
  if (const char* intent = state->GetName("/RI")) d->SetRenderingIntent(PdfDraw_RenderingIntentCode(intent));
  const int32_t strokeOverprint = state->GetBool("/OP", 0) ? 1 : 0;
  // /op falls back on /OP, so {/OP true} alone gives 1 for both.
  const int32_t fillOverprint = state->GetBool("/op", strokeOverprint) ? 1 : 0;
  const int32_t mode = IntegerOf(state, "/OPM");
  d->SetOverprint(strokeOverprint, fillOverprint, mode < 0 ? 0 : mode);
  if (PdfItem* mask = state->Get("/SMask")) {
    if (mask->AsName()) d->ClearSoftMask();
    else if (PdfDictionary* dict = mask->AsDictionary(); dict && !mask->AsStream()) SetSoftMask(dict);
  }
}

bool PdfDraw::FormBounds(PdfStream* form, double bounds[4]) {
  if (!form->GetBBox(bounds)) return false;
  double m[6];
  if (form->GetMatrix(m, "/Matrix")) {
    const MatrixRecord matrix{m[0], m[1], m[2], m[3], m[4], m[5]};
    // The mapped corners are not put in order. With the matrix [1 0 0 -1 0 100] the box 0 0 50 20
    // becomes 0 100 50 80, which is why DrawAsGroup sorts them itself.
    const PointRecord low = Matrix_TransformPoint(matrix, {bounds[0], bounds[1]});
    const PointRecord high = Matrix_TransformPoint(matrix, {bounds[2], bounds[3]});
    bounds[0] = low.x, bounds[1] = low.y, bounds[2] = high.x, bounds[3] = high.y;
  }
  return true;
}

// The number of components of a group's /CS: `absent` without one, 0 when it cannot be made.
int PdfDraw::GroupComponents(PdfDictionary* group, int absent) {
  PdfItem* entry = group->Get("/CS");
  if (!entry) return absent;
  Clr* space = nullptr;
  try {
    // The space is made only to be counted. An EngineException while making it becomes 0, so a bad
    // /CS does not end the drawing; SetSoftMask replaces that 0 with a fallback.
    space = PdfRes::GetColorSpace(fCurrent, entry);
  } catch (const EngineException&) {
    return 0;
  }
  const int count = space ? space->NComponents() : 0;
  gco_Release(space);
  return count;
}

void PdfDraw::SetSoftMask(PdfDictionary* mask) {
  PdfStream* form = mask->GetStream("/G");
  PdfDictionary* group = form ? form->GetDict("/Group") : nullptr;
  if (!group) return;
  const char* subtype = mask->GetName("/S");
  // A missing or unknown /S counts as luminosity; only /Alpha selects the other kind.
  const int luminosity = subtype && std::strcmp(subtype, "/Alpha") == 0 ? 0 : 1;
  double backdrop[kMaxBackdrop];
  int32_t backdropCount = 0;
  if (PdfArray* values = mask->GetArray("/BC"); values && values->Count() >= 1 && values->Count() <= kMaxBackdrop) {
    backdropCount = values->Count();
    for (int32_t i = 0; i < backdropCount; ++i) backdrop[i] = values->GetRealOr(i, 0);
  }
  int components = GroupComponents(group, 0);
  // Without a usable /CS the backdrop decides: /BC [0 0 0 1] gives 4 components, no /BC gives 3.
  if (components <= 0) components = backdropCount > 0 ? backdropCount : 3;
  double bounds[4];
  if (!FormBounds(form, bounds)) PageClipInUserSpace(bounds);
  // A mask's group can itself set a soft mask, even the same one, so the depth has to be limited.
  // When the guard refuses, the mask in force is left alone.
  NestingGuard level(this);
  if (!level.Entered()) return;
  PdfItem* entry = mask->Get("/TR");
  Function* transfer = entry && entry->AsDictionary() ? PdfFunc_Get(entry) : nullptr;
  try {
    // EndSoftMask must follow each successful BeginSoftMask, also when drawing throws, hence the
    // inner try. The outer one releases the transfer function on every way out.
    if (fPDi->BeginSoftMask(bounds, components, backdropCount ? backdrop : nullptr, luminosity, transfer)) {
      int scratch = 0;
      try {
        DrawTransparentForm(form, false);
      } catch (...) {
        fPDi->EndSoftMask(&scratch);
        throw;
      }
      fPDi->EndSoftMask(&scratch);
    }
  } catch (...) {
    gco_Release(transfer);
    throw;
  }
  gco_Release(transfer);
}

void PdfDraw::PageClipInUserSpace(double out[4]) {
  // An interface that keeps no matrices leaves the identity.
  double base[6] = {1, 0, 0, 1, 0, 0}, ctm[6] = {1, 0, 0, 1, 0, 0};
  fPDi->GetBaseMatrix(base);
  fPDi->GetMatrix(ctm);
  const MatrixRecord device{base[0], base[1], base[2], base[3], base[4], base[5]};
  const MatrixRecord current{ctm[0], ctm[1], ctm[2], ctm[3], ctm[4], ctm[5]};
  MatrixRecord inverse{1, 0, 0, 1, 0, 0};
  // A singular matrix has no inverse; the identity then stays and the box remains in the base
  // matrix's space.
  if (Matrix_IsInvertible(&current)) Matrix_Invert(&current, &inverse);
  PointRecord corners[4] = {{fClipBox[0], fClipBox[1]}, {fClipBox[2], fClipBox[1]},
                            {fClipBox[2], fClipBox[3]}, {fClipBox[0], fClipBox[3]}};
  // Base matrix first, then the inverse of the current one. With an identity base and a current
  // scale of 2, the clip 0 0 100 200 becomes 0 0 50 100. All four corners are needed because a
  // rotation moves the extremes to other corners.
  for (PointRecord& p : corners) p = Matrix_TransformPoint(inverse, Matrix_TransformPoint(device, p));
  RectRecord box;
  Matrix_QuadBounds(corners, &box);
  out[0] = box.x0, out[1] = box.y0, out[2] = box.x1, out[3] = box.y1;
}

// False means that nothing was drawn and the form is still to be painted the ordinary way; true
// means that it has been dealt with here.
bool PdfDraw::DrawAsGroup(PdfStream* form) {
  PdfDictionary* group = form->GetDict("/Group");
  if (!group) return false;
  const int components = GroupComponents(group, 3);
  const int flags = (group->GetBool("/I", 0) ? 1 : 0) | (group->GetBool("/K", 0) ? 2 : 0);
  double bounds[4], clip[4];
  if (!FormBounds(form, bounds)) return false;
  PageClipInUserSpace(clip);
  const double x0 = std::min(bounds[0], bounds[2]), y0 = std::min(bounds[1], bounds[3]);
  const double x1 = std::max(bounds[0], bounds[2]), y1 = std::max(bounds[1], bounds[3]);
  // The group covers only the overlap of form and clip: -10 -10 300 50 within 0 0 200 100 leaves 0
  // 0 200 50.
  bounds[0] = std::max(x0, clip[0]), bounds[1] = std::max(y0, clip[1]);
  bounds[2] = std::min(x1, clip[2]), bounds[3] = std::min(y1, clip[3]);
  if (bounds[0] >= bounds[2] || bounds[1] >= bounds[3] || bounds[2] < 0 || bounds[3] < 0) return false;
  double strokeAlpha = 1, fillAlpha = 1;
  int softMask = 0;
  if (!fPDi->GetTransparency(&strokeAlpha, &fillAlpha, &softMask)) return false;
  // A group is worth its cost only if something acts on the form as a whole: a soft mask, an alpha
  // below 0.99 or, asked last, a blend mode. An alpha of 0.995 counts as opaque.
  bool needed = softMask || strokeAlpha < 0.99 || fillAlpha < 0.99;
  int blend = 0;
  if (!needed) needed = fPDi->GetBlendFlag(&blend) && blend;
  if (!needed) return false;
  NestingGuard level(this);
  // True, although nothing is drawn: false would invite the caller to draw the form after all and
  // go on nesting.
  if (!level.Entered()) return true;
  if (fPDi->BeginGroup(bounds, components, flags)) {
    try {
      DrawTransparentForm(form, true);
    } catch (...) {
      fPDi->EndGroup();
      throw;
    }
    fPDi->EndGroup();
    return true;
  }
  // Without a group the form's own alphas multiply the device's current ones.
  ++fGroupFolding;
  try {
    RunForm(form);
  } catch (...) {
    --fGroupFolding;
    throw;
  }
  --fGroupFolding;
  return true;
}

}  // namespace pdfengine
