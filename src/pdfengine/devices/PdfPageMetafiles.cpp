#include "pdfengine/devices/PdfPageMetafiles.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "pdfengine/devices/CairoSink.h"
#include "pdfengine/devices/EmfSink.h"
#include "pdfengine/devices/SinkPageBox.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/pdfdoc/pdf.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

namespace {

// Flattened areas are cut from the page drawn at this resolution.
constexpr double kFlattenDpi = 144;
constexpr double kMaxSidePoints = 14400;  // 200 inches, the largest page PDF allows
constexpr int32_t kMaxPages = 100000;
constexpr int32_t kPagesPerOpening = 100;

std::string ErrorText(const rt_ErrorValues& error) {
  if (!error.name) return "nothing of the PDF file could be read";
  return rt_ErrorText(error.name, error.Message());
}

// The engine in use for as long as this lives.
class EngineInUse {
 public:
  EngineInUse() { gco_Initialize(1); }
  ~EngineInUse() {
    ColorMgr_ReleaseCurrent();
    gco_Initialize(0);
  }
  EngineInUse(const EngineInUse&) = delete;
  EngineInUse& operator=(const EngineInUse&) = delete;
};

// The page drawn by the cairo sink, for the areas the metafile takes as pictures.
cairo_surface_t* DrawFlattened(Pdf* pdf, int32_t index, const double box[4], const double pageMatrix[6]) {
  const double scale = kFlattenDpi / 72;
  const int width = static_cast<int>(std::ceil(box[2] * scale)), height = static_cast<int>(std::ceil(box[3] * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  CairoSink* sink = CairoSink::New(cr, box[2], box[3], kFlattenDpi);
  sink->SetPageMatrix(pageMatrix);
  cairo_destroy(cr);
  rt_ErrorValues error;
  rt_Protect(error, [&] { pdf->DrawPage(index, sink); });
  sink->Release();
  return surface;
}

}  // namespace

bool DrawPageMetafile(Pdf* pdf, int32_t index, std::vector<uint8_t>& metafile, std::string& why) {
  PdfPage* page = index >= 0 && index < pdf->GetPageCount() ? pdf->GetPage(index) : nullptr;
  if (!page) {
    why = "the file has no page " + std::to_string(index + 1);
    return false;
  }
  double box[4], pageMatrix[6];
  SinkPageBox(page, box, pageMatrix);
  if (!(box[2] >= 1 && box[3] >= 1 && box[2] <= kMaxSidePoints && box[3] <= kMaxSidePoints)) {
    why = "page " + std::to_string(index + 1) + " is empty or larger than a PDF page may be";
    return false;
  }
  EmfSink* sink = EmfSink::New(box[2], box[3], pageMatrix);
  rt_ErrorValues error;
  const bool drawn = rt_Protect(error, [&] { pdf->DrawPage(index, sink); });
  if (!drawn) {
    sink->Release();
    why = "page " + std::to_string(index + 1) + ": " + ErrorText(error);
    return false;
  }
  cairo_surface_t* flattened = sink->FlattenedAreas().empty() ? nullptr : DrawFlattened(pdf, index, box, pageMatrix);
  metafile = sink->Finish(flattened, kFlattenDpi / 72 / EmfSink::kUnitsPerPoint);
  if (flattened) cairo_surface_destroy(flattened);
  sink->Release();
  return true;
}

bool WritePdfPageMetafiles(const std::string& pdfPath, const std::string& folder, std::vector<std::string>& files,
                           std::string& why) {
  namespace fs = std::filesystem;
  files.clear();
  EngineInUse engine;
  bool written = true;
  int32_t count = 1;
  // A document keeps every page it has handed out: it is opened afresh every so many pages, so
  // that a long file prints in the memory of a short one.
  for (int32_t first = 0; first < count && written; first += kPagesPerOpening) {
    rt_ErrorValues failure;
    PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, pdfPath.c_str(), &failure);
    if (!doc) {
      why = ErrorText(failure);
      return false;
    }
    if (doc->IsEncrypted() && doc->GetPasswordStatus() == 0) {
      doc->Release();
      why = "the document needs a password";
      return false;
    }
    Pdf* pdf = Pdf::New(doc);
    rt_ErrorValues error;
    const bool read = rt_Protect(error, [&] {
      count = pdf->GetPageCount();
      if (count <= 0 || count > kMaxPages) {
        why = count <= 0 ? "the file has no pages" : "the file has more pages than a print takes";
        written = false;
        return;
      }
      for (int32_t index = first; index < count && index < first + kPagesPerOpening && written; ++index) {
        std::vector<uint8_t> metafile;
        if (!DrawPageMetafile(pdf, index, metafile, why)) {
          written = false;
          break;
        }
        const std::string file = (fs::path(folder) / ("page-" + std::to_string(index + 1) + ".emf")).string();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(metafile.data()), static_cast<std::streamsize>(metafile.size()));
        out.close();
        files.push_back(file);
        if (!out) {
          why = file + ": cannot be written";
          written = false;
        }
      }
    });
    pdf->Release();
    if (!read) {
      why = ErrorText(error);
      written = false;
    }
  }
  if (!written) {
    std::error_code ignored;
    for (const std::string& file : files) fs::remove(file, ignored);
    files.clear();
  }
  return written;
}

}  // namespace pdfengine
