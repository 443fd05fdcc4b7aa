#include "pdfengine/gfx/charmap.h"

#include <cstring>

#include "pdfengine/gco/rt_utf.h"
#include "pdfengine/gfx/cmapload.h"
#include "pdfengine/gfx/encoding.h"
#include "pdfengine/gfx/widecmap.h"

namespace pdfengine {

GCO_DEFINE_CLASS(CharMap, Generic);
GCO_DEFINE_CLASS(ToWide, CharMap);
GCO_DEFINE_CLASS(ToNarrow, CharMap);
GCO_DEFINE_CLASS(WideToWide, CharMap);
GCO_DEFINE_CLASS(Utf8Map, CharMap);
GCO_DEFINE_CLASS(Utf32Map, CharMap);
GCO_DEFINE_CLASS(CleanCidMap, CharMap);

namespace {

void PutNative(uint8_t* at, uint16_t unit) { std::memcpy(at, &unit, sizeof unit); }
uint16_t GetNative(const uint8_t* at) {
  uint16_t unit;
  std::memcpy(&unit, at, sizeof unit);
  return unit;
}

}  // namespace

ToWide* ToWide::New(const uint16_t* values) {
  ToWide* map = gco_New<ToWide>();
  if (values) {
    map->SetValues(values);
  } else {
    std::fill(map->fValues, map->fValues + 256, uint16_t{0xFFFF});
  }
  return map;
}

ToWide::~ToWide() { gco_Release(fProvider); }

void ToWide::SetValues(const uint16_t values[256]) {
  for (int code = 0; code < 256; ++code) {
    if (values[code] != 0 && values[code] != 0xFFFF) fValues[code] = values[code];
  }
  fCharset = -1;
}

int32_t ToWide::GetCharset() {
  if (fCharset < 0) {
    EncodingTable table;
    table.hasByteMap = true;
    std::copy(fValues, fValues + 256, table.byteMap);
    fCharset = EncodingTable_GuessCharset(table);
  }
  return fCharset;
}

void ToWide::SetProvider(WideCMap* provider) {
  gco_AddRef(provider);
  gco_Release(fProvider);
  fProvider = provider;
}

void ToWide::SetFromMulti(const WideCMap* map) {
  for (const EncodingTable::Multi& entry : map->Table()->multi) {
    if (entry.code < 256 && entry.count > 0) fValues[entry.code] = entry.units[0];
  }
  fCharset = -1;
}

int32_t ToWide::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                    int32_t* written) {
  int32_t needed = 0, out = 0;
  bool full = false;
  for (int32_t i = 0; i < sourceLength; ++i) {
    int32_t count = 0;
    const uint16_t* units = fProvider ? fProvider->FindMulti(source[i], &count) : nullptr;
    if (!units) units = &fValues[source[i]], count = 1;
    needed += 2 * count;
    if (full || capacity - out < 2 * count) {
      full = true;  // what follows would not fit either
      continue;
    }
    for (int32_t u = 0; u < count; ++u, out += 2) PutNative(destination + out, units[u]);
  }
  *written = out;
  return needed;
}

ToNarrow* ToNarrow::New(const uint16_t values[256]) {
  ToNarrow* map = gco_New<ToNarrow>();
  for (int code = 0; code < 256; ++code) {
    if (values[code]) map->fCodes.emplace_back(values[code], static_cast<uint8_t>(code));
  }
  std::sort(map->fCodes.begin(), map->fCodes.end());
  return map;
}

int32_t ToNarrow::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                      int32_t* written) {
  const int32_t units = sourceLength / 2;
  const int32_t n = std::min(units, std::max(capacity, 0));
  for (int32_t i = 0; i < n; ++i) {
    const uint16_t value = GetNative(source + 2 * i);
    auto at = std::lower_bound(fCodes.begin(), fCodes.end(), std::make_pair(value, uint8_t{0}));
    destination[i] = at != fCodes.end() && at->first == value ? at->second : 0;
  }
  *written = n;
  return units;
}

WideToWide* WideToWide::New(const uint16_t* values, int32_t n, int inputOrder, int outputOrder) {
  WideToWide* map = gco_New<WideToWide>();
  map->fValues.assign(values, values + std::max(n, 0));
  map->fInHighFirst = inputOrder > 0;
  map->fOutHighFirst = outputOrder > 0;
  return map;
}

int32_t WideToWide::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                        int32_t* written) {
  const int32_t units = sourceLength / 2;
  const int32_t n = std::min(units, std::max(capacity, 0) / 2);
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t* in = source + 2 * i;
    const uint16_t index = fInHighFirst ? static_cast<uint16_t>(in[0] << 8 | in[1]) : static_cast<uint16_t>(in[1] << 8 | in[0]);
    const uint16_t value = index < fValues.size() ? fValues[index] : 0;
    destination[2 * i] = static_cast<uint8_t>(fOutHighFirst ? value >> 8 : value);
    destination[2 * i + 1] = static_cast<uint8_t>(fOutHighFirst ? value : value >> 8);
  }
  *written = 2 * n;
  return 2 * units;
}

int32_t Utf8Map::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                     int32_t* written) {
  std::vector<char16_t> units(static_cast<size_t>(std::max(capacity, 0) / 2));
  int32_t count = 0;
  CharMap_Utf8ToUtf16(source, sourceLength, units.data(), static_cast<int32_t>(units.size()), &count);
  std::memcpy(destination, units.data(), static_cast<size_t>(count) * 2);
  *written = 2 * count;
  return 2 * count;
}

Utf32Map* Utf32Map::New(bool surrogates) {
  Utf32Map* map = gco_New<Utf32Map>();
  map->fSurrogates = surrogates;
  return map;
}

int32_t Utf32Map::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                      int32_t* written) {
  int32_t needed = 0, out = 0;
  for (int32_t i = 0; i + 3 < sourceLength; i += 4) {
    const uint32_t value = uint32_t{source[i]} << 24 | uint32_t{source[i + 1]} << 16 | uint32_t{source[i + 2]} << 8 | source[i + 3];
    uint16_t units[2] = {static_cast<uint16_t>(value), 0};
    int count = 1;
    if (value > 0xFFFF) {
      if (fSurrogates) {
        units[0] = static_cast<uint16_t>((value >> 10) + 0xD7C0);
        units[1] = static_cast<uint16_t>(0xDC00 | (value & 0x3FF));
        count = 2;
      } else {
        units[0] = 0x20;
      }
    }
    needed += 2 * count;
    for (int u = 0; u < count && capacity - out >= 2; ++u, out += 2) {
      destination[out] = static_cast<uint8_t>(units[u]);
      destination[out + 1] = static_cast<uint8_t>(units[u] >> 8);
    }
  }
  *written = out;
  return needed;
}

int32_t CleanCidMap::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                         int32_t* written) {
  const int32_t n = std::min(sourceLength, std::max(capacity, 0)) & ~1;
  std::memcpy(destination, source, static_cast<size_t>(n));
  *written = n;
  return sourceLength & ~1;
}

}  // namespace pdfengine
