// GUID values and their text forms.
#pragma once

#include <string>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU::System {

class Guid {
 public:
  Guid() = default;
  explicit Guid(const GUID& value) : value_(value) {}
  virtual ~Guid();

  const GUID& Value() const { return value_; }

  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower-case hexadecimal.
  std::u16string ToString() const;

  // Reads the dashed form, the dashed form in braces, or the 32 digits alone, in any letter
  // case; otherwise throws argument_range_exception.
  static void StringToGuid(const std::u16string& text, GUID& out);

 private:
  GUID value_{};
};

// The 32 upper-case hexadecimal digits of the 16 bytes in memory order, without separators.
DLString GuidToHexString(const GUID& guid);

// Copies the GUID, or zeroes out when there is no source.
void CopyGuid(GUID& out, const GUID* source);

// The 16 bytes compared in memory order.
bool SameGuid(const GUID& a, const GUID& b);
struct GuidLess {
  bool operator()(const GUID& a, const GUID& b) const;
};

}  // namespace OXU::System
