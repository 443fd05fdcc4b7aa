// "Index.xdl": any bytes are read as a package index, then written back.
#include "FuzzInput.h"
#include "displaylist/document/PackageIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"xdl");
  const FuzzFile output(nullptr, 0, u"xdl");
  OXU::PackageIndex index;
  if (OXU::ReadPackageIndex(OXU::DLString(input.Name()), index)) OXU::WritePackageIndex(OXU::DLString(output.Name()), index);
  return 0;
}
