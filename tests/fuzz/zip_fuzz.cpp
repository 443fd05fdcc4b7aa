// Zip archives: any bytes are read as an archive's central directory, and every entry's names
// and sizes are looked at.
#include <memory>
#include <sstream>
#include <string>

#include "foundation/WarningList.h"
#include "foundation/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    ZipArchive archive(std::make_unique<std::istringstream>(std::string(reinterpret_cast<const char*>(data), size)));
    for (size_t i = 0; i < archive.GetEntryCount(); ++i) {
      const auto entry = archive.GetEntry(i);
      (void)entry->GetShortName().size();
      (void)entry->GetUncompressedSize();
    }
  } catch (const std::exception&) {
    // A damaged archive is refused with an exception, as callers expect.
  }
  GetWarningList().Clear();
  return 0;
}
