// oxu-integration: a document through the integration plug-in as the viewer gets it. The
// plug-in is loaded by path, given the launch parameters of a file (Intg_GetServerParams, then
// Intg_Initialize), and asked for the main file; it prints what came (a path, a memory block's
// size, or that the document is read by byte ranges) and the plug-in's two error texts. With
// markup commands it works on the document's markups, stamp tokens and exports instead; the
// plug-in's dialogs are answered from a file, or shown on the X display for a person.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "control/services/CIntegration.h"
#include "hosts/http/LaunchParameterFile.h"
#include "hosts/integration/AnswerScript.h"
#include "hosts/integration/MarkupCommands.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "http/UrlEncoding.h"
#include "platform/kernel/modules.h"
#include "platform/win/presenter/Presenter.h"
#include "platform/win/presenter/x11/X11Presenter.h"
#include "platform/win/testing/Driver.h"

namespace {

constexpr char kProgram[] = "oxu-integration";
constexpr char kUsage[] =
    "usage: oxu-integration PARAMS.txt [--compare PARAMS2.txt] [--dl NAME...] [--complete FOLDER]\n"
    "                       [--range OFFSET LENGTH] [--plugin LIBRARY]\n"
    "       oxu-integration PARAMS.txt [--markups] [--open-markup NAME] [--save-as NAME FILE]\n"
    "                       [--tokens NAME=TEXT...] [--export pdf|tif|csf FILE] [--answers FILE | --x11]\n"
    "  PARAMS.txt   the viewer's launch parameters, one name=value a line (docid, docversion, the\n"
    "               server operations' URLs, the HTTP library's settings)\n"
    "  --compare    the parameters of a compare document, set up after the document\n"
    "  --dl         display lists fetched one by one after the main file\n"
    "  --complete   the complete package placed in FOLDER (an existing folder)\n"
    "  --range      LENGTH bytes at OFFSET of a document read by byte ranges, printed in hex\n"
    "  --plugin     the plug-in to load (default: libgeneric.so beside this program's libraries)\n"
    "  --markups    the server's markups with their display names\n"
    "  --open-markup  a markup (display or native name) opened for edit\n"
    "  --save-as    FILE saved as the new markup NAME\n"
    "  --tokens     stamp tokens resolved by the server\n"
    "  --export     FILE published with its burnt-in markups as the document's PDF, TIFF or CSF\n"
    "  --answers    the answers of the dialogs, one a line in the order they open:\n"
    "               dialog TEMPLATE|messagebox|filedialog [click ID] [text ID WORD] [select ID INDEX]...\n"
    "  --x11        the dialogs shown on the X display instead\n"
    "exit codes: 0 done, 1 an operation failed (the error texts say why), 2 bad arguments or files (a\n"
    "            PARAMS.txt without docid, a --complete FOLDER that does not exist)\n";

using OXU::CIntegration;
using Text = CIntegration::Text;

struct Options {
  std::string params;
  std::string compare;
  std::vector<std::string> dls;
  std::string complete;
  bool range = false;
  int offset = 0;
  int length = 0;
  std::string plugin;
  integrationhost::MarkupCommands markup;
  std::string answers;
  bool x11 = false;
};

std::string Narrow(const Text& text) { return http::ToUtf8(std::u16string(text.View())); }
Text Wide(const std::string& text) { return Text(http::FromUtf8(text)); }

bool ParseOptions(int argc, char** argv, Options& options) {
  if (argc < 2 || argv[1][0] == '-') return false;
  options.params = argv[1];
  for (int at = 2; at < argc; ++at) {
    const std::string option = argv[at];
    const bool hasValue = at + 1 < argc;
    if (option == "--compare" && hasValue) {
      options.compare = argv[++at];
    } else if (option == "--complete" && hasValue) {
      options.complete = argv[++at];
    } else if (option == "--plugin" && hasValue) {
      options.plugin = argv[++at];
    } else if (option == "--range" && at + 2 < argc) {
      options.range = true;
      if (!kernel::ParseBoundedNumber(argv[at + 1], 0, 0x7FFFFFFF, options.offset) ||
          !kernel::ParseBoundedNumber(argv[at + 2], 1, 1 << 24, options.length))
        return false;
      at += 2;
    } else if (option == "--markups") {
      options.markup.markups = true;
    } else if (option == "--open-markup" && hasValue) {
      options.markup.openMarkup = argv[++at];
    } else if (option == "--save-as" && at + 2 < argc) {
      options.markup.saveAsName = argv[++at];
      options.markup.saveAsFile = argv[++at];
    } else if (option == "--export" && at + 2 < argc) {
      options.markup.exportKind = argv[++at];
      options.markup.exportFile = argv[++at];
      if (options.markup.exportKind != "pdf" && options.markup.exportKind != "tif" &&
          options.markup.exportKind != "csf")
        return false;
    } else if (option == "--tokens" && hasValue) {
      while (at + 1 < argc && argv[at + 1][0] != '-') options.markup.tokens.push_back(argv[++at]);
    } else if (option == "--answers" && hasValue) {
      options.answers = argv[++at];
    } else if (option == "--x11") {
      options.x11 = true;
    } else if (option == "--dl" && hasValue) {
      while (at + 1 < argc && argv[at + 1][0] != '-') options.dls.push_back(argv[++at]);
    } else {
      return false;
    }
  }
  return !(options.x11 && !options.answers.empty());
}

// libgeneric.so in the library folder beside this program's folder.
std::string DefaultPlugin() {
  char16_t path[4096] = {};
  GetModuleFileNameW(nullptr, path, 4096);
  std::string program = http::ToUtf8(path);
  program.resize(program.rfind('/') + 1);
  return program + "../lib/libgeneric.so";
}

bool ReadParameters(const std::string& path, OXU::IntegrationParameterMap& map) {
  http::LaunchParameters params;
  if (!hostio::ReadLaunchParameterFile(kProgram, path.c_str(), params)) return false;
  for (const auto& [name, value] : params) map[Text(name)] = Text(value);
  return true;
}

std::u16string Value(const OXU::IntegrationParameterMap& map, const char16_t* name) {
  const auto found = map.find(Text(name));
  return found == map.end() ? std::u16string() : std::u16string(found->second.View());
}

void PrintTexts(CIntegration& integration) {
  std::printf("message: %s\ndetail: %s\n", Narrow(integration.Intg_GetErrorMessage()).c_str(),
              Narrow(integration.Intg_GetErrorMessageDetail()).c_str());
}

// The main file of the document and what the options ask of it; false at the first failure.
bool Retrieve(CIntegration& integration, const Text& id, const Text& version, const Options& options) {
  Text path, extension;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRanges = false;
  if (!integration.Intg_GetFile(id, version, 0, path, data, size, extension, byteRanges)) return false;
  if (byteRanges) {
    std::printf("byte ranges: the document is read by ranges\n");
  } else if (data != nullptr) {
    std::printf("memory: %llu bytes\n", static_cast<unsigned long long>(size));
  } else {
    std::printf("file: %s\n", Narrow(path).c_str());
  }
  std::printf("extension: %s\n", Narrow(extension).c_str());
  for (const std::string& name : options.dls) {
    Text dl;
    if (!integration.Intg_GetDL(id, version, Wide(name), dl, 0)) return false;
    std::printf("dl %s: %s\n", name.c_str(), Narrow(dl).c_str());
  }
  if (!options.complete.empty()) {
    Text complete;
    if (!integration.Intg_GetCompleteXDL(id, version, Wide(options.complete), complete)) return false;
    std::printf("complete: %s\n", Narrow(complete).c_str());
  }
  if (options.range) {
    std::vector<uint8_t> buffer(static_cast<size_t>(options.length));
    if (!integration.Intg_GetByteRange(id, version, buffer.data(), static_cast<uint32_t>(options.offset),
                                       static_cast<uint32_t>(options.length)))
      return false;
    std::printf("range %d %d:", options.offset, options.length);
    for (const uint8_t byte : buffer) std::printf(" %02x", byte);
    std::printf("\n");
  }
  return true;
}

// Every request names the document by its id: parameters without one are refused before the
// plug-in is asked anything.
bool NamesDocument(const std::string& path, const OXU::IntegrationParameterMap& map, const char16_t* key) {
  if (!Value(map, key).empty()) return true;
  std::fprintf(stderr, "%s: no %s in %s (a line %s=ID names the document)\n", kProgram, http::ToUtf8(key).c_str(),
               path.c_str(), http::ToUtf8(key).c_str());
  return false;
}

int Run(const Options& options) {
  OXU::IntegrationParameterMap params, compare;
  if (!ReadParameters(options.params, params) || !NamesDocument(options.params, params, u"docid")) return 2;
  if (!options.complete.empty() && !kernel::CheckFolder(kProgram, options.complete)) return 2;
  std::unique_ptr<oxu::win::testing::Driver> driver;
  if (options.x11) {
    std::string error;
    auto presenter = oxu::win::x11::X11Presenter::Open(&error);
    if (!presenter) {
      std::fprintf(stderr, "%s: the X display cannot be opened: %s\n", kProgram, error.c_str());
      return 2;
    }
    oxu::win::UsePresenter(std::move(presenter));
  } else {
    driver = std::make_unique<oxu::win::testing::Driver>();
    driver->OnFailure([](const std::string& message) { std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str()); });
    if (!options.answers.empty()) {
      std::string text, error;
      if (!kernel::CheckInput(kProgram, options.answers) || !kernel::HasTextHead(options.answers)) {
        if (kernel::InputProblem(options.answers).empty())
          kernel::Refuse(kProgram, options.answers, "is not an answer file (text)");
        return 2;
      }
      std::ifstream in(options.answers, std::ios::binary);
      std::ostringstream whole;
      whole << in.rdbuf();
      if (!integrationhost::QueueAnswers(whole.str(), *driver, error)) {
        kernel::Refuse(kProgram, options.answers, error);
        return 2;
      }
    }
  }
  if (!options.compare.empty() &&
      (!ReadParameters(options.compare, compare) || !NamesDocument(options.compare, compare, u"comparedocid")))
    return 2;
  const std::string library = options.plugin.empty() ? DefaultPlugin() : options.plugin;
  if (!kernel::CheckInput(kProgram, library)) return 2;
  HMODULE module = LoadLibraryW(http::FromUtf8(library).c_str());
  CIntegration* (*create)() = nullptr;
  void (*release)(CIntegration*) = nullptr;
  if (module == nullptr || !BindProcAddress(module, "CreateIntegration", create) ||
      !BindProcAddress(module, "FreeIntegration", release)) {
    kernel::Refuse(kProgram, library, "is not an integration plug-in (CreateIntegration and FreeIntegration)");
    if (module != nullptr) FreeLibrary(module);
    return 2;
  }
  CIntegration* integration = create();
  bool done = integration != nullptr && integration->Intg_GetServerParams(params) &&
              integration->Intg_Initialize(params, nullptr, nullptr);
  if (done) {
    std::printf("version: %s\n", Narrow(integration->Intg_GetVersionInfo()).c_str());
    const Text id(Value(params, u"docid")), version(Value(params, u"docversion"));
    done = options.markup.Any() ? integrationhost::RunMarkupCommands(*integration, id, version, options.markup)
                                : Retrieve(*integration, id, version, options);
  }
  if (done && !options.compare.empty()) {
    done = integration->InitCompare(compare);
    if (done) {
      std::printf("compare:\n");
      done = Retrieve(*integration, Text(Value(compare, u"comparedocid")), Text(Value(compare, u"comparedocversion")),
                      Options{});
    }
  }
  if (integration != nullptr) {
    PrintTexts(*integration);
    if (!done && integration->Intg_GetErrorMessage().View().empty() && integration->Intg_GetErrorMessageDetail().View().empty())
      std::fprintf(stderr, "%s: %s: the plug-in refused the request without saying why\n", kProgram, options.params.c_str());
    integration->Intg_Shutdown();
    release(integration);
  }
  FreeLibrary(module);
  return done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  Options options;
  if (!ParseOptions(argc, argv, options)) return hostio::BadUsage(kProgram, kUsage);
  return kernel::RunGuarded(kProgram, 2, [&] { return Run(options); });
}
