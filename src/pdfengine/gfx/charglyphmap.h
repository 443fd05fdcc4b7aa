// Character codes to the glyph indexes of a font program, by glyph name: each code takes the
// glyph of its name, a ligature the font lacks the glyphs of its letters, a name with a
// substitute the substitute's glyph, anything else the space glyph.
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class CharEnc;
class StringPool;

class CharGlyphMap : public Generic {
  GCO_CLASS(CharGlyphMap)

 public:
  static constexpr int32_t kMaxGlyphs = 65536;

  // Class operation 5: n glyphs, optionally named; null for a count a font cannot have.
  static CharGlyphMap* New(int32_t n, const char* const* names = nullptr);

  Generic* Clone() const override;                    // 3: fatal
  void SetGlyphName(int32_t index, const char* name); // 4
  void SetEncoding(const CharEnc* encoding);          // 5
  void SetCodeNames(const char* const names[256]);    // 6
  // 7: 16-bit glyph indexes (machine order) of the bytes; answers the bytes the whole
  // translation needs and writes what fits.
  int32_t Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity, int32_t* written) const;
  uint16_t GlyphOf(uint8_t code) const { return fGlyph[code]; }

  ~CharGlyphMap() override;

 private:
  int32_t Find(const char* name) const;

  std::vector<const char*> fNames;
  std::vector<int32_t> fSorted;
  StringPool* fPool = nullptr;
  uint16_t fGlyph[256] = {};
  const char* fExpansion[256] = {};
};

}  // namespace pdfengine
