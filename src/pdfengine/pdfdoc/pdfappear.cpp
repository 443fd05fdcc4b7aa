/*
 * Chooses what draws an annotation: a form stream built here, or the stream its dictionary already
 * holds. PdfAnnot::GetAppearance asks the generator first and takes the stored normal appearance
 * when that answers null, so null from a builder means "use what is there", not an error. The
 * generator tries the annotation's own type, then form fields, then free text, and the order
 * decides which rule wins. Highlights and link borders are written here as content text; field and
 * free-text drawing goes to PdfAnnot_BuildFieldAppearance. Generated streams carry a reference for
 * the caller, stored ones are borrowed.
 */
#include "pdfengine/pdfdoc/pdfappear.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_printf.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

// Starts at the field itself, so its own value hides a parent's. The set of visited dictionaries
// ends the walk when /Parent links form a loop.
PdfItem* PdfField_Inherited(PdfDictionary* field, const char* key) {
  std::set<PdfDictionary*> seen;
  for (PdfDictionary* d = field; d && seen.insert(d).second; d = d->GetDict("/Parent")) {
    if (PdfItem* value = d->Get(key)) return value;
  }
  return nullptr;
}

// An inherited /MK that is not a dictionary counts as missing, so the form's own /MK gets its
// chance then too.
PdfDictionary* PdfField_MK(PdfDictionary* field, PdfDictionary* acroForm) {
  PdfItem* mk = PdfField_Inherited(field, "/MK");
  if ((!mk || !mk->AsDictionary()) && acroForm) mk = acroForm->Get("/MK");
  return mk ? mk->AsDictionary() : nullptr;
}

std::string PdfAppear_ShortReal(double value) {
  char text[64];
  const double magnitude = std::fabs(value);
  // Larger values skip the digit split below, which keeps the cast to long within range where long
  // has 32 bits.
  if (magnitude > 999999999) {
    rt_snprintf(text, sizeof text, "%g ", value);
    return text;
  }
  // Adding half a thousandth before truncating rounds to three decimals and lets the carry reach
  // the whole part: 0.9996 becomes 1.0001 and is written as "1 ".
  const double sum = magnitude + 0.0005;
  const long whole = static_cast<long>(sum);
  const int thousandths = static_cast<int>((sum - static_cast<double>(whole)) * 1000);
  std::string out = value < 0 ? "-" : "";
  out += std::to_string(whole);
  if (thousandths) {
    char decimals[8];
    // Padding to three digits keeps zeros after the point: 12.05 gives 50, then "050", and with
    // the trailing zero dropped "12.05 ".
    rt_snprintf(decimals, sizeof decimals, "%03d", thousandths);
    std::string d = decimals;
    while (!d.empty() && d.back() == '0') d.pop_back();
    out += "." + d;
  }
  return out + " ";
}

namespace {


const char* InheritedName(PdfDictionary* dict, const char* key) {
  PdfItem* value = PdfField_Inherited(dict, key);
  PdfName* name = value ? value->AsName() : nullptr;
  return name ? name->GetText() : nullptr;
}

// The numbers of /C with their stroke and fill operators: "n.. RG n.. rg ".
std::string ColourText(PdfDictionary* annot) {
  PdfArray* c = annot->GetArray("/C");
  const int32_t n = c ? c->Count() : 0;
  const char* stroke = n == 1 ? "G" : n == 3 ? "RG" : n == 4 ? "K" : nullptr;
  // A missing /C or another count of numbers gives an empty text, which the callers read as "no
  // colour".
  if (!stroke) return {};
  const char* fill = n == 1 ? "g" : n == 3 ? "rg" : "k";
  std::string numbers;
  // Each number brings its own trailing space, so the operator can follow at once: [1 0 0] ends up
  // as "1 0 0 RG 1 0 0 rg ".
  for (int32_t i = 0; i < n; ++i) numbers += PdfAppear_ShortReal(c->GetRealOr(i, 0));
  char text[256];
  rt_snprintf(text, sizeof text, "%s%s %s%s ", numbers.c_str(), stroke, numbers.c_str(), fill);
  return text;
}


// A new in-memory form over the rectangle.
PdfStream* NewForm(PdfDoc* doc, const double rect[4]) {
  // /BBox is the annotation's rectangle itself, not one moved to the origin, so content for this
  // form is written in the same coordinates as /Rect and /QuadPoints.
  PdfFakeStream* form = PdfFakeStream::New(doc);
  form->PutName("/Type", "/XObject");
  form->PutName("/Subtype", "/Form");
  form->PutReals("/BBox", rect, 4);
  return form;
}

void WriteText(PdfStream* stream, const std::string& text) {
  FFs* out = stream->OpenWrite();
  out->Write(text.data(), static_cast<int32_t>(text.size()));
  out->Release();
}

// The boxes of the quad points, or the rectangle inset by one unit where they are missing or
// leave the rectangle.
std::string HighlightPath(PdfDictionary* annot, const double r[4]) {
  // The inset takes one unit from each side, hence two from width and height: a rectangle 10 20
  // 110 40 gives "11 21 98 18 re ".
  const std::string rectPath = PdfAppear_ShortReal(r[0] + 1) + PdfAppear_ShortReal(r[1] + 1) +
                               PdfAppear_ShortReal(r[2] - r[0] - 2) + PdfAppear_ShortReal(r[3] - r[1] - 2) + "re ";
  PdfArray* quads = annot->GetArray("/QuadPoints");
  if (!quads) return rectPath;
  const int32_t groups = quads->Count() / 8;
  std::string path;
  for (int32_t g = 0; g < groups; ++g) {
    double xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
      xs[i] = quads->GetRealOr(g * 8 + i * 2, 0);
      ys[i] = quads->GetRealOr(g * 8 + i * 2 + 1, 0);
      // The test is strict, so a point on the rectangle's edge counts as outside, and a coordinate
      // that is not a number fails it as well. Boxes already accepted stay in the path, and the
      // inset rectangle stands in for the remaining groups.
      if (!(xs[i] > r[0] && xs[i] < r[2] && ys[i] > r[1] && ys[i] < r[3])) return path + rectPath;
    }
    // Taking the extremes makes the order of the four corners irrelevant; a slanted quad becomes
    // the upright box around it.
    const double x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    const double y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    char text[256];
    rt_snprintf(text, sizeof text, "%g %g m %g %g l %g %g l %g %g l h\n", x0, y0, x1, y0, x1, y1, x0, y1);
    path += text;
  }
  return path;
}

