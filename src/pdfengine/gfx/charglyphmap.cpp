#include "pdfengine/gfx/charglyphmap.h"

#include <cstring>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/stringpool.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/stdfonts.h"

namespace pdfengine {

GCO_DEFINE_CLASS(CharGlyphMap, Generic);

CharGlyphMap* CharGlyphMap::New(int32_t n, const char* const* names) {
  // The count comes from a font program: one it cannot hold gives no map.
  if (n < 0 || n > kMaxGlyphs) return nullptr;
  CharGlyphMap* map = gco_New<CharGlyphMap>();
  map->fNames.assign(static_cast<size_t>(n), nullptr);
  map->fPool = StringPool::New(128);
  for (int32_t i = 0; names && i < n; ++i) map->SetGlyphName(i, names[i]);
  return map;
}

CharGlyphMap::~CharGlyphMap() { gco_Release(fPool); }

Generic* CharGlyphMap::Clone() const { rt_Fatal("assert: 0"); }

void CharGlyphMap::SetGlyphName(int32_t index, const char* name) {
  rt_Check(index >= 0 && index < static_cast<int32_t>(fNames.size()), "assert: index < self->NGlyphs");
  fNames[static_cast<size_t>(index)] = name ? fPool->AddString(name) : nullptr;
  fSorted.clear();
}

void CharGlyphMap::SetEncoding(const CharEnc* encoding) { SetCodeNames(encoding->GetNames()); }

int32_t CharGlyphMap::Find(const char* name) const {
  int32_t position;
  const auto n = static_cast<int32_t>(fNames.size());
  return GlyphNames_Find(fNames.data(), fSorted.data(), n, name, &position, 1) == 1 ? position : -1;
}

void CharGlyphMap::SetCodeNames(const char* const names[256]) {
  const auto n = static_cast<int32_t>(fNames.size());
  fSorted.resize(fNames.size());
  GlyphNames_Sort(fNames.data(), fSorted.data(), n);
  const int32_t space = Find("space");
  const auto fallback = static_cast<uint16_t>(space >= 0 ? space : 32);
  for (int code = 0; code < 256; ++code) {
    fExpansion[code] = nullptr;
    fGlyph[code] = fallback;
    const char* name = names[code];
    if (!name) continue;
    if (int32_t glyph = Find(name); glyph >= 0) {
      fGlyph[code] = static_cast<uint16_t>(glyph);
    } else if (int ligature = GlyphName_LigatureIndex(name); ligature >= 0) {
      fExpansion[code] = GlyphName_Ligature(ligature);
    } else if (int32_t alternate = GlyphNames_FindWithAlternates(fNames.data(), fSorted.data(), n, name); alternate >= 0) {
      fGlyph[code] = static_cast<uint16_t>(alternate);
    }
  }
}

int32_t CharGlyphMap::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                          int32_t* written) const {
  int32_t needed = 0, out = 0;
  auto put = [&](uint16_t glyph) {
    needed += 2;
    if (capacity - out < 2) return;
    std::memcpy(destination + out, &glyph, sizeof glyph);
    out += 2;
  };
  for (int32_t i = 0; i < sourceLength; ++i) {
    const char* letters = fExpansion[source[i]];
    if (!letters) {
      put(fGlyph[source[i]]);
      continue;
    }
    // The letters are codes of the same map; they expand no further.
    for (const char* letter = letters; *letter; ++letter) put(fGlyph[static_cast<uint8_t>(*letter)]);
  }
  *written = out;
  return needed;
}

}  // namespace pdfengine
