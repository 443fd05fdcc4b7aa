// libFuzzer target for the shading reader and rasterisers: the bytes are opened as a PDF file and
// every shading (or shading pattern's shading) among its objects is read by the PDF shading spec,
// its mesh data decoded, and drawn through PdfGrad onto a drawing interface that keeps nothing,
// at a page's default scale over a page-sized clip. Engine errors are expected; nothing may
// crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstdlib>

#include "EngineFuzz.h"
#include "pdfengine/gco/pdiimpl.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/shade/pdfgrad.h"
#include "pdfengine/shade/shader.h"

using namespace pdfengine;

namespace {

constexpr int32_t kMaxObjects = 200;

// A page at 72 dpi, y down, as a device would set it.
class DeviceContext : public PDiImpl {
  GCO_CLASS(DeviceContext)

 public:
  void GetBaseMatrix(double out[6]) override { Page(out); }
  void GetMatrix(double out[6]) override { Page(out); }

 private:
  static void Page(double out[6]) {
    const double m[6] = {1, 0, 0, -1, 0, 200};
    for (int i = 0; i < 6; ++i) out[i] = m[i];
  }
};

void DrawShading(PdfDictionary* dict, PDi* context) {
  PdfShaderSpec* spec = PdfShaderSpec::New(dict);
  if (!spec) return;
  spec->SetDrawingContext(context);
  Shader* shader = nullptr;
  PdfGrad* grad = nullptr;
  rt_ErrorValues error;
  rt_Protect(error, [&] {
    spec->ResetClip();
    const double page[4] = {0, 0, 200, 200};
    spec->SetDeviceClip(page);
    shader = Shader::New(spec);
    grad = PdfGrad::New(PdfGrad::Class(), spec);
    shader->Attach(grad);
    double clip[4];
    if (spec->GetClip(clip) == kClipSet) shader->Shade(clip);
  });
  gco_Release(grad);
  gco_Release(shader);
  spec->Release();
}

}  // namespace

GCO_DEFINE_CLASS(DeviceContext, PDiImpl);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  StartEngineForFuzzing();
  PdfDoc* doc = OpenFuzzDocument(data, size);
  if (!doc) return 0;
  auto* context = gco_New<DeviceContext>();
  const int32_t last = doc->GetLastObjNum();
  for (int32_t n = 1; n <= last && n <= kMaxObjects; ++n) {
    rt_ErrorValues error;
    rt_Protect(error, [&] {
      PdfItem* item = doc->Get(n);
      PdfDictionary* dict = item ? item->AsDictionary() : nullptr;
      if (dict && dict->GetInt("PatternType", 0) == 2) dict = dict->GetDict("Shading");
      if (dict && dict->GetRaw("ShadingType")) DrawShading(dict, context);
    });
  }
  context->Release();
  doc->Release();
  // The thread's colour manager would otherwise outlive the run and show as a leak.
  ColorMgr_ReleaseCurrent();
  return 0;
}
