/*
 * Answers UniDict lookups by passing them to one wrapped PDF dictionary. The array readers report
 * the full length whatever room the caller gave, and nested dictionaries come out as new views
 * that hold their own reference. The borrow flag set in New decides whether the destructor gives
 * back a reference, so the two must agree.
 */
#include "pdfengine/pdfdoc/pdfunidict.h"

#include <algorithm>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfUniDict, UniDict);

PdfUniDict* PdfUniDict::New(PdfDictionary* dict, bool borrow) {
  auto* view = static_cast<PdfUniDict*>(Generic::New(Class()));
  view->fBorrowed = borrow;
  if (!borrow) dict->AddRef();
  view->fDict = dict;
  return view;
}

PdfUniDict::~PdfUniDict() {
  if (!fBorrowed) gco_Release(fDict);
}

int32_t PdfUniDict::GetInt(const char* key, int32_t fallback) { return fDict->GetInt(key, fallback); }

double PdfUniDict::GetReal(const char* key, double fallback) { return fDict->GetReal(key, fallback); }

int32_t PdfUniDict::GetIntArray(const char* key, int32_t* out, int32_t max) {
  PdfArray* array = fDict->GetArray(key);
  if (!array) return 0;
  // Fills at most max values but reports the whole count: six elements with max 4 store four and
  // return 6.
  for (int32_t i = 0; out && i < std::min(max, array->Count()); ++i) out[i] = array->GetInt(i);
  return array->Count();
}

int32_t PdfUniDict::GetRealArray(const char* key, double* out, int32_t max) {
  PdfArray* array = fDict->GetArray(key);
  if (!array) return 0;
  for (int32_t i = 0; out && i < std::min(max, array->Count()); ++i) out[i] = array->GetReal(i);
  return array->Count();
}

int32_t PdfUniDict::GetDictArray(const char* key, UniDict** out, int32_t max) {
  PdfArray* array = fDict->GetArray(key);
  if (!array) return 0;
  // Each stored view is a new reference for the caller to release; an element that is no
  // dictionary stores null.
  for (int32_t i = 0; out && i < std::min(max, array->Count()); ++i) out[i] = ArrayItem(key, i);
  return array->Count();
}

uint8_t* PdfUniDict::ReadStream(int32_t* length, int32_t ceiling) {
  PdfStream* stream = fDict->AsStream();
  if (!stream) return nullptr;
  // The ceiling can only raise the limit: a value below kFFsReadAllCeiling is replaced by it.
  return FFS_ReadAll(stream->OpenRead(), length, std::max(ceiling, kFFsReadAllCeiling));
}

int32_t PdfUniDict::ArrayLength(const char* key) {
  PdfArray* array = fDict->GetArray(key);
  return array ? array->Count() : 0;
}

UniDict* PdfUniDict::ArrayItem(const char* key, int32_t i) {
  PdfArray* array = fDict->GetArray(key);
  if (!array || i < 0 || i >= array->Count()) return nullptr;
  PdfItem* item = array->Get(i);
  PdfDictionary* dict = item ? item->AsDictionary() : nullptr;
  return dict ? New(dict) : nullptr;
}

bool PdfUniDict::Has(const char* key) {
  // Resolving first makes a reference to a null object count as absent, like a missing key.
  PdfItem* raw = fDict->GetRaw(key);
  PdfItem* item = raw ? raw->Resolve() : nullptr;
  return item && !item->IsNull();
}

}  // namespace pdfengine
