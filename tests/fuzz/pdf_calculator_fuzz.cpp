// libFuzzer target for the PostScript calculator: the bytes are a program's text, compiled and
// run from a few pairs of inputs. Programs that cannot be compiled give no code; a run ends with
// a result code; nothing may crash, hang or leak.
#include <cstdint>
#include <cstdlib>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/type4.h"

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
  T4Code* code = T4Code::New(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
  if (!code) return 0;
  T4vm* machine = T4vm::New(0, 0);
  const double points[4][2] = {{0, 0}, {0.5, -3}, {1, 10}, {0.25, 7.5}};
  for (const auto& p : points) {
    machine->Reset();
    machine->PushReals(p, 2);
    machine->Execute(code);
    double out[3];
    machine->PopReals(out, 3);
  }
  machine->Release();
  code->Release();
  return 0;
}
