/*
 * Finds the code pages of a character by trying to encode it with an ICU converter for each one.
 * One table ties each FS_ bit to its converter and to a sample character, and serves both lookups:
 * character to bits, and bit to character.
 */
#include "platform/mlang/CodePageSets.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include "platform/mlang/MLang.h"

namespace oxu::mlang {
namespace {

struct CodePageSet {
  DWORD bit;
  const char* converter;
  char16_t representative;
};

// Johab has no converter here; the Unified Hangul Code page holds the same Hangul and hanja.
constexpr CodePageSet kSets[] = {
    {FS_LATIN1, "windows-1252", u'A'},        {FS_LATIN2, "windows-1250", u'\u0150'},
    {FS_CYRILLIC, "windows-1251", u'\u0416'}, {FS_GREEK, "windows-1253", u'\u03A9'},
    {FS_TURKISH, "windows-1254", u'\u011E'},  {FS_HEBREW, "windows-1255", u'\u05D0'},
    {FS_ARABIC, "windows-1256", u'\u0627'},   {FS_BALTIC, "windows-1257", u'\u0100'},
    {FS_VIETNAMESE, "windows-1258", u'\u01A0'}, {FS_THAI, "windows-874", u'\u0E01'},
    {FS_JISJAPAN, "windows-932", u'\u3042'},  {FS_CHINESESIMP, "windows-936", u'\u4E2D'},
    {FS_WANSUNG, "windows-949", u'\uAC00'},   {FS_CHINESETRAD, "windows-950", u'\u4E2D'},
    {FS_JOHAB, "windows-949", u'\uAC00'},
};

// True when the converter can write the character; a converter that does not open counts as
// unable.
bool Encodes(const char* name, char16_t c) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &status);
  if (U_FAILURE(status) || !converter) return false;
  // Keeps one-way fallback mappings from counting as support.
  ucnv_setFallback(converter, false);
  // ICU's default callback writes a substitute and reports success, which would make every
  // character seem encodable; stopping turns an unmappable one into an error.
  ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  char out[8];
  status = U_ZERO_ERROR;
  const UChar text[1] = {static_cast<UChar>(c)};
  ucnv_fromUChars(converter, out, sizeof(out), text, 1, &status);
  ucnv_close(converter);
  return U_SUCCESS(status);
}

}  // namespace

// MapFont takes the first bit of its mask found in this order, so moving an entry can change the
// font chosen.
const DWORD kCodePageSearchOrder[15] = {FS_LATIN1,  FS_LATIN2,  FS_CYRILLIC,    FS_GREEK,     FS_TURKISH,
                                        FS_HEBREW,  FS_ARABIC,  FS_BALTIC,      FS_VIETNAMESE, FS_THAI,
                                        FS_JISJAPAN, FS_CHINESESIMP, FS_WANSUNG, FS_CHINESETRAD, FS_JOHAB};

// The Wansung and Johab rows share a converter, so their bits come together; 0 means that no set
// has the character.
DWORD CodePagesOfCharacter(char16_t character) {
  DWORD bits = 0;
  for (const CodePageSet& set : kSets)
    if (Encodes(set.converter, character)) bits |= set.bit;
  return bits;
}

// Matches one exact bit; a mask of several bits gives 0.
char16_t RepresentativeCharacter(DWORD codePageBit) {
  for (const CodePageSet& set : kSets)
    if (set.bit == codePageBit) return set.representative;
  return 0;
}

}  // namespace oxu::mlang
