// libFuzzer target for the colour spaces and functions read from PDF objects: the bytes are
// opened as a PDF file and every object is tried as a function (evaluated and digitised), as an
// ICC-based profile stream, as a CalGray, CalRGB or Lab dictionary and as the tint transform of
// a Separation. Engine errors are expected; nothing may crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "EngineFuzz.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/function.h"
#include "pdfengine/pdfdoc/clricc.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdffunc.h"
#include "pdfengine/pdfdoc/pdstream.h"

using namespace pdfengine;

namespace {

constexpr int32_t kMaxObjects = 400;

template <class Body>
void Try(Body body) {
  try {
    body();
  } catch (const EngineException&) {
  }
}

void UseSpace(Clr* space) {
  if (!space) return;
  std::vector<double> values(static_cast<size_t>(space->NComponents()), 0.5);
  double rgb[3];
  Try([&] {
    space->SetValues(space->NComponents(), values.data());
    space->GetRgb(rgb);
    if (auto* indirect = gco_Cast<ClrIndirect>(space)) {
      uint8_t row[64] = {1, 2, 3, 4, 5, 6, 7, 8}, out[256];
      indirect->ConvertRow8(row, out, 64 / space->NComponents());
    }
  });
  space->Release();
}

void UseFunction(PdfItem* object) {
  Function* f = nullptr;
  Try([&] { f = PdfFunc_Get(object); });
  if (!f) return;
  std::vector<double> in(static_cast<size_t>(f->NInput()), 0.5), out(static_cast<size_t>(f->NOutput()) + 1);
  // A calculator program that fails raises RangeCheck from its evaluation: the reference held
  // here is given back all the same.
  for (double x : {-1.0, 0.0, 0.3, 1.0, 2.0}) {
    std::fill(in.begin(), in.end(), x);
    Try([&] { f->Evaluate(in.data(), out.data()); });
  }
  if (f->NInput() == 1) {
    Try([&] { gco_Release(FuncDig::Get(f, 1)); });
    Try([&] {
      Clr* cmyk = Clr_DeviceSpace(4);
      Clr* separation = nullptr;
      Try([&] { separation = Clr_NewSeparation("/Spot", cmyk, f); });
      UseSpace(separation);
      cmyk->Release();
    });
  }
  f->Release();
}

void UseObject(PdfItem* object) {
  PdfDictionary* dict = object ? object->AsDictionary() : nullptr;
  if (!dict) return;
  if (dict->GetRaw("FunctionType")) UseFunction(object);
  if (PdfStream* stream = object->AsStream()) Try([&] { UseSpace(ClrIcc_New(stream)); });
  if (dict->GetRaw("WhitePoint")) {
    Try([&] { UseSpace(ClrIccGray_New(dict)); });
    Try([&] { UseSpace(ClrIccRgb_New(dict)); });
    Try([&] { UseSpace(ClrIccLab_New(dict)); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 20) return 0;
  StartEngineForFuzzing();
  PdfDoc* doc = OpenFuzzDocument(data, size);
  if (!doc) return 0;
  const int32_t last = doc->GetLastObjNum();
  for (int32_t n = 1; n <= last && n <= kMaxObjects; ++n) {
    Try([&] { UseObject(doc->Get(n)); });
  }
  doc->Release();
  // The thread's colour manager would otherwise outlive the run and show as a leak.
  ColorMgr_ReleaseCurrent();
  return 0;
}
