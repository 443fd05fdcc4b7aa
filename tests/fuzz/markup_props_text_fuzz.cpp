// Texts the markup properties bar reads from users and hosts: any bytes, read as UTF-16, as a
// typed number (finite when read), a font size list (cut, every size in range) and a colour
// parameter (no more than 24 bits).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/markup/CMrkPropsCtrlValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const OXU::DLString value(text.c_str());

  if (const std::optional<double> number = OXU::ParseTypedNumber(value); number && !std::isfinite(*number)) std::abort();
  const std::vector<double> heights = OXU::ParseTextHeights(value);
  if (heights.size() > static_cast<size_t>(OXU::kMaxTextHeights)) std::abort();
  for (double height : heights)
    if (!(height > 0 && height < 10.001)) std::abort();
  if (const std::optional<COLORREF> color = OXU::ParseColorParameter(value); color && *color > 0xFFFFFF) std::abort();
  return 0;
}
