/*
 * Finds an outline by font and code, asks the font on a miss, and keeps the answer until the store
 * fills up or ends.
 */
#include "pdfengine/gfx/gfxoutlines.h"

#include <algorithm>

#include "pdfengine/gfx/fnt.h"

namespace pdfengine {

namespace {

// A page keeps at most this many outlines at a time: past them, it starts again.
constexpr size_t kMostOutlines = 1 << 16;

}  // namespace

GfxGlyphOutlines::~GfxGlyphOutlines() {
  // Outlines go back through their fonts, so this must precede the releases.
  Forget();
  for (Fnt* font : fFonts) gco_Release(font);
}

void GfxGlyphOutlines::Forget() {
  for (auto& [key, outline] : fOutlines) const_cast<Fnt*>(key.font)->FreeOutline(outline);
  fOutlines.clear();
}

const FntOutline* GfxGlyphOutlines::Get(Fnt* font, int code) {
  const auto found = fOutlines.find({font, code});
  if (found != fOutlines.end()) return found->second;
  const double scale[6] = {kGfxOutlineScale, 0, 0, kGfxOutlineScale, 0, 0};
  font->SetMatrix(scale);
  FntOutline* outline = font->GetGlyphOutline(code);
  if (!outline) return nullptr;
  // Emptying the store frees outlines returned earlier, so no caller may hold one across another
  // Get.
  if (fOutlines.size() >= kMostOutlines) Forget();
  if (std::find(fFonts.begin(), fFonts.end(), font) == fFonts.end()) {
    gco_AddRef(font);
    fFonts.push_back(font);
  }
  fOutlines.emplace(GfxGlyphKey{font, code}, outline);
  return outline;
}

}  // namespace pdfengine
