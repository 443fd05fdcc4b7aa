// The Type 1 fonts a PDF export generates from display-list fonts: each display-list font gets
// as many generated fonts as its characters need, 250 characters to a font besides .notdef, every
// glyph drawn from the display-list outline in units of 1000 per em. Fonts stay open for more
// characters until the document is finished.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/ZODRendererFonts.h"

namespace pdfengine {
class PdfDictionary;
class PdfRW;
}  // namespace pdfengine

namespace OXU {

class ZODFont;
class ZODGlyph;

class CPDFFontSet {
 public:
  static constexpr int kCharactersPerFont = 250;

  CPDFFontSet();
  ~CPDFFontSet();

  // The generated font holding the character, made (and the character added) when needed; the
  // font is kept (by its reference) until the fonts are finished.
  pdfengine::PdfDictionary* GetFont(pdfengine::PdfRW& writer, const ZODFontRef& ref, ZODFont& font,
                                    char16_t character);
  // A generated font of its own holding every character of the text but line feeds, written
  // whole at once (for a note that names it); null when the text has no character or more than
  // one font holds.
  pdfengine::PdfDictionary* MakeFinishedFont(pdfengine::PdfRW& writer, const ZODFontRef& ref, ZODFont& font,
                                             const DLString& text);
  // Whether the generated font holds the character.
  bool Holds(const pdfengine::PdfDictionary* handle, char16_t character) const;
  // Writes every generated font's program and forgets them all.
  void FinishAll(pdfengine::PdfRW& writer);
  // The name the generated fonts of the display-list font take.
  static std::string FontName(const ZODFont& font);
  // The advance of the character's glyph in ems; half an em without a glyph.
  static double Advance(const ZODGlyph* glyph);
  // The glyph of the character, built from the system face when the font can have one.
  static const ZODGlyph* GlyphOf(ZODFont& font, char16_t character);

 private:
  struct Generated;
  // A new font with its .notdef glyph.
  static std::unique_ptr<Generated> NewGenerated(pdfengine::PdfRW& writer, const ZODFontRef& ref, ZODFont& font);
  static void AddCharacter(pdfengine::PdfRW& writer, Generated& target, char16_t character);

  std::map<const ZODFont*, std::vector<std::unique_ptr<Generated>>> fonts_;
};

}  // namespace OXU
