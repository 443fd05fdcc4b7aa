// Maps between an encoding's one-byte codes and UTF-16.
#pragma once

#include "pdfengine/gfx/charmap.h"

namespace pdfengine {

class CharEnc;

// Each byte to its encoding's Unicode value, two bytes per code in the machine's order.
class UniMap : public CharMap {
  GCO_CLASS(UniMap)

 public:
  static UniMap* New(CharEnc* encoding);  // class operation 5: takes a reference

  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;

  ~UniMap() override;

 private:
  CharEnc* fEncoding = nullptr;
};

// Two-byte units to one-byte codes: each unit becomes the smallest code carrying its value, or
// 32 when none does.
class FromUniMap : public CharMap {
  GCO_CLASS(FromUniMap)

 public:
  // Class operation 5: units are read high byte first when the order is positive, else in the
  // machine's order (low byte first).
  static FromUniMap* New(CharEnc* encoding, int byteOrder);

  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;

  ~FromUniMap() override;

 private:
  CharEnc* fEncoding = nullptr;
  int fByteOrder = 0;
  uint8_t fCodes[256] = {};     // codes sorted by Unicode value, then by code
  uint16_t fValues[256] = {};   // their values
};

}  // namespace pdfengine
