// The font of a simple PDF font dictionary (Type1, MMType1, TrueType), or of the CID font that
// a composite font descends to: its name and standard-font identity, flags, widths (CID fonts
// also their vertical metrics and glyph map), encoding with its Differences, Unicode map and,
// when the file embeds one, its font program opened from memory. Glyph requests go to the
// program; a font without a usable program answers them with null.
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/gfx/fnt.h"

namespace pdfengine {

class CharMap;
class FntFT;
class PdfArray;
class PdfDictionary;
class PdfStream;
class WideCMap;
struct StdFontRecord;

class FntPT1 : public Fnt {
  GCO_CLASS(FntPT1)

 public:
  enum Kind { kCID = 0, kType1 = 1, kTrueType = 2 };

  // Null for a null dictionary. Raises "invalidresource" without /BaseFont or with a bad
  // /FirstChar or /LastChar, and "invalidobject" for a /Differences element of another type.
  static FntPT1* New(PdfDictionary* font);
  static FntPT1* NewEx(PdfDictionary* font, int kind, PdfDictionary* encodingDictionary);

  ~FntPT1() override;

  int HasWidths() const override;
  double GetWidth(int code) override;  // raises "Failure" for a font without any widths
  void GetVerticalMetrics(int code, double* w1y, double* vx, double* vy) override;
  int GetCodeMode() const override;
  double GetAvgWidth() override { return fAvgWidth; }
  void* GetObjectId() override;
  int GetTextQuality() const override;
  FntGlyphBitmap* RenderGlyph(int code, int depth) override;
  FntGlyphBitmap* RenderGlyphBold(int code, int depth) override;
  FntGlyphBitmap* RenderGlyphPlain(int code, int depth) override;
  FntOutline* GetGlyphOutline(int code) override;
  CharEnc* GetEncoding() override;
  CharMap* GetDingbatsMap() override;
  void ReplaceProgram(Generic* program) override;
  void* GetProgram() override;

  const StdFontRecord* GetStandardRecord() const { return fStandard; }
  // A CID font under the Identity-H or Identity-V encoding of its Type 0 font: its codes are two
  // bytes (kind 0x4000 when the ToUnicode map set none); without a ToUnicode map the collection's
  // table "Adobe-" + ordering + "-UCS2", when it exists, gives the Unicode values and the kind
  // (its charset); for -V the codes are written vertically (the kind negated).
  void TakeIdentityEncoding(bool vertical, const char* ordering);
  // A CID font under any other CMap of its Type 0 font, named or embedded (the map is taken):
  // the CMap turns codes of one to four bytes into CIDs, its charset is the kind (0x4000 when
  // it names none); without a ToUnicode map of the Type 0 font the CMap's own maps give the
  // Unicode values. A font without a program of its own is drawn by a system font through the
  // collection's table "Adobe-" + ordering + "-UCS2" (else the CMap's table of CIDs).
  void TakeCMap(WideCMap* codes, bool vertical, const char* ordering);
  // The text of a font over a CMap as the CIDs of its codes (two bytes each, high first) and
  // the Unicode values of the codes after a byte-order mark; false when the codes are the CIDs.
  bool DecodeText(const uint8_t* bytes, int length, std::vector<uint8_t>* cids, std::vector<char16_t>* unicode);
  double GetMissingWidth() const { return fMissingWidth; }

 private:
  void ReadName();
  void ReadDescriptor();
  void LoadProgram();
  void ResolveEncoding(PdfDictionary* encodingDictionary);
  void ApplyDifferences(PdfDictionary* encoding);
  void MakeBuiltInEncoding(int id);
  void ReadWidths();
  void ReadCidToGidMap();
  void ReadCidWidths(PdfArray* widths);
  void ReadVerticalMetrics();
  void ReadToUnicode(PdfDictionary* encodingDictionary);
  // The encoding of a Symbol or dingbat font renamed through a map of private-use values.
  void RebuildEncodingFromPrivateUse(const WideCMap* map);
  // The ToUnicode values laid over the encoding's; false when the encoding alone says the same.
  bool MergeWithEncoding(WideCMap* map);
  void MakeFromUnicodeMap(PdfDictionary* encodingDictionary);
  // The program with the rendering matrix passed on, or null.
  FntFT* ProgramForGlyphs();
  // What the program knows a glyph by: a system font takes the Unicode value of a CID of a
  // CMap, every other program the code itself.
  int ProgramCode(int code);

  int32_t fFontKind = kType1;
  PdfDictionary* fDescriptor = nullptr;  // while building
  double fMissingWidth = 0;
  double fAvgWidth = 0;
  int32_t fFirstCode = 0;
  int32_t fLastCode = -1;
  double* fWidths = nullptr;
  PdfStream* fFontFile = nullptr;  // while building
  FntFT* fProgram = nullptr;
  int32_t fProgramIdentity = 0;
  int32_t fRawCodes = 0;
  int32_t fSymbolByName = 0;
  int32_t fHasToUnicode = 0;
  int32_t fToUnicodeIdentity = 0;
  CharMap* fDingbatsMap = nullptr;
  const StdFontRecord* fStandard = nullptr;

  // CID widths outside the width array, and vertical metrics, in font units.
  struct WidthItem {
    uint16_t first, last;
    int16_t width;
  };
  struct VerticalItem {
    uint16_t first, last;
    int16_t w1y, vx, vy;
  };
  std::vector<WidthItem> fWList;
  int32_t fHasCidToGidMap = 0;
  std::vector<uint16_t> fCidToGid;
  double fDefaultVy = 0.88;
  double fDefaultW1y = -1.0;
  std::vector<VerticalItem> fW2List;
};

// A Type 0 font: its descendant CIDFont read with the Type 0 dictionary's /Encoding and
// /ToUnicode; null without a descendant dictionary. Raises invalidobject without
// /DescendantFonts, for an /Encoding neither name nor stream and for a CMap stream that does not
// read. A named CMap that cannot be found takes the codes as CIDs, warned.
Fnt* FntPT0_New(PdfDictionary* font);

}  // namespace pdfengine
