// oxu-rc: compiles a module's resource folder into the C++ source of its resource table.
//   oxu-rc -o OUTPUT.cpp [--fallback FOLDER] FOLDER
// With --fallback (the English folder of a language library), every string and resource the
// folder does not translate is taken from there, so the library is complete.
// Exit status 0 when written, 1 when a resource is wrong (the message names file and line),
// 2 for a wrong command line.
#include <iostream>

#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "platform/kernel/program_usage.h"
#include "platform/kernel/utf16_path.h"
#include "platform/res/rc/TableSource.h"

namespace {

constexpr const char* kProgram = "oxu-rc";
constexpr const char* kUsage =
    "usage: oxu-rc -o OUTPUT.cpp [--fallback FOLDER] FOLDER\n"
    "exit status: 0 written, 1 a resource wrong or a file unreadable, 2 usage\n";

int Run(int argc, char** argv) {
  std::string output, fallback, folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--fallback" && i + 1 < argc) {
      fallback = argv[++i];
    } else if (folder.empty() && !arg.starts_with("-")) {
      folder = arg;
    } else {
      return kernel::BadUsage(kProgram, kUsage);
    }
  }
  if (output.empty() || folder.empty()) return kernel::BadUsage(kProgram, kUsage);
  if (!kernel::CheckFolder(kProgram, folder) || (!fallback.empty() && !kernel::CheckFolder(kProgram, fallback)))
    return 1;
  rc::ModuleResources module;
  std::string error;
  if (!rc::ReadModuleResources(folder, module, error)) {
    std::cerr << "oxu-rc: " << error << "\n";
    return 1;
  }
  if (!fallback.empty()) {
    rc::ModuleResources english;
    if (!rc::ReadModuleResources(fallback, english, error)) {
      std::cerr << "oxu-rc: " << error << "\n";
      return 1;
    }
    module.strings.merge(english.strings);  // keeps the translations where both have an id
    for (rc::Resource& resource : english.resources) {
      bool translated = false;
      for (const rc::Resource& own : module.resources) translated = translated || own.SameSlot(resource);
      if (!translated) module.resources.push_back(std::move(resource));
    }
  }
  // Replaced whole, so a build stopped midway never compiles half a table.
  const std::string source = rc::WriteTableSource(module, folder);
  kernel::AtomicFileWriter out(kernel::FromUtf8(output).c_str());
  if (!out.Write(source.data(), source.size()) || !out.Commit()) {
    std::cerr << "oxu-rc: " << output << ": cannot be written\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = kernel::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
