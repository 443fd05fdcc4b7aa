// The print component's entry points: the source is printed (platform/print/PrintPipeline.h),
// its PDF pages through the PDF engine's metafile sink, and the path of the document list
// written into the caller's buffer of 256 characters. Why a print failed goes to standard error.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "pdfengine/devices/PdfPageMetafiles.h"
#include "pdfengine/gco/rt_except.h"
#include "platform/kernel/utf16_path.h"
#include "platform/print/PrintPipeline.h"

#define VANTRELL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr size_t kOutPathCapacity = 256;

thread_local const char* tPrinting = "";

void PrintWarning(const char* text, const char*, int) { std::fprintf(stderr, "print: %s: warning: %s\n", tPrinting, text); }

// The engine's warnings (what of a page it could not draw) go to standard error while it prints.
class EnginePagePrinter final : public oxu::print::PdfPagePrinter {
 public:
  explicit EnginePagePrinter(const std::string& source) : source_(source) {}
  bool PrintPages(const std::string& pdf, const std::string& folder, std::vector<std::string>& pages,
                  std::string& why) override {
    tPrinting = source_.c_str();
    const pdfengine::rt_WarnHookFn kept = pdfengine::rt_WarnHook;
    pdfengine::rt_WarnHook = PrintWarning;
    const bool printed = pdfengine::WritePdfPageMetafiles(pdf, folder, pages, why);
    pdfengine::rt_WarnHook = kept;
    return printed;
  }

 private:
  std::string source_;
};

int Print(const char16_t* source, char16_t* outPath) {
  if (!source || !outPath) return oxu::print::kPrintFailed;
  outPath[0] = u'\0';
  std::string list;
  const std::string path = kernel::NativePath(source);
  try {
    EnginePagePrinter printer(path);
    std::string why;
    const int result =
        oxu::print::PrintToMetafiles(path, oxu::print::PrintSettingsFromEnvironment(), printer, list, why);
    if (result != 0) {
      if (!why.empty()) std::fprintf(stderr, "print: %s: %s\n", path.c_str(), why.c_str());
      return result;
    }
  } catch (...) {
    return oxu::print::kPrintFailed;
  }
  const std::u16string wide = kernel::FromUtf8(list);
  // The buffer holds 255 characters and the terminator: a longer path is a failure, not a cut one.
  if (wide.size() >= kOutPathCapacity) {
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(list).parent_path(), error);
    return oxu::print::kOutPathTooLong;
  }
  wide.copy(outPath, wide.size());
  outPath[wide.size()] = u'\0';
  return 0;
}

}  // namespace

VANTRELL_EXPORT int VantrellEx(const char16_t* source, char16_t* outPath, int, int) { return Print(source, outPath); }

VANTRELL_EXPORT int Vantrell(const char16_t* source, char16_t* outPath, int) { return Print(source, outPath); }
