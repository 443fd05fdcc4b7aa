// Animation clips, as files a caller names: any bytes either open as a clip (its frames drawn
// once) or are refused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/win/controls/CommonControls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/oxu-clip-fuzz-" + std::to_string(getpid());
  static HWND control = CreateWindowExW(0, ANIMATE_CLASSW, u"", WS_POPUP | WS_VISIBLE | ACS_CENTER, 0, 0, 64, 64, nullptr,
                                        nullptr, nullptr, nullptr);
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  const std::u16string name(path.begin(), path.end());
  if (SendMessageW(control, ACM_OPENW, 0, reinterpret_cast<LPARAM>(name.c_str()))) {
    SendMessageW(control, ACM_PLAY, 1, MAKELPARAM(0, 0xFFFF));
    UpdateWindow(control);
    SendMessageW(control, ACM_OPENW, 0, 0);
  }
  return 0;
}
