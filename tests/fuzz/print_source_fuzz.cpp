// The print road's decision whether the office program may read a source: any bytes.
#include <cstddef>
#include <cstdint>

#include "platform/print/SourceContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  oxu::print::SourceContentOf(data, size);
  return 0;
}
