// What a SCRIPT_CACHE points to: the HarfBuzz font of one face at one size, and the positions of
// the glyphs last shaped with it (ScriptPlace receives glyphs only, and kerning and mark
// placement come from shaping).
#pragma once

#include <hb.h>

#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace oxu::uniscribe {

class ShapingCache {
 public:
  ShapingCache(const std::string& path, int index, int emPixels);
  ~ShapingCache();
  ShapingCache(const ShapingCache&) = delete;
  ShapingCache& operator=(const ShapingCache&) = delete;

  bool Matches(const std::string& path, int index, int emPixels) const {
    return path == path_ && index == index_ && emPixels == em_;
  }
  bool IsUsable() const { return font_ != nullptr; }
  hb_font_t* Font() const { return font_; }
  // Font units to device pixels, rounded.
  int Pixels(hb_position_t units) const;

  std::vector<WORD> shapedGlyphs;
  std::vector<hb_glyph_position_t> shapedPositions;

 private:
  std::string path_;
  int index_;
  int em_;
  int unitsPerEm_ = 2048;
  hb_font_t* font_ = nullptr;
};

}  // namespace oxu::uniscribe