// Serves both the highlight drawn as an outline, which needs a colour, and link borders, which do
// without one. Colour and rectangle are checked before the form is made, so the early returns have
// nothing to release.
PdfStream* OutlineHighlight(PdfDictionary* annot, int width, bool needColour) {
  std::string colour = ColourText(annot);
  if (colour.empty()) {
    if (needColour) return nullptr;
    colour = " 0 g ";
  }
  double r[4];
  if (!PdfAnnot_ReadRect(annot, r)) return nullptr;
  PdfStream* form = NewForm(annot->GetDoc(), r);
  WriteText(form, "[] 0 d " + std::to_string(width) + " w " + colour + HighlightPath(annot, r) + "S");
  return form;
}

// Fills the highlight boxes at 40 percent opacity so that the page shows through. The opacity
// needs a graphics state resource: AddResource writes the name it is filed under into the buffer,
// and the content must select that same name with gs before it paints.
PdfStream* TranslucentHighlight(PdfDictionary* annot) {
  const std::string colour = ColourText(annot);
  double r[4];
  if (colour.empty() || !PdfAnnot_ReadRect(annot, r)) return nullptr;
  PdfDoc* doc = annot->GetDoc();
  PdfStream* form = NewForm(doc, r);
  PdfDictionary* state = PdfDictionary::New(doc);
  state->PutName("/Type", "/ExtGState");
  state->PutReal("/CA", 0.4);
  state->PutReal("/ca", 0.4);
  PdfDictionary* resources = form->GetDict("/Resources");
  if (!resources) {
    form->Put("/Resources", PdfDictionary::New(doc));
    resources = form->GetDict("/Resources");
  }
  char name[64];
  resources->AddResource("ExtGState", state, name, sizeof name);
  state->Release();  // the resources hold it
  WriteText(form, std::string(name) + " gs " + colour + HighlightPath(annot, r) + "f");
  return form;
}

// Gives a border only to links that have no /AP. /BS takes precedence over /Border, and the width
// is 1 when neither states one.
PdfStream* LinkBorder(PdfDictionary* annot) {
  if (annot->GetRaw("/AP")) return nullptr;
  double width = 1;
  if (PdfDictionary* bs = annot->GetDict("/BS")) {
    width = std::trunc(bs->GetReal("/W", 1));
  } else if (PdfArray* border = annot->GetArray("/Border")) {
    // A fourth element that is not an array suppresses the border; an array with fewer than three
    // elements has no width and gets 1.
    if (border->Count() == 4 && !border->Get(3)->AsArray()) return nullptr;
    width = border->Count() >= 3 ? std::trunc(border->GetRealOr(2, 1)) : 1;
  }
  // Widths were truncated to whole units, so 0.5 became 0 and draws nothing, while 2.7 is drawn as
  // 2. The negated comparison also rejects a value that is not a number, and the upper bound keeps
  // the cast to int in range.
  if (!(width >= 1) || width > 1e6) return nullptr;
  return OutlineHighlight(annot, static_cast<int>(width), false);
}

// Whether the form's /Fields lists the annotation or one of its /Parent fields.
bool ListedAsField(PdfArray* fields, PdfDictionary* annot) {
  std::set<PdfDictionary*> seen;
  // /Fields normally lists the top fields only, so a widget below one is found through its
  // parents.
  for (PdfDictionary* d = annot; d && seen.insert(d).second; d = d->GetDict("/Parent")) {
    if (PdfArray_ContainsItem(fields, d)) return true;
  }
  return false;
}

