#include "pdfengine/pdfdoc/pdfshade.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/pdi.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/clrsep.h"
#include "pdfengine/gfx/function.h"
#include "pdfengine/pdfdoc/clricc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdfunidict.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/shade/shaderdata.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfShaderSpec, ShaderSpec);

namespace {

// Alternate spaces nest: a Separation over an ICCBased space over its alternate.
constexpr int kMaxSpaceDepth = 3;

Clr* DeviceSpaceNamed(const char* name) {
  if (!name) return nullptr;
  if (!std::strcmp(name, "/DeviceGray") || !std::strcmp(name, "/G")) return Clr_DeviceSpace(1);
  if (!std::strcmp(name, "/DeviceRGB") || !std::strcmp(name, "/RGB")) return Clr_DeviceSpace(3);
  if (!std::strcmp(name, "/DeviceCMYK") || !std::strcmp(name, "/CMYK")) return Clr_DeviceSpace(4);
  return nullptr;
}

Clr* SpaceOf(PdfItem* item, int depth);

// Engine errors of a part that cannot be made count as "cannot make it".
template <class Make>
Clr* Attempt(Make make) {
  Clr* space = nullptr;
  rt_ErrorValues error;
  rt_Protect(error, [&] { space = make(); });
  return space;
}

Clr* IccBased(PdfArray* array, int depth) {
  PdfStream* stream = array->Count() >= 2 ? array->GetStream(1) : nullptr;
  if (!stream) return nullptr;
  if (Clr* space = Attempt([&] { return ClrIcc_New(stream); })) return space;
  if (PdfItem* alternate = stream->Get("Alternate")) return SpaceOf(alternate, depth + 1);
  const int n = stream->GetInt("N", 0);
  return n == 1 || n == 3 || n == 4 ? Clr_DeviceSpace(n) : nullptr;
}

Clr* Separation(PdfArray* array, int depth, bool deviceN) {
  if (array->Count() < 4) return nullptr;
  Clr* alternate = SpaceOf(array->Get(2), depth + 1);
  if (!alternate) return nullptr;
  Clr* space = Attempt([&]() -> Clr* {
    Function* function = PdfFunction_New(array->Get(3));
    Clr* made = nullptr;
    try {
      if (!deviceN) {
        PdfName* name = array->Get(1)->AsName();
        made = name ? Clr_NewSeparation(name->GetText(), alternate, function) : nullptr;
      } else if (PdfArray* names = array->GetArray(1)) {
        const int count = names->Count();
        std::vector<const char*> texts;
        for (int i = 0; i < count; ++i) {
          PdfName* name = names->Get(i)->AsName();
          if (!name) break;
          texts.push_back(name->GetText());
        }
        if (count >= 1 && count < MAX_COLOR_COMPONENTS && static_cast<int>(texts.size()) == count) {
          made = ClrDev::New(ClrDev::Class(), texts.data(), count, alternate, function);
        }
      }
    } catch (...) {
      function->Release();
      throw;
    }
    function->Release();
    return made;
  });
  alternate->Release();
  return space;
}

Clr* SpaceOf(PdfItem* item, int depth) {
  item = item ? item->Resolve() : nullptr;
  if (!item || depth > kMaxSpaceDepth) return nullptr;
  if (PdfName* name = item->AsName()) return DeviceSpaceNamed(name->GetText());
  PdfArray* array = item->AsArray();
  if (!array || array->Count() < 1) return nullptr;
  PdfName* family = array->Get(0)->AsName();
  const char* text = family ? family->GetText() : "";
  if (array->Count() == 1) return DeviceSpaceNamed(text);
  if (!std::strcmp(text, "/ICCBased")) return IccBased(array, depth);
  if (!std::strcmp(text, "/Separation")) return Separation(array, depth, false);
  if (!std::strcmp(text, "/DeviceN")) return Separation(array, depth, true);
  PdfDictionary* dict = array->GetDict(1);
  if (!dict) return nullptr;
  if (!std::strcmp(text, "/CalGray")) return Attempt([&] { return ClrIccGray_New(dict); });
  if (!std::strcmp(text, "/CalRGB")) return Attempt([&] { return ClrIccRgb_New(dict); });
  if (!std::strcmp(text, "/Lab")) return Attempt([&] { return ClrIccLab_New(dict); });
  return nullptr;
}

}  // namespace

Clr* PdfShade_ColorSpace(PdfItem* item) { return SpaceOf(item, 0); }

