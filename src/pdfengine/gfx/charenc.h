// One-byte character encodings of simple fonts: 256 glyph names, the Unicode value and the
// standard glyph index behind each code, and a sorted name index for the reverse lookup.
// Nine encodings are built in, by number: 1 StandardEncoding, 2 MacRomanEncoding,
// 3 WinAnsiEncoding, 4 WinAnsiMSEncoding, 5 PDFDocEncoding, 6 ISOLatin1Encoding,
// 7 MacExpertEncoding, 8 SymbolEncoding, 9 ZapfDingbatsEncoding; 0 is identity (code equals glyph
// index) and -1 an encoding built from names. A font's Differences are applied to a copy.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class StringPool;
struct StdFontRecord;

class CharEnc : public Generic {
  GCO_CLASS(CharEnc)

 public:
  enum Id { kFromNames = -1, kIdentity = 0, kStandard = 1, kMacRoman, kWinAnsi, kWinAnsiMS, kPDFDoc, kISOLatin1,
            kMacExpert, kSymbol, kZapfDingbats };
  static constexpr uint16_t kUnknownUnicode = 0xFFFF;

  // Class operation 5: another number than -1 to 9 is fatal.
  static CharEnc* New(int id);
  // 6: an encoding of id -1 holding the names, analysed.
  static CharEnc* NewFromNames(const char* const names[256]);
  static int IdFromName(const char* name);      // 7: -1 when none
  static const char* NameFromId(int id);        // 8: 1 to 9, else fatal
  static int BestForNames(const char* const names[256]);  // 9: 1, 8 or 9; 0 when none fits

  Generic* Clone() const override;              // 3: fatal
  int GetId() const { return fId; }             // 4
  CharEnc* SetId(int id);                       // 5
  bool IsCustom() const { return fPool != nullptr; }  // 6
  int32_t GetUnmappedCount() const;             // 7
  int32_t GetNameCount() const { return fDefinedNames; }  // 8
  const char* const* GetNames() const { return fNames; }  // 9
  const uint16_t* GetGlyphIndexes() const { return fGlyphIndex; }  // 10
  int FindCode(const char* name);               // 11: the smallest code, or -1
  int32_t FindCodes(const char* name, int32_t* out, int32_t max);  // 12
  int FindCodeWithAlternates(const char* name);  // the first substitute's code, or -1
  uint16_t SetName(int code, const char* name); // 13: the code's Unicode value, or 0xFFFF
  bool IsIdentity() const { return fId <= 0; }  // 14
  const uint16_t* GetUnicodes();                // 15: completed from the glyph list first
  void Analyse();                               // 16

  ~CharEnc() override;

 protected:
  void Init(int id);

 private:
  void SortIndex();
  void SetBuiltInName(int code, const char* name);
  void ReadCodeNames(bool hexadecimal);

  int32_t fId = 0;
  const char* fNames[256] = {};
  uint16_t fGlyphIndex[256] = {};
  StringPool* fPool = nullptr;
  int32_t fSorted[256] = {};
  uint16_t fUnicode[256] = {};
  bool fIndexValid = false;
  bool fUnicodeValid = false;
  int32_t fDefinedNames = 0;
  int32_t fUnknownNames = 0;
  int32_t fGlyphListNames = 0;
  int32_t fCodeNames = 0;
  int32_t fControlCodeNames = 0;
};

// An encoding tied to one of the fourteen standard fonts, with its widths.
class StdFontEnc : public CharEnc {
  GCO_CLASS(StdFontEnc)

 public:
  // Class operation 5: null when the name is no standard font; non-null names replace the
  // font's own.
  static StdFontEnc* New(const char* fontName, const char* const* names = nullptr);

  const char* GetFontName() const;              // 17
  uint32_t GetFontFlags() const;                // 18
  const uint16_t* GetWidths();                  // 19: font units by code

 private:
  const StdFontRecord* fFont = nullptr;
  uint16_t fWidths[256] = {};
};

// Glyph-name forms that carry a code: "g3F" or "uni20AC" (hexadecimal; 1 when the digits hold a
// letter, -1 when they are all decimal) and "c65" or "G065" (decimal); 0 for another form.
int GlyphName_ParseHexCode(const char* name, uint16_t* value);
bool GlyphName_ParseDecimalCode(const char* name, uint16_t* value);

}  // namespace pdfengine
