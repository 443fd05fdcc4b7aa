// The colour-space factory of the resources: names and arrays to colour spaces. Spaces made from
// arrays and ICC profile streams are attached to them and handed out as clones, so each is
// built once per document load (unless the resources turned their cache off).
#include <cstring>
#include <string>
#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/clrsep.h"
#include "pdfengine/gfx/function.h"
#include "pdfengine/pdfdoc/clricc.h"
#include "pdfengine/pdfdoc/pdfpattern.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdffunc.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

// Colour spaces nest through their alternates and bases; a file could make them loop.
constexpr int kMaxNesting = 8;

[[noreturn]] void Malformed(const char* why) { RaiseErrorMsg<PdfException>(PdfException::SyntaxError, why); }

bool NameIs(const char* name, const char* full, const char* abbreviation, bool inlineImage) {
  return !std::strcmp(name, full) || (inlineImage && !std::strcmp(name, abbreviation));
}

bool UseCache(PdfRes* resources) { return !resources || resources->UseCache(); }

bool BlockICC(PdfRes* resources) {
  return resources ? resources->BlockICC() : rt_Options::GetBool("PdfBlockICC", false);
}

// A clone of the colour space attached to the container, or null.
Clr* CachedClone(PdfSmart* container) {
  auto* cached = gco_Cast<Clr>(container->GetAttached());
  return cached ? static_cast<Clr*>(cached->Clone()) : nullptr;
}

// Attaches the space to the container when the cache is in use, and answers a clone of it: every
// caller gets a colour of its own to set, the container keeps the space it was made as.
Clr* Remember(PdfRes* resources, PdfSmart* container, Clr* space) {
  if (!space || !UseCache(resources)) return space;
  container->SetAttached(space);
  return static_cast<Clr*>(space->Clone());
}

// Releases what a constructor was given once the space holds its own references.
struct Held {
  Clr* space = nullptr;
  Function* function = nullptr;
  ~Held() {
    gco_Release(space);
    gco_Release(function);
  }
};

Clr* FromObject(PdfRes* resources, PdfItem* object, bool inlineImage, int depth);

Clr* NamedSpace(PdfRes* resources, const char* name, bool inlineImage, int depth) {
  if (Clr* space = PdfRes_DeviceColorSpace(name, inlineImage)) return space;
  if (!resources) return nullptr;
  PdfItem* found = resources->Lookup("/ColorSpace", name);
  return found ? FromObject(resources, found, inlineImage, depth + 1) : nullptr;
}

// Element i of the array as a colour space; SyntaxError when it gives none.
Clr* Part(PdfRes* resources, PdfArray* array, int i, bool inlineImage, int depth) {
  Clr* space = FromObject(resources, array->Get(i), inlineImage, depth + 1);
  if (!space) Malformed("colour space without a usable base or alternate");
  return space;
}

// Element 3 of a Separation or DeviceN array as a tint transform.
Function* TintOf(PdfArray* array) {
  PdfDictionary* dict = array->GetDict(3);
  if (!dict) Malformed("colour space without a tint transform");
  Function* function = PdfFunc_Get(dict);
  if (!function) Malformed("colour space with an unusable tint transform");
  return function;
}

Clr* Separation(PdfRes* resources, PdfArray* array, int depth) {
  const char* colorant = array->GetName(1);
  if (!colorant) Malformed("Separation without a colorant name");
  Held held;
  held.space = Part(resources, array, 2, false, depth);
  held.function = TintOf(array);
  return Clr_NewSeparation(colorant + 1, held.space, held.function);
}

