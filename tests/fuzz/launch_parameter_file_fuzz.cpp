// The launch parameters file of the HTTP hosts (oxu-http, oxu-dms, oxu-integration): any bytes
// as the file, read from a folder of the run. Every name taken is lower case. A file the hosts
// refuse before reading it (empty, or with a NUL byte in its head: not text) is the host checks'
// to test; the bytes are made text here, so that every input reaches the reading of its lines.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/http/LaunchParameterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t i = 0; i < text.size() && i < 4096; ++i)
    if (text[i] == '\0') text[i] = ' ';
  std::string pattern = (std::filesystem::temp_directory_path() / "oxu-fuzz-launch-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 0;
  const std::string file = pattern + "/params.txt";
  std::ofstream(file, std::ios::binary) << text;
  http::LaunchParameters params;
  if (hostio::ReadLaunchParameterFile("fuzz", file.c_str(), params)) {
    for (const auto& [name, value] : params) {
      for (char16_t c : name)
        if (c >= u'A' && c <= u'Z') std::abort();
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
  return 0;
}
