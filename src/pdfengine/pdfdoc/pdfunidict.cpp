#include "pdfengine/pdfdoc/pdfunidict.h"

#include <algorithm>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/calcfunc.h"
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
  for (int32_t i = 0; out && i < std::min(max, array->Count()); ++i) out[i] = ArrayItem(key, i);
  return array->Count();
}

uint8_t* PdfUniDict::ReadStream(int32_t* length, int32_t ceiling) {
  PdfStream* stream = fDict->AsStream();
  if (!stream) return nullptr;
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
  PdfItem* raw = fDict->GetRaw(key);
  PdfItem* item = raw ? raw->Resolve() : nullptr;
  return item && !item->IsNull();
}

namespace {

// A PostScript calculator function: its Domain, Range and program text.
Function* CalculatorOf(PdfDictionary* dict) {
  double domain[2 * MAX_SAMPLE_DIMENSIONS], range[2 * kMaxFunctionOutputs];
  PdfArray* domainArray = dict->GetArray("Domain");
  PdfArray* rangeArray = dict->GetArray("Range");
  PdfStream* stream = dict->AsStream();
  int32_t m2 = domainArray ? domainArray->Count() : 0, n2 = rangeArray ? rangeArray->Count() : 0;
  if (!stream || m2 < 2 || m2 % 2 || m2 > 2 * MAX_SAMPLE_DIMENSIONS || n2 < 2 || n2 % 2 || n2 > 2 * kMaxFunctionOutputs) {
    RaiseErrorMsg<FunctionError>(FunctionError::invalidobject, "invalidobject");
  }
  for (int32_t i = 0; i < m2; ++i) domain[i] = domainArray->GetReal(i);
  for (int32_t i = 0; i < n2; ++i) range[i] = rangeArray->GetReal(i);
  constexpr int32_t kMaxProgram = 1 << 20;
  int32_t length = 0;
  uint8_t* program = FFS_ReadAll(stream->OpenRead(), &length, kMaxProgram);
  Function* function = nullptr;
  try {
    function = CalcFunc::New(domain, m2 / 2, range, n2 / 2, reinterpret_cast<const char*>(program), length);
  } catch (...) {
    rt_free(program);
    throw;
  }
  rt_free(program);
  return function;
}

}  // namespace

Function* PdfFunction_New(PdfItem* object) {
  PdfItem* item = object ? object->Resolve() : nullptr;
  PdfDictionary* dict = item ? item->AsDictionary() : nullptr;
  if (!dict) RaiseErrorMsg<FunctionError>(FunctionError::invalidobject, "invalidobject");
  if (dict->GetInt("FunctionType", -1) == 4) return CalculatorOf(dict);
  PdfUniDict* view = PdfUniDict::New(dict);
  Function* function = nullptr;
  try {
    function = UniFunc::FromDict(view);
  } catch (...) {
    view->Release();
    throw;
  }
  view->Release();
  return function;
}

}  // namespace pdfengine
