// oxu-redact (--script FILE | --pattern QUERY...) [--reason TEXT] INDEX.xdl -o OUTDIR [--markup OUT.xml]:
// finds and redacts in a display-list package and writes the burned package to OUTDIR. A
// script (text or XML form) runs as the viewer runs one; a pattern is one find-and-redact
// search of the viewer's search language, its redactions labelled with the reason; --pattern
// may be given more than once, and each is applied. The redactions are then applied to every
// page: what they cover leaves the pages' display lists and text, and every file of the package
// written to OUTDIR (page files, text index, page texts, page sizes and thumbnails where the
// source had them) is made from the burned pages. OUTDIR is a new folder, or the package's own
// folder (in place), whose package files the burned ones then replace; any other folder that
// exists already is refused, and nothing in it is touched. With --markup the redactions are
// also saved as a markup file.
// Prints the created, skipped, changed and removed counts and the script's result flags, then
// "0 hits" when nothing was found.
// Exit status: 0 done; 1 when the package or the script cannot be read (the reason, the file and
// the line are printed), the output folder exists already and is not the package's own, a search
// cannot run (its warning is printed), the script has errors (any flag but the whole-word
// warning), a redaction cannot take out exactly what it covers, or the output cannot be written
// (nothing is written then); 2 for wrong arguments.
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
    "usage: oxu-redact (--script FILE | --pattern QUERY...) [--reason TEXT] INDEX.xdl -o OUTDIR "
    "[--markup OUT.xml]\n"
    "exit status: 0 done, 1 a file unreadable, an output folder that exists and is not the package's own, "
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

// Why the output folder may not be written: it exists (as anything) and is not the package's
// own folder. An earlier output, or any other folder, is never written into: its files would be
// replaced or removed.
std::string OutputFolderProblem(const std::string& folder, const std::filesystem::path& source) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
  if (!std::filesystem::exists(status)) return std::string();
  if (std::filesystem::is_directory(std::filesystem::status(folder, error)) &&
      std::filesystem::equivalent(folder, source, error) && !error)
    return std::string();
  return "exists already; give a folder that does not exist yet, or the package's own folder to redact in place";
}

int Run(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) return Usage();
  if (!options.script.empty() && !kernel::CheckInput(kProgram, options.script)) return kExitFailed;
  const std::filesystem::path source = SourceFolder(options.index);
  if (const std::string problem = OutputFolderProblem(options.folder, source); !problem.empty()) {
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

  // Burning in, by the step every redacted output takes: every page a blockout lies on is burned
  // before any page is written, so that the words burned on a later page are already out of the
  // names and links an earlier one carries; nothing is written when a redaction cannot take out
  // exactly what it covers. What was written is put in place only when the markup file, when
  // asked for, is saved.
  markup.SetRedactionPreview(false);
  if (!OXU::BurnRedactionsForOutput(document, &host, {}, false))
    return fail("a redaction cannot take out exactly what it covers");
  std::string refused;
  const auto allBurned = [&] {
    // A folder made at that place while the pages were burned is no one's to write into.
    if (const std::string problem = OutputFolderProblem(options.folder, source); !problem.empty())
      refused = "the output folder " + problem;
    else if (!options.markup.empty() && !markup.Save(Wide(options.markup), false, nullptr))
      refused = "the markup file cannot be written";
    return refused.empty();
  };
  std::string error;
  if (!WriteBurnedPackage(document, source, options.folder, allBurned, error)) {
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
