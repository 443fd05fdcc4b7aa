// libFuzzer target for the document's marks: the bytes are opened as a PDF file and every page's
// annotations are listed with their links, destinations and appearances, the outline is walked,
// and the embedded files, the portfolio's folders and the Dests and page-label trees are read.
// Engine errors are expected; nothing may crash, loop, reach a fatal stop or leak.
#include <cstdint>
#include <set>

#include "EngineFuzz.h"
#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfappear.h"
#include "pdfengine/pdfdoc/pdfattach.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfnumtree.h"
#include "pdfengine/pdfdoc/pdfoutline.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

using namespace pdfengine;

namespace {

constexpr int32_t kMaxPages = 16;
constexpr int32_t kMaxAnnots = 64;
constexpr int kMaxItems = 512;

void ReadAnnotations(PdfDoc* doc) {
  int32_t pages = 0;
  rt_ErrorValues counting;
  if (!rt_Protect(counting, [&] { pages = doc->GetPageCount(); })) return;
  for (int32_t i = 0; i < pages && i < kMaxPages; ++i) {
    rt_ErrorValues error;
    rt_Protect(error, [&] {
      PdfAnnots* list = PdfAnnots::New(doc->GetPage(i));
      for (int32_t k = 0; list && k < list->Count() && k < kMaxAnnots; ++k) {
        PdfAnnot* annot = list->Get(k);
        if (!annot) continue;
        double rect[4], m[6];
        annot->GetDisplayRect(rect);
        if (annot->GetRect(rect)) annot->GetNoRotateMatrix(m, rect);
        bool generated = false;
        PdfStream* appearance = annot->GetAppearance(&generated);
        if (generated) appearance->Release();
        if (PdfLink* link = annot->AsLink()) {
          if (FFs* file = link->OpenEmbeddedFile()) file->Release();
        }
      }
    });
  }
}

void WalkOutline(PdfOutline* outline, PdfDictionary* parent, std::set<PdfDictionary*>& seen) {
  for (PdfDictionary* item = outline->First(parent); item && seen.size() < kMaxItems; item = outline->Next(item)) {
    if (!seen.insert(item).second) return;
    int32_t page;
    double rect[4], zoom;
    outline->GetDest(item, &page, rect, &zoom);
    WalkOutline(outline, item, seen);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  StartEngineForFuzzing();
  PdfDoc* doc = OpenFuzzDocument(data, size);
  if (!doc) return 0;
  ReadAnnotations(doc);
  rt_ErrorValues error;
  rt_Protect(error, [&] {
    std::set<PdfDictionary*> seen;
    if (PdfOutline* outline = PdfOutline::FromDoc(doc)) WalkOutline(outline, nullptr, seen);
  });
  rt_Protect(error, [&] {
    if (PdfAttachments* files = PdfAttachments::New(doc)) {
      for (int32_t i = 0; i < files->Count(); ++i) files->Get(i);
    }
    PdfCollection::New(doc);
  });
  rt_Protect(error, [&] {
    if (PdfNameTree* dests = PdfNameTree::New(doc, "Dests")) {
      dests->ForEach([](void*, PdfString*, PdfItem*, PdfArray*, int32_t) { return 0; }, nullptr);
    }
    PdfDictionary* catalog = doc->GetRoot();
    if (PdfNumberTree* labels = PdfNumberTree::New(catalog ? catalog->GetDict("/PageLabels") : nullptr)) {
      labels->Lookup(3);
      labels->GetLastKey();
    }
  });
  doc->Release();
  return 0;
}
