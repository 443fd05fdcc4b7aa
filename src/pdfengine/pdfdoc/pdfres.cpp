/*
 * Resolves resource names by searching from one PdfRes outwards through its parents, and builds
 * the engine object for what is found. Fonts, patterns and shadings share one path: AttachedOf
 * answers an object built earlier, otherwise the new one goes through Attach, and either way the
 * caller owns a reference. GetXObject instead answers a borrowed handle and consults fUseCache
 * first. The dictionary and parent are held without references, so both must outlive the PdfRes.
 */
#include "pdfengine/pdfdoc/pdfres.h"

#include <cstring>
#include <strings.h>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/oblist.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/fntpt3.h"
#include "pdfengine/pdfdoc/pdflex.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfpattern.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdfxobject.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfRes, Generic);

namespace {

// The object attached to a container, with a reference of the caller's own, when it is of the
// class; else null.
template <class T>
T* AttachedOf(PdfSmart* container) {
  // An attached object of another class counts as a miss, and the null then passes through
  // gco_AddRef.
  T* object = gco_Cast<T>(container->GetAttached());
  gco_AddRef(object);
  return object;
}

// Attaches a new object to its container (which takes the creation reference) and answers it
// with a further reference.
template <class T>
T* Attach(PdfSmart* container, T* object) {
  // A maker that gives null leaves the container as it was, so the next request tries again.
  if (!object) return nullptr;
  container->SetAttached(object);
  // The count goes from one, now the container's, to two, the second being the caller's to
  // release.
  object->AddRef();
  return object;
}

}  // namespace

PdfRes* PdfRes::New(PdfDictionary* dictionary, PdfRes* parent) {
  auto* res = gco_New<PdfRes>();
  res->fDictionary = dictionary;
  res->fParent = parent;
  res->fHasBox = dictionary ? dictionary->GetBBox(res->fBox) : 0;
  // Read once here, so a later change of the option does not reach resources that already exist.
  res->fBlockICC = rt_Options::GetBool("PdfBlockICC", false);
  return res;
}

PdfRes* PdfRes::ForPage(PdfPage* page) {
  // Without a parent, the page ends the search chain; its crop box then overwrites any box New
  // took from the dictionary.
  PdfRes* res = New(page->GetResources(), nullptr);
  res->fHasBox = 1;
  page->GetBox(kCropBox, res->fBox);
  res->fRotate = page->GetRotate();
  return res;
}

int PdfRes::GetBox(double box[4]) const {
  if (fHasBox) std::memcpy(box, fBox, sizeof fBox);
  return fHasBox;
}

PdfItem* PdfRes::Lookup(const char* category, const char* name) {
  // An enclosing chain is made by content nesting; it is walked without recursion.
  for (PdfRes* res = this; res; res = res->fParent) {
    // A category that lacks the name, or holds null for it, does not hide an outer one: a form
    // without /F1 in its /Font still gets the page's.
    PdfDictionary* group = res->fDictionary ? res->fDictionary->GetDict(category) : nullptr;
    PdfItem* item = group ? group->Get(name) : nullptr;
    if (item && !item->IsNull()) return item;
  }
  return nullptr;
}

PdfDictionary* PdfRes::LookupDict(const char* category, const char* name) {
  PdfItem* item = Lookup(category, name);
  // The nearest item settles the search: if it is of the wrong type the answer is null, even when
  // an outer dictionary has a fitting one.
  return item ? item->AsDictionary() : nullptr;
}

PdfStream* PdfRes::LookupStream(const char* category, const char* name) {
  PdfItem* item = Lookup(category, name);
  return item ? item->AsStream() : nullptr;
}

PdfDictionary* PdfRes::GetProperties(const char* name) { return LookupDict("/Properties", name); }

