// oxu-widgets [--theme FILE|NAME] [--extension FILE] --png OUT | --x11: shows one bar holding
// every drawn widget of the viewer's shell and prints each notification the widgets send (hover,
// click, dropdown, key, enter, focus) as a line on standard output, after a line
// "widget ID X Y WIDTH HEIGHT NAME" for each widget: its place in the bar's window and the name
// it gives assistive tools. With --png the bar is drawn off screen and its picture written to
// OUT; with --x11 it shows on the X display until its window is closed.
// The bar is the task bar of a theme (a theme file, or the name of a built-in theme) and of an
// extension, whose buttons it adds: a click on one prints "invoked XID" with the xid the host
// would hear of, a click on a drop-down part without a delegate "drop XID".
// Exit status: 0 shown, 1 the bar or the picture could not be made, 2 usage, 3 the theme or the
// extension could not be read.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "hosts/io/HostOutput.h"
#include "hosts/widgets/WidgetsBar.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "platform/win/testing/Driver.h"
#include "ui/customisation/extensibility/BuiltInThemes.h"

namespace {

constexpr const char* kProgram = "oxu-widgets";
constexpr const char* kUsage =
    "usage: oxu-widgets [--theme FILE|NAME] [--extension FILE] --png OUT | --x11\n"
    "exit status: 0 shown, 1 the bar or picture not made, 2 usage, 3 theme or extension not read\n";

HWND ShowBar(oxu::hosts::BarCustomisation customisation) {
  HWND bar = oxu::hosts::WidgetsBar::Show(std::move(customisation));
  if (bar == nullptr)
    std::fprintf(stderr, "%s: the bar could not be made (error %u)\n", kProgram, static_cast<unsigned>(GetLastError()));
  return bar;
}

int WritePicture(oxu::win::testing::Driver& driver, HWND bar, const char* path) {
  hostio::OutputFile png(path);
  if (!png.IsReady()) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, path, png.Problem().c_str());
    return 1;
  }
  errno = 0;
  if (!driver.RenderToPng(bar, png.Path()) || !png.Commit()) {
    std::fprintf(stderr, "%s: %s: cannot write the picture%s%s\n", kProgram, path, errno ? ": " : "",
                 errno ? std::strerror(errno) : png.Problem().c_str());
    return 1;
  }
  return 0;
}

void Serve(HWND bar) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsWindow(bar) && IsDialogMessageW(bar, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

struct Options {
  const char* theme = nullptr;
  const char* extension = nullptr;
  const char* png = nullptr;
  bool onDisplay = false;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const bool hasValue = i + 1 < argc && argv[i + 1][0] != 0;
    if (word == "--x11" && !options.onDisplay) {
      options.onDisplay = true;
    } else if (word == "--png" && hasValue && !options.png) {
      options.png = argv[++i];
    } else if (word == "--theme" && hasValue && !options.theme) {
      options.theme = argv[++i];
    } else if (word == "--extension" && hasValue && !options.extension) {
      options.extension = argv[++i];
    } else {
      return false;
    }
  }
  return options.onDisplay != (options.png != nullptr);
}

// The theme and extension the options name; false, with the reason printed, when one of them
// does not read.
bool ReadCustomisation(const Options& options, oxu::hosts::BarCustomisation& customisation) {
  using namespace OXU::Extensibility;
  try {
    if (options.theme) {
      customisation.theme = std::make_unique<Theme>();
      const std::u16string name = kernel::FromUtf8(options.theme);
      if (std::filesystem::exists(options.theme)) {
        customisation.theme->Read(name.c_str());
      } else if (!FindBuiltInTheme(nullptr, name.c_str(), *customisation.theme)) {
        std::fprintf(stderr, "%s: %s: no such file, nor a built-in theme of that name\n", kProgram, options.theme);
        return false;
      }
    }
    if (options.extension) {
      customisation.extension = std::make_unique<Extension>();
      customisation.extension->Read(kernel::FromUtf8(options.extension).c_str());
    }
  } catch (const OXU::System::BaseException& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram, kernel::ToUtf8(error.Message()).c_str());
    return false;
  }
  return true;
}

int Run(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return hostio::BadUsage(kProgram, kUsage);
  oxu::hosts::BarCustomisation customisation;
  if (!ReadCustomisation(options, customisation)) return 3;
  const bool onDisplay = options.onDisplay;
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  GdiplusStartup(&token, &input, nullptr);
  struct Shutdown {
    ULONG_PTR token;
    ~Shutdown() { GdiplusShutdown(token); }
  } shutdown{token};
  if (onDisplay) {
    std::string error;
    auto presenter = oxu::win::x11::X11Presenter::Open(&error);
    if (!presenter) {
      std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
      return 1;
    }
    oxu::win::UsePresenter(std::move(presenter));
    HWND bar = ShowBar(std::move(customisation));
    if (bar == nullptr) return 1;
    Serve(bar);
    return 0;
  }
  oxu::win::testing::Driver driver;
  driver.OnFailure([](const std::string& message) { std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str()); });
  HWND bar = ShowBar(std::move(customisation));
  if (bar == nullptr) return 1;
  driver.PumpUntilIdle();
  const int status = WritePicture(driver, bar, options.png);
  DestroyWindow(bar);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
