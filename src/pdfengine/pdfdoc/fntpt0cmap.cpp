// The CID font of a Type 0 font over a CMap other than Identity: its maps from the CMap, its
// text turned into CIDs code by code, and the Unicode values a system font draws its CIDs by.
#include <string>
#include <vector>

#include "pdfengine/gfx/charmap.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/widecmap.h"
#include "pdfengine/pdfdoc/fntpt1.h"

namespace pdfengine {

namespace {

constexpr int32_t kTwoByteKind = 0x4000;  // two-byte codes of no particular character set

// The first unit a map gives the bytes, or 0xFFFF.
char16_t FirstUnit(CharMap* map, const uint8_t* bytes, int32_t length, bool bigEndian) {
  uint8_t out[2 * 16] = {};
  int32_t written = 0;
  map->Map(bytes, length, out, sizeof out, &written);
  if (written < 2) return 0xFFFF;
  return bigEndian ? static_cast<char16_t>(out[0] << 8 | out[1]) : static_cast<char16_t>(out[0] | out[1] << 8);
}

}  // namespace

void FntPT1::TakeCMap(WideCMap* codes, bool vertical, const char* ordering) {
  gco_Release(fWidenMap);
  fWidenMap = codes;
  if (codes->GetCharset()) fToUnicodeKind = codes->GetCharset();
  if (fToUnicodeKind == 0) fToUnicodeKind = kTwoByteKind;
  if (!fToUnicode) {
    fToUnicode = codes->GetToUnicodeMap();
    gco_Release(fFromUnicode);
    fFromUnicode = codes->GetFromUnicodeMap();
  }
  gco_Release(fCodeToUnicode);
  fCodeToUnicode = nullptr;
  if (ordering && *ordering) fCodeToUnicode = WideCMap::NewByNameNative((std::string("Adobe-") + ordering + "-UCS2").c_str());
  if (!fCodeToUnicode) fCodeToUnicode = codes->GetToUnicodeTable();
  if (fToUnicodeKind > 0 && fToUnicodeKind < 256) fRawCodes = 0;
  if (vertical) fToUnicodeKind = -fToUnicodeKind;
  if (fProgram) fProgram->SetToUnicodeKind(GetCodeMode());
}

bool FntPT1::DecodeText(const uint8_t* bytes, int length, std::vector<uint8_t>* cids, std::vector<char16_t>* unicode) {
  auto* codes = gco_Cast<WideCMap>(fWidenMap);
  if (!codes || fFontKind != kCID) return false;
  cids->clear();
  unicode->assign(1, 0xFEFF);
  for (int i = 0; i < length;) {
    const int width = codes->CodeWidth(bytes + i, length - i);
    if (width == 0) break;  // the text ends inside a code
    const char16_t cid = FirstUnit(codes, bytes + i, width, true);
    cids->push_back(static_cast<uint8_t>(cid >> 8));
    cids->push_back(static_cast<uint8_t>(cid));
    unicode->push_back(fToUnicode ? FirstUnit(fToUnicode, bytes + i, width, false) : char16_t{0xFFFF});
    i += width;
  }
  return true;
}

int FntPT1::ProgramCode(int code) {
  if (fEmbedded || !fCodeToUnicode || !gco_Cast<WideCMap>(fWidenMap) || code < 0 || code > 0xFFFF) return code;
  const uint8_t cid[2] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
  const char16_t value = FirstUnit(fCodeToUnicode, cid, 2, false);
  return value == 0xFFFF ? 0 : value;
}

}  // namespace pdfengine
