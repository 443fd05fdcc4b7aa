// The text form of a signature mark, as a host hands it to the control: any UTF-16 text (the
// input's bytes taken two at a time), read with and without its leading type. What one reading
// writes back reads back to the same item.
#include <cstdint>
#include <string>

#include "ui/markup/SignatureItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  const OXU::DLString given(text.data(), static_cast<int>(text.size()));
  OXU::SignatureItem typed(nullptr, 0);
  typed.ParseWithType(given);
  OXU::SignatureItem item(nullptr, 2);
  item.Parse(2, given);
  const OXU::DLString written = item.Serialize();
  OXU::SignatureItem again(nullptr, 2);
  again.Parse(2, written);
  if (again.Serialize().Compare(written.GetData()) != 0) __builtin_trap();
  return 0;
}
