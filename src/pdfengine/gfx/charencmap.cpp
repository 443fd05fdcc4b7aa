#include "pdfengine/gfx/charencmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/stdfonts.h"

namespace pdfengine {

GCO_DEFINE_CLASS(CharEncMap, CharMap);
GCO_DEFINE_CLASS(WidenMap, CharMap);
GCO_DEFINE_CLASS(WidenProper, CharMap);
GCO_DEFINE_CLASS(UnwidenProperAndMap, CharMap);

namespace {

constexpr uint8_t kSpace = 32;

int32_t CopyOut(const std::vector<uint8_t>& bytes, uint8_t* destination, int32_t capacity, int32_t* written) {
  int32_t n = std::min<int32_t>(static_cast<int32_t>(bytes.size()), std::max(capacity, 0));
  if (n > 0) std::memcpy(destination, bytes.data(), static_cast<size_t>(n));
  *written = n;
  return static_cast<int32_t>(bytes.size());
}

}  // namespace

CharEncMap* CharEncMap::New(CharEnc* source, CharEnc* target) { return NewFromNames(source->GetNames(), target); }

CharEncMap* CharEncMap::NewFromNames(const char* const names[256], CharEnc* target) {
  CharEncMap* map = gco_New<CharEncMap>();
  for (int code = 0; code < 256; ++code) {
    map->fTarget[code] = kSpace;
    const char* name = names[code];
    if (!name) continue;
    int found = target->FindCode(name);
    if (found >= 0) {
      map->fTarget[code] = static_cast<uint8_t>(found);
      if (found != kSpace) ++map->fMapped;
    } else if (int ligature = GlyphName_LigatureIndex(name); ligature >= 0) {
      map->fExpansion[code] = GlyphName_Ligature(ligature);
      map->fHasExpansions = true;
    } else if (int alternate = target->FindCodeWithAlternates(name); alternate >= 0) {
      map->fTarget[code] = static_cast<uint8_t>(alternate);
      ++map->fMapped;
    }
  }
  if (map->fMapped == 0) {
    map->Release();
    return nullptr;
  }
  return map;
}

int32_t CharEncMap::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                        int32_t* written) {
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(sourceLength));
  for (int32_t i = 0; i < sourceLength; ++i) {
    if (const char* letters = fExpansion[source[i]]) {
      bytes.insert(bytes.end(), letters, letters + std::strlen(letters));
    } else {
      bytes.push_back(fTarget[source[i]]);
    }
  }
  int32_t needed = CopyOut(bytes, destination, capacity, written);
  if (*written < capacity) destination[*written] = 0;
  return needed;
}

void CharEncMap::Invert(uint8_t out[256]) const {
  std::memset(out, 0, 256);
  bool seen[256] = {};
  for (int code = 0; code < 256; ++code) {
    if (fExpansion[code] || seen[fTarget[code]]) continue;
    seen[fTarget[code]] = true;
    out[fTarget[code]] = static_cast<uint8_t>(code);
  }
}

int32_t WidenMap::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                      int32_t* written) {
  int32_t n = std::min(sourceLength, std::max(capacity, 0) / 2);
  for (int32_t i = 0; i < n; ++i) {
    char16_t unit = source[i];
    std::memcpy(destination + 2 * i, &unit, sizeof unit);
  }
  *written = 2 * n;
  return 2 * sourceLength;
}

int32_t WidenProper::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                         int32_t* written) {
  int32_t n = std::min(sourceLength, std::max(capacity, 0) / 2);
  for (int32_t i = 0; i < n; ++i) {
    destination[2 * i] = 0;
    destination[2 * i + 1] = source[i];
  }
  *written = 2 * n;
  return 2 * sourceLength;
}

UnwidenProperAndMap* UnwidenProperAndMap::New(CharMap* inner) {
  UnwidenProperAndMap* map = gco_New<UnwidenProperAndMap>();
  gco_AddRef(inner);
  map->fInner = inner;
  return map;
}

UnwidenProperAndMap::~UnwidenProperAndMap() { gco_Release(fInner); }

int32_t UnwidenProperAndMap::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                                 int32_t* written) {
  std::vector<uint8_t> narrow(static_cast<size_t>(std::max(sourceLength, 0) / 2));
  for (size_t i = 0; i < narrow.size(); ++i) narrow[i] = source[2 * i + 1];
  return fInner->Map(narrow.data(), static_cast<int32_t>(narrow.size()), destination, capacity, written);
}

}  // namespace pdfengine
