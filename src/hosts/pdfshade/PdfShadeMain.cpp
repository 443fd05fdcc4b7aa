// oxu-pdfshade FILE OBJ -o OUT.png [--dpi N]
// Draws the shading (or shading pattern) object OBJ of a PDF file through the engine's shading
// driver into an RGB PNG the size of the file's first page at N dots per inch (72 unless given):
// a shading in the page's default space, a shading pattern through its /Matrix, clipped to the
// page and the shading's /BBox, on white. Exit status 0 on success, 1 when the file or the
// object cannot be read or drawn, 2 when the PNG cannot be written or for wrong arguments, 10
// when the PNG is written but the engine left part of the shading out (the warnings say what).
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/DrawingHeap.h"
#include "hosts/EngineWarnings.h"
#include "hosts/PdfHost.h"
#include "hosts/SurfacePng.h"
#include "hosts/io/HostUsage.h"
#include "hosts/pdfshade/CairoShaderEx.h"
#include "pdfengine/gco/pdiimpl.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/shade/shader.h"

namespace {

using namespace pdfengine;
using pdfhost::CairoShaderEx;

constexpr const char* kProgram = "oxu-pdfshade";
// The largest picture drawn, in pixels a side.
constexpr double kMaxSide = 20000;

const std::string kUsage = std::string("usage: oxu-pdfshade FILE OBJ -o OUT.png [--dpi N]\n"
    "exit status: 0 drawn, 1 input unreadable, 2 usage or output not written,\n") + hostio::kPartsLeftOutUsage + "\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

// The drawing context of the shading: it answers the page's default matrix and the current one.
class ShadeContext : public PDiImpl {
  GCO_CLASS(ShadeContext)

 public:
  double base[6] = {1, 0, 0, 1, 0, 0};
  double current[6] = {1, 0, 0, 1, 0, 0};
  void GetBaseMatrix(double out[6]) override { std::memcpy(out, base, sizeof base); }
  void GetMatrix(double out[6]) override { std::memcpy(out, current, sizeof current); }
};

}  // namespace

GCO_DEFINE_CLASS(ShadeContext, PDiImpl);

namespace {

struct Arguments {
  const char* file = nullptr;
  long object = 0;
  const char* out = nullptr;
  double dpi = 72;
};

bool Parse(int argc, char** argv, Arguments* a) {
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      a->out = argv[++i];
    } else if (std::strcmp(argv[i], "--dpi") == 0 && i + 1 < argc) {
      a->dpi = std::strtod(argv[++i], &end);
      if (*end || !(a->dpi >= 1 && a->dpi <= 2400)) return false;
    } else if (!a->file) {
      a->file = argv[i];
    } else if (!a->object) {
      a->object = std::strtol(argv[i], &end, 10);
      if (*end || a->object < 1 || a->object >= (1L << 30)) return false;
    } else {
      return false;
    }
  }
  return a->file && a->object && a->out;
}

// The shading dictionary of the object and the matrix from its space to the page's default
// space; null with the reason when it is neither a shading nor a shading pattern.
PdfDictionary* ShadingOf(PdfItem* item, double matrix[6], std::string* why) {
  PdfDictionary* dict = item ? item->AsDictionary() : nullptr;
  const double identity[6] = {1, 0, 0, 1, 0, 0};
  std::memcpy(matrix, identity, sizeof identity);
  if (dict && dict->GetInt("PatternType", 0) == 2) {
    if (!dict->GetMatrix(matrix, "Matrix")) std::memcpy(matrix, identity, sizeof identity);
    dict = dict->GetDict("Shading");
    if (!dict) *why = "the shading pattern has no /Shading";
    return dict;
  }
  if (!dict || !dict->GetRaw("ShadingType")) {
    *why = "not a shading or a shading pattern";
    return nullptr;
  }
  return dict;
}

int Draw(const Arguments& a, PdfDoc* doc, std::string* why) {
  double patternMatrix[6];
  PdfDictionary* shading = ShadingOf(doc->Get(static_cast<int32_t>(a.object)), patternMatrix, why);
  if (!shading) return 1;
  PdfPage* page = doc->GetPageCount() > 0 ? doc->GetPage(0) : nullptr;
  double box[4] = {0, 0, 612, 792};
  if (page) page->GetBox(kMediaBox, box);
  const double scale = a.dpi / 72;
  const double width = std::ceil((box[2] - box[0]) * scale), height = std::ceil((box[3] - box[1]) * scale);
  if (!(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide)) {
    *why = "the page is too large or empty at this resolution";
    return 1;
  }
  PdfShaderSpec* spec = PdfShaderSpec::New(shading);
  if (!spec) {
    *why = "object " + std::to_string(a.object) + " is not a shading the engine can draw";
    return 1;
  }
  auto* context = gco_New<ShadeContext>();
  const double base[6] = {scale, 0, 0, -scale, -box[0] * scale, box[3] * scale};
  std::memcpy(context->base, base, sizeof base);
  const MatrixRecord pattern{patternMatrix[0], patternMatrix[1], patternMatrix[2],
                             patternMatrix[3], patternMatrix[4], patternMatrix[5]};
  const MatrixRecord device{base[0], base[1], base[2], base[3], base[4], base[5]};
  MatrixRecord current;
  Matrix_Multiply(&current, &pattern, &device);
  const double values[6] = {current.a, current.b, current.c, current.d, current.e, current.f};
  std::memcpy(context->current, values, sizeof values);
  spec->SetDrawingContext(context);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  Shader* shader = nullptr;
  CairoShaderEx* output = nullptr;
  rt_ErrorValues error;
  const bool drawn = rt_Protect(error, [&] {
    spec->ResetClip();
    const double deviceRect[4] = {0, 0, width, height};
    spec->SetDeviceClip(deviceRect);
    shader = Shader::New(spec);
    output = CairoShaderEx::New(cr, spec);
    shader->Attach(output);
    double clip[4];
    if (spec->GetClip(clip) == kClipSet) shader->Shade(clip);
  });
  gco_Release(shader);
  gco_Release(output);
  spec->Release();
  context->Release();
  cairo_destroy(cr);
  int status = 0;
  if (!drawn) {
    *why = pdfhost::ErrorText(error);
    status = 1;
  } else {
    if (!hosts::WriteSurfacePng(surface, a.out, why)) status = 2;
  }
  cairo_surface_destroy(surface);
  return status;
}

int Run(int argc, char** argv) {
  Arguments arguments;
  if (!Parse(argc, argv, &arguments)) return Usage();
  pdfhost::StartEngine();
  pdfhost::PrintEngineWarnings(kProgram, arguments.file);
  PdfDoc* doc = nullptr;
  std::string why;
  int status = 1;
  if (pdfhost::OpenDocument(arguments.file, nullptr, &doc, &why) == pdfhost::kOpened) {
    rt_ErrorValues error;
    if (!rt_Protect(error, [&] { status = Draw(arguments, doc, &why); })) {
      why = pdfhost::ErrorText(error);
      status = 1;
    }
    doc->Release();
  }
  if (status != 0) {
    const bool aboutOutput = status == 2;
    std::fprintf(stderr, "%s: %s%s\n", kProgram, aboutOutput ? "" : (std::string(arguments.file) + ": ").c_str(),
                 why.c_str());
  }
  pdfhost::EndEngine();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  hosts::KeepFreedMemoryForReuse();
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return pdfhost::StatusAfterWarnings(Run(argc, argv)); });
}
