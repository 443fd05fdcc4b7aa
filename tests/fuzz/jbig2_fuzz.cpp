// libFuzzer target for the JBIG2Decode filter: the first byte chooses whether the next two give
// the length of a globals stream taken from the front of the rest; every page is decoded.
// Engine errors are expected; nothing may crash, reach a fatal stop or leak.
#include <cstdint>
#include <cstdlib>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/jbig2/ffsjbig2.h"

using namespace pdfengine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 1 << 20) return 0;
  static const bool started = [] {
    rt_FatalHook = [](const char*, const char*, int) { std::abort(); };
    rt_WarnHook = [](const char*, const char*, int) {};
    gco_Initialize(1);
    return true;
  }();
  (void)started;
  size_t globalsLength = data[0] & 1 ? (data[1] << 8 | data[2]) : 0;
  data += 3;
  size -= 3;
  if (globalsLength > size) globalsLength = size;
  FFsBuf* source = FFsBuf::New(data + globalsLength, static_cast<int32_t>(size - globalsLength));
  FFs* globals = globalsLength ? FFsBuf::New(data, static_cast<int32_t>(globalsLength)) : nullptr;
  FFsJBig2* filter = nullptr;
  try {
    filter = FFsJBig2::New(source, globals);
    for (int pages = 0; pages < 64 && filter->NextPage(); ++pages) {
    }
  } catch (const EngineException&) {
  }
  gco_Release(filter);
  source->Release();
  return 0;
}
