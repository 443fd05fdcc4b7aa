/*
 * Picks the rasteriser class from the spec's type number and ties the result to its spec and
 * output. New constructs through Shader_Make, where the default Construct runs Init; Attach reads
 * the spec that Init stored, so construction has to come first.
 */
#include "pdfengine/shade/shader.h"

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/shade/axial.h"
#include "pdfengine/shade/lattice.h"
#include "pdfengine/shade/mesh.h"
#include "pdfengine/shade/radial.h"
#include "pdfengine/shade/shaderex.h"
#include "pdfengine/shade/shaderspec.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Shader, Generic);

Shader* Shader::New(ShaderSpec* spec) {
  switch (spec->Type()) {
    case 1: return Shader_Make<Functional>(spec);
    case 2: return Shader_Make<Axial>(spec);
    case 3: return Shader_Make<Radial>(spec);
    case 4: return Shader_Make<FreeForm>(spec);
    case 5: return Shader_Make<Lattice>(spec);
    case 6: return Shader_Make<Coons>(spec);
    case 7: return Shader_Make<Tensor>(spec);
    default: RaiseErrorMsg<ShaderError>(ShaderError::SyntaxError, "shading type");
  }
}

void Shader::Init(ShaderSpec* spec) {
  fSpec = spec;
  // Alpha counts as one more component: three colour components with alpha give 4.
  fComponents = spec->NComponents() + (spec->HasAlpha() ? 1 : 0);
}

void Shader::Attach(ShaderEx* output) {
  fOutput = output;
  output->Prepare(fSpec->HasAlpha(), fSpec);
}

}  // namespace pdfengine
