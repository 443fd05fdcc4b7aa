// Shaping and placing with HarfBuzz in the font selected into a device context.
#include <algorithm>
#include <hb-ot.h>
#include <unicode/uchar.h>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/TextRun.h"
#include "platform/uniscribe/ScriptCodes.h"
#include "platform/uniscribe/ShapingCache.h"
#include "platform/uniscribe/Uniscribe.h"

using oxu::uniscribe::ShapingCache;

namespace {

// The cache for the context's font; without a context, the cache as it is.
HRESULT Bind(HDC hdc, SCRIPT_CACHE* cache, ShapingCache*& bound) {
  if (!cache) return E_INVALIDARG;
  auto* current = static_cast<ShapingCache*>(*cache);
  if (!hdc) {
    if (!current) return E_PENDING;
    bound = current;
    return S_OK;
  }
  auto dc = oxu::gdi::Find<oxu::gdi::DeviceContext>(hdc);
  if (!dc) return E_INVALIDARG;
  auto font = oxu::gdi::CurrentFont(*dc);
  if (!font) return E_FAIL;
  const auto& face = font->Source().Resolved();
  // A change of face file, index or pixel size replaces the cache, and the glyph positions kept
  // from the last shaping go with it.
  if (!current || !current->Matches(face.path, face.index, font->EmPixels())) {
    delete current;
    current = new ShapingCache(face.path, face.index, font->EmPixels());
    *cache = current;
  }
  // A font that failed to load stays in the caller's cache, so later calls for the same face and
  // size fail here without opening the file again.
  if (!current->IsUsable()) return E_FAIL;
  bound = current;
  return S_OK;
}

bool Invisible(UChar32 c) {
  return u_isspace(c) || u_charType(c) == U_CONTROL_CHAR || u_charType(c) == U_FORMAT_CHAR;
}

}  // namespace

HRESULT ScriptShape(HDC hdc, SCRIPT_CACHE* cache, const WCHAR* text, int count, int maxGlyphs,
                    SCRIPT_ANALYSIS* analysis, WORD* glyphs, WORD* clusters, SCRIPT_VISATTR* attributes,
                    int* glyphCount) {
  if (!text || count <= 0 || maxGlyphs <= 0 || !analysis || !glyphs || !clusters || !glyphCount)
    return E_INVALIDARG;
  ShapingCache* shaper = nullptr;
  if (HRESULT hr = Bind(hdc, cache, shaper); FAILED(hr)) return hr;

  hb_buffer_t* buffer = hb_buffer_create();
  // Cluster values come out as UTF-16 indexes into text, which the loops below rely on.
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text), count, 0, count);
  bool rtl = analysis->fRTL;
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  if (analysis->eScript != SCRIPT_UNDEFINED)
    hb_buffer_set_script(buffer, hb_script_from_string(uscript_getShortName(ScriptOfNumber(analysis->eScript)), -1));
  // Fills in only what is still unset: the language, and the script of an undefined item. The
  // direction set above stays.
  hb_buffer_guess_segment_properties(buffer);
  if (analysis->eScript == SCRIPT_UNDEFINED) {
    // No shaping: one glyph per character from the character map.
    const char* shapers[] = {"fallback", nullptr};
    hb_shape_full(shaper->Font(), buffer, nullptr, 0, shapers);
  } else {
    hb_shape(shaper->Font(), buffer, nullptr, 0);
  }
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
  hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &n);
  // Checked before the output arrays are touched, as shaping may produce more glyphs than there
  // are characters.
  if (static_cast<int>(n) > maxGlyphs) {
    hb_buffer_destroy(buffer);
    return E_OUTOFMEMORY;
  }

  // A face without any of the item's visible characters does not write its script.
  bool anyVisible = false, anyFound = false;
  for (unsigned g = 0; g < n; ++g) {
    UChar32 c = text[std::min<unsigned>(info[g].cluster, static_cast<unsigned>(count - 1))];
    if (Invisible(c)) continue;
    anyVisible = true;
    anyFound = anyFound || info[g].codepoint != 0;
  }
  // An item of spaces or control characters alone passes, even if its glyphs are all 0.
  if (anyVisible && !anyFound) {
    hb_buffer_destroy(buffer);
    return USP_E_SCRIPT_NOT_IN_FONT;
  }

  // Each character points at the glyph its cluster starts at: the first in display order for
  // left-to-right items, the last for right-to-left ones.
  std::vector<int> clusterGlyph(static_cast<size_t>(count), -1);
  for (unsigned g = 0; g < n; ++g) {
    unsigned c = std::min<unsigned>(info[g].cluster, static_cast<unsigned>(count - 1));
    int& slot = clusterGlyph[c];
    // Left-to-right items keep the first glyph seen for a cluster; right-to-left ones let later
    // glyphs overwrite it, which leaves the last.
    if (slot < 0 || rtl) slot = static_cast<int>(g);
  }
  int last = rtl ? static_cast<int>(n) - 1 : 0;
  // A character without a glyph of its own takes the one of the character before it: two
  // characters joined in one ligature glyph give clusters 0, 0. Three right-to-left characters
  // with a glyph each give 2, 1, 0.
  for (int i = 0; i < count; ++i) {
    if (clusterGlyph[static_cast<size_t>(i)] >= 0) last = clusterGlyph[static_cast<size_t>(i)];
    clusters[i] = static_cast<WORD>(std::max(last, 0));
  }
  // Kept for ScriptPlace, still in font units. It is set after the checks above, so a run that
  // fails them does not overwrite the record.
  shaper->shapedGlyphs.assign(n, 0);
  shaper->shapedPositions.assign(positions, positions + n);
  hb_face_t* face = hb_font_get_face(shaper->Font());
  for (unsigned g = 0; g < n; ++g) {
    glyphs[g] = static_cast<WORD>(info[g].codepoint);
    shaper->shapedGlyphs[g] = glyphs[g];
    if (!attributes) continue;
    SCRIPT_VISATTR a{};
    unsigned c = std::min<unsigned>(info[g].cluster, static_cast<unsigned>(count - 1));
    // Set for the glyph that the clusters array points at, so in a right-to-left cluster of
    // several glyphs it is the last one.
    a.fClusterStart = clusterGlyph[c] == static_cast<int>(g);
    a.fDiacritic = hb_ot_layout_get_glyph_class(face, info[g].codepoint) == HB_OT_LAYOUT_GLYPH_CLASS_MARK;
    a.fZeroWidth = positions[g].x_advance == 0;
    a.uJustification = a.fDiacritic ? SCRIPT_JUSTIFY_NONE : u_isspace(text[c]) ? SCRIPT_JUSTIFY_BLANK : SCRIPT_JUSTIFY_CHARACTER;
    attributes[g] = a;
  }
  *glyphCount = static_cast<int>(n);
  // The info and positions pointers lead into the buffer, so it is released after their last use.
  hb_buffer_destroy(buffer);
  return S_OK;
}

