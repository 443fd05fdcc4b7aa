// oxu-controls [--png OUT]: shows a dialog with every control class of the window system. With
// --png it writes the dialog's picture to OUT; it always prints the dialog's windows.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "hosts/controls/ControlsGallery.h"
#include "platform/win/testing/Driver.h"

namespace {

constexpr const char* kUsage = "usage: oxu-controls [--png OUT]\n";

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  if (argc == 3 && std::strcmp(argv[1], "--png") == 0 && argv[2][0]) {
    png = argv[2];
  } else if (argc != 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  oxu::win::testing::Driver driver;
  driver.OnFailure([](const std::string& message) { std::fprintf(stderr, "oxu-controls: %s\n", message.c_str()); });
  HWND gallery = oxu::hosts::ShowControlsGallery();
  if (!gallery) {
    std::fprintf(stderr, "oxu-controls: the dialog could not be made (error %u)\n", static_cast<unsigned>(GetLastError()));
    return 1;
  }
  driver.PumpUntilIdle();
  if (!png.empty()) {
    errno = 0;
    if (!driver.RenderToPng(gallery, png)) {
      std::fprintf(stderr, "oxu-controls: %s: cannot write the picture%s%s\n", png.c_str(), errno ? ": " : "",
                   errno ? std::strerror(errno) : "");
      return 1;
    }
  }
  std::fputs(driver.Tree().c_str(), stdout);
  DestroyWindow(gallery);
  return 0;
}
