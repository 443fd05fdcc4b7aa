/*
 * Reads a PDF shading dictionary and paints it through a shader and a gradient. PdfShaderSpec
 * checks the dictionary once and then answers the shader's questions about numbers, functions,
 * mesh data and matrix, with data and dictionary wrapper made on first request. PdfShade owns the
 * spec, shader and gradient, and lends the spec a drawing context for the length of one Paint
 * call. An invalid dictionary gives a warning and a null result instead of an error.
 */
#include "pdfengine/pdfdoc/pdfshade.h"

#include <algorithm>
#include <cstring>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/pdi.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/function.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdffunc.h"
#include "pdfengine/pdfdoc/pdfunidict.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/shade/pdfgrad.h"
#include "pdfengine/shade/shader.h"
#include "pdfengine/shade/shaderdata.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfShaderSpec, ShaderSpec);

PdfShaderSpec* PdfShaderSpec::New(PdfDictionary* dict, bool attached) {
  auto* spec = static_cast<PdfShaderSpec*>(Generic::New(Class()));
  spec->fBorrowsDict = attached;
  bool valid = false;
  rt_ErrorValues error;
  // Errors raised while reading count as an invalid dictionary. Read may stop halfway, so it must
  // leave the fields in a state the destructor can release.
  if (!rt_Protect(error, [&] { valid = spec->Read(dict); })) valid = false;
  if (!valid) {
    rt_Warn("Invalid Shader Dictionary");
    spec->Release();
    return nullptr;
  }
  return spec;
}

bool PdfShaderSpec::Read(PdfDictionary* dict) {
  // Stored and referenced before the first check can fail, so that the destructor's release
  // matches. An attached spec takes no reference and relies on the dictionary outliving it.
  fDict = dict;
  if (!fBorrowsDict) dict->AddRef();
  fType = dict->GetInt("ShadingType", 0);
  if (fType < 1 || fType > 7) return false;
  fColorSpace = PdfRes_ColorSpaceFromObject(nullptr, dict->Get("ColorSpace"), false);
  // A shading gives colours of its own: a pattern space has none.
  if (!fColorSpace || fColorSpace->Family() == kClrPattern) return false;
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
      fFunctions[i] = PdfFunc_Get(array ? array->Get(i) : function);
      // Counted before the check below, so a function that is refused is still released by the
      // destructor.
      ++fFunctionCount;
      // Type 1 maps a point, two numbers, to a colour; the other types pass a single parameter.
      const int inputs = fType == 1 ? 2 : 1;
      if (fFunctions[i]->NInput() != inputs || fFunctions[i]->NOutput() > MAX_COLOR_COMPONENTS) return false;
    }
  } else if (fType <= 3) {
    return false;  // the colours of types 1 to 3 come only from their functions
  }
  // The vertices of types 4 to 7 are the stream's data.
  return fType <= 3 || dict->AsStream() != nullptr;
}

PdfShaderSpec::~PdfShaderSpec() {
  gco_Release(fData);
  for (int i = 0; i < fFunctionCount; ++i) gco_Release(fFunctions[i]);
  gco_Release(fUniDict);
  if (!fBorrowsDict) gco_Release(fDict);
}

// Returns 0 and leaves out untouched when the entry is missing, so callers can set defaults
// beforehand. An entry that is no array, or has another count, raises SyntaxError with its name.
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

// A single function yields all colour components; with several, each gets the same inputs and
// gives one. Three functions fill outputs[0] to outputs[2]. Without functions outputs is left
// unchanged.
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
  // Set before reading, so a shading without mesh data, or one whose reading failed, is not read
  // again: later calls return null. The result belongs to the spec.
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
  // Copies at most max pointers but returns the full count, so a caller can tell that its array
  // was too small. The functions remain the spec's.
  const int n = std::min(max, static_cast<int>(fFunctionCount));
  std::copy(fFunctions, fFunctions + n, out);
  return fFunctionCount;
}

UniDict* PdfShaderSpec::GetDict() {
  if (!fUniDict) fUniDict = PdfUniDict::New(fDict, fBorrowsDict);
  return fUniDict;
}

GCO_DEFINE_CLASS(PdfShade, Generic);

PdfShade* PdfShade::New(PdfDictionary* dict, bool attached) {
  PdfShaderSpec* spec = PdfShaderSpec::New(dict, attached);
  if (!spec) return nullptr;
  auto* shade = gco_New<PdfShade>();
  shade->fSpec = spec;
  rt_ErrorValues error;
  // The members are stored one by one, so when a step fails, releasing the shade frees what was
  // already made.
  const bool made = rt_Protect(error, [&] {
    shade->fShader = Shader::New(spec);
    shade->fGradient = PdfGrad::New(PdfGrad::Class(), spec);
    shade->fShader->Attach(shade->fGradient);
  });
  if (!made) {
    rt_Warn("Invalid Shader Dictionary");
    shade->Release();
    return nullptr;
  }
  return shade;
}

PdfShade::~PdfShade() {
  gco_Release(fShader);
  gco_Release(fGradient);
  gco_Release(fSpec);
}

void PdfShade::Paint(PDi* pdi, const double area[4], Pth* path, int evenOdd) {
  // Run on success and on error alike, since the device belongs to the caller and must not stay in
  // the spec after Paint.
  auto reset = [&] {
    fSpec->SetDrawingContext(nullptr);
    fSpec->ResetClip();
  };
  try {
    fSpec->SetDrawingContext(pdi);
    fSpec->ResetClip();
    // The bounding box goes in before the area, and both after ResetClip, so nothing is left from
    // an earlier Paint.
    if (fSpec->GetBBox()) fSpec->SetClip(nullptr);
    fSpec->SetClip(area);
    double clip[4];
    // The tests stop at the first that fails: without a set clip the mesh data is not even read. A
    // nonzero answer from ShadeRegion skips the shader and EndShadeRegion as well, so that call is
    // paired with an answer of 0.
    if (fSpec->GetClip(clip) == kClipSet && !pdi->ShadeRegion(clip, 0, 0, fSpec->GetData())) {
      if (path) {
        pdi->ClipToPath(evenOdd, path);
        pdi->EndPath();
      }
      fShader->Shade(clip);
      pdi->EndShadeRegion();
    }
  } catch (...) {
    reset();
    throw;
  }
  reset();
}

}  // namespace pdfengine