PdfXObject* PdfRes::GetXObject(const char* name) {
  PdfStream* stream = LookupStream("/XObject", name);
  if (!stream) return nullptr;
  if (fUseCache) {
    if (auto* handle = gco_Cast<PdfXObject>(stream->GetAttached())) return handle;
  }
  const char* type = stream->GetName("/Type");
  // /Type may be absent, but when present it must be a name equal to /XObject, ignoring case; a
  // value that is no name is refused too.
  if (stream->Get("/Type") && (!type || strcasecmp(type, "/XObject") != 0)) {
    RaiseErrorMsg<PdfException>(PdfException::SyntaxError, "XObject of another /Type");
  }
  const char* subtype = stream->GetName("/Subtype");
  if (!subtype) RaiseErrorMsg<PdfException>(PdfException::SyntaxError, "XObject without /Subtype");
  if (!std::strcmp(subtype, "/Image")) return PdfXObject::New(PdfImageXObject::Class(), stream);
  if (!std::strcmp(subtype, "/Form")) return PdfXObject::New(PdfFormXObject::Class(), stream);
  if (!std::strcmp(subtype, "/PS")) return nullptr;  // PostScript XObjects are not drawn
  RaiseErrorMsg<PdfException>(PdfException::SyntaxError, "XObject of an unknown /Subtype");
}

Fnt* PdfRes::MakeFont(PdfDictionary* font) {
  if (Fnt* made = AttachedOf<Fnt>(font)) return made;
  const char* subtype = font->GetName("/Subtype");
  if (!subtype) RaiseErrorMsg<PDE>(PDE::invalidresource, "font without /Subtype");
  Fnt* made = nullptr;
  // Simple fonts (TrueType, Type 1, multiple master and the empty subtype some writers leave)
  // need a name; Type 3 and composite fonts may have none.
  if (!std::strcmp(subtype, "/TrueType")) {
    made = FntPT1::NewEx(font, FntPT1::kTrueType, font);
  } else if (!std::strcmp(subtype, "/Type1") || !std::strcmp(subtype, "/") || !std::strcmp(subtype, "/MMType1")) {
    made = FntPT1::New(font);
  } else if (!std::strcmp(subtype, "/Type0")) {
    made = FntPT0_New(font);
  } else if (!std::strcmp(subtype, "/Type3")) {
    made = FntPT3::New(font);
  } else {
    RaiseErrorMsg<PDE>(PDE::notimplemented, subtype);
  }
  return Attach(font, made);
}

Fnt* PdfRes::GetFont(const char* name) {
  PdfDictionary* dictionary = LookupDict("/Font", name);
  if (!dictionary) {
    PdfDoc* doc = fDictionary ? fDictionary->GetDoc() : nullptr;
    PdfItem* substitute = PdfItem_ParseText(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    // No object of the file holds this parsed dictionary, so the PdfRes takes it over; the font
    // made below is attached to it.
    OwnershipList::Own(this, substitute);
    dictionary = substitute->AsDictionary();
  }
  Fnt* font = MakeFont(dictionary);
  if (!font) return nullptr;
  const char* subtype = dictionary->GetName("/Subtype");
  char* fontName = font->GetName();
  // A nameless font takes its resource name without the slash, "/F1" giving "F1"; Type 3 alone
  // stays nameless. The font is shared through its dictionary, so the first name given remains
  // when another resource name leads to it.
  if ((!subtype || std::strcmp(subtype, "/Type3") != 0) && !*fontName) {
    rt_strcatz(fontName, Fnt::kNameSize - 1, *name == '/' ? name + 1 : name);
  }
  return font;
}

PdfPattern* PdfRes::GetPattern(const char* name) {
  PdfDictionary* dictionary = LookupDict("/Pattern", name);
  // Unlike a missing font, a missing pattern has no substitute and raises an error carrying the
  // name.
  if (!dictionary) RaiseErrorMsg<PDE>(PDE::invalidresource, name);
  if (PdfPattern* pattern = AttachedOf<PdfPattern>(dictionary)) return pattern;
  return Attach(dictionary, PdfPattern::FromDict(dictionary));
}

PdfShade* PdfRes::GetShading(const char* name) {
  PdfDictionary* dictionary = LookupDict("/Shading", name);
  if (!dictionary) RaiseErrorMsg<PDE>(PDE::invalidresource, name);
  if (PdfShade* shading = AttachedOf<PdfShade>(dictionary)) return shading;
  return Attach(dictionary, PdfShade::New(dictionary, true));
}

// The previous value lets a caller restore the setting afterwards. It governs XObject handles and
// colour spaces asked for through this object, not its parents; fonts, patterns and shadings are
// reused regardless.
int PdfRes::SetUseCache(int flag) {
  const int previous = fUseCache;
  fUseCache = flag;
  return previous;
}

}  // namespace pdfengine
