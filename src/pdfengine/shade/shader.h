// The shading rasteriser: one subclass per shading type walks the shading's geometry and sends
// filled shapes of one colour to its output. The caller makes the spec, makes the rasteriser
// with Shader::New, attaches an output and calls Shade with the area to cover (the spec's clip).
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gfx/function.h"

namespace pdfengine {

class ShaderEx;
class ShaderSpec;

// The most values a colour of a shading has: a function's outputs or a space's components.
constexpr int kShadeColourValues = kMaxFunctionOutputs;

class Shader : public Generic {
  GCO_CLASS(Shader)

 public:
  // Class operation 5: a new rasteriser of the class the spec's type selects: 1 Functional,
  // 2 Axial, 3 Radial, 4 FreeForm, 5 Lattice, 6 Coons, 7 Tensor. Any other type raises
  // SyntaxError (ShaderError).
  static Shader* New(ShaderSpec* spec);

  void Attach(ShaderEx* output);                       // 4: the output is borrowed
  virtual void Shade(const double* /*r*/) {}           // 5: draws the whole shading into the output

  // Class operation 6, the constructor a subclass may replace: keeps the spec.
  void Construct(ShaderSpec* spec) { Init(spec); }
  ShaderSpec* Spec() const { return fSpec; }
  ShaderEx* Output() const { return fOutput; }

 protected:
  // Class operation 6: spec (borrowed) and its colour components.
  void Init(ShaderSpec* spec);

  ShaderEx* fOutput = nullptr;
  ShaderSpec* fSpec = nullptr;
  int32_t fComponents = 0;
};

// Makes a shader of class T over the spec; a constructor that raises leaves nothing behind.
template <class T>
T* Shader_Make(ShaderSpec* spec) {
  T* shader = gco_New<T>();
  try {
    shader->Construct(spec);
  } catch (...) {
    shader->Release();
    throw;
  }
  return shader;
}

}  // namespace pdfengine
