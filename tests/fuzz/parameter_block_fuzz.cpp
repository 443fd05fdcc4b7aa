// Parameter blocks as hosts give them: any bytes, read as UTF-16, parsed and applied.
#include <cstddef>
#include <cstdint>
#include <string>

#include "control/services/CControlParameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static OXU::CControlParameters parameters;
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  parameters.ParseParameterBlock(OXU::DLString(text.c_str()));
  return 0;
}
