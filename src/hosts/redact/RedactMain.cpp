// oxu-redact (--script FILE | --pattern QUERY...) [--reason TEXT] INDEX.xdl -o OUTDIR [--replace] [--markup OUT.xml]:
// finds and redacts in a display-list package and writes the burned package to OUTDIR. A
// script (text or XML form) runs as the viewer runs one; a pattern is one find-and-redact
// search of the viewer's search language, its redactions labelled with the reason; --pattern
// may be given more than once, and each is applied. The redactions are then applied to every
// page: what they cover leaves the pages' display lists and text, and every file of the package
// written to OUTDIR (page files, text index, page texts, page sizes and thumbnails where the
// source had them) is made from the burned pages. OUTDIR is a folder that does not exist yet or
// is empty; one that holds anything (an older package, the package's own folder) is refused and
// left as it is, unless --replace is given: then the burned package takes its place whole, and
// everything it held goes (the package's own folder is redacted in place so). With --markup the
// redactions are also saved as a markup file, whose texts lose the words the burn took out.
// Prints the created, skipped, changed and removed counts and the script's result flags, then
// "0 hits" when nothing was found.
// Exit status: 0 done; 1 when the package or the script cannot be read (the reason, the file and
// the line are printed), the output folder holds something and --replace is not given, a search
// cannot run (its warning is printed), the script has errors (any flag but the whole-word
// warning), a redaction cannot take out exactly what it covers, or the output cannot be written
// (nothing is written then); 2 for wrong arguments.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "export/RedactedOutput.h"
#include "foundation/DLString.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/FormatReasons.h"
#include "hosts/io/HostUsage.h"
#include "hosts/redact/BurnedPackageOutput.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/SourceCheck.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "markup/tools/HeadlessSearchHost.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/ZODRedlineRedaction.h"
#include "platform/kernel/utf16_path.h"

namespace {

constexpr const char* kProgram = "oxu-redact";
constexpr int kExitFailed = 1;

constexpr const char* kUsage =
    "usage: oxu-redact (--script FILE | --pattern QUERY...) [--reason TEXT] INDEX.xdl -o OUTDIR [--replace] "
    "[--markup OUT.xml]\n"
    "  (OUTDIR must not exist or be empty; --replace replaces what it holds, the package's own folder too)\n"
    "exit status: 0 done, 1 a file unreadable, an output folder that holds something without --replace, "
    "a search that cannot run, script errors, a redaction that cannot take out exactly what it covers "
    "or output not written (nothing written then), 2 usage\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

OXU::DLString Wide(const std::string& text) { return OXU::DLString(kernel::FromUtf8(text).c_str()); }

struct Options {
  std::string script;
  std::vector<std::string> patterns;
  std::string reason;
  std::string index;
  std::string folder;
  std::string markup;
  bool replace = false;
};

bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--script" && hasValue) {
      options.script = argv[++i];
    } else if (arg == "--pattern" && hasValue) {
      options.patterns.push_back(argv[++i]);
    } else if (arg == "--reason" && hasValue) {
      options.reason = argv[++i];
    } else if (arg == "-o" && hasValue) {
      options.folder = argv[++i];
    } else if (arg == "--markup" && hasValue) {
      options.markup = argv[++i];
    } else if (arg == "--replace") {
      options.replace = true;
    } else if (arg.empty() || arg[0] == '-' || !options.index.empty()) {
      return false;
    } else {
      options.index = arg;
    }
  }
  return !options.index.empty() && !options.folder.empty() && options.script.empty() != options.patterns.empty();
}

// Whether the flags of a script stop the run: anything but the whole-word warning.
bool IsScriptError(int32_t flags) { return (flags & ~OXU::OVERWROTE_MATCH_WHOLE_WORD) != 0; }

