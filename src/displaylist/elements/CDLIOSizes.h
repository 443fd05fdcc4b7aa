// Sizes of record values as a format-1 record holds them. Both record streams answer these
// queries; element record sizes are the sum of them plus the 6-byte record header.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CDLIOSizes {
 public:
  static constexpr int SizeOfColor() { return 3; }
  static constexpr int SizeOfRect() { return 16; }
  static constexpr int SizeOfPoint() { return 8; }
  static constexpr int SizeOfVector() { return 8; }
  static constexpr int SizeOfBool() { return 1; }
  static constexpr int SizeOfValue(int bytes) { return bytes; }
  // Flag byte and 16-bit length, then the shorter of the UTF-8 and UTF-16 forms.
  static int SizeOfString(const DLString& text);
};

}  // namespace OXU
