// The ternary raster operations that drawing into images honours, applied per colour byte to
// source S, target D and pattern P.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

namespace OXU {

// D where S has a bit, P elsewhere.
constexpr DWORD kRopSourceSelectsPattern = 0x00B8074A;

enum class RopUse { kUnknown, kSource, kPattern };

// Whether the code is honoured and whether it reads the pattern.
constexpr RopUse ClassifyRop(DWORD rop) {
  switch (rop) {
    case BLACKNESS: case NOTSRCERASE: case NOTSRCCOPY: case SRCERASE: case DSTINVERT:
    case SRCINVERT: case SRCAND: case MERGEPAINT: case SRCCOPY: case SRCPAINT: case WHITENESS:
      return RopUse::kSource;
    case PATINVERT: case kRopSourceSelectsPattern: case MERGECOPY: case PATCOPY: case PATPAINT:
      return RopUse::kPattern;
    default:
      return RopUse::kUnknown;
  }
}

// The result byte of an honoured code; the target byte for any other.
constexpr uint8_t ApplyRop(DWORD rop, uint8_t s, uint8_t d, uint8_t p) {
  switch (rop) {
    case BLACKNESS: return 0;
    case NOTSRCERASE: return static_cast<uint8_t>(~(d | s));
    case NOTSRCCOPY: return static_cast<uint8_t>(~s);
    case SRCERASE: return static_cast<uint8_t>(s & ~d);
    case DSTINVERT: return static_cast<uint8_t>(~d);
    case PATINVERT: return static_cast<uint8_t>(d ^ p);
    case SRCINVERT: return static_cast<uint8_t>(d ^ s);
    case SRCAND: return static_cast<uint8_t>(d & s);
    case kRopSourceSelectsPattern: return static_cast<uint8_t>(((d ^ p) & s) ^ p);
    case MERGEPAINT: return static_cast<uint8_t>(~s | d);
    case MERGECOPY: return static_cast<uint8_t>(p & s);
    case SRCCOPY: return s;
    case SRCPAINT: return static_cast<uint8_t>(d | s);
    case PATCOPY: return p;
    case PATPAINT: return static_cast<uint8_t>(~s | d | p);
    case WHITENESS: return 255;
    default: return d;
  }
}

}  // namespace OXU
