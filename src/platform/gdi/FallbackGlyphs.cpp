#include "platform/gdi/FallbackGlyphs.h"

#include <hb.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/gdi/FontResolver.h"

namespace oxu::gdi {
namespace {

// A face that stands in for others, with the HarfBuzz font that shapes its text (in design
// units). Kept for the life of the process: the installed fonts do not change under a running
// program, and pieces refer to the face by pointer.
struct FallbackFace {
  std::shared_ptr<FontFace> face;
  hb_font_t* shaping = nullptr;
  unsigned unitsPerEm = 2048;
};

const FallbackFace* FallbackFaceFor(char32_t c, const std::string& family) {
  ResolvedFace resolved;
  if (!ResolveFaceForCharacter(c, family, resolved)) return nullptr;
  static auto* lock = new std::mutex;
  static auto* faces = new std::map<std::pair<std::string, int>, std::unique_ptr<FallbackFace>>;
  std::lock_guard guard(*lock);
  std::unique_ptr<FallbackFace>& slot = (*faces)[{resolved.path, resolved.index}];
  if (!slot) {
    slot = std::make_unique<FallbackFace>();
    slot->face = FontFace::Open(resolved.path, resolved.index);
    if (hb_blob_t* blob = hb_blob_create_from_file_or_fail(resolved.path.c_str())) {
      hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(resolved.index));
      hb_blob_destroy(blob);
      slot->unitsPerEm = std::max(1u, hb_face_get_upem(face));
      slot->shaping = hb_font_create(face);
      hb_face_destroy(face);
      const int scale = static_cast<int>(slot->unitsPerEm);
      hb_font_set_scale(slot->shaping, scale, scale);
    }
  }
  return slot->face && slot->shaping ? slot.get() : nullptr;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Units of the character at `i`: two for a surrogate pair.
size_t UnitsAt(const char16_t* text, size_t count, size_t i) {
  return IsHighSurrogate(text[i]) && i + 1 < count && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

char32_t CharacterAt(const char16_t* text, size_t count, size_t i) {
  if (UnitsAt(text, count, i) == 1) return text[i];
  return 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
}

// Characters that show ink; control and non-characters draw nothing from any face.
bool ShowsInk(char32_t c) { return c > 0x20 && (c < 0x7F || c > 0xA0) && c != 0xFFFE && c != 0xFFFF; }

bool IsSpace(char16_t u) { return u == 0x20 || u == 0xA0 || u == 0x3000; }

// Shapes the units [first, end) with the fallback face and places the glyphs over the units'
// cells. A piece shaped glyph for character, left to right, keeps each glyph in its own cell
// (narrowed where a glyph is wider than its cell); any other piece (joined, reordered or
// ligated) is fitted as a whole to the cells' total width.
FallbackPiece Shape(const FontInstance& font, const FallbackFace& face, const TextRun& run, const char16_t* text,
                    size_t first, size_t end) {
  const size_t units = run.glyphs.size();
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text), static_cast<int>(units),
                      static_cast<unsigned>(first), static_cast<int>(end - first));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.shaping, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

  const double up = static_cast<double>(font.EmPixels()) / face.unitsPerEm;
  const double along = up * font.WidthScale();
  bool cellByCell = count == end - first;
  for (unsigned g = 0; g < count && cellByCell; ++g) cellByCell = infos[g].cluster == first + g;
  double natural = 0;
  for (unsigned g = 0; g < count; ++g) natural += positions[g].x_advance * along;
  double span = 0;
  for (size_t i = first; i < end; ++i) span += run.advances[i];

  double factor = 1;
  if (cellByCell) {
    for (unsigned g = 0; g < count; ++g) {
      const double width = positions[g].x_advance * along;
      const double cell = run.advances[first + g];
      if (cell > 0 && width > cell) factor = std::min(factor, cell / width);
    }
  } else if (natural > 0 && span > 0) {
    factor = span / natural;
  }
  FallbackPiece piece(first, end - first, font.WithFace(*face.face, factor));
  double pen = 0;
  double cellStart = 0;
  for (unsigned g = 0; g < count; ++g) {
    const double start = cellByCell ? cellStart : pen * factor;
    piece.glyphs.push_back({infos[g].codepoint, start + positions[g].x_offset * along * factor,
                            positions[g].y_offset * up});
    pen += positions[g].x_advance * along;
    if (cellByCell) cellStart += run.advances[first + g];
  }
  hb_buffer_destroy(buffer);
  return piece;
}

}  // namespace

std::vector<FallbackPiece> FindFallbackPieces(const FontInstance& font, const TextRun& run, const char16_t* text) {
  std::vector<FallbackPiece> pieces;
  const size_t count = run.glyphs.size();
  if (text == nullptr) return pieces;
  const std::string& family = font.Source().Resolved().family;
  for (size_t i = 0; i < count;) {
    const char32_t c = CharacterAt(text, count, i);
    const FallbackFace* face = run.glyphs[i] == 0 && ShowsInk(c) ? FallbackFaceFor(c, family) : nullptr;
    if (face == nullptr) {
      i += UnitsAt(text, count, i);
      continue;
    }
    const auto standsIn = [&](size_t j) {
      const char32_t d = CharacterAt(text, count, j);
      return run.glyphs[j] == 0 && ShowsInk(d) && face->face->GlyphIndex(d) != 0;
    };
    size_t end = i + UnitsAt(text, count, i);
    while (end < count) {
      if (standsIn(end)) {
        end += UnitsAt(text, count, end);
        continue;
      }
      // Spaces between two characters of the face belong to their piece, so that the words of
      // a right-to-left phrase take their places from the right.
      size_t after = end;
      while (after < count && IsSpace(text[after])) ++after;
      if (after == end || after == count || !standsIn(after)) break;
      end = after;
    }
    pieces.push_back(Shape(font, *face, run, text, i, end));
    i = end;
  }
  return pieces;
}

}  // namespace oxu::gdi
