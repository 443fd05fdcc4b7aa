#include "pdfengine/devices/PdfPageMetafiles.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "pdfengine/devices/CairoSink.h"
#include "pdfengine/devices/EmfSink.h"
#include "pdfengine/devices/TextPageMetafile.h"
#include "pdfengine/devices/SinkPageBox.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/pdfdoc/pdf.h"
#include "pdfengine/pdfdoc/pdfattach.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfoutline.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "platform/kernel/utf16_path.h"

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

namespace {

constexpr double kHundredthsPerPoint = 2540.0 / 72;
constexpr double kLetterPoints[2] = {612, 792};
constexpr int kMostOutlineDepth = 64;


std::string TextOf(PdfItem* item) {
  PdfString* text = item ? item->AsString() : nullptr;
  int32_t length = 0;
  const uint8_t* bytes = text ? text->GetData(&length) : nullptr;
  return bytes ? PdfText_ToUtf8(bytes, length, 4096) : std::string();
}

// Writes beside the file and renames over it: a reader sees the whole file or none.
bool WriteWhole(const std::string& file, const std::vector<uint8_t>& bytes) {
  const std::string part = file + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(part.c_str());
      return false;
    }
  }
  if (std::rename(part.c_str(), file.c_str()) == 0) return true;
  std::remove(part.c_str());
  return false;
}

// Control characters would end or garble a line: they become spaces.
std::u16string Utf16(const std::string& utf8) {
  std::u16string text = kernel::FromUtf8(utf8);
  for (char16_t& unit : text)
    if (unit < u' ') unit = u' ';
  return text;
}

// The page's box and matrix as the sink lays it out; false when it has no usable size.
bool PageLayout(Pdf* pdf, int32_t index, double box[4], double pageMatrix[6]) {
  PdfPage* page = index >= 0 && index < pdf->GetPageCount() ? pdf->GetPage(index) : nullptr;
  if (!page) return false;
  SinkPageBox(page, box, pageMatrix);
  return box[2] >= 1 && box[3] >= 1 && box[2] <= kMaxSidePoints && box[3] <= kMaxSidePoints;
}

}  // namespace

PdfPageMetafileSource::PdfPageMetafileSource() { gco_Initialize(1); }

PdfPageMetafileSource::~PdfPageMetafileSource() {
  CloseDocument();
  ColorMgr_ReleaseCurrent();
  gco_Initialize(0);
}

void PdfPageMetafileSource::CloseDocument() {
  if (pdf_) pdf_->Release();
  pdf_ = nullptr;
  drawnSinceOpening_ = 0;
}

bool PdfPageMetafileSource::Open(const std::string& path, std::string& why) {
  CloseDocument();
  path_ = path;
  count_ = 0;
  rt_ErrorValues failure;
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str(), &failure);
  if (!doc) {
    why = ErrorText(failure);
    return false;
  }
  if (doc->IsEncrypted() && doc->GetPasswordStatus() == 0) {
    doc->Release();
    why = "the document needs a password";
    return false;
  }
  pdf_ = Pdf::New(doc);
  int32_t count = 0;
  rt_ErrorValues error;
  if (!rt_Protect(error, [&] { count = pdf_->GetPageCount(); })) {
    why = ErrorText(error);
    CloseDocument();
    return false;
  }
  if (count <= 0 || count > kMaxPages) {
    why = count <= 0 ? "the file has no pages" : "the file has more pages than a print takes";
    CloseDocument();
    return false;
  }
  count_ = count;
  return true;
}

Pdf* PdfPageMetafileSource::Document() {
  if (pdf_ && drawnSinceOpening_ < kPagesPerOpening) return pdf_;
  CloseDocument();
  rt_ErrorValues failure;
  PdfDoc* doc = path_.empty() ? nullptr : PdfDoc::Open(&PdfDoc::gClass, nullptr, path_.c_str(), &failure);
  if (doc) pdf_ = Pdf::New(doc);
  return pdf_;
}

