// The shading specification of a PDF shading dictionary or stream: type, colour space, bounding
// box, functions (at most four), the named number arrays and integers of the dictionary, and the
// decoded vertex data of a mesh shading. The matrix is the drawing context's current one.
#pragma once

#include "pdfengine/shade/shaderspec.h"

namespace pdfengine {

class PDi;
class PdfDictionary;
class PdfGrad;
class Shader;
class PdfItem;
class PdfUniDict;
class Pth;

// The most bytes of decoded stream data a mesh shading may have.
constexpr int32_t kMaxShadingDataBytes = 64 << 20;

class PdfShaderSpec : public ShaderSpec {
  GCO_CLASS(PdfShaderSpec)

 public:
  // Class operation 5: a new specification (keeping a reference to the dictionary), or null
  // after the warning "Invalid Shader Dictionary" when "/ShadingType" is not 1 to 7, the colour
  // space cannot be made, "/BBox" is not four numbers, "/Function" is an array of more than four
  // functions, or a function does not take the shading's inputs (2 for type 1, else 1) or gives
  // more than 32 outputs. A specification attached to its dictionary (`attached`) borrows the
  // dictionary that owns it instead of keeping a reference.
  static PdfShaderSpec* New(PdfDictionary* dict, bool attached = false);
  ~PdfShaderSpec() override;

  // An array of another length than count raises SyntaxError (ShaderError).
  int GetNumbers(const char* name, double* out, int count) override;
  int GetInt(const char* name) override;
  int FunctionCount() override { return fFunctionCount; }
  void EvalFunctions(const double* inputs, double* outputs) override;
  ShaderData* GetData() override;
  void GetMatrix(double out[6]) override;  // the identity without a drawing context
  int GetFunctions(Function** out, int max) override;
  UniDict* GetDict() override;

 private:
  bool Read(PdfDictionary* dict);

  PdfDictionary* fDict = nullptr;  // a reference unless attached to it
  bool fBorrowsDict = false;
  ShaderData* fData = nullptr;     // owned, read on first use
  bool fDataRead = false;
  Function* fFunctions[4] = {};    // owned
  int32_t fFunctionCount = 0;
  PdfUniDict* fUniDict = nullptr;  // owned, made on first use
};

// A shading ready to paint, as "sh" and shading patterns paint it: its specification, the
// rasteriser made once for its type, and the colour gradient the rasteriser fills through.
class PdfShade : public Generic {
  GCO_CLASS(PdfShade)

 public:
  // Null (after the warning "Invalid Shader Dictionary") when the dictionary is no shading the
  // engine draws; `attached` as for PdfShaderSpec::New.
  static PdfShade* New(PdfDictionary* dict, bool attached = false);

  // Paints through the drawing interface over the area (in the current user space), limited to
  // the bounding box: the interface may paint the region itself (PDi_ShadeRegion); otherwise the
  // path (in device space, or none) becomes the clip and the rasteriser fills its shapes through
  // the interface. The specification's area and drawing context are reset after.
  void Paint(PDi* pdi, const double area[4], Pth* path, int evenOdd);
  PdfShaderSpec* GetSpec() const { return fSpec; }  // borrowed

  PdfShade() = default;

 protected:
  ~PdfShade() override;

 private:
  PdfShaderSpec* fSpec = nullptr;  // owned
  Shader* fShader = nullptr;       // owned
  PdfGrad* fGradient = nullptr;    // owned: what the shader fills through
};

}  // namespace pdfengine
