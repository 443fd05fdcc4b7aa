// Pictures another program of the display put on the clipboard: any bytes as image/png.
#include <cstdint>
#include <vector>

#include "platform/win/presenter/x11/X11Clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  oxu::win::x11::DecodePng(std::vector<uint8_t>(data, data + size));
  return 0;
}
