// Byte maps between one-byte encodings and between one- and two-byte code forms.
#pragma once

#include "pdfengine/gfx/charmap.h"

namespace pdfengine {

class CharEnc;

// Bytes of one encoding to the bytes of another, by glyph name: a name the target lacks takes a
// substitute, a ligature the target lacks becomes its letters, anything else the space.
class CharEncMap : public CharMap {
  GCO_CLASS(CharEncMap)

 public:
  // Class operation 5: the source's names onto the target; null when no code maps.
  static CharEncMap* New(CharEnc* source, CharEnc* target);
  static CharEncMap* NewFromNames(const char* const names[256], CharEnc* target);  // 6

  // Slot 5: the bytes the whole translation needs; a zero byte follows what fits when there is
  // room.
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;
  // Slot 6: out[target code] = the smallest source code that maps onto it (0 when none).
  void Invert(uint8_t out[256]) const;
  int32_t GetMappedCount() const { return fMapped; }

 private:
  uint8_t fTarget[256] = {};
  const char* fExpansion[256] = {};  // constant ligature letters
  bool fHasExpansions = false;
  int32_t fMapped = 0;
};

// Each byte to a 16-bit unit of the same value in the machine's order.
class WidenMap : public CharMap {
  GCO_CLASS(WidenMap)

 public:
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;
};

// Each byte b to the two bytes 0, b.
class WidenProper : public CharMap {
  GCO_CLASS(WidenProper)

 public:
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;
};

// Big-endian 16-bit units to their low bytes, then through an inner map.
class UnwidenProperAndMap : public CharMap {
  GCO_CLASS(UnwidenProperAndMap)

 public:
  static UnwidenProperAndMap* New(CharMap* inner);  // class operation 5: takes a reference

  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
              int32_t* written) override;

  ~UnwidenProperAndMap() override;

 private:
  CharMap* fInner = nullptr;
};

}  // namespace pdfengine
