#include "generator/ImportedMarkup.h"

#include <filesystem>
#include <system_error>

#include "foundation/SystemFiles.h"
#include "foundation/XMLTree.h"
#include "generator/ConfigurationFiles.h"
#include "platform/kernel/files.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {
namespace {

constexpr size_t kTempPathCapacity = 1024;

bool IsWithinBound(const char16_t* path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(kernel::NativePath(path), error);
  return !error && size <= static_cast<uintmax_t>(kLargestImportedMarkup);
}

}  // namespace

bool ReadImportedMarkup(const std::function<bool(const char16_t* outputPath)>& import, CXMLTree& xml) {
  char16_t output[kTempPathCapacity] = {};
  if (!System::CreateTempFile(u"xrl", output, kTempPathCapacity)) return false;
  const bool read = import(output) && IsWithinBound(output) && ReadConfigurationXml(xml, DLString(output));
  DeleteFileW(output);
  return read;
}

}  // namespace OXU
