// libFuzzer target for the PostScript calculator function: the bytes are the program text of a
// function of two inputs and three outputs, compiled and evaluated at a few points. Programs
// that cannot be compiled raise invalidobject; nothing may crash, stop or leak.
#include <cstdint>
#include <cstdlib>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/calcfunc.h"

using namespace pdfengine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  static const bool started = [] {
    rt_FatalHook = [](const char*, const char*, int) { std::abort(); };
    rt_WarnHook = [](const char*, const char*, int) {};
    gco_Initialize(1);
    return true;
  }();
  (void)started;
  static const double kDomain[4] = {0, 1, -10, 10};
  static const double kRange[6] = {0, 1, -1e6, 1e6, 0, 255};
  CalcFunc* f = nullptr;
  try {
    f = CalcFunc::New(kDomain, 2, kRange, 3, reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
  } catch (const EngineException&) {
    return 0;
  }
  const double points[4][2] = {{0, 0}, {0.5, -3}, {1, 10}, {0.25, 7.5}};
  double out[3];
  for (const auto& p : points) f->Evaluate(p, out);
  f->Release();
  return 0;
}