bool PdfPageMetafileSource::WritePage(int32_t index, const std::string& file, std::string& why) {
  Pdf* pdf = Document();
  if (!pdf) {
    why = "the file can no longer be read";
    return false;
  }
  ++drawnSinceOpening_;
  std::vector<uint8_t> metafile;
  bool drawn = false;
  rt_ErrorValues error;
  if (!rt_Protect(error, [&] { drawn = DrawPageMetafile(pdf, index, metafile, why); })) {
    why = "page " + std::to_string(index + 1) + ": " + ErrorText(error);
    return false;
  }
  if (!drawn) return false;
  if (WriteWhole(file, metafile)) return true;
  why = file + ": cannot be written";
  return false;
}

bool PdfPageMetafileSource::WriteReasonPage(int32_t index, const std::string& file, const std::string& reason) {
  double box[4] = {0, 0, kLetterPoints[0], kLetterPoints[1]}, pageMatrix[6];
  Pdf* pdf = Document();
  rt_ErrorValues error;
  bool sized = false;
  if (pdf) rt_Protect(error, [&] { sized = PageLayout(pdf, index, box, pageMatrix); });
  if (!sized) box[2] = kLetterPoints[0], box[3] = kLetterPoints[1];
  const std::string number = std::to_string(index + 1);
  // The heading names the page already.
  const std::string named = "page " + number + ": ";
  const std::string why = reason.compare(0, named.size(), named) == 0 ? reason.substr(named.size()) : reason;
  return WriteWhole(file, TextPageMetafile(box[2], box[3], Utf16("Page " + number + " could not be drawn."), Utf16(why)));
}

std::vector<PdfOutlineEntry> PdfPageMetafileSource::ReadOutline(size_t most) {
  std::vector<PdfOutlineEntry> entries;
  Pdf* pdf = Document();
  if (!pdf) return entries;
  rt_ErrorValues error;
  rt_Protect(error, [&] {
    PdfOutline* outline = PdfOutline::FromDoc(pdf->GetDoc());
    if (!outline) return;
    // Depth first without recursion: an item's next sibling waits on the stack under its children.
    std::set<PdfDictionary*> seen;
    struct Walk {
      PdfDictionary* item;
      int depth;
    };
    std::vector<Walk> stack;
    if (PdfDictionary* first = outline->First(nullptr)) stack.push_back({first, 0});
    while (!stack.empty() && entries.size() < most) {
      const Walk at = stack.back();
      stack.pop_back();
      if (!at.item || !seen.insert(at.item).second) continue;
      if (PdfDictionary* next = outline->Next(at.item)) stack.push_back({next, at.depth});
      if (at.depth + 1 < kMostOutlineDepth) {
        if (PdfDictionary* child = outline->First(at.item)) stack.push_back({child, at.depth + 1});
      }
      PdfOutlineEntry entry;
      entry.title = TextOf(at.item->Get("/Title"));
      entry.depth = at.depth;
      entry.open = outline->IsOpen(at.item) != 0;
      double rect[4] = {-1, -1, -1, -1}, zoom = 0, box[4], m[6];
      // An item that leads to no page of the file still holds its children.
      if (!outline->GetDest(at.item, &entry.page, rect, &zoom) || !PageLayout(pdf, entry.page, box, m)) {
        entry.page = -1;
        entries.push_back(std::move(entry));
        continue;
      }
      entry.pageWidth = box[2] * kHundredthsPerPoint;
      entry.pageHeight = box[3] * kHundredthsPerPoint;
      // The destination's left and top through the page's matrix; a side it leaves open stays so.
      const double left = rect[0], top = rect[3];
      if (left != -1 || top != -1) {
        const double ux = left == -1 ? 0 : left, uy = top == -1 ? 0 : top;
        const double px = m[0] * ux + m[2] * uy + m[4], py = m[1] * ux + m[3] * uy + m[5];
        if (left != -1) entry.x = std::clamp(px * kHundredthsPerPoint, 0.0, entry.pageWidth);
        if (top != -1) entry.y = std::clamp(py * kHundredthsPerPoint, 0.0, entry.pageHeight);
      }
      entries.push_back(std::move(entry));
    }
  });
  return entries;
}

}  // namespace pdfengine
