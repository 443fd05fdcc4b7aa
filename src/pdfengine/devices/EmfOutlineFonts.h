// The display-list fonts through which a metafile's text is drawn with the PDF fonts' own glyphs.
//
// A display-list font has one glyph a character, and the pages of a document share their fonts,
// so every character of a font must stand for the same glyph on every page. A code that is the
// smallest of its PDF font to stand for its one letter gives that letter its glyph in the font's
// main display-list font; any other code (a ligature, a second code of a letter) has a font of
// its own, holding its outline on its first letter and nothing on the others, each letter with an
// even share of its advance. Both rules follow from the PDF font alone, whatever page draws it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdfengine/gfx/gfxoutlines.h"

namespace pdfengine {

class Fnt;

struct OutlineGlyph {
  char16_t character = 0;
  float advance = 0;            // em units
  std::vector<float> points;    // x, y pairs in em units, y upward
  std::vector<uint8_t> types;   // one a point, as EmfGlyphComment.h gives them
};

class EmfOutlineFonts {
 public:
  EmfOutlineFonts();
  ~EmfOutlineFonts();
  EmfOutlineFonts(const EmfOutlineFonts&) = delete;
  EmfOutlineFonts& operator=(const EmfOutlineFonts&) = delete;

  // The display-list font that draws the code's letters as the PDF font does, its glyphs given
  // to the metafile when they are first used; empty when the font has no outline of the code.
  // mapped tells that the letters came from the font's own maps (MappedLetters); width is the
  // code's advance in em units.
  std::u16string FontFor(Fnt* font, int code, const std::u16string& letters, bool mapped, double width);
  // The font's space (that of its code for a space, else a quarter of an em), for the gaps
  // between words that the PDF leaves without one; its advance in em units.
  float UseSpace(Fnt* font, const std::u16string& name);
  // The glyphs of the named font that the metafile uses for the first time, taken out.
  std::vector<OutlineGlyph> TakeNewGlyphs(const std::u16string& name);

 private:
  struct KnownFont {
    std::u16string name;
    // The smallest code standing for each one letter, found on first need.
    std::unordered_map<char16_t, int> firstCodes;
    bool scanned = false;
  };
  struct GivenFont {
    std::set<char16_t> characters;
    std::vector<OutlineGlyph> pending;
    float space = 0;  // the space's advance once given
  };

  KnownFont& Known(Fnt* font);
  int FirstCodeOf(Fnt* font, KnownFont& known, char16_t letter);
  void Give(const std::u16string& name, OutlineGlyph glyph);
  bool IsGiven(const std::u16string& name, char16_t character) const;

  GfxGlyphOutlines outlines_;
  std::unordered_map<Fnt*, KnownFont> known_;  // each font referenced once
  std::map<std::u16string, GivenFont> given_;
};

// A PDF font's name as a display-list font's: its family without a subset tag, in letters,
// digits and "-", "_", and the font's object number to tell fonts of one name apart.
std::u16string OutlineFontName(Fnt* font);

}  // namespace pdfengine
