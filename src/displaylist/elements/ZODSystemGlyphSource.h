// Where a display-list font that has no outline for a character gets one: the system's
// TrueType face of the font's name, selected on a private memory device context at a size at
// which one em (the part of the cell above the baseline without internal leading) measures
// 1000 units. Characters the face lacks are taken from a linked face.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLPoint.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU {

struct ZODFontDescription;

// The system face an embedded font's name stands for: the name without "DLFONT:".
DLString FaceWithoutEmbeddedPrefix(const DLString& name);

struct ZODSystemGlyph {
  std::vector<DLPoint> points;  // em units, y upward
  std::vector<uint8_t> types;
  float advance = 0.0f;  // em units
};

class ZODSystemGlyphSource {
 public:
  // The face name is the font's name without the embedded prefix.
  explicit ZODSystemGlyphSource(const ZODFontDescription& description);
  ~ZODSystemGlyphSource();
  ZODSystemGlyphSource(const ZODSystemGlyphSource&) = delete;
  ZODSystemGlyphSource& operator=(const ZODSystemGlyphSource&) = delete;

  // The outline and advance of a character (of a glyph index for a glyph-index font).
  ZODSystemGlyph Build(char16_t character);

 private:
  HFONT Request(int32_t height, int32_t weight);

  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HFONT original_ = nullptr;  // what the device context held before
  LOGFONTW logical_{};
  bool glyphIndexFont_ = false;
};

}  // namespace OXU
