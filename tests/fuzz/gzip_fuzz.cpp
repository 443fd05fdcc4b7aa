// Gzip files: any bytes are read through the gzip reader to their end.
#include "FuzzInput.h"
#include "foundation/GzipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"gz");
  VGzStream* stream = VGzOpen(input.Name(), u"rb", nullptr);
  if (!stream) return 0;
  uint8_t buffer[4096];
  // Bounded, so that a long run of good data ends the run in time.
  for (int i = 0; i < 4096 && VGzRead(stream, buffer, sizeof buffer) > 0; ++i) {
  }
  VGzClose(stream);
  return 0;
}
