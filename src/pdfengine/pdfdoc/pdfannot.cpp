#include "pdfengine/pdfdoc/pdfannot.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/pdfdoc/pdfattach.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfAction, Generic);
GCO_DEFINE_CLASS(PdfAnnot, Generic);
GCO_DEFINE_CLASS(PdfLink, PdfAnnot);
GCO_DEFINE_CLASS(PdfAnnots, Generic);

namespace {

constexpr const char* kAnnotTypes[] = {"Text", "FreeText", "Link", "Line", "Square", "Circle", "Highlight",
                                       "Underline", "Squiggly", "StrikeOut", "Stamp", "Ink", "Popup",
                                       "FileAttachment", "Sound", "Movie", "Widget", "PrinterMark", "TrapNet",
                                       "Watermark", "3D"};
constexpr const char* kActionTypes[] = {"GoTo", "GoToR", "GoToE", "Launch", "Thread", "URI", "Sound", "Movie",
                                        "Hide", "Named", "SubmitForm", "ResetForm", "ImportData", "JavaScript",
                                        "SetOCGState", "Rendition", "Trans"};
constexpr struct {
  const char* name;
  int parameters;
} kDestViews[] = {{"XYZ", 3}, {"Fit", 0}, {"FitH", 1}, {"FitV", 1}, {"FitR", 4}, {"FitB", 0}, {"FitBH", 1}, {"FitBV", 1}};
constexpr const char* kBorderStyles[] = {"S", "D", "B", "I", "U"};
constexpr const char* kFileSpecKeys[] = {"/F", "/DOS", "/Unix", "/Mac", "/UF"};
constexpr int kCount(auto& table) { return static_cast<int>(sizeof table / sizeof table[0]); }

// A name's position plus one in the table, compared without the slash; 0 when absent.
template <size_t N>
int TablePosition(const char* const (&table)[N], const char* name) {
  if (!name) return 0;
  if (*name == '/') ++name;
  for (size_t i = 0; i < N; ++i) {
    if (std::strcmp(table[i], name) == 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

int ViewPosition(const char* name) {
  if (!name) return 0;
  if (*name == '/') ++name;
  for (int i = 0; i < kCount(kDestViews); ++i) {
    if (std::strcmp(kDestViews[i].name, name) == 0) return i + 1;
  }
  return 0;
}

thread_local bool tHighlightOver = false;
thread_local bool tHighlightUnder = false;
// The annotation dictionaries whose links are being made on this thread: an embedded go-to
// chain that comes back to one of them ends.
thread_local std::set<PdfDictionary*>* tLinksInProgress = nullptr;

PdfDictionary* DictOf(PdfItem* item) { return item ? item->AsDictionary() : nullptr; }

}  // namespace

const char* PdfAnnot_TypeName(int type) { return type >= 1 && type <= kCount(kAnnotTypes) ? kAnnotTypes[type - 1] : nullptr; }
const char* PdfAction_TypeName(int type) {
  return type >= 1 && type <= kCount(kActionTypes) ? kActionTypes[type - 1] : nullptr;
}
const char* PdfDest_ViewName(int view) { return view >= 1 && view <= kCount(kDestViews) ? kDestViews[view - 1].name : nullptr; }

bool PdfAnnots_HighlightOver() { return tHighlightOver; }
bool PdfAnnots_HighlightUnder() { return tHighlightUnder; }

// ---------------------------------------------------------------- PdfAction

PdfAction* PdfAction::FromDict(PdfDictionary* dict) {
  if (!dict) return nullptr;
  if (auto* existing = gco_Cast<PdfAction>(dict->GetAttached())) return existing;
  auto* action = gco_New<PdfAction>();
  action->fDict = dict;
  action->fType = TablePosition(kActionTypes, dict->GetName("/S"));
  dict->SetAttached(action);
  return action;
}

// ---------------------------------------------------------------- destinations

int PdfDest_Resolve(PdfItem* dest, PdfDoc* doc, PdfDestination* out) {
  *out = PdfDestination{};
  PdfItem* value = dest ? dest->Resolve() : nullptr;
  PdfArray* explicitDest = value ? value->AsArray() : nullptr;
  if (!explicitDest && value && doc) {
    PdfItem* found = nullptr;
    if (PdfName* name = value->AsName()) {
      PdfDictionary* catalog = doc->GetRoot();
      PdfDictionary* dests = catalog ? catalog->GetDict("/Dests") : nullptr;
      found = dests ? dests->Get(name->GetText()) : nullptr;
    } else if (PdfString* key = value->AsString()) {
      found = doc->LookupName("/Dests", key);
    }
    if (PdfDictionary* d = DictOf(found)) found = d->Get("/D");
    explicitDest = found ? found->AsArray() : nullptr;
  }
  if (!explicitDest || explicitDest->Count() < 1) return 0;

  PdfItem* first = explicitDest->GetRaw(0);
  if (first && first->AsInteger()) {
    out->page = first->AsInteger()->Get();
  } else if (first && doc) {
    PdfItem* target = first->Resolve();
    const int32_t number = first->AsIndirect() ? first->GetObjNum() : (target ? target->GetObjNum() : 0);
    if (number > 0) out->page = doc->FindPage(number);
  }
  out->view = explicitDest->Count() > 1 ? ViewPosition(explicitDest->GetName(1)) : 0;
  auto real = [&](int32_t index, double fallback) { return explicitDest->GetRealOr(index, fallback); };
  switch (out->view) {
    case kDestXYZ:
      out->rect[0] = real(2, -1);
      out->rect[3] = real(3, -1);
      out->zoom = real(4, 0);
      break;
    case kDestFitH:
    case kDestFitBH:
      out->rect[3] = real(2, -1);
      break;
    case kDestFitV:
    case kDestFitBV:
      out->rect[0] = real(2, -1);
      break;
    case kDestFitR:
      for (int i = 0; i < 4; ++i) out->rect[i] = real(2 + i, -1);
      break;
    default:
      break;
  }
  return out->page >= 0 ? out->view : 0;
}

// ---------------------------------------------------------------- PdfAnnot

PdfAnnot* PdfAnnot::Create(ClassRecord* c, int32_t page, PdfDictionary* dict, int type, PdfAction* action) {
  auto* annot = static_cast<PdfAnnot*>(Generic::New(c));
  annot->fDict = dict;
  annot->fPage = page;
  annot->fType = type;
  annot->fAction = action;
  int32_t length = 0;
  annot->fName = reinterpret_cast<const char*>(dict->GetString("/NM", &length));
  dict->SetAttached(annot);
  return annot;
}

PdfAnnot* PdfAnnot::FromDict(int32_t page, PdfDictionary* dict) {
  if (!dict) return nullptr;
  if (auto* existing = gco_Cast<PdfAnnot>(dict->GetAttached())) return existing;
  const char* subtype = dict->GetName("/Subtype");
  if (!subtype) return nullptr;
  const int type = TablePosition(kAnnotTypes, subtype);
  PdfAction* action = nullptr;
  if (type != kAnnotMovie) {
    action = PdfAction::FromDict(dict->GetDict("/A"));
    if (action && !rt_OptGetBool("PdfLinkAnnotations", true)) return nullptr;
    if (PdfLink* link = PdfLink::FromDict(page, dict, type, action)) return link;
  }
  return Create(&gClass, page, dict, type, action);
}

int PdfAnnot::GetRect(double rect[4]) { return PdfAnnot_ReadRect(fDict, rect); }

int PdfAnnot_ReadRect(PdfDictionary* annot, double rect[4]) {
  double r[4];
  if (annot->GetReals("/Rect", r, 4) != 4) return 0;
  rect[0] = std::min(r[0], r[2]);
  rect[1] = std::min(r[1], r[3]);
  rect[2] = std::max(r[0], r[2]);
  rect[3] = std::max(r[1], r[3]);
  return 1;
}

namespace {

PdfPage* PageOf(PdfDictionary* dict, int32_t index) {
  PdfDoc* doc = dict->GetDoc();
  if (!doc || index < 0 || index >= doc->GetPageCount()) return nullptr;
  return doc->GetPage(index);
}

}  // namespace

int PdfAnnot::GetDisplayRect(double rect[4]) {
  if (!GetRect(rect)) return 0;
  PdfPage* page = PageOf(fDict, fPage);
  if (!page || page->GetRotate() == 0 || (GetFlags() & kAnnotNoRotate)) return 1;
  double box[4], m[6];
  page->GetPageMatrix(box, m);
  const double xs[2] = {rect[0], rect[2]}, ys[2] = {rect[1], rect[3]};
  double out[4] = {1e300, 1e300, -1e300, -1e300};
  for (const double x : xs) {
    for (const double y : ys) {
      const double tx = m[0] * x + m[2] * y + m[4], ty = m[1] * x + m[3] * y + m[5];
      out[0] = std::min(out[0], tx);
      out[1] = std::min(out[1], ty);
      out[2] = std::max(out[2], tx);
      out[3] = std::max(out[3], ty);
    }
  }
  std::memcpy(rect, out, sizeof out);
  return 1;
}

int PdfAnnot::GetNoRotateMatrix(double matrix[6], double rect[4]) {
  if (!(GetFlags() & kAnnotNoRotate)) return 0;
  PdfPage* page = PageOf(fDict, fPage);
  const int32_t angle = page ? page->GetRotate() : 0;
  if (angle != 90 && angle != 180 && angle != 270) return 0;
  const double c = angle == 180 ? -1 : 0, s = angle == 90 ? 1 : (angle == 270 ? -1 : 0);
  const double m[6] = {c, s, -s, c, 0, 0};
  std::memcpy(matrix, m, sizeof m);
  const double x0 = rect[0], y1 = rect[3], w = rect[2] - rect[0], h = rect[3] - rect[1];
  if (angle == 90) {
    rect[0] = x0, rect[2] = x0 + h, rect[1] = y1, rect[3] = y1 + w;
  } else if (angle == 180) {
    rect[0] = x0 - w, rect[2] = x0, rect[1] = y1, rect[3] = y1 + h;
  } else {
    rect[0] = x0 - h, rect[2] = x0, rect[1] = y1 - w, rect[3] = y1;
  }
  return 1;
}

PdfString* PdfAnnot::GetContents() {
  PdfItem* item = fDict->Get("/Contents");
  return item ? item->AsString() : nullptr;
}

PdfString* PdfAnnot::GetTitle() {
  PdfItem* item = fDict->Get("/T");
  return item ? item->AsString() : nullptr;
}

int32_t PdfAnnot::GetFlags() { return fDict->GetInt("/F", 0); }

int PdfAnnot::IsViewable() { return (GetFlags() & (kAnnotInvisible | kAnnotHidden | kAnnotNoView)) == 0; }

int PdfAnnot::IsPrintable() {
  const int32_t f = GetFlags();
  return (f & kAnnotPrint) && !(f & (kAnnotInvisible | kAnnotHidden));
}

// ---------------------------------------------------------------- PdfLink

namespace {

// The annotation an embedded go-to without /N names on another page: /P a page number or a
// page reference, /A an index into its list or an /NM text.
PdfAnnot* AnnotOnOtherPage(PdfDoc* doc, PdfDictionary* target) {
  PdfItem* p = target->GetRaw("/P");
  PdfItem* a = target->Get("/A");
  if (!doc || !p || !a) return nullptr;
  int32_t pageIndex = -1;
  if (p->AsInteger()) pageIndex = p->AsInteger()->Get();
  else if (p->AsIndirect()) pageIndex = doc->FindPage(p->GetObjNum());
  if (pageIndex < 0 || pageIndex >= doc->GetPageCount()) return nullptr;
  PdfPage* page = doc->GetPage(pageIndex);
  PdfAnnots* list = page ? PdfAnnots::New(page) : nullptr;
  if (!list) return nullptr;
  if (a->AsInteger()) return list->Get(a->AsInteger()->Get());
  int32_t length = 0;
  const uint8_t* name = a->AsString() ? a->AsString()->GetData(&length) : nullptr;
  return name ? list->FindByName(reinterpret_cast<const char*>(name)) : nullptr;
}

}  // namespace

PdfLink* PdfLink::FromDict(int32_t page, PdfDictionary* dict, int type, PdfAction* action) {
  PdfDoc* doc = dict->GetDoc();
  std::set<PdfDictionary*> ownInProgress;
  if (!tLinksInProgress) tLinksInProgress = &ownInProgress;
  struct Reset {
    std::set<PdfDictionary*>* own;
    PdfDictionary* dict;
    ~Reset() {
      tLinksInProgress->erase(dict);
      if (tLinksInProgress == own) tLinksInProgress = nullptr;
    }
  };
  if (!tLinksInProgress->insert(dict).second) return nullptr;
  Reset reset{&ownInProgress, dict};

  PdfItem* target = nullptr;
  PdfItem* destItem = nullptr;
  PdfDoc* resolveIn = doc;
  if (type == kAnnotFileAttachment) target = dict->Get("/FS");
  if (!action && type == kAnnotLink) destItem = dict->Get("/Dest");
  if (action) {
    PdfDictionary* a = action->GetDict();
    switch (action->GetType()) {
      case kActionGoTo:
        destItem = a->Get("/D");
        break;
      case kActionGoToR:
        target = a->Get("/F");
        destItem = a->Get("/D");
        resolveIn = nullptr;  // the destination is in another file: only page numbers resolve
        break;
      case kActionGoToE: {
        if (PdfItem* f = a->Get("/F")) {
          target = f;
          break;
        }
        PdfDictionary* t = a->GetDict("/T");
        const char* relation = t ? t->GetName("/R") : nullptr;
        if (!relation || relation[1] != 'C') return nullptr;
        int32_t length = 0;
        if (const uint8_t* n = t->GetString("/N", &length)) {
          PdfAttachments* files = PdfAttachments::New(doc);
          const std::string wanted = PdfText_ToUtf8(n, length);
          PdfAttachment* file = files ? files->Find(wanted.c_str()) : nullptr;
          if (!file) return nullptr;
          auto* link = static_cast<PdfLink*>(Create(&gClass, page, dict, type, action));
          link->fDestItem = a->Get("/D");
          if (link->fDestItem) link->ResolveDest(doc);
          link->fTarget = t;
          link->fEmbedded = file->GetStream();
          link->fTargetText = reinterpret_cast<const char*>(n);
          link->fTargetLength = length;
          return link;
        }
        PdfAnnot* other = AnnotOnOtherPage(doc, t);
        return other ? other->AsLink() : nullptr;
      }
      case kActionLaunch:
        target = a->Get("/F");
        break;
      case kActionURI:
        target = a->Get("/URI");
        break;
      default:
        return nullptr;
    }
  }
  if (!destItem && !target) return nullptr;

  auto* link = static_cast<PdfLink*>(Create(&gClass, page, dict, type, action));
  link->fDestItem = destItem;
  if (destItem) link->ResolveDest(resolveIn);
  link->fTarget = target;
  PdfItem* text = target;
  if (PdfDictionary* spec = DictOf(target)) {
    text = nullptr;
    for (const char* key : kFileSpecKeys) {
      if (PdfItem* name = spec->Get(key); name && name->AsString()) {
        text = name;
        PdfDictionary* ef = spec->GetDict("/EF");
        link->fEmbedded = ef ? ef->GetStream(key) : nullptr;
        break;
      }
    }
  }
  if (PdfString* s = text ? text->AsString() : nullptr) {
    link->fTargetText = reinterpret_cast<const char*>(s->GetData(&link->fTargetLength));
  }
  if (action && action->GetType() == kActionURI) {
    link->fIsUri = 1;
    link->fIsMap = action->GetDict()->GetBool("/IsMap", 0);
    PdfDictionary* catalog = doc ? doc->GetRoot() : nullptr;
    int32_t length = 0;
    link->fBaseUri = catalog ? reinterpret_cast<const char*>(catalog->GetString("/URI/Base", &length)) : nullptr;
  }
  return link;
}

const char* PdfLink::GetTargetText(int32_t* length) const {
  if (length) *length = fTargetLength;
  return fTargetText;
}

int PdfLink::HasDest() const {
  if (!fDestItem) return 0;
  return fDest.page >= 0 ? 1 : -1;
}

int PdfLink::GetDestView(double rect[4], double* zoom) const {
  if (rect) std::memcpy(rect, fDest.rect, sizeof fDest.rect);
  if (zoom) *zoom = fDest.zoom;
  return fDest.view;
}

int PdfLink::ResolveDest(PdfDoc* doc) { return PdfDest_Resolve(fDestItem, doc, &fDest); }

FFs* PdfLink::OpenEmbeddedFile() { return fEmbedded ? fEmbedded->OpenRead() : nullptr; }

// ---------------------------------------------------------------- PdfAnnots

PdfAnnots* PdfAnnots::New(PdfPage* page) {
  PdfArray* annots = page && page->GetDict() ? page->GetDict()->GetArray("/Annots") : nullptr;
  if (!annots) return nullptr;
  if (auto* existing = gco_Cast<PdfAnnots>(annots->GetAttached())) return existing;
  // Every entry of /Annots stays in the list, whatever the interactive form lists as fields:
  // widgets and other annotations alike are drawn and reported.
  tHighlightOver = rt_OptGetBool("PdfHighlightOver", tHighlightOver);
  tHighlightUnder = rt_OptGetBool("PdfHighlightUnder", tHighlightUnder);
  auto* list = gco_New<PdfAnnots>();
  list->fPage = page;
  list->fAnnots = annots;
  annots->SetAttached(list);
  return list;
}

int32_t PdfAnnots::Count() const { return fAnnots->Count(); }

PdfAnnot* PdfAnnots::Get(int32_t index) {
  if (index < 0 || index >= Count()) return nullptr;
  return PdfAnnot::FromDict(fPage->GetIndex(), DictOf(fAnnots->Get(index)));
}

PdfAnnot* PdfAnnots::FindByName(const char* name) {
  for (int32_t i = 0; i < Count(); ++i) {
    PdfAnnot* annot = Get(i);
    if (annot && annot->GetName() && rt_stricmp(annot->GetName(), name) == 0) return annot;
  }
  return nullptr;
}

void PdfAnnots::Purge() { fAnnots->Purge(); }

int PdfAnnots::ArrayHolds(PdfArray* array, const PdfItem* item) {
  for (int32_t i = 0; array && i < array->Count(); ++i) {
    if (array->Get(i) == item) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- creation

PdfString* PdfAnnot_Text(PdfDoc* doc, const char* text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  if (bytes[0] != 0xFE || bytes[1] != 0xFF) return PdfString::New(doc, text, 0);
  int32_t length = 2;
  while (bytes[length] != 0 || bytes[length + 1] != 0) length += 2;
  return PdfString::New(doc, text, length);
}

namespace {

// The dictionary of the page an annotation or a destination goes to: RangeCheck outside the
// document, undefinedobject for a page a damaged page tree counts but does not have.
PdfDictionary* MarkedPage(PdfDoc* doc, int32_t page) {
  PdfPage* pageObject = doc->GetPage(page);
  if (!pageObject) RaiseError<PDE>(PDE::undefinedobject);
  return pageObject->GetDict();
}

}  // namespace

PdfDictionary* PdfAnnot_New(PdfDoc* doc, int32_t page, int type, const double rect[4], const char* title,
                            const char* contents) {
  if (type < 1 || type > kCount(kAnnotTypes)) rt_Fatal("assert: type >= 0 && type < numberof(gAnnotTypes)");
  PdfDictionary* pageDict = MarkedPage(doc, page);  // before anything is made: it may raise
  PdfDictionary* annot = PdfDictionary::New(doc);
  annot->PutName("/Type", "/Annot");
  annot->PutName("/Subtype", kAnnotTypes[type - 1]);
  if (type == kAnnotText) annot->Put("/M", PdfString::NewDateNow(doc));
  annot->PutReals("/Rect", rect, 4);
  if (contents) annot->Put("/Contents", PdfAnnot_Text(doc, contents));
  if (title) annot->Put("/T", PdfAnnot_Text(doc, title));
  annot->PutInt("/F", kAnnotPrint);
  annot->MakeIndirect();
  PdfArray* annots = pageDict->GetArray("/Annots");
  if (!annots) {
    annots = PdfArray::New(doc);
    annots->MakeIndirect();
    pageDict->Put("/Annots", annots);
    annots->Release();  // the document holds it
  }
  annots->Append(annot);
  return annot;
}

void PdfAnnot_SetBorder(PdfDictionary* annot, int style, double width) {
  if (style < 0 || style >= kCount(kBorderStyles)) {
    rt_Fatal("assert: (int)d >= 0 && (int)d < (int)numberof(gBorderTypes)");
  }
  PdfDoc* doc = annot->GetDoc();
  if (width == 0) {
    const int32_t none[3] = {0, 0, 0};
    annot->PutInts("/Border", none, 3);
    return;
  }
  PdfDictionary* bs = PdfDictionary::New(doc);
  bs->PutName("/S", kBorderStyles[style]);
  bs->PutReal("/W", width);
  if (style == kBorderDashed) {
    const int32_t dash[2] = {3, 2};
    bs->PutInts("/D", dash, 2);
  }
  annot->Put("/BS", bs);
}

PdfArray* PdfAnnot_NewDest(PdfDoc* doc, int32_t page, int view, const double* params) {
  if (view == 0) return nullptr;
  if (view < 0 || view > kCount(kDestViews)) rt_Fatal("assert: d >= 0 && d < (int)numberof(gDestTypes)");
  PdfDictionary* pageDict = MarkedPage(doc, page);
  PdfArray* dest = PdfArray::New(doc);
  dest->Append(PdfIndirect::New(doc, pageDict->GetObjNum(), pageDict->GetGeneration()));
  dest->PutName(1, kDestViews[view - 1].name);
  for (int i = 0; i < kDestViews[view - 1].parameters; ++i) {
    if (params[i] < 0) dest->PutNull(2 + i);
    else dest->PutReal(2 + i, params[i]);
  }
  return dest;
}

PdfDictionary* PdfAnnot_NewUriLink(PdfDoc* doc, int32_t page, const double rect[4], const char* uri) {
  PdfDictionary* link = PdfAnnot_New(doc, page, kAnnotLink, rect, nullptr, nullptr);
  PdfDictionary* action = PdfDictionary::New(doc);
  action->PutName("/S", "/URI");
  action->Put("/URI", PdfAnnot_Text(doc, uri));
  link->Put("/A", action);
  return link;
}

void PdfAnnot_AddNamedDest(PdfDoc* doc, const char* name, PdfItem* dest) {
  PdfDictionary* catalog = doc->GetRoot();
  rt_Check(catalog != nullptr, "assert: root");
  PdfDictionary* dests = catalog->GetDict("/Dests");
  if (!dests) {
    dests = PdfDictionary::New(doc);
    dests->MakeIndirect();
    catalog->Put("/Dests", dests);
    dests->Release();
  }
  dests->Put(name, dest);
}

PdfDictionary* PdfAnnot_NewTextNote(PdfDoc* doc, int32_t page, const double* colour, const double rect[4],
                                    const double popupRect[4], const char* title, const char* subject,
                                    const char* contents, int open) {
  PdfDictionary* note = PdfAnnot_New(doc, page, kAnnotText, rect, title, contents);
  PdfDictionary* popup = PdfAnnot_New(doc, page, kAnnotPopup, popupRect, nullptr, nullptr);
  note->Put("/Popup", popup);
  popup->PutRef("/Parent", note);
  if (subject) note->Put("/Subj", PdfAnnot_Text(doc, subject));
  if (colour) note->PutReals("/C", colour, 3);
  if (open) popup->PutBool("/Open", 1);
  popup->Release();  // the document holds it
  return note;
}

PdfDictionary* PdfAnnot_NewButtonField(PdfDoc* doc, int32_t page, const double rect[4], const char* name,
                                       const char* tooltip) {
  PdfDictionary* widget = PdfAnnot_New(doc, page, kAnnotWidget, rect, nullptr, nullptr);
  widget->PutName("/FT", "/Btn");
  widget->PutName("/H", "/N");
  widget->PutInt("/Ff", 0x10000);
  widget->Put("/T", PdfAnnot_Text(doc, name ? name : ""));
  if (tooltip && tooltip[0]) widget->Put("/TU", PdfAnnot_Text(doc, tooltip));
  PdfDeferredStream* face = PdfDeferredStream::New(doc);
  face->PutName("/Type", "/XObject");
  face->PutName("/Subtype", "/Form");
  face->PutInt("/FormType", 1);
  face->PutReals("/BBox", rect, 4);
  FFs* out = face->OpenWrite();
  out->PutString("% mt\n");
  out->Release();
  PdfDictionary* ap = PdfDictionary::New(doc);
  ap->Put("/N", face);
  widget->Put("/AP", ap);
  face->Release();  // the document holds it
  return widget;
}

}  // namespace pdfengine
