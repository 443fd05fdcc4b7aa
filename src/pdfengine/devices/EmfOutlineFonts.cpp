/*
 * Decides which display-list font draws each code of a PDF font, and gathers the outlines the
 * metafile needs for it. FontFor returns the font's name and, when a character is new under that
 * name, queues its glyph; TakeNewGlyphs then hands the queue over and leaves it empty. A character
 * is queued once for a name, so glyphs that are taken and not written do not come again. known_
 * keeps what follows from the PDF font alone, given_ what the metafile has been handed.
 */
#include "pdfengine/devices/EmfOutlineFonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "pdfengine/devices/EmfGlyphComment.h"
#include "pdfengine/devices/EmfLetters.h"
#include "pdfengine/gfx/encoding.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/widecmap.h"

namespace pdfengine {

namespace {

using namespace glyphcomment;

// Keeps names within kMaxNameUnits: 40 units of family, a dot, at most 8 digits of object number,
// a tilde and at most 8 digits of code make 58.
constexpr size_t kMaxFamilyUnits = 40;
// Outline coordinates divided by this are in em units.
constexpr double kOutlineUnits = 64 * kGfxOutlineScale;
constexpr float kSpaceWithoutCode = 0.25f;

std::u16string Hex(uint32_t value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string out;
  // The loop runs at least once, so 0 gives "0" and not an empty string.
  do {
    out.insert(out.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return out;
}

// The glyph of an outline: each contour a figure, closed on its last point. False for an outline
// of more points than a glyph comment takes, or reaching further from its origin.
bool GlyphOf(const FntOutline& outline, OutlineGlyph& glyph) {
  // The index of the contour's first point among the points of the whole outline.
  int first = 0;
  for (int c = 0; c < outline.contourCount; ++c) {
    const int n = outline.pointCounts[c];
    if (n <= 0) continue;
    if (glyph.types.size() + static_cast<size_t>(n) > kMaxGlyphPoints) return false;
    for (int k = 0; k < n; ++k) {
      for (int axis = 0; axis < 2; ++axis) {
        const double value = outline.points[2 * (first + k) + axis] / kOutlineUnits;
        // Written as a negated comparison so that a value that is not a number is refused too. The
        // glyph is then left half filled, and the caller has to drop it.
        if (!(std::fabs(value) <= kMaxGlyphReach)) return false;
        glyph.points.push_back(static_cast<float>(value));
      }
    }
    glyph.types.push_back(kGlyphMove);
    for (int k = 1; k < n; ++k) {
      // A flagged point starts a curve only if two more points of the contour follow. With n = 4
      // and the flag on point 1, the types are a move and three curve points, still one type a
      // point.
      if (outline.flags && outline.flags[first + k] && k + 2 < n) {
        glyph.types.insert(glyph.types.end(), 3, kGlyphCurve);
        k += 2;
      } else {
        glyph.types.push_back(kGlyphLine);
      }
    }
    glyph.types.back() |= kGlyphClose;
    first += n;
  }
  return true;
}

// The two-byte codes the font's maps give letters for, smallest first: the entries of their
// tables. False when a map cannot list its entries (every code is tried then).
bool ListTwoByteCodes(Fnt* font, std::vector<int>& codes) {
  codes.clear();
  for (CharMap* map : {font->GetToUnicode(), font->GetCodeToUnicode()}) {
    if (!map) continue;
    const auto* table = gco_Cast<WideCMap>(map);
    if (!table || !table->Table()) return false;
    // A table may build on a parent, whose codes count as well.
    for (const EncodingTable* t = table->Table(); t; t = t->parent) {
      // The code is 32 bits wide, so the loop also ends for a range that reaches 0xFFFF.
      for (const EncodingTable::Range& range : t->cids2)
        for (uint32_t code = range.lo; code <= std::min<uint32_t>(range.hi, 0xFFFF); ++code)
          codes.push_back(static_cast<int>(code));
      for (const EncodingTable::Multi& multi : t->multi) codes.push_back(multi.code);
    }
  }
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return true;
}

}  // namespace

std::u16string OutlineFontName(Fnt* font) {
  std::string name = font->GetName() ? font->GetName() : "";
  // A subset's six capitals and a plus sign name the subset, not the font.
  if (name.size() > 7 && name[6] == '+') {
    bool tag = true;
    for (int i = 0; i < 6; ++i) tag = tag && std::isupper(static_cast<unsigned char>(name[i]));
    if (tag) name = name.substr(7);
  }
  std::u16string family;
  // Dots and tildes become "_" here, so the "." before the object number and the "~" before a code
  // cannot be mistaken for part of the family.
  for (char c : name) {
    if (family.size() == kMaxFamilyUnits) break;
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    family += plain ? static_cast<char16_t>(c) : u'_';
  }
  if (family.empty()) family = u"Font";
  const auto object = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(font->GetObjectId()));
  return family + u"." + Hex(object);
}

EmfOutlineFonts::EmfOutlineFonts() = default;

EmfOutlineFonts::~EmfOutlineFonts() {
  for (auto& [font, known] : known_) gco_Release(font);
}

EmfOutlineFonts::KnownFont& EmfOutlineFonts::Known(Fnt* font) {
  auto found = known_.find(font);
  if (found != known_.end()) return found->second;
  // The reference keeps the font alive, so its address, the key here, cannot pass to another font
  // while the entry exists. The destructor gives it back.
  gco_AddRef(font);
  KnownFont& known = known_[font];
  known.name = OutlineFontName(font);
  return known;
}

int EmfOutlineFonts::FirstCodeOf(Fnt* font, KnownFont& known, char16_t letter) {
  if (!known.scanned) {
    known.scanned = true;
    std::vector<int> codes;
    if (font->GetCodeMode() == 0 || !ListTwoByteCodes(font, codes)) {
      // A listing that failed may have left some codes behind; the loop below overwrites each
      // element.
      codes.resize(font->GetCodeMode() != 0 ? 0x10000 : 0x100);
      for (size_t code = 0; code < codes.size(); ++code) codes[code] = static_cast<int>(code);
    }
    // Going from the largest code down lets the smallest write last and win: if 0x41 and 0xC1 both
    // stand for "A", 0x41 remains.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
      const std::u16string letters = MappedLetters(font, *code);
      if (letters.size() == 1 && AreLetters(letters)) known.firstCodes[letters[0]] = *code;
    }
  }
  const auto found = known.firstCodes.find(letter);
  return found == known.firstCodes.end() ? -1 : found->second;
}

bool EmfOutlineFonts::IsGiven(const std::u16string& name, char16_t character) const {
  const auto found = given_.find(name);
  return found != given_.end() && found->second.characters.count(character) != 0;
}

void EmfOutlineFonts::Give(const std::u16string& name, OutlineGlyph glyph) {
  GivenFont& given = given_[name];
  // The first glyph given for a character stays. For a code standing for "ff", the second "f" is
  // dropped here and the first keeps the outline.
  if (!given.characters.insert(glyph.character).second) return;
  if (glyph.character == u' ') given.space = glyph.advance;
  given.pending.push_back(std::move(glyph));
}

std::u16string EmfOutlineFonts::FontFor(Fnt* font, int code, const std::u16string& letters, bool mapped, double width) {
  if (!font || letters.empty()) return {};
  KnownFont& known = Known(font);
  // A main font might be named "Times.1F"; its code 0x8A standing for "fi" then gets
  // "Times.1F~8A".
  const bool own = letters.size() == 1 && mapped && FirstCodeOf(font, known, letters[0]) == code;
  const std::u16string name = own ? known.name : known.name + u"~" + Hex(static_cast<uint32_t>(code));
  // The first letter is enough to ask for, since all letters of a code are given together below.
  if (IsGiven(name, letters[0])) return name;
  const FntOutline* outline = outlines_.Get(font, code);
  // A space has nothing to draw, whether its font gives it an outline or not.
  if (!outline && letters != u" ") return {};
  // Each letter takes an even share of the advance, as the text record gives them.
  const float share = static_cast<float>(width / static_cast<double>(letters.size()));
  OutlineGlyph glyph{letters[0], share, {}, {}};
  // Refused before anything is given, so a later call for this code starts afresh. A share that is
  // not a number fails the comparison as well.
  if (!(std::fabs(share) <= kMaxGlyphReach) || (outline && !GlyphOf(*outline, glyph))) return {};
  Give(name, std::move(glyph));
  // For "fi" with a width of 0.6, "f" carries the whole outline and "i" nothing, each advancing by
  // 0.3.
  for (size_t i = 1; i < letters.size(); ++i) Give(name, OutlineGlyph{letters[i], share, {}, {}});
  return name;
}

float EmfOutlineFonts::UseSpace(Fnt* font, const std::u16string& name) {
  // The reference stays good through Give below, which finds this same map entry and sets its
  // space. Without a font and without a space given before, the result is 0.
  GivenFont& given = given_[name];
  if (given.characters.count(u' ') == 0 && font) {
    const int code = FirstCodeOf(font, Known(font), u' ');
    const double width = code < 0 || !font->HasWidths() ? kSpaceWithoutCode
                         : font->GetCodeMode() != 0       ? font->GetCIDWidth(code)
                                                          : font->GetWidth(code);
    // A width out of reach or not a number falls back to the quarter of an em.
    const float advance = std::fabs(width) <= kMaxGlyphReach ? static_cast<float>(width) : kSpaceWithoutCode;
    Give(name, OutlineGlyph{u' ', advance, {}, {}});
  }
  return given.space;
}

std::vector<OutlineGlyph> EmfOutlineFonts::TakeNewGlyphs(const std::u16string& name) {
  const auto found = given_.find(name);
  if (found == given_.end()) return {};
  return std::move(found->second.pending);
}

}  // namespace pdfengine
