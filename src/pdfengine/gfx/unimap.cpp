/*
 * Converts between the one-byte codes of a CharEnc and 16-bit Unicode values, one class for each
 * direction. UniMap reads the encoding's values at each Map call, while FromUniMap copies and
 * sorts them once in New and then searches its copy. Both hold a reference to the encoding until
 * they are destroyed. Both Map methods convert what fits, put the bytes written in *written and
 * return the bytes the whole input needs, so a larger return value means the output was cut.
 */
#include "pdfengine/gfx/unimap.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "pdfengine/gfx/charenc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(UniMap, CharMap);
GCO_DEFINE_CLASS(FromUniMap, CharMap);

UniMap* UniMap::New(CharEnc* encoding) {
  UniMap* map = gco_New<UniMap>();
  gco_AddRef(encoding);
  map->fEncoding = encoding;
  return map;
}

UniMap::~UniMap() { gco_Release(fEncoding); }

int32_t UniMap::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                    int32_t* written) {
  const uint16_t* unicodes = fEncoding->GetUnicodes();
  // Only whole units are written: a capacity of 5 takes two codes and leaves the fifth byte alone.
  int32_t units = std::min(sourceLength, capacity / 2);
  for (int32_t i = 0; i < units; ++i) {
    char16_t unit = unicodes[source[i]];
    std::memcpy(destination + 2 * i, &unit, sizeof unit);
  }
  *written = units * 2;
  return sourceLength * 2;
}

FromUniMap* FromUniMap::New(CharEnc* encoding, int byteOrder) {
  FromUniMap* map = gco_New<FromUniMap>();
  gco_AddRef(encoding);
  map->fEncoding = encoding;
  map->fByteOrder = byteOrder;
  const uint16_t* unicodes = encoding->GetUnicodes();
  uint8_t codes[256];
  std::iota(codes, codes + 256, 0);
  // The sort must be stable: if codes 32 and 160 share a value, 32 stays in front and lower_bound
  // finds it first.
  std::stable_sort(codes, codes + 256, [unicodes](uint8_t x, uint8_t y) { return unicodes[x] < unicodes[y]; });
  for (int i = 0; i < 256; ++i) {
    map->fCodes[i] = codes[i];
    map->fValues[i] = unicodes[codes[i]];
  }
  return map;
}

FromUniMap::~FromUniMap() { gco_Release(fEncoding); }

int32_t FromUniMap::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                        int32_t* written) {
  int32_t units = sourceLength / 2;
  int32_t n = std::min(units, capacity);
  for (int32_t i = 0; i < n; ++i) {
    uint16_t value;
    if (fByteOrder > 0) {
      value = static_cast<uint16_t>(source[2 * i] << 8 | source[2 * i + 1]);
    } else {
      char16_t unit;
      std::memcpy(&unit, source + 2 * i, sizeof unit);
      value = unit;
    }
    const uint16_t* found = std::lower_bound(fValues, fValues + 256, value);
    destination[i] = found != fValues + 256 && *found == value ? fCodes[found - fValues] : 32;
  }
  *written = n;
  return units;
}

}  // namespace pdfengine
