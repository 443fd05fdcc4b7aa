// Widget and background pictures: any bytes as the PNG of a picture resource.
#include <cstdint>

#include "ui/shell/COXGdiPlusBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ULONG_PTR token = [] {
    ULONG_PTR started = 0;
    GdiplusStartupInput input;
    GdiplusStartup(&started, &input, nullptr);
    return started;
  }();
  (void)token;
  OXU::COXGdiPlusBitmap picture;
  picture.LoadPngData(data, static_cast<uint32_t>(size));
  return 0;
}
