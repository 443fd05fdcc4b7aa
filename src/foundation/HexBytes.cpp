/*
 * Gets GUID bytes from CoCreateGuid and converts sixteen bytes to hexadecimal text and back; the
 * text from BytesToHex16 gives the same bytes again through HexToBytes16.
 */
#include "foundation/HexBytes.h"

#include <cstring>

#include "platform/kernel/guid.h"

namespace OXU::System {
namespace {

int NibbleValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

HRESULT CreateGuid(uint8_t* bytes16) {
  GUID guid{};
  const HRESULT result = CoCreateGuid(&guid);
  // Copied whatever the result, so a caller must check it before using the bytes.
  std::memcpy(bytes16, &guid, sizeof guid);
  return result;
}

void BytesToHex16(const uint8_t* bytes16, char* text33) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = 0; i < 16; ++i) {
    text33[2 * i] = kDigits[bytes16[i] >> 4];
    text33[2 * i + 1] = kDigits[bytes16[i] & 0x0F];
  }
  text33[32] = '\0';
}

void HexToBytes16(const char* text32, uint8_t* bytes16) {
  for (int i = 0; i < 16; ++i) {
    // "7F" gives 7 << 4 | 15, which is 127.
    bytes16[i] = static_cast<uint8_t>(NibbleValue(text32[2 * i]) << 4 | NibbleValue(text32[2 * i + 1]));
  }
}

}  // namespace OXU::System
