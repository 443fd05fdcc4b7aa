// "Text.idx": any bytes, plain or gzip, are read as a text index and searched.
#include "FuzzInput.h"
#include "displaylist/document/ZODTextIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"idx");
  OXU::ZODTextIndex index;
  index.Read(OXU::DLString(input.Name()));
  return 0;
}
