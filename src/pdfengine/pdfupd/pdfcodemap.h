// PdfCodeMap: how text for a font the writer made becomes its codes, and the widths of those
// codes. Narrow text goes through a 256-entry byte table; wide text (16-bit characters) through
// (character, code) pairs kept sorted by character. A map with no glyphs only carries the widths
// of a font whose codes need no re-encoding. It lives as the attached object of its font
// dictionary.
//
// PdfToUnicode_New writes the /ToUnicode CMap of a run of one-byte codes.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class PdfDoc;
class PdfStream;
class T1Gen;

class PdfCodeMap : public Generic {
  GCO_CLASS(PdfCodeMap)

 public:
  static constexpr int kMaxPairs = 257;
  static constexpr int kBufferSize = 512;

  static PdfCodeMap* New(bool wide);

  bool IsWide() const { return fWide; }
  int32_t GlyphCount() const { return fCount; }
  void SetGlyphCount(int32_t count) { fCount = count; }
  // Records that the character is shown with the code (its width at size 1 for the code).
  void Map(uint16_t character, int code, double width);
  void SetWidth(int code, double width) { fWidths[code & 0xFF] = width; }
  double Width(int code) const { return fWidths[code & 0xFF]; }
  uint16_t CharacterOf(int code) const { return fCharacters[code & 0xFF]; }

  // The codes of byte text (ending at its 0) or wide text into out (kBufferSize bytes), at most
  // kBufferSize - 1 of them; answers how many.
  int32_t Encode(const char* text, uint8_t* out);
  int32_t Encode(const char16_t* text, uint8_t* out);

  // A generated Type 1 font: its generator while it is being filled (owned), and how its
  // characters are named (Unicode values, or symbols).
  T1Gen* generator = nullptr;
  bool unicode = false;
  bool symbolic = false;

  PdfCodeMap() = default;
  ~PdfCodeMap() override;

 private:
  struct Pair {
    uint16_t character;
    uint8_t code;
  };
  int CodeOfWide(uint16_t character);

  bool fWide = false;
  int32_t fCount = 0;
  uint8_t fBytes[256] = {};
  Pair fPairs[kMaxPairs] = {};
  int32_t fPairCount = 0;
  bool fNeedsSort = false;
  double fWidths[256] = {};
  uint16_t fCharacters[256] = {};  // by code, for the ToUnicode map
};

// A Flate-compressed stream of the document (borrowed: the document holds it) holding the
// CMap that maps codes first, first + 1, ... to the count characters.
PdfStream* PdfToUnicode_New(PdfDoc* doc, int first, const uint16_t* characters, int32_t count);

}  // namespace pdfengine
