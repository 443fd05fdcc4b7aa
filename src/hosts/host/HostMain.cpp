// oxu-host: the test container. Registers COM servers, creates a control by ProgID or CLSID,
// and runs a script against it from a file or the keyboard, printing events as they fire.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "hosts/HostSecrets.h"
#include "hosts/host/ScriptRunner.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/debug_output.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "platform/com/Runtime.h"
#include "platform/com/registry/RegistryStore.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/presenter/x11/X11Presenter.h"

namespace {

constexpr const char* kProgram = "oxu-host";
constexpr const char* kUsage =
    "usage: oxu-host [--x11] [--registry DIR] [--clock virtual|real] [--html-page URL] SCRIPT|-\n"
    "       oxu-host [--registry DIR] --register LIBRARY | --unregister LIBRARY\n"
    "  (- reads the script from standard input)\n"
    "exit status: 0 done, 1 a file cannot be read or a script line failed, 2 usage\n";


// Runs the library's DllRegisterServer or DllUnregisterServer.
int Registration(const std::string& library, bool registering) {
  char* absolute = ::realpath(library.c_str(), nullptr);
  if (absolute == nullptr) {
    const std::string problem = kernel::InputProblem(library);
    kernel::Refuse(kProgram, library, problem.empty() ? "no such library" : problem);
    return 1;
  }
  const std::string path = absolute;
  std::free(absolute);
  HMODULE module = LoadLibraryW(kernel::FromUtf8(path).c_str());
  if (module == nullptr) {
    std::cerr << "oxu-host: " << path << ": cannot be loaded\n";
    return 1;
  }
  const char* entry = registering ? "DllRegisterServer" : "DllUnregisterServer";
  auto call = reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, entry));
  if (call == nullptr) {
    std::cerr << "oxu-host: " << path << ": not a COM server (no " << entry << ")\n";
    FreeLibrary(module);
    return 1;
  }
  const HRESULT hr = call();
  FreeLibrary(module);
  if (FAILED(hr)) {
    const std::string problem = registry::LastProblem();
    std::cerr << "oxu-host: " << path << ": " << entry << " failed with " << host::ResultName(hr)
              << (problem.empty() ? "" : " (" + problem + ")") << "\n";
    return 1;
  }
  std::cout << (registering ? "registered " : "unregistered ") << path << " in " << registry::Folder() << "\n";
  return 0;
}

int Run(int argc, char** argv) {
  std::string script, library;
  host::HostOptions options;
  bool realClock = false;
  bool clockGiven = false;
  bool x11 = false;
  bool registering = false, unregistering = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--registry") {
      const char* folder = next();
      if (!folder) return hostio::BadUsage(kProgram, kUsage);
      ::setenv("OXU_REGISTRY_DIR", folder, 1);
    } else if (arg == "--register" || arg == "--unregister") {
      const char* name = next();
      if (!name || registering || unregistering) return hostio::BadUsage(kProgram, kUsage);
      (arg == "--register" ? registering : unregistering) = true;
      library = name;
    } else if (arg == "--x11") {
      x11 = true;
    } else if (arg == "--clock") {
      const char* clock = next();
      if (!clock || (std::string(clock) != "virtual" && std::string(clock) != "real")) return hostio::BadUsage(kProgram, kUsage);
      realClock = std::string(clock) == "real";
      clockGiven = true;
    } else if (arg == "--html-page") {
      const char* url = next();
      if (!url) return hostio::BadUsage(kProgram, kUsage);
      options.pageUrl = kernel::FromUtf8(url);
    } else if (script.empty() && (arg == "-" || !arg.starts_with("-"))) {
      script = arg;
    } else {
      return hostio::BadUsage(kProgram, kUsage);
    }
  }
  if (registering || unregistering) return script.empty() ? Registration(library, registering) : hostio::BadUsage(kProgram, kUsage);

  std::ifstream file;
  std::istream* in = &std::cin;
  if (!script.empty() && script != "-") {
    if (!kernel::CheckInput(kProgram, script)) return 1;
    if (!kernel::HasTextHead(script)) {
      kernel::Refuse(kProgram, script, "is not a script (a text file of commands, one a line)");
      return 1;
    }
    file.open(script);
    if (!file) {
      kernel::Refuse(kProgram, script, "cannot be read");
      return 1;
    }
    in = &file;
  }
  if (x11) {
    std::string error;
    auto presenter = oxu::win::x11::X11Presenter::Open(&error);
    if (!presenter) {
      std::cerr << "oxu-host: --x11: " << error << "\n";
      return 1;
    }
    oxu::win::UsePresenter(std::move(presenter));
    // On a display a person acts, in real time.
    if (!clockGiven) realClock = true;
  }
  if (script.empty()) return hostio::BadUsage(kProgram, kUsage);
  // A script may answer a password dialog on any line.
  OXU::KeepSecretsOutOfCoreDumps();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool failed = false;
  {
    host::ScriptRunner runner(std::cout, options);
    // Headless, time moves only when the script says so: every run sees the same times.
    if (realClock) kernel::UseRealClock();
    else kernel::UseVirtualClock();
    std::string line;
    for (int number = 1; !runner.QuitRequested() && std::getline(*in, line); ++number) {
      runner.Run(line, number);
      // What a line printed shows at once: on a display, whoever acts on the window reads it
      // while the next line pumps.
      std::cout.flush();
      OXU::WipeSecret(line);
    }
    failed = !runner.Finish();
  }
  CoUninitialize();
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  // What the control reports as debug output (a theme or an extension not applied, a settings
  // file it cannot read) is shown to the person, one line each.
  kernel::ShowDebugOutput(kProgram);
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
