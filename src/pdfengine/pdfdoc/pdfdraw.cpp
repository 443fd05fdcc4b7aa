/*
 * Interprets PDF content streams: tokens are read one at a time into a shared operand stack, and
 * each operator found there is checked against a table, then turned into calls of the drawing
 * interface. A page drawing resets the per-page state, sets up the clip, runs the content and then
 * draws annotations. Forms, pattern cells and other nested content come back into the same Run
 * loop, which stacks its operand base, resources and base matrix on top of those of its caller. A
 * nesting guard bounds how deep and how often that happens. The drawing interface must be set
 * before a page is drawn, and saves are paired with restores on the error paths too.
 */
#include "pdfengine/pdfdoc/pdfdraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/pdi.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/pdfdoc/fntpt3.h"
#include "pdfengine/pdfdoc/pdfimage.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfpattern.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdfxobject.h"
#include "pdfengine/pdfdoc/pdigfx.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfDraw, Generic);

namespace {

// The operators in byte order of their names; the position is the operator's code.
enum Op : int {
  kQuote2, kQuote1, kB, kBstar, kBDC, kBI, kBMC, kBT, kBX, kCS, kDP, kDo, kEMC, kET, kEX, kF, kG, kID, kJ, kK, kM,
  kMP, kPS, kQ, kRG, kS, kSC, kSCN, kTstar, kTD, kTJ, kTL, kTc, kTd, kTf, kTj, kTm, kTr, kTs, kTw, kTz, kW, kWstar,
  kb, kbstar, kc, kcm, kcs, kd, kd0, kd1, kf, kfstar, kg, kgs, kh, ki, kj, kk, kl, km, kn, kq, kre, krg, kri, ks,
  ksc, kscn, ksh, kv, kw, ky, kOpCount,
};

// Each operator's name and operands: n a number, i an integer, N a name, s a string, a an array,
// p a name or a dictionary; "*" takes what stands (the colour operators), "-" checks nothing.
struct OpEntry {
  const char* name;
  const char* operands;
};

// Indexed by Op, so a new operator must go at the same position in the enum and here. FindOp also
// relies on the strcmp order: "B*" stands before "BDC" because '*' is a lower byte than 'D'.
constexpr OpEntry kOps[kOpCount] = {
    {"\"", "nns"}, {"'", "s"},    {"B", ""},     {"B*", ""},     {"BDC", "Np"},  {"BI", ""},   {"BMC", "N"},
    {"BT", ""},    {"BX", ""},    {"CS", "N"},   {"DP", "Np"},   {"Do", "N"},    {"EMC", ""},  {"ET", ""},
    {"EX", ""},    {"F", ""},     {"G", "n"},    {"ID", "-"},    {"J", "i"},     {"K", "nnnn"}, {"M", "n"},
    {"MP", "N"},   {"PS", "-"},   {"Q", ""},     {"RG", "nnn"},  {"S", ""},      {"SC", "*"},  {"SCN", "*"},
    {"T*", ""},    {"TD", "nn"},  {"TJ", "a"},   {"TL", "n"},    {"Tc", "n"},    {"Td", "nn"}, {"Tf", "Nn"},
    {"Tj", "s"},   {"Tm", "nnnnnn"}, {"Tr", "i"}, {"Ts", "n"},   {"Tw", "n"},    {"Tz", "n"},  {"W", ""},
    {"W*", ""},    {"b", ""},     {"b*", ""},    {"c", "nnnnnn"}, {"cm", "nnnnnn"}, {"cs", "N"}, {"d", "an"},
    {"d0", "nn"},  {"d1", "nnnnnn"}, {"f", ""},  {"f*", ""},     {"g", "n"},     {"gs", "N"},  {"h", ""},
    {"i", "n"},    {"j", "i"},    {"k", "nnnn"}, {"l", "nn"},    {"m", "nn"},    {"n", ""},    {"q", ""},
    {"re", "nnnn"}, {"rg", "nnn"}, {"ri", "N"},  {"s", ""},      {"sc", "*"},    {"scn", "*"}, {"sh", "N"},
    {"v", "nnnn"}, {"w", "n"},    {"y", "nnnn"},
};

// Binary search over the 73 names, with -1 for an unknown one. For "cm" the probes are 36 "Tm", 54
// "gs", 45 "c", 49 "d0", 47 "cs" and 46 "cm", so the answer is 46, which is kcm.
int FindOp(const char* name) {
  int lo = 0, hi = kOpCount - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = std::strcmp(name, kOps[mid].name);
    if (c == 0) return mid;
    if (c < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  return -1;
}

// Being noreturn, these two may end a case or a branch that would otherwise need a return or a
// break, as in ReadToken's default case.
[[noreturn]] void Syntax(const char* why) { RaiseErrorMsg<PdfException>(PdfException::SyntaxError, why); }
[[noreturn]] void InvalidObject() { RaiseErrorMsg<PDE>(PDE::invalidobject, "invalidobject: Invalid PDF Object"); }

// US Letter in points, 8.5 x 72 = 612 by 11 x 72 = 792, for a page that gives no media box.
constexpr double kLetter[4] = {0, 0, 612, 792};

constexpr int kMaxColorOperands = 8;

}  // namespace

PdfDraw* PdfDraw::New(PdfDoc* doc) {
  auto* draw = static_cast<PdfDraw*>(Generic::New(Class()));
  draw->fDoc = doc;
  return draw;
}

PdfDraw::~PdfDraw() {
  // ClearOperands releases only the slots from fBase up, so the base goes to 0 first to reach
  // every operand still held.
  fBase = 0;
  ClearOperands();
}

void PdfDraw::GetBaseMatrix(double out[6]) const { std::copy(fBaseMatrix, fBaseMatrix + 6, out); }
void PdfDraw::SetBaseMatrix(const double m[6]) { std::copy(m, m + 6, fBaseMatrix); }

// ---- Page drawing

void PdfDraw::DrawPage(int32_t, PdfPage* page, FFs* contents) {
  PdfDictionary* pageDict = page->GetDict();
  fDepth = 0;
  fPage = page;
  fDoc = page->GetDoc();
  fInherited = PdfRes::ForPage(page);
  // Run adds one on entry, so the page's own content runs at 0 and the content nested in it at 1
  // and up.
  fRunNesting = -1;
  fNesting = 0;
  fNestingRefused = false;
  fNestedRuns = 0;
  fTracker = PdfLayerTracker::New(fDoc);
  // Visibility and the nesting counts start afresh, so a bound reached on one page does not carry
  // over to the next. fArtifactMode is not among the values reset: it is set from outside through
  // SetArtifactMode.
  fVisible = 1;
  fArtifactDepth = 0;
  fGroupFolding = 0;
  fPatternLevel = 0;
  fPatternWarned = false;
  const double unit = pageDict->GetReal("/UserUnit", 1.0);
  // A zero or negative unit would collapse or mirror the page, so it counts as 1.
  const double u = unit > 0 ? unit : 1.0;
  const double userUnit[6] = {u, 0, 0, u, 0, 0};
  std::copy(userUnit, userUnit + 6, fUserUnit);
  // Only a stream opened here is released at the end; contents passed in stay with the caller.
  FFs* own = contents ? nullptr : page->OpenContents();
  FFs* content = contents ? contents : own;
  // Also when an error ends the drawing: the page's save is restored and the page let go.
  auto close = [&] {
    // A failing restore is held back until the interface has been ended, the references dropped
    // and the page unloaded, and is raised only then.
    std::exception_ptr failure;
    try {
      if (fDepth != 0) fPDi->Restore();
    } catch (...) {
      failure = std::current_exception();
    }
    fDepth = 0;
    fPDi->End();
    gco_Release(fTracker);
    fTracker = nullptr;
    gco_Release(own);
    gco_Release(fInherited);
    fInherited = nullptr;
    fPage = nullptr;
    page->Unload();
    if (failure) std::rethrow_exception(failure);
  };
  try {
    fPDi->Save();
    fDepth = 1;
    double media[4], crop[4];
    if (!page->GetRawBox(0, media)) std::copy(kLetter, kLetter + 4, media);
    if (!page->GetRawBox(1, crop)) std::copy(media, media + 4, crop);  // no crop box: the media box
    // Compares width plus height, not containment. With a media box of 612 x 792 (sum 1404), a
    // crop box of 700 x 800 (sum 1500) counts as larger and the media box is used; a crop box of
    // 500 x 700 (sum 1200) is kept.
    const bool cropLarger = (crop[2] - crop[0]) + (crop[3] - crop[1]) > (media[2] - media[0]) + (media[3] - media[1]);
    std::copy(cropLarger ? media : crop, (cropLarger ? media : crop) + 4, fClipBox);
    fPDi->Begin(pageDict, fClipBox[2], fClipBox[3]);
    ClipToBox(fClipBox);
    if (content) {
      fPDi->Concat(fUserUnit);
      Run(pageDict, nullptr, content);
      fPDi->Restore();
      // The page's save has just been undone, and a depth of 0 keeps close() from restoring it a
      // second time. Without content the depth stays 1 and close() does the restore.
      fDepth = 0;
    }
    CloseOptionalLevels();
    if (rt_Options::GetBool(kAnnotationsOption, true)) DrawAnnotations(page);
  } catch (...) {
    // The error that ended the drawing matters more than one raised while cleaning up, so the
    // latter is swallowed and the first goes on.
    try {
      close();
    } catch (...) {
    }
    throw;
  }
  close();
}

void PdfDraw::ClipToBox(const double b[4]) {
  const double corners[4][2] = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
  fPDi->MoveTo(corners[0]);
  for (int i = 1; i < 4; ++i) fPDi->LineTo(corners[i]);
  fPDi->ClosePath();
  fPDi->Clip(0);
  // The clip operator only marks the path for clipping; ending the path without painting is what
  // makes the clip take effect and leaves no path behind for the content.
  fPDi->EndPath();
}

// ---- Running a stream

void PdfDraw::ClearOperands() {
  // Stops at this run's base: the slots below belong to the streams that are still waiting for
  // this one to end.
  for (int32_t i = fBase; i < fCount; ++i) {
    gco_Release(fOperands[i].object);
    fOperands[i].object = nullptr;
  }
  fCount = fBase;
}

void PdfDraw::Run(PdfDictionary* owner, PdfDictionary* resources, FFs* content) {
  const int32_t savedBase = fBase;
  // The nested stream stacks its operands above those of its caller, which therefore survive. If
  // the caller holds 3 operands, this run uses slots 3 and up, and fewer slots are left for it.
  fBase = fCount;
  PdfRes* savedInherited = fInherited;
  PdfRes* savedCurrent = fCurrent;
  if (resources) {
    // The new resources fall back on the inherited ones and become the inherited ones for content
    // nested in this stream. Both fields share one reference, which finish() drops through
    // fCurrent.
    fInherited = fCurrent = PdfRes::New(resources, savedInherited);
  } else {
    fCurrent = fInherited;
    // Takes a reference of its own so that finish() can release fCurrent in the same way whether
    // or not the stream brought its own resources.
    gco_AddRef(fCurrent);
  }
  const int32_t depth = fDepth;
  double savedMatrix[6];
  std::copy(fBaseMatrix, fBaseMatrix + 6, savedMatrix);
  // Every save is restored and the run's state put back even when a restore raises; the first
  // error goes on after.
  auto finish = [&] {
    std::copy(savedMatrix, savedMatrix + 6, fBaseMatrix);
    --fRunNesting;
    std::exception_ptr failure;
    // Undoes this run's own save and every q the stream left open. Depth is lowered before the
    // call, so a restore that raises cannot make the loop repeat forever.
    while (fDepth > depth) {
      --fDepth;
      try {
        fPDi->Restore();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    ClearOperands();
    fBase = savedBase;
    gco_Release(fCurrent);
    fInherited = savedInherited;
    fCurrent = savedCurrent;
    if (failure) std::rethrow_exception(failure);
  };
  try {
    fPDi->Save();
    ++fDepth;
    ++fRunNesting;
    // Records the matrix in force where this stream starts; finish() puts the caller's back.
    fPDi->GetMatrix(fBaseMatrix);
    for (;;) {
      // An operator needs a slot as well, so the check comes before reading: with 64 operands
      // pending, even the operator that would consume them no longer fits.
      if (fCount >= kOperandSlots) RaiseError<Error>(Error::RangeCheck);
      if (!ReadToken(content)) break;
      Operand& token = fOperands[fCount];
      if (token.kind == kUnknown) {
        // Between BX and EX unknown operators are expected, so they are dropped silently there.
        // Their operands are thrown away in either case.
        if (fCompatibility == 0) rt_Warn("Syntax error on page");
        ClearOperands();
      } else if (token.kind != kOperator) {
        // The slot is already filled by ReadToken; counting it is what keeps it as an operand for
        // a later operator.
        ++fCount;
      } else {
        const bool go = Perform(token.op, content, owner);
        ClearOperands();
        if (!go) break;
        // Forms drawn inside a cell add to the same count, because the pattern level stays above
        // zero, so reaching the bound in a form stops the cell around it too. A cell within a cell
        // counts from zero in RunPatternCell.
        if (fPatternLevel > 0 && ++fPatternOperators > kMaxPatternOperators) {
          if (!fPatternWarned) rt_Warn("MAX_PDF_PATTERN_OPERATORS EXCEEDED");
          fPatternWarned = true;
          break;
        }
      }
    }
  } catch (...) {
    try {
      finish();
    } catch (...) {
    }
    throw;
  }
  finish();
}

// Fills the slot at fCount without counting it, and answers false when the stream is to end.
// Arrays, dictionaries and strings are parsed whole from the stream, and the slot owns the
// resulting object.
bool PdfDraw::ReadToken(FFs* in) {
  Operand& slot = fOperands[fCount];
  slot.object = nullptr;
  slot.text[0] = 0;
  int32_t integer = 0;
  double real = 0;
  const int token = PdfLex_NextToken(in, &integer, &real, slot.text);
  switch (token) {
    case kTokEnd: return false;
    case kTokInteger:
      slot.kind = kInteger;
      slot.integer = integer;
      // Kept in both forms, so the colour operators, which skip CheckOperands, can read real for
      // either kind of number.
      slot.real = integer;
      return true;
    case kTokReal:
      slot.kind = kReal;
      slot.real = real;
      return true;
    case kTokName: slot.kind = kName; return true;
    case kTokTrue:
    case kTokFalse:
      slot.kind = kBoolean;
      slot.integer = token == kTokTrue;
      return true;
    case kTokNull: slot.kind = kNull; return true;
    case kTokString:
    case kTokHexString:
    case kTokDictStart:
    case kTokArrayStart: {
      PdfItem* object = token == kTokString      ? PdfString_Parse(fDoc, nullptr, in)
                        : token == kTokHexString ? PdfHexString_Parse(fDoc, nullptr, in)
                        : token == kTokDictStart ? PdfDictionary_Parse(fDoc, nullptr, in)
                                                 : PdfArray_Parse(fDoc, nullptr, in);
      if (!object) {
        if (token == kTokString) return false;  // a string the content ended inside
        Syntax("Syntax error on page");
      }
      slot.object = object;
      slot.kind = token == kTokDictStart ? kDictionary : token == kTokArrayStart ? kArray : kString;
      return true;
    }
    case kTokKeyword: {
      if (slot.text[0] == 0) {
        // A ")", "{" or "}" starts no token and is left where it is: step over it.
        if (FFS_GetC(in) < 0) return false;
        slot.kind = kUnknown;
        return true;
      }
      const int op = FindOp(slot.text);
      slot.kind = op < 0 ? kUnknown : kOperator;
      slot.op = op;
      return true;
    }
    default: Syntax("Syntax error on page");
  }
}

// Compares the pending operands with what the operator needs; numbers become reals in place.
bool PdfDraw::CheckOperands(const char* signature) {
  // Counted from fBase, so an operator can never take operands of an enclosing stream.
  const int32_t have = fCount - fBase;
  if (*signature == '-') {
    fTaken = have;
    return true;
  }
  const int32_t need = static_cast<int32_t>(std::strlen(signature));
  // Too few operands only skip the operator and the stream goes on, whereas a wrong kind further
  // down raises an error.
  if (have < need) {
    rt_Warn("Syntax error: not enough arguments");
    return false;
  }
  if (have > need) rt_Note("Syntax error: too many arguments");
  // Arg() counts back from the top, so surplus operands at the bottom are ignored. For "9 1 0 0
  // rg" there are 4 operands and 3 are needed: Arg(0) is slot 1 above the base, and the colour is
  // 1 0 0.
  fTaken = need;
  for (int32_t i = 0; i < need; ++i) {
    Operand& o = Arg(i);
    bool ok = false;
    switch (signature[i]) {
      case 'n':
        ok = o.kind == kInteger || o.kind == kReal;
        if (o.kind == kInteger) o.real = o.integer, o.kind = kReal;
        break;
      // Only a true integer passes: "1 J" is accepted while "1.0 J" raises.
      case 'i': ok = o.kind == kInteger; break;
      case 'N': ok = o.kind == kName; break;
      case 's': ok = o.kind == kString; break;
      case 'a': ok = o.kind == kArray; break;
      case 'p': ok = o.kind == kName || o.kind == kDictionary; break;
      default: break;
    }
    if (!ok) InvalidObject();
  }
  return true;
}

const uint8_t* PdfDraw::StringOf(Operand& operand, int32_t* length) {
  PdfString* string = operand.object ? operand.object->AsString() : nullptr;
  *length = 0;
  return string ? string->GetData(length) : nullptr;
}

// ---- Operators

bool PdfDraw::Perform(int op, FFs* in, PdfDictionary* owner) {
  const char* signature = kOps[op].operands;
  if (*signature == '*') {
    fTaken = fCount - fBase;
  } else if (!CheckOperands(signature)) {
    return true;
  }
  PDi* d = fPDi;
  double v[6];
  // Copied whatever the kind. For a name or a string, real holds what the slot had before, so a
  // case may use v only where its signature asks for numbers.
  for (int i = 0; i < 6 && i < fTaken; ++i) v[i] = Arg(i).real;
  // Comes after the operand check, so malformed operands are reported in hidden content as well.
  if (!fVisible && PerformHidden(op, in)) return true;
  switch (op) {
    case kq:
      d->Save();
      ++fDepth;
      break;
    case kQ:
      d->Restore();
      --fDepth;
      break;
    case kcm: {
      const MatrixRecord m{v[0], v[1], v[2], v[3], v[4], v[5]};
      // A matrix that cannot be inverted, such as "0 0 0 0 10 10 cm", is dropped and the current
      // one stays in force.
      if (Matrix_IsInvertible(&m)) d->Concat(v);
      break;
    }
    case ki: d->SetFlatness(v[0]); break;
    case kw: d->SetLineWidth(v[0]); break;
    case kM: d->SetMiterLimit(v[0]); break;
    case kJ: d->SetLineCap(Arg(0).integer); break;
    case kj: d->SetLineJoin(Arg(0).integer); break;
    case kd: SetDash(Arg(0), Arg(1).real); break;
    case kri: d->SetRenderingIntent(PdfDraw_RenderingIntentCode(Arg(0).text)); break;
    case kgs: {
      PdfDictionary* state = fCurrent->LookupDict("/ExtGState", Arg(0).text);
      // The interface gets the first chance at the whole dictionary; its entries are applied one
      // by one here only when it declines.
      if (state && !d->SetExtGState(Arg(0).text, state)) ApplyExtGState(state);
      break;
    }
    case kg: d->SetGray(v[0], 0); break;
    case kG: d->SetGray(v[0], 1); break;
    case krg: d->SetRGB(v, 0); break;
    case kRG: d->SetRGB(v, 1); break;
    case kk: d->SetCMYK(v, 0); break;
    case kK: d->SetCMYK(v, 1); break;
    case kcs:
    case kCS: {
      Clr* space = PdfRes::ColorSpaceByName(fCurrent, Arg(0).text);
      if (!space) Syntax("unknown colour space");
      // A pattern space needs this interpreter to run the cells of its patterns.
      if (auto* patterns = gco_Cast<PdfClrPat>(space)) patterns->SetInterpreter(this);
      d->SetColorSpace(Arg(0).text, space, op == kCS);
      break;
    }
    case ksc: SetColorComponents(false, 0); break;
    case kSC: SetColorComponents(false, 1); break;
    case kscn: SetColorComponents(true, 0); break;
    case kSCN: SetColorComponents(true, 1); break;
    case km: d->MoveTo(v); break;
    case kl:
      // An engine error from a single segment costs only that segment; the rest of the path still
      // gets built.
      try {
        d->LineTo(v);
      } catch (const EngineException& e) {
        rt_Warn("ignored exception %s:%s", e.Name() ? e.Name() : "", e.Message() ? e.Message() : "");
      }
      break;
    case kc: d->CurveTo(v, 0); break;
    case kv: d->CurveTo(v, 1); break;
    case ky: d->CurveTo(v, 2); break;
    case kre: d->Rectangle(v); break;
    case kh: d->ClosePath(); break;
    case kn: d->EndPath(); break;
    case kS: d->Stroke(); break;
    case ks: d->CloseStroke(); break;
    case kf:
    case kF: d->Fill(0); break;
    case kfstar: d->Fill(1); break;
    case kB: d->FillStroke(0); break;
    case kBstar: d->FillStroke(1); break;
    case kb: d->CloseFillStroke(0); break;
    case kbstar: d->CloseFillStroke(1); break;
    case kW: d->Clip(0); break;
    case kWstar: d->Clip(1); break;
    case ksh: PaintShading(Arg(0).text); break;
    case kBT: d->TextObject(0); break;
    case kET: d->TextObject(1); break;
    case kTc: d->SetCharSpacing(v[0]); break;
    case kTw: d->SetWordSpacing(v[0]); break;
    case kTz: d->SetHorizScaling(v[0]); break;
    case kTL: d->SetLeading(v[0]); break;
    case kTs: d->SetTextRise(v[0]); break;
    case kTr: d->SetTextRender(Arg(0).integer); break;
    case kTf: {
      Fnt* font = fCurrent->GetFont(Arg(0).text);
      if (!font) Syntax("font cannot be made");
      // Bound before the font reaches the interface, so that a Type 3 font has its draw target
      // when text is shown.
      BindFont(font);
      d->SetFont(Arg(0).text, font, Arg(1).real);
      break;
    }
    case kTd: d->TextMove(v); break;
    case kTD: d->TextMoveLeading(v); break;
    case kTm: d->SetTextMatrix(v); break;
    case kTstar: d->NextLine(); break;
    case kTj:
    case kQuote1: {
      int32_t length = 0;
      const uint8_t* bytes = StringOf(Arg(0), &length);
      if (op == kTj) d->ShowText(bytes, length);
      else d->NextLineShowText(bytes, length);
      break;
    }
    case kQuote2: {
      int32_t length = 0;
      const uint8_t* bytes = StringOf(Arg(2), &length);
      const double spacing[2] = {Arg(0).real, Arg(1).real};
      d->SpacingShowText(bytes, length, spacing);
      break;
    }
    case kTJ: ShowTextArray(Arg(0)); break;
    // A zero answer from the interface makes Perform return false, which ends the Run loop and
    // leaves the rest of the glyph's stream unread. The same holds for d1.
    case kd0: return d->SetCharWidth(v) != 0;
    case kd1: return d->SetCacheDevice(v) != 0;
    case kDo: {
      // The name is copied because the operands are cleared before the XObject runs, and the first
      // token of a form's stream then overwrites this very slot.
      char name[sizeof Operand::text];
      std::memcpy(name, Arg(0).text, sizeof name);
      ClearOperands();
      DoXObject(name);
      break;
    }
    case kBI: InlineImage(in); break;
    // BI hands the stream to the inline image reader, which takes in its ID, so one met here has
    // no BI before it.
    case kID: Syntax("image data outside an inline image");
    case kBX:
      d->Compatibility(0);
      ++fCompatibility;
      break;
    case kEX:
      d->Compatibility(1);
      // Clamped at zero, so a stray EX cannot cancel the effect of a later BX.
      fCompatibility = std::max(0, fCompatibility - 1);
      break;
    case kBMC: BeginMarkedContent(owner, Arg(0).text, nullptr); break;
    case kBDC: BeginMarkedContent(owner, Arg(0).text, PropertiesOf(Arg(1))); break;
    case kEMC: EndMarkedContent(); break;
    case kMP: d->MarkPoint(owner, Arg(0).text, nullptr); break;
    case kDP: d->MarkPoint(owner, Arg(0).text, PropertiesOf(Arg(1))); break;
    case kPS: break;
    default: break;
  }
  return true;
}

// Hidden content keeps the state, paths and clips up to date but paints nothing: answers true
// when the operator has been dealt with.
bool PdfDraw::PerformHidden(int op, FFs* in) {
  switch (op) {
    case kS: case ks: case kf: case kF: case kfstar: case kB: case kBstar: case kb: case kbstar:
      // The same call as for n: the path is dropped unpainted, and a W before it still clips.
      fPDi->EndPath();
      return true;
    case ksh: case kDo: case kTj: case kQuote1: case kQuote2: case kTJ:
      return true;
    case kBI:
      // The image is read and thrown away because its bytes lie in the content stream itself; left
      // there, they would be taken for tokens.
      gco_Release(PdfImage::NewInline(fDoc, fCurrent, in));
      return true;
    default:
      return false;
  }
}

void PdfDraw::SetDash(Operand& array, double phase) {
  PdfArray* values = array.object->AsArray();
  double dash[kMaxDash];
  int count = 0;
  for (int32_t i = 0; i < values->Count() && count < kMaxDash; ++i) {
    PdfItem* item = values->Get(i);
    double value;
    // Items that are not numbers are left out rather than raising, and whatever follows the 32nd
    // number is ignored.
    if (item && item->NumberValue(&value)) dash[count++] = value;
  }
  // A lone dash of 1 is passed on as an empty array, the same as "[] 0 d", while "[3] 0 d" goes
  // through with a count of 1.
  if (count == 1 && std::fabs(dash[0] - 1) <= 1e-6) count = 0;
  fPDi->SetDash(count, dash, phase);
}

// sc, SC, scn and SCN: the numbers on top of the stack (at most eight), below a pattern's name.
void PdfDraw::SetColorComponents(bool pattern, int stroke) {
  const char* patternName = nullptr;
  PdfItem* patternDict = nullptr;
  int32_t top = fCount;
  if (pattern && top > fBase && fOperands[top - 1].kind == kName) {
    patternName = fOperands[top - 1].text;
    // The pattern is released at once, so nothing is held here; what the interface receives is the
    // dictionary looked up next.
    gco_Release(fCurrent->GetPattern(patternName));
    patternDict = fCurrent->LookupDict("/Pattern", patternName);
    --top;
  }
  double values[kMaxColorOperands];
  int count = 0;
  // Walks down from the top until something that is not a number. For "0.2 0.4 0.6 /P1 scn" the
  // name is set aside, count becomes 3 and values is 0.2, 0.4, 0.6 in written order; of ten
  // numbers the last eight are used.
  while (count < kMaxColorOperands && top - count > fBase &&
         (fOperands[top - 1 - count].kind == kInteger || fOperands[top - 1 - count].kind == kReal)) {
    ++count;
  }
  for (int i = 0; i < count; ++i) values[i] = fOperands[top - count + i].real;
  if (pattern) fPDi->SetColorN(count, values, patternName, patternDict, stroke);
  else fPDi->SetColor(count, values, stroke);
}

void PdfDraw::ShowTextArray(Operand& operand) {
  PdfArray* array = operand.object->AsArray();
  PDiTextItem items[kMaxTextItems];
  // Elements past the 512th are not shown.
  const int count = std::min<int32_t>(array->Count(), kMaxTextItems);
  for (int i = 0; i < count; ++i) {
    PdfItem* item = array->Get(i);
    PdfString* string = item ? item->AsString() : nullptr;
    items[i] = PDiTextItem{nullptr, 0, 0};
    if (string) {
      // The bytes still belong to the string in the array, which the operand slot keeps alive
      // until the operator is done.
      items[i].bytes = string->GetData(&items[i].length);
    } else if (item) {
      item->NumberValue(&items[i].adjustment);
    }
  }
  fPDi->ShowTextArray(items, count);
}

PdfItem* PdfDraw::PropertiesOf(Operand& operand) {
  if (operand.kind == kDictionary) return operand.object;
  PdfDictionary* properties = fCurrent->GetProperties(operand.text);
  // An unknown property list is no error: the marked content or point simply goes on without
  // properties.
  if (!properties) return nullptr;
  // The dictionary replaces the name in its slot, which keeps it while the operator runs.
  properties->AddRef();
  // A name operand holds no object, so nothing is lost by the overwrite, and ClearOperands later
  // drops the reference just added.
  operand.object = properties;
  operand.kind = kDictionary;
  return properties;
}

// ---- XObjects and images

void PdfDraw::DoXObject(const char* name) {
  PdfXObject* xobject = fCurrent->GetXObject(name);
  if (!xobject) return;
  PdfStream* stream = xobject->GetStream();
  const char* group = nullptr;
  bool begun = false;
  const bool visible = BeginOptionalOf(stream, &group, &begun);
  try {
    if (visible) DrawXObject(name, xobject);
  } catch (...) {
    // Tied to begun and not to visible, so an optional group that was opened is closed even when
    // its content is hidden or fails.
    if (begun) fPDi->EndOptional(group);
    throw;
  }
  if (begun) fPDi->EndOptional(group);
}

void PdfDraw::DrawXObject(const char* name, PdfXObject* xobject) {
  PdfStream* stream = xobject->GetStream();
  if (xobject->AsImage()) {
    DrawImageXObject(name, stream);
    return;
  }
  if (!xobject->AsForm()) Syntax("XObject neither an image nor a form");
  // Three steps in order: the interface may draw the form itself, then a transparency group is
  // tried, and plain drawing is the fallback.
  if (!fPDi->DoForm(name, stream) && !DrawAsGroup(stream)) DrawForm(stream);
}

void PdfDraw::DrawImageXObject(const char* name, PdfStream* stream) {
  if (fPDi->DoImage(name, stream)) return;
  PdfImage* image = nullptr;
  bool saved = false;
  try {
    image = PdfImage::New(stream, fCurrent);
    if (image) {
      fPDi->SaveForImage();
      // Set only after the save has succeeded, so that the restore below never runs without one.
      saved = true;
      // An image's own soft mask takes the place of the one in the graphics state; the save around
      // the image brings the latter back.
      if (stream->Get("/SMask")) fPDi->ClearSoftMask();
      fPDi->DrawImage(image);
    }
  } catch (const EngineException& error) {
    // The image is left out of the page; the warning names it and says why.
    std::string what = std::string("image ") + name;
    if (stream->GetObjNum() > 0) what += " (object " + std::to_string(stream->GetObjNum()) + ")";
    what += " left out: " + rt_ErrorText(error.Name(), error.Message());
    rt_Warn("%s", what.c_str());
  }
  gco_Release(image);
  if (saved) fPDi->RestoreForImage();
}

void PdfDraw::InlineImage(FFs* in) {
  PdfImage* image = PdfImage::NewInline(fDoc, fCurrent, in);
  if (!image) return;
  // Unlike an image XObject, an inline image that fails to draw is not left out with a warning:
  // the error goes on to Run.
  try {
    fPDi->DrawImage(image);
  } catch (...) {
    image->Release();
    throw;
  }
  image->Release();
}

// ---- Forms

// Content that draws itself would branch out at every level it reaches: once the bound is
// crossed nothing more is nested until the outermost nested drawing has ended, and a page runs
// at most kMaxNestedRuns nested drawings.
PdfDraw::NestingGuard::NestingGuard(PdfDraw* draw) : fDraw(draw), fEntered(false) {
  const int32_t limit = rt_Options::GetInt(kNestingOption, kDefaultNesting);
  // Refused without another warning: the one given when the bound was crossed stands for all that
  // follow until the flag is cleared.
  if (draw->fNestingRefused) return;
  if (draw->fNesting >= limit) {
    rt_Warn("content nested deeper than %d levels is not drawn", limit);
    // The flag is cleared when the outermost level ends. With a limit of 0 no level is open to do
    // that, so the flag is left unset.
    draw->fNestingRefused = draw->fNesting > 0;
    return;
  }
  if (draw->fNestedRuns >= kMaxNestedRuns) {
    // The counter moves past the bound with the first refusal, so the equality holds once and the
    // warning is given once a page.
    if (draw->fNestedRuns++ == kMaxNestedRuns) rt_Warn("more than %d nested drawings on a page are not drawn", kMaxNestedRuns);
    return;
  }
  ++draw->fNestedRuns;
  ++draw->fNesting;
  fEntered = true;
}

PdfDraw::NestingGuard::~NestingGuard() {
  // A refused guard never raised the level, so it must not lower it.
  if (!fEntered) return;
  if (--fDraw->fNesting == 0) fDraw->fNestingRefused = false;
}

void PdfDraw::BindFont(Fnt* font) {
  if (auto* glyphs = gco_Cast<FntPT3>(font)) glyphs->SetDrawTarget(this);
}

bool PdfDraw::RunPatternCell(PdfDictionary* resources, FFs* content) {
  NestingGuard level(this);
  if (!level.Entered()) return false;
  // The enclosing cell's count is set aside and put back, so the operators of an inner cell do not
  // use up the outer one's allowance.
  const int32_t savedOperators = fPatternOperators;
  ++fPatternLevel;
  fPatternOperators = 0;
  try {
    Run(nullptr, resources, content);
  } catch (...) {
    --fPatternLevel;
    fPatternOperators = savedOperators;
    throw;
  }
  --fPatternLevel;
  fPatternOperators = savedOperators;
  return true;
}

bool PdfDraw::RunNested(PdfDictionary* resources, FFs* content) {
  NestingGuard level(this);
  if (level.Entered()) Run(nullptr, resources, content);
  return level.Entered();
}

void PdfDraw::DrawForm(PdfStream* form) {
  NestingGuard level(this);
  if (level.Entered()) RunForm(form);
}

void PdfDraw::DrawTransparentForm(PdfStream* form, bool clearSoftMask) {
  fPDi->Save();
  try {
    fPDi->SetBlendMode(0);
    // The two calls differ only in the middle argument and between them reset both alphas to 1.
    fPDi->SetAlpha(1, 1, 0);
    fPDi->SetAlpha(1, 0, 0);
    if (clearSoftMask) fPDi->ClearSoftMask();
    // Not DrawForm, which would enter a second nesting level for a form whose level the caller
    // already holds.
    RunForm(form);
  } catch (...) {
    fPDi->Restore();
    throw;
  }
  fPDi->Restore();
}

void PdfDraw::RunForm(PdfStream* form) {
  PdfDictionary* resources = form->GetDict("/Resources");
  double matrix[6];
  const bool hasMatrix = form->GetMatrix(matrix, "/Matrix");
  double box[4];
  const bool hasBox = form->GetBBox(box);
  RunSaved(form, resources, form, [&] {
    // The box is given in the form's own space, so the matrix must come first: with "2 0 0 2 0 0"
    // and a box of 0 0 10 10, the clip covers 20 x 20 in the space around the form.
    if (hasMatrix) fPDi->Concat(matrix);
    if (hasBox) ClipToBox(box);
  });
}

void PdfDraw::RunSaved(PdfDictionary* owner, PdfDictionary* resources, PdfStream* content,
                       const std::function<void()>& setUp) {
  FFs* reader = content->OpenRead();
  // Content that cannot be opened draws nothing, and setUp is not called.
  if (!reader) return;
  // Not counted in fDepth: Run restores only down to the depth it found, and this save is undone
  // here, after Run has returned or raised.
  fPDi->Save();
  try {
    setUp();
    Run(owner, resources, reader);
  } catch (...) {
    fPDi->Restore();
    reader->Release();
    throw;
  }
  fPDi->Restore();
  reader->Release();
}

}  // namespace pdfengine
