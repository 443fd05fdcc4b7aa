// Registry hive files: any bytes are read as a hive's text; what reads is written and must
// read back to the same text.
#include <cstdlib>
#include <string>

#include "platform/com/registry/RegistryTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto hive = registry::ReadText({reinterpret_cast<const char*>(data), size}, u"HKEY_CLASSES_ROOT", error);
  if (!hive) return 0;
  const std::string text = registry::WriteText(*hive, u"HKEY_CLASSES_ROOT");
  const auto again = registry::ReadText(text, u"HKEY_CLASSES_ROOT", error);
  if (!again || registry::WriteText(*again, u"HKEY_CLASSES_ROOT") != text) std::abort();
  return 0;
}