// Kerning and mark offsets are available only for the run last shaped with this cache, recognised
// by comparing the glyphs. If two different runs are shaped before the first is placed, the first
// gets the font's plain advances and zero offsets.
HRESULT ScriptPlace(HDC hdc, SCRIPT_CACHE* cache, const WORD* glyphs, int glyphCount, const SCRIPT_VISATTR*,
                    SCRIPT_ANALYSIS* analysis, int* advances, GOFFSET* offsets, ABC* abc) {
  if (!glyphs || glyphCount <= 0 || !analysis || !advances) return E_INVALIDARG;
  ShapingCache* shaper = nullptr;
  if (HRESULT hr = Bind(hdc, cache, shaper); FAILED(hr)) return hr;
  bool shaped = shaper->shapedGlyphs.size() == static_cast<size_t>(glyphCount) &&
                std::equal(glyphs, glyphs + glyphCount, shaper->shapedGlyphs.begin());
  int total = 0;
  for (int g = 0; g < glyphCount; ++g) {
    hb_position_t advance = shaped ? shaper->shapedPositions[static_cast<size_t>(g)].x_advance
                                   : hb_font_get_glyph_h_advance(shaper->Font(), glyphs[g]);
    advances[g] = shaper->Pixels(advance);
    // Adds up the rounded advances, so that the width in abc agrees with the array the caller
    // receives.
    total += advances[g];
    if (offsets) {
      const hb_glyph_position_t* p = shaped ? &shaper->shapedPositions[static_cast<size_t>(g)] : nullptr;
      offsets[g] = GOFFSET{p ? shaper->Pixels(p->x_offset) : 0, p ? shaper->Pixels(p->y_offset) : 0};
    }
  }
  if (abc) *abc = ABC{0, static_cast<UINT>(std::max(total, 0)), 0};
  return S_OK;
}

// An empty cache is accepted, since deleting null does nothing. Clearing the pointer makes the
// next call with a device context build a new cache.
HRESULT ScriptFreeCache(SCRIPT_CACHE* cache) {
  if (!cache) return E_INVALIDARG;
  delete static_cast<ShapingCache*>(*cache);
  *cache = nullptr;
  return S_OK;
}
