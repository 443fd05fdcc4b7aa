// Registry scripts: any bytes are run as a server's registration script, registered and then
// unregistered, against a registry in a scratch folder of its own.
#include <cstdlib>
#include <string>

#include "platform/com/registry/Registrar.h"
#include "platform/kernel/utf16_path.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static char folder[] = "/tmp/oxu-fuzz-registry-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  setenv("OXU_REGISTRY_DIR", folder, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string script = kernel::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  com::Registrar registrar;
  registrar.AddReplacement(u"MODULE", u"/usr/lib/libOxuFuzz.so");
  if (registrar.Register(script) == S_OK) registrar.Unregister(script);
  return 0;
}