// Text and choice fields are redrawn from a string /V; a value of another kind answers null and
// leaves the stored appearance in use. Buttons try the stored stream first, then the icon of a
// push button, then a caption from /MK.
PdfStream* FieldAppearance(PdfDictionary* acroForm, PdfAnnot* annot) {
  PdfDictionary* dict = annot->GetDict();
  const char* type = InheritedName(dict, "/FT");
  if (!type) return nullptr;
  if (!std::strcmp(type, "/Tx") || !std::strcmp(type, "/Ch")) {
    PdfItem* value = PdfField_Inherited(dict, "/V");
    return value && value->AsString() ? PdfAnnot_BuildFieldAppearance(acroForm, annot, value->AsString(), 1, nullptr)
                                      : nullptr;
  }
  if (std::strcmp(type, "/Btn") != 0) return nullptr;
  PdfStream* normal = PdfAnnot_GetNormalAppearance(annot);
  if (normal && normal->GetLength() > 8) {
    // The result is the caller's to release, so a stored stream handed out here needs a reference
    // of its own; the same holds for the icon below.
    normal->AddRef();
    return normal;
  }
  PdfDictionary* mk = PdfField_MK(dict, acroForm);
  if (!mk) return nullptr;
  PdfItem* flags = PdfField_Inherited(dict, "/Ff");
  const int32_t ff = flags && flags->AsInteger() ? flags->AsInteger()->Get() : 0;
  if (ff & 0x10000) {
    if (PdfStream* icon = mk->GetStream("/I")) {
      icon->AddRef();
      return icon;
    }
  }
  PdfItem* captionItem = mk->Get("/CA");
  PdfString* caption = captionItem ? captionItem->AsString() : nullptr;
  if (ff & 0x8000) {
    // A radio button shows its caption only when it is the one turned on.
    PdfDictionary* parent = dict->GetDict("/Parent");
    const char* on = parent ? parent->GetName("/V") : nullptr;
    const char* state = dict->GetName("/AS");
    if (!on || !state || std::strcmp(on, state) != 0) caption = nullptr;
  } else if (!(ff & 0x10000)) {
    if (!InheritedName(dict, "/V")) caption = nullptr;  // a check box that is not set
  }
  // The builder is called even when the caption was dropped, since background and border do not
  // depend on it.
  return PdfAnnot_BuildFieldAppearance(acroForm, annot, caption, 0, nullptr);
}

}  // namespace

PdfStream* PdfAnnot_GetNormalAppearance(PdfAnnot* annot) {
  PdfDictionary* dict = annot->GetDict();
  PdfDictionary* ap = dict->GetDict("/AP");
  PdfItem* normal = ap ? ap->Get("/N") : nullptr;
  if (!normal) return nullptr;
  if (PdfStream* stream = normal->AsStream()) return stream;
  PdfDictionary* states = normal->AsDictionary();
  if (!states) return nullptr;
  const char* state = dict->GetName("/AS");
  // /AS is the annotation's own state; the inherited /V is consulted only without it. A state that
  // the dictionary has no stream for ends at /Off, and at null if that is missing too.
  if (!state) state = InheritedName(dict, "/V");
  if (!state) state = "/Off";
  if (PdfStream* chosen = states->GetStream(state)) return chosen;
  return states->GetStream("/Off");
}

PdfStream* PdfAnnot_GenerateAppearance(PdfAnnot* annot) {
  PdfDictionary* dict = annot->GetDict();
  switch (annot->GetType()) {
    case kAnnotHighlight:
      // Over wins when both options are on. With neither, a highlight goes on to the form test
      // below.
      if (PdfAnnots_HighlightOver()) return TranslucentHighlight(dict);
      if (PdfAnnots_HighlightUnder()) return OutlineHighlight(dict, 2, true);
      break;
    case kAnnotLink:
      if (PdfStream* border = LinkBorder(dict)) return border;
      break;
    default:
      break;
  }
  PdfDictionary* catalog = dict->GetDoc() ? dict->GetDoc()->GetRoot() : nullptr;
  PdfDictionary* acroForm = catalog ? catalog->GetDict("/AcroForm") : nullptr;
  // With /NeedAppearances set this branch is final: an annotation outside /Fields answers null
  // here and does not reach the free-text case.
  if (acroForm && acroForm->GetBool("/NeedAppearances", 0)) {
    PdfArray* fields = acroForm->GetArray("/Fields");
    return fields && ListedAsField(fields, dict) ? FieldAppearance(acroForm, annot) : nullptr;
  }
  if (annot->GetType() == kAnnotFreeText && !PdfAnnot_GetNormalAppearance(annot)) {
    if (dict->GetRaw("/RC")) return PdfAnnot_BuildFieldAppearance(acroForm, annot, nullptr, 0, nullptr);
    return PdfAnnot_BuildFieldAppearance(acroForm, annot, annot->GetContents(), 1, nullptr);
  }
  return nullptr;
}

PdfStream* PdfAnnot::GetAppearance(bool* generated) {
  PdfStream* made = PdfAnnot_GenerateAppearance(this);
  // A caller that passes null cannot tell whether it owes a release. The flag also reads true for
  // a stored button stream that the generator handed out with an added reference.
  if (generated) *generated = made != nullptr;
  return made ? made : PdfAnnot_GetNormalAppearance(this);
}

}  // namespace pdfengine
