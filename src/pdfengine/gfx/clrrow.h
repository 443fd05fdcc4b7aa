// The engine's device conversions without profiles, over whole rows of count pixels. 8-bit
// samples are bytes; 16-bit samples are big-endian pairs unless a width argument says otherwise.
// Gray is weighted 0.3, 0.59, 0.11 from RGB; CMYK reaches RGB either by plain subtraction (fast)
// or through a cube of measured process-ink colours.
#pragma once

#include <cstdint>

namespace pdfengine {

void Clr_RowGrayToRgb8(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowGrayToRgb16(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowGrayToCmyk8(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowGrayToCmyk16(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowRgbToGray8(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowRgbToGray16(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowRgbToCmyk8(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowRgbToCmyk16(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowCmykToGray8(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowCmykToGray16(const uint8_t* source, uint8_t* destination, int32_t count);

// width 0: 8-bit samples; positive: 16-bit big-endian; negative: 16-bit little-endian. 16-bit
// output keeps the input's byte order.
void Clr_RowCmykToRgbFast(const uint8_t* source, uint8_t* destination, int32_t count, int width);
// The colour cube: 16-bit output is the 8-bit scale × 256, so white is 65280.
void Clr_RowCmykToRgb(const uint8_t* source, uint8_t* destination, int32_t count, int width);
void Clr_RowCmykToRgbFast8(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowCmykToRgbFast16(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowCmykToRgb8(const uint8_t* source, uint8_t* destination, int32_t count);
void Clr_RowCmykToRgb16(const uint8_t* source, uint8_t* destination, int32_t count);

// 16-bit sample helpers shared by the colour code.
inline uint32_t Clr_Read16(const uint8_t* p, bool bigEndian = true) {
  return bigEndian ? (uint32_t{p[0]} << 8) | p[1] : (uint32_t{p[1]} << 8) | p[0];
}
inline void Clr_Write16(uint8_t* p, uint32_t v, bool bigEndian = true) {
  if (bigEndian) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
  } else {
    p[1] = static_cast<uint8_t>(v >> 8);
    p[0] = static_cast<uint8_t>(v);
  }
}

}  // namespace pdfengine