PdfShaderSpec* PdfShaderSpec::New(PdfDictionary* dict) {
  auto* spec = static_cast<PdfShaderSpec*>(Generic::New(Class()));
  bool valid = false;
  rt_ErrorValues error;
  if (!rt_Protect(error, [&] { valid = spec->Read(dict); })) valid = false;
  if (!valid) {
    rt_Warn("Invalid Shader Dictionary");
    spec->Release();
    return nullptr;
  }
  return spec;
}

bool PdfShaderSpec::Read(PdfDictionary* dict) {
  fDict = dict;
  dict->AddRef();
  fType = dict->GetInt("ShadingType", 0);
  if (fType < 1 || fType > 7) return false;
  fColorSpace = PdfShade_ColorSpace(dict->Get("ColorSpace"));
  if (!fColorSpace) return false;
  fNComponents = fColorSpace->NComponents();
  if (PdfItem* box = dict->Get("BBox")) {
    PdfArray* array = box->AsArray();
    if (!array || array->Count() != 4) return false;
    for (int i = 0; i < 4; ++i) fBBox[i] = array->GetReal(i);
  }
  if (PdfItem* function = dict->Get("Function")) {
    PdfArray* array = function->AsArray();
    const int count = array ? array->Count() : 1;
    if (count > 4) return false;
    for (int i = 0; i < count; ++i) {
      fFunctions[i] = PdfFunction_New(array ? array->Get(i) : function);
      ++fFunctionCount;
      const int inputs = fType == 1 ? 2 : 1;
      if (fFunctions[i]->NInput() != inputs || fFunctions[i]->NOutput() > MAX_COLOR_COMPONENTS) return false;
    }
  }
  return true;
}

PdfShaderSpec::~PdfShaderSpec() {
  gco_Release(fData);
  for (int i = 0; i < fFunctionCount; ++i) gco_Release(fFunctions[i]);
  gco_Release(fUniDict);
  gco_Release(fDict);
}

int PdfShaderSpec::GetNumbers(const char* name, double* out, int count) {
  PdfItem* item = fDict->Get(name);
  if (!item) return 0;
  PdfArray* array = item->AsArray();
  if (!array || array->Count() != count) RaiseErrorMsg<ShaderError>(ShaderError::SyntaxError, name);
  for (int i = 0; i < count; ++i) {
    // "Extend" holds booleans: true counts as 1.
    PdfBoolean* flag = array->Get(i)->AsBoolean();
    out[i] = flag ? flag->Get() : array->GetReal(i);
  }
  return 1;
}

int PdfShaderSpec::GetInt(const char* name) {
  if (!std::strcmp(name, "NComponents")) return fColorSpace->NComponents();
  return fDict->GetInt(name, 0);
}

void PdfShaderSpec::EvalFunctions(const double* inputs, double* outputs) {
  double values[kMaxFunctionOutputs];
  if (fFunctionCount == 1) {
    std::fill(values, values + kMaxFunctionOutputs, 0.0);
    fFunctions[0]->Evaluate(inputs, values);
    std::copy(values, values + fFunctions[0]->NOutput(), outputs);
    return;
  }
  for (int i = 0; i < fFunctionCount; ++i) {
    fFunctions[i]->Evaluate(inputs, values);
    outputs[i] = values[0];
  }
}

ShaderData* PdfShaderSpec::GetData() {
  if (fDataRead) return fData;
  fDataRead = true;
  PdfStream* stream = fDict->AsStream();
  if (!stream || fType < 4) return nullptr;
  int32_t length = 0;
  uint8_t* bytes = FFS_ReadAll(stream->OpenRead(), &length, kMaxShadingDataBytes);
  fData = ShaderData::New(PdfShaderData::Class(), this, bytes, length);
  return fData;
}

void PdfShaderSpec::GetMatrix(double out[6]) {
  if (fContext) return fContext->GetMatrix(out);
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  std::copy(identity, identity + 6, out);
}

int PdfShaderSpec::GetFunctions(Function** out, int max) {
  const int n = std::min(max, static_cast<int>(fFunctionCount));
  std::copy(fFunctions, fFunctions + n, out);
  return fFunctionCount;
}

UniDict* PdfShaderSpec::GetDict() {
  if (!fUniDict) fUniDict = PdfUniDict::New(fDict);
  return fUniDict;
}

}  // namespace pdfengine
