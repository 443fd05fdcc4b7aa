// A bit set of fixed capacity; bit i is bit 0x80 >> (i mod 8) of byte i / 8.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class MBuf;

class IntSet : public Generic {
  GCO_CLASS(IntSet)

 public:
  static IntSet* New(int32_t capacity);  // class operation 5

  Generic* Clone() const override;  // slot 3: null
  void SetBit(int32_t index, bool on);  // 4
  int Test(int32_t index) const;        // 5
  int32_t First() const { return Next(-1); }  // 6: lowest set index or -1
  int32_t Next(int32_t index) const;    // 7: lowest set index above it or -1
  const uint8_t* Bytes() const { return fStart; }

  ~IntSet() override;

 private:
  MBuf* fBuffer = nullptr;
  uint8_t* fStart = nullptr;
  uint8_t* fEnd = nullptr;
  int32_t fMaxBits = 0;
};

}  // namespace pdfengine
