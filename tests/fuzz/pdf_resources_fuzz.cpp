// libFuzzer target for the document services: the bytes are opened through the document
// interface with multi-file reading on (so a file that needs repair is also split into the PDF
// files stored in it), every page's resources are asked for their fonts, XObjects, patterns,
// shadings and colour spaces, every object is tried as a colour space and as a marked-content
// property list, and the optional content's display order is listed and followed by the section
// tracker. Engine errors are expected; nothing may crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "EngineFuzz.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/pdfdoc/pdf.h"
#include "pdfengine/pdfdoc/pdflayer.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfpattern.h"
#include "pdfengine/pdfdoc/pdfres.h"
#include "pdfengine/pdfdoc/pdfshade.h"
#include "pdfengine/pdfdoc/pdftypes.h"

using namespace pdfengine;

namespace {

constexpr int32_t kMaxObjects = 400;
constexpr int32_t kMaxPages = 50;
constexpr int32_t kMaxNames = 64;

template <class Body>
void Try(Body body) {
  try {
    body();
  } catch (const EngineException&) {
  }
}

// Every name of every category of the page's resources, asked for what it names.
void AskResources(PdfRes* res) {
  PdfDictionary* dict = res->GetDictionary();
  if (!dict) return;
  for (const char* category : {"/Font", "/XObject", "/Pattern", "/Shading", "/ColorSpace", "/Properties"}) {
    PdfDictionary* group = nullptr;
    Try([&] { group = dict->GetDict(category); });
    if (!group) continue;
    PdfDiterator* it = group->NewIterator();
    for (int32_t n = 0; it->Key() && n < kMaxNames; it->Next(), ++n) {
      const char* name = it->Key();
      if (!std::strcmp(category, "/Font")) Try([&] { gco_Release(res->GetFont(name)); });
      if (!std::strcmp(category, "/XObject")) Try([&] { res->GetXObject(name); });
      if (!std::strcmp(category, "/Pattern")) Try([&] { gco_Release(res->GetPattern(name)); });
      if (!std::strcmp(category, "/Shading")) Try([&] { gco_Release(res->GetShading(name)); });
      if (!std::strcmp(category, "/ColorSpace")) Try([&] { gco_Release(PdfRes::ColorSpaceByName(res, name)); });
      if (!std::strcmp(category, "/Properties")) Try([&] { res->GetProperties(name); });
    }
    it->Release();
  }
}

void ReadPages(Pdf* pdf) {
  int32_t count = 0;
  Try([&] { count = pdf->GetPageCount(); });
  for (int32_t i = 0; i < count && i < kMaxPages; ++i) {
    Try([&] {
      PdfPage* page = pdf->GetPage(i);
      if (!page) return;
      PdfRes* res = PdfRes::ForPage(page);
      Try([&] { AskResources(res); });
      res->Release();
    });
  }
}

void ReadLayers(PdfDoc* doc) {
  PdfLayers* layers = doc->GetLayers();
  int32_t count = 0;
  Try([&] { count = layers->Count(); });
  for (int32_t i = 0; i < count && i < kMaxNames; ++i) {
    PdfLayer* layer = nullptr;
    Try([&] { layers->GetOrderEntry(i, &layer); });
    if (layer) Try([&] { layer->IsVisible(); });
  }
}

void ReadObjects(PdfDoc* doc) {
  PdfLayerTracker* tracker = PdfLayerTracker::New(doc);
  const int32_t last = doc->GetLastObjNum();
  for (int32_t n = 1; n <= last && n <= kMaxObjects; ++n) {
    Try([&] {
      PdfItem* object = doc->Get(n);
      if (!object) return;
      if (object->AsArray() || object->AsName()) Try([&] { gco_Release(PdfRes::GetColorSpace(nullptr, object)); });
      if (PdfDictionary* dict = object->AsDictionary()) {
        int visible = 0;
        Try([&] { tracker->BeginMarked("/OC", dict, &visible, nullptr, nullptr, nullptr, nullptr); });
      }
    });
  }
  while (tracker->Depth() > 0) tracker->EndMarked(nullptr);
  tracker->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  StartEngineForFuzzing();
  Pdf::SetMultiFile(1);
  void* copy = size ? rt_memdup(data, static_cast<int32_t>(size)) : nullptr;
  FFsBuf* file = copy ? FFsBuf::NewOwned(copy, static_cast<int32_t>(size)) : FFsBuf::New("", 0);
  Pdf* pdf = nullptr;
  Try([&] { pdf = Pdf::OpenStream(file); });
  if (!pdf) return 0;
  ReadPages(pdf);
  Try([&] { ReadLayers(pdf->GetDoc()); });
  Try([&] { ReadObjects(pdf->GetDoc()); });
  pdf->Release();
  ColorMgr_ReleaseCurrent();
  return 0;
}
