// The wrapper's component packages and version record: any bytes are unpacked as a downloaded
// package into a folder of the run, then read as that folder's "version.txt". Nothing may be
// written outside the folder; the folder goes with the run.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kernel/utf16_path.h"
#include "wrapper/PackageExtraction.h"
#include "wrapper/VersionRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string pattern = (std::filesystem::temp_directory_path() / "oxu-fuzz-package-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 0;
  const std::filesystem::path folder = pattern;
  const std::filesystem::path package = folder / "package.tmp";
  std::filesystem::create_directories(folder / "into");
  std::ofstream(package, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  wrapper::UnzipPackage(kernel::FromUtf8(package.string()), kernel::FromUtf8((folder / "into").string()));
  std::filesystem::copy_file(package, folder / "into/version.txt", std::filesystem::copy_options::overwrite_existing);
  {
    wrapper::VersionManager versions(kernel::FromUtf8((folder / "into").string()));
    std::u16string version = u"1.0";
    (void)versions.NeedsDownload(u"component", version, false);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
