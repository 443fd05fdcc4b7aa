// The font of a simple PDF font dictionary (Type1, MMType1, TrueType): its name and standard-font
// identity, flags, widths, encoding with its Differences, Unicode map and, when the file embeds
// one, its font program opened from memory. Glyph requests go to the program; a font without a
// usable program answers them with null.
#pragma once

#include <cstdint>

#include "pdfengine/gfx/fnt.h"

namespace pdfengine {

class FntFT;
class PdfDictionary;
class PdfStream;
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
  double GetAvgWidth() override { return fAvgWidth; }
  void* GetObjectId() override;
  int GetTextQuality() const override;
  FntGlyphBitmap* RenderGlyph(int code, int depth) override;
  FntGlyphBitmap* RenderGlyphBold(int code, int depth) override;
  FntGlyphBitmap* RenderGlyphPlain(int code, int depth) override;
  FntOutline* GetGlyphOutline(int code) override;
  CharEnc* GetEncoding() override;
  void ReplaceProgram(Generic* program) override;
  void* GetProgram() override;

  const StdFontRecord* GetStandardRecord() const { return fStandard; }
  double GetMissingWidth() const { return fMissingWidth; }

 private:
  void ReadName();
  void ReadDescriptor();
  void LoadProgram();
  void ResolveEncoding(PdfDictionary* encodingDictionary);
  void ApplyDifferences(PdfDictionary* encoding);
  void MakeBuiltInEncoding(int id);
  void ReadWidths();
  void ReadToUnicode(PdfDictionary* encodingDictionary);
  // The program with the rendering matrix passed on, or null.
  FntFT* ProgramForGlyphs();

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
  const StdFontRecord* fStandard = nullptr;
};

}  // namespace pdfengine
