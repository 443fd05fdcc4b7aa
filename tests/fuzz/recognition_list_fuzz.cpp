// The list of recognition tests as an administrator may edit it, then the source it is tried
// on: the list's text, a zero byte, and the source's bytes, recognised as a buffer and as a file
// with the extension of the list's first entry.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "foundation/AutoRecognize.h"

namespace {

// The list is read from a disk file: one of the run's own, in its temporary folder.
const std::filesystem::path& ListPath() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("recognition-list-" + std::to_string(getpid()) + ".txt");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t listSize = split ? static_cast<size_t>(split - data) : size;
  const uint8_t* source = split ? split + 1 : data + size;
  const size_t sourceSize = static_cast<size_t>(data + size - source);
  {
    std::ofstream list(ListPath(), std::ios::binary | std::ios::trunc);
    list.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(listSize));
  }
  CAutoRecTests& tests = CAutoRecTests::Get();
  tests.Clear();
  tests.LoadIfEmpty(ListPath().u16string());
  std::u16string extension = u"bin";
  if (!tests.GetEntries().empty() && !tests.GetEntries().front()->extension.empty()) {
    const std::string& first = tests.GetEntries().front()->extension;
    extension.assign(first.begin(), first.end());
  }
  CAutoRecognize recognizer(nullptr);
  OXU::DLString format;
  recognizer.RecognizeBuffer(source, sourceSize, format);
  const FuzzFile input(source, sourceSize, extension.c_str());
  format.Empty();
  recognizer.RecognizeFile(input.Name(), format);
  tests.Clear();
  return 0;
}
