// oxu-controls [--png OUT | --x11]: shows a dialog with every control class of the window
// system. With --png it writes the dialog's picture to OUT and prints the dialog's windows; with
// --x11 it shows the dialog on the X display for a person to use until it is closed.
// Exit status: 0 shown, 1 the dialog or the picture could not be made, 2 usage.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "hosts/controls/ControlsGallery.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "hosts/io/HostOutput.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "platform/win/testing/Driver.h"

namespace {

constexpr const char* kProgram = "oxu-controls";
constexpr const char* kUsage =
    "usage: oxu-controls --png OUT | --x11\n"
    "exit status: 0 shown, 1 the dialog or picture not made, 2 usage\n";

int ShowOnDisplay() {
  std::string error;
  auto presenter = oxu::win::x11::X11Presenter::Open(&error);
  if (!presenter) {
    std::fprintf(stderr, "oxu-controls: %s\n", error.c_str());
    return 1;
  }
  oxu::win::UsePresenter(std::move(presenter));
  HWND gallery = oxu::hosts::ShowControlsGallery();
  if (!gallery) {
    std::fprintf(stderr, "oxu-controls: the dialog could not be made (error %u)\n", static_cast<unsigned>(GetLastError()));
    return 1;
  }
  MSG msg;
  while (IsWindow(gallery) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(gallery, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return 0;
}

int Run(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--x11") == 0) return ShowOnDisplay();
  if (argc != 3 || std::strcmp(argv[1], "--png") != 0 || !argv[2][0]) return hostio::BadUsage(kProgram, kUsage);
  hostio::OutputFile png(argv[2]);
  if (!png.IsReady()) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, argv[2], png.Problem().c_str());
    return 1;
  }
  oxu::win::testing::Driver driver;
  driver.OnFailure([](const std::string& message) { std::fprintf(stderr, "oxu-controls: %s\n", message.c_str()); });
  HWND gallery = oxu::hosts::ShowControlsGallery();
  if (!gallery) {
    std::fprintf(stderr, "oxu-controls: the dialog could not be made (error %u)\n", static_cast<unsigned>(GetLastError()));
    return 1;
  }
  driver.PumpUntilIdle();
  errno = 0;
  if (!driver.RenderToPng(gallery, png.Path()) || !png.Commit()) {
    std::fprintf(stderr, "%s: %s: cannot write the picture%s%s\n", kProgram, argv[2], errno ? ": " : "",
                 errno ? std::strerror(errno) : png.Problem().c_str());
    return 1;
  }
  std::fputs(driver.Tree().c_str(), stdout);
  DestroyWindow(gallery);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