// DeviceN colorants from their Separation spaces, when the NChannel attributes give one for
// every name; null otherwise.
Clr* NChannel(PdfRes* resources, PdfArray* array, const std::vector<const char*>& names, Clr* alternate, int depth) {
  PdfDictionary* attributes = array->GetDict(4);
  const char* subtype = attributes ? attributes->GetName("/Subtype") : nullptr;
  if (!subtype || std::strcmp(*subtype == '/' ? subtype + 1 : subtype, "NChannel") != 0) return nullptr;
  PdfDictionary* colorants = attributes->GetDict("/Colorants");
  if (!colorants) return nullptr;
  std::vector<PdfArray*> arrays;
  for (const char* name : names) {
    PdfArray* separation = colorants->GetArray(("/" + std::string(name)).c_str());
    if (!separation) return nullptr;
    arrays.push_back(separation);
  }
  std::vector<Clr*> separations;
  try {
    for (PdfArray* separation : arrays) separations.push_back(Separation(resources, separation, depth + 1));
  } catch (...) {
    for (Clr* s : separations) s->Release();
    throw;
  }
  Clr* space = ClrDevSeps::New(ClrDevSeps::Class(), names.data(), separations.data(), static_cast<int>(names.size()),
                               alternate);
  for (Clr* s : separations) s->Release();
  return space;
}

Clr* DeviceN(PdfRes* resources, PdfArray* array, int depth) {
  PdfArray* colorants = array->GetArray(1);
  if (!colorants) Malformed("DeviceN without colorant names");
  const int count = colorants->Count();
  // The colour layer holds at most 31 colorants besides its own; more is refused, not fatal.
  if (count > kMaxDeviceNColorants) RaiseErrorMsg<PDE>(PDE::LimitCheck, "DeviceN with more than 31 colorants");
  if (count < 1) Malformed("DeviceN without colorant names");
  Held held;
  held.space = Part(resources, array, 2, false, depth);
  held.function = TintOf(array);
  std::vector<const char*> names;
  for (int i = 0; i < count; ++i) {
    const char* name = colorants->GetName(i);
    if (!name) Malformed("DeviceN colorant that is no name");
    names.push_back(name + 1);
  }
  if (array->Count() >= 5 && rt_Options::GetBool("PdfDeviceNColorants", false)) {
    if (Clr* space = NChannel(resources, array, names, held.space, depth)) return space;
  }
  return Clr_NewDeviceN(names.data(), count, held.space, held.function);
}

Clr* Indexed(PdfRes* resources, PdfArray* array, bool inlineImage, int depth) {
  Held held;
  held.space = Part(resources, array, 1, inlineImage, depth);
  PdfInteger* hivalItem = array->Get(2)->AsInteger();
  const int32_t hival = hivalItem ? hivalItem->Get() : -1;
  if (hival < 0 || hival > 255) Malformed("Indexed hival outside 0-255");
  const int32_t size = (hival + 1) * held.space->NComponents();
  std::vector<uint8_t> table(static_cast<size_t>(size), 0);
  PdfItem* lookup = array->Get(3);
  if (PdfString* text = lookup->AsString()) {
    int32_t length = 0;
    const uint8_t* bytes = text->GetData(&length);
    if (length < size) RaiseErrorMsg<PDE>(PDE::LimitCheck, "Indexed lookup string too short");
    std::memcpy(table.data(), bytes, static_cast<size_t>(size));
  } else if (PdfStream* stream = lookup->AsStream()) {
    // A short stream leaves the entries it does not reach black (zero).
    FFs* data = stream->OpenRead();
    if (data) {
      data->Read(table.data(), size);
      data->Release();
    }
  } else {
    RaiseErrorMsg<PDE>(PDE::invalidobject, "Indexed lookup neither string nor stream");
  }
  return ClrIndex::New(ClrIndex::Class(), held.space, hival + 1, table.data(), 0);
}

Clr* IccBased(PdfRes* resources, PdfArray* array, int depth) {
  const bool block = BlockICC(resources);
  PdfDictionary* dict = array->GetDict(1);
  if (!dict) Malformed("ICCBased without a profile stream");
  if (UseCache(resources)) {
    if (Clr* cached = CachedClone(dict)) return cached;
  }
  Clr* space = nullptr;
  PdfStream* stream = dict->AsStream();
  if (!block && stream) space = ClrIcc_New(stream);
  if (!space) {
    if (PdfItem* alternate = dict->Get("/Alternate")) space = FromObject(nullptr, alternate, false, depth + 1);
  }
  if (!space) {
    // A profile that cannot be used, with no usable alternate, falls back on its component
    // count; one that gives no device space is refused rather than guessed.
    const int32_t n = dict->GetInt("/N", 0);
    if (n != 1 && n != 3 && n != 4) Malformed("ICCBased space that cannot be used");
    space = Clr_ManagedDeviceSpace(n);
  }
  return Remember(resources, dict, space);
}

