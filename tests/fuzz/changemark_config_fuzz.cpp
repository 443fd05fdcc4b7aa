// The changemark configuration: any bytes as "ChangemarkConfig.xml" beside the library, and
// the same bytes as the text a host hands over (read as UTF-16); every kept state must have had
// a complete colour and every kept type a state.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "foundation/WarningList.h"
#include "ui/customisation/options/ChangemarkManager.h"

namespace {

void Check(const OXU::ChangemarkManager& manager) {
  for (const OXU::ChangemarkType& type : manager.GetTypes()) {
    if (type.states.empty()) std::abort();
    for (const OXU::ChangemarkState& state : type.states)
      if ((state.color & 0xFF000000u) != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    char pattern[] = "/tmp/oxu-changemark-config-XXXXXX";
    return std::string(mkdtemp(pattern));
  }();
  const std::string path = folder + "/ChangemarkConfig.xml";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  OXU::ChangemarkManager manager;
  manager.LoadFromFile(OXU::DLString(std::u16string(path.begin(), path.end()).c_str()));
  Check(manager);

  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  manager.LoadFromString(OXU::DLString(text.data(), static_cast<int>(text.size())));
  Check(manager);
  GetWarningList().Clear();
  return 0;
}
