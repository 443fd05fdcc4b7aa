// One-byte character encodings of simple fonts, by number: 1 StandardEncoding, 2 MacRomanEncoding,
// 3 WinAnsiEncoding, 4 WinAnsiMSEncoding, 5 PDFDocEncoding, 6 ISOLatin1Encoding,
// 7 MacExpertEncoding, 8 SymbolEncoding, 9 ZapfDingbatsEncoding; 0 identity, -1 built from names.
// This plain form knows each code's Unicode value for encodings 1 to 6 (0 for an unused code,
// 0xFFFF where it is not known); glyph names come with the font layer.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class CharEnc : public Generic {
  GCO_CLASS(CharEnc)

 public:
  enum Id { kIdentity = 0, kStandard = 1, kMacRoman, kWinAnsi, kWinAnsiMS, kPDFDoc, kISOLatin1, kMacExpert,
            kSymbol, kZapfDingbats };

  // Class operation 5: another number than -1 to 9 is fatal.
  static CharEnc* New(int id);

  Generic* Clone() const override;  // slot 3: fatal
  int GetId() const { return fId; }  // 4
  const uint16_t* GetUnicodes() const { return fUnicode; }  // 256 values
  bool IsIdentity() const { return fId <= 0; }

 private:
  int fId = 0;
  uint16_t fUnicode[256] = {};
};

}  // namespace pdfengine