// CalGray, CalRGB and Lab from their dictionaries; with ICC blocked, CalGray and CalRGB are plain
// device colours (Lab has no device equivalent).
Clr* CieBased(PdfRes* resources, const char* family, PdfArray* array) {
  const bool gray = !std::strcmp(family, "/CalGray"), rgb = !std::strcmp(family, "/CalRGB");
  if (BlockICC(resources) && (gray || rgb)) return Clr::New(gray ? ClrGray::Class() : ClrRgb::Class());
  PdfDictionary* dict = array->GetDict(1);
  if (!dict) Malformed("CIE-based space without its dictionary");
  return gray ? ClrIccGray_New(dict) : rgb ? ClrIccRgb_New(dict) : ClrIccLab_New(dict);
}

Clr* FromArray(PdfRes* resources, PdfArray* array, bool inlineImage, int depth) {
  if (UseCache(resources)) {
    if (Clr* cached = CachedClone(array)) return cached;
  }
  const char* family = array->GetName(0);
  if (!family) Malformed("colour-space array without a family name");
  Clr* space = nullptr;
  if (!std::strcmp(family, "/Pattern")) {
    Held underlying;
    if (array->Count() >= 2) underlying.space = Part(resources, array, 1, inlineImage, depth);
    space = PdfClrPat::New(underlying.space);
  } else if (!(space = PdfRes_DeviceColorSpace(family, inlineImage))) {
    if (!std::strcmp(family, "/Separation")) {
      space = Separation(resources, array, depth);
    } else if (NameIs(family, "/Indexed", "/I", inlineImage)) {
      space = Indexed(resources, array, inlineImage, depth);
    } else if (!std::strcmp(family, "/ICCBased")) {
      return IccBased(resources, array, depth);
    } else if (!std::strcmp(family, "/CalGray") || !std::strcmp(family, "/CalRGB") || !std::strcmp(family, "/Lab")) {
      space = CieBased(resources, family, array);
    } else if (!std::strcmp(family, "/DeviceN")) {
      space = DeviceN(resources, array, depth);
    } else {
      RaiseErrorMsg<PDE>(PDE::notimplemented, family);
    }
  }
  return Remember(resources, array, space);
}

Clr* FromObject(PdfRes* resources, PdfItem* object, bool inlineImage, int depth) {
  if (depth > kMaxNesting) Malformed("colour spaces nested too deeply");
  object = object ? object->Resolve() : nullptr;
  if (PdfName* name = object ? object->AsName() : nullptr) return NamedSpace(resources, name->GetText(), inlineImage, depth);
  if (PdfArray* array = object ? object->AsArray() : nullptr) return FromArray(resources, array, inlineImage, depth);
  Malformed("colour space neither name nor array");
}

}  // namespace

Clr* PdfRes_DeviceColorSpace(const char* name, bool inlineImage) {
  if (NameIs(name, "/DeviceGray", "/G", inlineImage)) return Clr_ManagedDeviceSpace(1);
  if (NameIs(name, "/DeviceRGB", "/RGB", inlineImage)) return Clr_ManagedDeviceSpace(3);
  if (NameIs(name, "/DeviceCMYK", "/CMYK", inlineImage)) return Clr_ManagedDeviceSpace(4);
  if (!inlineImage && !std::strcmp(name, "/Pattern")) return PdfClrPat::New(nullptr);
  return nullptr;
}

Clr* PdfRes_ColorSpaceFromObject(PdfRes* resources, PdfItem* object, bool inlineImage) {
  return FromObject(resources, object, inlineImage, 0);
}

Clr* PdfRes::GetColorSpace(PdfRes* resources, PdfItem* object) {
  Clr* space = FromObject(resources, object, true, 0);
  if (!space) Malformed("colour-space name not found");
  return space;
}

Clr* PdfRes::ColorSpaceByName(PdfRes* resources, const char* name) { return NamedSpace(resources, name, false, 0); }

}  // namespace pdfengine