// The folder the package's index lies in.
std::filesystem::path SourceFolder(const std::string& index) {
  const std::filesystem::path folder = std::filesystem::path(index).parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Why the output folder may not be written: it holds something (an older package, the source
// package, anything else) and the user did not ask to replace it; or it is to be replaced and
// the markup file would be written inside it, where it would go with the rest.
std::string OutputFolderProblem(const Options& options) {
  std::error_code error;
  const std::filesystem::path folder(options.folder);
  const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
  if (!std::filesystem::exists(status)) return std::string();
  const bool empty = std::filesystem::is_directory(status) && std::filesystem::is_empty(folder, error) && !error;
  if (empty) return std::string();
  if (!options.replace)
    return "holds files already; give a folder that does not exist yet or is empty, or --replace to replace what it "
           "holds";
  if (!options.markup.empty()) {
    const std::filesystem::path markup = std::filesystem::weakly_canonical(options.markup, error);
    const std::filesystem::path replaced = std::filesystem::weakly_canonical(folder, error);
    if (std::mismatch(replaced.begin(), replaced.end(), markup.begin(), markup.end()).first == replaced.end()) return "is replaced whole, and the markup file named inside it would go with it";
  }
  return std::string();
}

int Run(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) return Usage();
  if (!options.script.empty() && !kernel::CheckInput(kProgram, options.script)) return kExitFailed;
  const std::filesystem::path source = SourceFolder(options.index);
  if (const std::string problem = OutputFolderProblem(options); !problem.empty()) {
    std::fprintf(stderr, "%s: %s: %s; nothing was written\n", kProgram, options.folder.c_str(), problem.c_str());
    return kExitFailed;
  }
  kernel::SetFileAtWork(options.index);
  const std::string problem = hostio::IndexProblem(options.index);
  if (!problem.empty()) {
    kernel::Refuse(kProgram, options.index, problem);
    return kExitFailed;
  }

  OXU::CRedlineableDisplayListApp app;
  app.Attach(nullptr, true);
  OXU::MacroTable macros;
  for (const OXU::DLString& file : app.GetSearchMacros()) macros.LoadMacroFile(file);

  OXU::ZODElaborateDocument document;
  if (!document.OpenSourceFile(Wide(options.index), u"xdl") || document.GetPageCount() == 0) {
    kernel::Refuse(kProgram, options.index, hostio::DamagedOrRefused("a package index") + ", or has no pages");
    PrintHostWarnings(kProgram);
    return kExitFailed;
  }
  OXU::ZODRedlineMarkupHost host(&document);
  OXU::ZODRedlineDocument markup;
  markup.SetOwner(&app);
  markup.SetAuthorName(u"oxu-redact");
  host.AttachEditDocument(&markup);
  markup.SetPageCount(document.GetPageCount());
  OXU::HeadlessSearchHost view(&document);
  view.GotoPage(0);
  OXU::ZODRedlineRedaction redaction({&app, &macros, &view}, &host);

  int created = 0, skipped = 0, changed = 0, removed = 0;
  int32_t flags = 0;
  if (!options.script.empty()) {
    flags = redaction.RunScriptFromFile(Wide(options.script), created, changed, removed, nullptr);
    skipped = redaction.GetLastRunSkippedCount();
  } else {
    for (size_t i = 0; i < options.patterns.size() && !redaction.SearchFailed(); ++i) {
      redaction.SetReleasePlacedPages(i + 1 == options.patterns.size());
      int skippedHere = 0;
      created += redaction.RedactSearchText(Wide(options.patterns[i]), Wide(options.reason), OXU::DLString(),
                                            OXU::DLString(), false, nullptr, skippedHere, false);
      skipped += skippedHere;
    }
  }
  std::printf("created %d skipped %d changed %d removed %d flags 0x%X\n", created, skipped, changed, removed,
              static_cast<unsigned>(flags));
  if (created + skipped + changed + removed == 0) std::printf("0 hits\n");
  std::fflush(stdout);
  const std::string& job = options.script.empty() ? options.index : options.script;
  const auto fail = [&](const std::string& reason) {
    std::fprintf(stderr, "%s: %s: %s; nothing was written\n", kProgram, job.c_str(), reason.c_str());
    PrintHostWarnings(kProgram);
    host.DetachRedlineDocument(&markup);
    return kExitFailed;
  };
  if (redaction.SearchFailed()) return fail("a search cannot run");
  if (IsScriptError(flags)) {
    char word[16];
    std::snprintf(word, sizeof word, "0x%X", static_cast<unsigned>(flags));
    return fail(std::string("the script has errors (flags ") + word + ")");
  }

  // Burning in, by the step every redacted output takes, as the package is written: each page is
  // burned as it is read, written and let go, so that no burned page waits in memory for the
  // others. The words the redactions take out are known from their hits before the first page
  // is written; the names, bookmarks and markups written after the pages lose every word any
  // page lost. Nothing is put in place when a redaction cannot take out exactly what it covers,
  // nor before the markup file, when asked for, is saved.
  markup.SetRedactionPreview(false);
  OXU::BurnRedactionsAsPagesLoad(document, &host);
  std::string refused;
  const auto allBurned = [&] {
    if (!OXU::FinishRedactionBurn(document, &host))
      refused = "a redaction cannot take out exactly what it covers";
    // A folder made at that place while the pages were burned is no one's to write into.
    else if (const std::string problem = OutputFolderProblem(options); !problem.empty())
      refused = "the output folder " + problem;
    else if (!options.markup.empty() && !markup.Save(Wide(options.markup), false, nullptr))
      refused = "the markup file cannot be written";
    return refused.empty();
  };
  std::string error;
  if (!WriteBurnedPackage(document, source, options.folder, options.replace, allBurned, error)) {
    if (!refused.empty()) return fail(refused);
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, options.folder.c_str(), error.c_str());
    host.DetachRedlineDocument(&markup);
    return kExitFailed;
  }
  host.DetachRedlineDocument(&markup);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, kExitFailed, [&] { return Run(argc, argv); });
}
