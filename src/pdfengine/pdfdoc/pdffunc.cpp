/*
 * Finds or builds the engine function of a PDF function object and runs calculator programs.
 * PdfFunc_Get first looks for a function attached to the dictionary; otherwise it builds one
 * through a temporary view and attaches it. PdfFunc4 compiles its program once, then each
 * evaluation pushes the inputs on the shared machine, executes, and pops the outputs, so the
 * machine has to be empty between runs.
 */
#include "pdfengine/pdfdoc/pdffunc.h"

#include <algorithm>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdfunidict.h"
#include "pdfengine/pdfdoc/type4.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfFunc4, UniFunc);

namespace {

// The longest calculator program read.
constexpr int32_t kMaxProgram = 1 << 20;

[[noreturn]] void Invalid() { RaiseErrorMsg<PDE>(PDE::invalidobject, "invalidobject: Invalid PDF Object"); }
[[noreturn]] void OutOfRange() { RaiseError<Error>(Error::RangeCheck); }

}  // namespace

PdfFunc4* PdfFunc4::New(UniDict* dict) {
  auto* f = static_cast<PdfFunc4*>(Generic::New(Class()));
  try {
    f->Init(dict, 4);
    int32_t length = 0;
    uint8_t* program = dict->ReadStream(&length, kMaxProgram);
    if (program) {
      f->fCode = T4Code::New(reinterpret_cast<const char*>(program), length);
      rt_free(program);
    }
    // Reached with no code both when there was no program to read and when it did not compile.
    if (!f->fCode) Invalid();
    f->fMachine = T4vm::New(0, 0);
  } catch (...) {
    f->Release();
    throw;
  }
  return f;
}

PdfFunc4::~PdfFunc4() {
  gco_Release(fCode);
  gco_Release(fMachine);
}

void PdfFunc4::Evaluate(const double* in, double* out) {
  if (fMachine->Reset() != 0) OutOfRange();
  for (int32_t i = 0; i < fNIn; ++i) {
    // std::clamp needs its bounds in order, so a reversed domain such as [1 0] becomes [1 1] and
    // each input turns into 1.
    const double clamped = std::clamp(in[i], fDomain[2 * i], std::max(fDomain[2 * i], fDomain[2 * i + 1]));
    if (fMachine->PushReals(&clamped, 1) != 0) OutOfRange();
  }
  if (fMachine->Execute(fCode) != 0) {
    // Clears what the failed run left behind, so the next evaluation does not fail at its opening
    // Reset.
    fMachine->Reset();
    OutOfRange();
  }
  if (fMachine->PopReals(out, fNOut) != 0) {
    fMachine->Reset();
    OutOfRange();
  }
  for (int32_t i = 0; i < fNOut; ++i) out[i] = std::clamp(out[i], fRange[2 * i], std::max(fRange[2 * i], fRange[2 * i + 1]));
}

Function* PdfFunc_Get(PdfItem* object) {
  PdfItem* item = object ? object->Resolve() : nullptr;
  if (!item || item->IsNull()) return nullptr;
  PdfDictionary* dict = item->AsDictionary();
  if (!dict) Invalid();
  if (auto* cached = gco_Cast<Function>(dict->GetAttached())) {
    cached->AddRef();
    return cached;
  }
  // The view borrows the dictionary: the dictionary keeps the function, not the other way round.
  PdfUniDict* view = PdfUniDict::New(dict, true);
  Function* function = nullptr;
  try {
    function = dict->GetInt("FunctionType", -1) == 4 ? PdfFunc4::New(view) : UniFunc::FromDict(view);
  } catch (...) {
    view->Release();
    throw;
  }
  view->Release();
  dict->SetAttached(function);
  // One reference stays with the dictionary, this second one goes to the caller.
  function->AddRef();
  return function;
}

}  // namespace pdfengine
