// oxu-pdfrender FILE [--page N] [--dpi N] -o OUT.png
// Draws page N (1 unless given) of a PDF file through the engine's content interpreter onto the
// cairo sink, at N dots per inch (72 unless given), on white, into an RGB PNG the size of the
// page's crop box (turned by its /Rotate). Warnings of the drawing go to standard error.
// Exit status 0 on success, 1 when the file cannot be read or its page cannot be drawn (the
// engine error is named), 2 when the PNG cannot be written or for wrong arguments, 10 when the
// PNG is written but the engine left part of the page out (the warnings say what).
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "hosts/DrawingHeap.h"
#include "hosts/EngineWarnings.h"
#include "hosts/PdfHost.h"
#include "pdfengine/devices/CairoSink.h"
#include "pdfengine/devices/SinkPageBox.h"
#include "hosts/SurfacePng.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdf.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdfrender";
// The largest picture drawn, in pixels a side.
constexpr double kMaxSide = 20000;

const std::string kUsage = std::string("usage: oxu-pdfrender FILE [--page N] [--dpi N] -o OUT.png\n"
    "exit status: 0 drawn, 1 input unreadable or page not drawn, 2 usage or output not written,\n") + hostio::kPartsLeftOutUsage + "\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

struct Arguments {
  const char* file = nullptr;
  long page = 1;
  double dpi = 72;
  const char* out = nullptr;
};

bool Parse(int argc, char** argv, Arguments* a) {
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      a->out = argv[++i];
    } else if (std::strcmp(argv[i], "--dpi") == 0 && i + 1 < argc) {
      a->dpi = std::strtod(argv[++i], &end);
      if (*end || !(a->dpi >= 1 && a->dpi <= 2400)) return false;
    } else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc) {
      a->page = std::strtol(argv[++i], &end, 10);
      if (*end || a->page < 1 || a->page >= (1L << 30)) return false;
    } else if (!a->file && argv[i][0] != '-') {
      a->file = argv[i];
    } else {
      return false;
    }
  }
  return a->file && a->out;
}

int Draw(const Arguments& a, Pdf* pdf, std::string* why) {
  const int32_t index = static_cast<int32_t>(a.page - 1);
  PdfPage* page = index < pdf->GetPageCount() ? pdf->GetPage(index) : nullptr;
  if (!page) {
    *why = "the file has no page " + std::to_string(a.page);
    return 1;
  }
  double box[4], pageMatrix[6];
  SinkPageBox(page, box, pageMatrix);
  const double scale = a.dpi / 72;
  const double width = std::ceil(box[2] * scale - 1e-6), height = std::ceil(box[3] * scale - 1e-6);
  if (!(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide)) {
    *why = "the page is too large or empty at this resolution";
    return 1;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  pdfengine::CairoSink* sink = pdfengine::CairoSink::New(cr, box[2], box[3], a.dpi);
  sink->SetPageMatrix(pageMatrix);
  cairo_destroy(cr);
  rt_ErrorValues error;
  const bool drawn = rt_Protect(error, [&] { pdf->DrawPage(index, sink); });
  sink->Release();
  int status = 0;
  if (!drawn) {
    *why = "page " + std::to_string(a.page) + ": " + pdfhost::ErrorText(error);
    status = 1;
  } else if (!hosts::WriteSurfacePng(surface, a.out, why)) {
    status = 2;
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
    Pdf* pdf = Pdf::New(doc);
    rt_ErrorValues error;
    if (!rt_Protect(error, [&] { status = Draw(arguments, pdf, &why); })) {
      why = pdfhost::ErrorText(error);
      status = 1;
    }
    pdf->Release();
  }
  if (status != 0) {
    const bool aboutOutput = status == 2;
    std::fprintf(stderr, "%s: %s%s\n", kProgram, aboutOutput ? "" : (std::string(arguments.file) + ": ").c_str(),
                 why.c_str());
  }
  rt_WarnHook = nullptr;
  pdfhost::EndEngine();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  hosts::KeepFreedMemoryForReuse();
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return pdfhost::StatusAfterWarnings(Run(argc, argv)); });
}
