// Parameter values as hosts give them: any bytes, read as UTF-16, through every value reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "control/services/ParameterValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const OXU::DLString value(text.c_str());
  OXU::ParseFlag(value);
  OXU::ParsePrefixFlag(value);
  OXU::ParseInteger(value);
  OXU::ParseRgbText(value);
  OXU::ParseColorMode(value);
  OXU::ParseCompareViewMode(value);
  OXU::IsValidDateFormat(value);
  OXU::ParameterTimeZone zone;
  OXU::ParseTimeZone(value, zone);
  return 0;
}
