// Resource folders of the resource compiler: any bytes, up to the first NUL, are a folder's
// resources.txt and, after it, its strings.txt; the folder also holds one file of every kind
// a resource line can name, so that lines naming them compile too.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/res/rc/ResourceScript.h"

namespace {

std::filesystem::path folder;

void Write(const std::string& name, std::string_view bytes) {
  std::ofstream(folder / name, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/oxu-fuzz-resources-XXXXXX";
  if (!mkdtemp(name)) std::abort();
  folder = name;
  Write("a.dlg", "dialog 0 0 100 50 caption \"A\"\npush 1 \"OK\" 5 5 40 14\n");
  Write("a.menu", "popup \"&File\"\n  item 100 \"&Open\"\nend\n");
  Write("a.png", std::string("\x89PNG\r\n\x1a\n", 8));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  Write("resources.txt", bytes.substr(0, split));
  Write("strings.txt", split == bytes.npos ? std::string_view() : bytes.substr(split + 1));
  rc::ModuleResources module;
  std::string error;
  rc::ReadModuleResources(folder, module, error);
  return 0;
}
