// A complete package's index as an integration delivers it: any bytes are read for the names of
// its parts, and every name listed must stay inside the package's folder.
#include <cstdlib>
#include <vector>

#include "FuzzInput.h"
#include "control/services/CIntegrationDoc.h"
#include "foundation/PlainFileName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"xdl");
  std::vector<OXU::DLString> names;
  OXU::ListPackageParts(OXU::DLString(input.Name()), names);
  for (const OXU::DLString& name : names) {
    if (!OXU::IsPlainFileName(std::u16string_view(name.GetData(), name.GetLength()))) std::abort();
  }
  return 0;
}
