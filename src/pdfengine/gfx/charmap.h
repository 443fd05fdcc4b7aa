// The base of every character map: byte strings of one code form turned into another (codes to
// Unicode, Unicode to codes, one encoding to another).
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class CharMap : public Generic {
  GCO_CLASS(CharMap)

 public:
  virtual const char* GetName() const { return nullptr; }  // slot 4
  // Slot 5: translates the source into the destination, writing only what fits; stores the bytes
  // written and answers the bytes the whole translation needs.
  virtual int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                      int32_t* written) = 0;
};

}  // namespace pdfengine
