// Raster operations on pixel values, bit by bit. A binary operation (ROP2, codes 1 to 16) takes
// pen P and destination D; its truth table is code - 1 with bit (2P + D). A ternary operation
// takes pattern P, source S and destination D; its truth table is bits 16-23 of the code with
// bit (4P + 2S + D).
#pragma once

#include <cstdint>

namespace oxu::gdi {

inline uint32_t ApplyRop2(int code, uint32_t pen, uint32_t destination) {
  uint32_t table = static_cast<uint32_t>(code - 1) & 0xF;
  uint32_t result = 0;
  if (table & 1) result |= ~pen & ~destination;
  if (table & 2) result |= ~pen & destination;
  if (table & 4) result |= pen & ~destination;
  if (table & 8) result |= pen & destination;
  return result;
}

inline uint32_t ApplyRop3(uint32_t code, uint32_t pattern, uint32_t source, uint32_t destination) {
  uint32_t table = (code >> 16) & 0xFF;
  uint32_t result = 0;
  for (uint32_t i = 0; i < 8; ++i) {
    if (!(table & (1u << i))) continue;
    uint32_t term = (i & 4) ? pattern : ~pattern;
    term &= (i & 2) ? source : ~source;
    term &= (i & 1) ? destination : ~destination;
    result |= term;
  }
  return result;
}

inline bool Rop3UsesSource(uint32_t code) {
  uint32_t t = (code >> 16) & 0xFF;
  return ((t >> 2) & 0x33) != (t & 0x33);
}

inline bool Rop3UsesPattern(uint32_t code) {
  uint32_t t = (code >> 16) & 0xFF;
  return ((t >> 4) & 0x0F) != (t & 0x0F);
}

}  // namespace oxu::gdi
