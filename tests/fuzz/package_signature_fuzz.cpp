// The trust the wrapper puts in a downloaded package: any bytes, cut at their first two zero
// bytes into the settings file (with its PEM public keys), the package and its ".sig" file from
// the server, each written to a folder of the run and read from there.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kernel/utf16_path.h"
#include "wrapper/PackageSignature.h"

namespace {

std::string Part(const std::string& bytes, size_t& at) {
  const size_t end = bytes.find('\0', at);
  const std::string part = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
  at = end == std::string::npos ? bytes.size() : end + 1;
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string pattern = (std::filesystem::temp_directory_path() / "oxu-fuzz-signature-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 0;
  const std::filesystem::path folder = pattern;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  for (const char* name : {"wrapper.settings", "package.bin", "package.bin.sig"})
    std::ofstream(folder / name, std::ios::binary) << Part(bytes, at);
  const wrapper::PackageTrust trust =
      wrapper::PackageTrust::FromSettingsFile(kernel::FromUtf8((folder / "wrapper.settings").string()));
  (void)trust.Verifies(kernel::FromUtf8((folder / "package.bin").string()),
                       kernel::FromUtf8((folder / "package.bin.sig").string()));
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
