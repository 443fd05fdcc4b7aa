// The print component's entry points: the source is printed (PrintPipeline.h) and the path of
// the document list written into the caller's buffer of 256 characters.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/kernel/utf16_path.h"
#include "platform/print/PrintPipeline.h"

#define VANTRELL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr size_t kOutPathCapacity = 256;

int Print(const char16_t* source, char16_t* outPath) {
  if (!source || !outPath) return oxu::print::kPrintFailed;
  outPath[0] = u'\0';
  std::string list;
  try {
    const int result =
        oxu::print::PrintToMetafiles(kernel::NativePath(source), oxu::print::PrintSettingsFromEnvironment(), list);
    if (result != 0) return result;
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
