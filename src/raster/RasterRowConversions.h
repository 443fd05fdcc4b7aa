// Row conversions shared by the raster file readers.
#pragma once

#include <cstdint>

namespace OXU {

// Expands packed palette indices into three-byte palette entries (stored order). Pixels per
// byte: 1 (8-bit indices), 2 (4-bit, high nibble first), 4 (2-bit, highest bits first) or 8
// (1-bit, highest bit first); any other value writes nothing. Indices past `paletteCount`
// take entry 0. Answers the end of the output.
uint8_t* ExpandPaletteRow(int pixelsPerByte, int width, const uint8_t* palette, int paletteCount,
                          const uint8_t* packed, uint8_t* output);

}  // namespace OXU
