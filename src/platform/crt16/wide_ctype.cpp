/*
 * Classifies and maps single UTF-16 code units, mostly by handing them to ICU's character
 * functions, with 1 for yes and 0 for no. A character outside the BMP arrives as two surrogate
 * halves, which are judged one by one.
 */
#include "platform/crt16/wide_ctype.h"

#include <unicode/uchar.h>

int iswspace(char16_t c) { return u_isUWhiteSpace(c) ? 1 : 0; }
int iswalpha(char16_t c) { return u_isUAlphabetic(c) ? 1 : 0; }
int iswdigit(char16_t c) { return u_isdigit(c) ? 1 : 0; }
int iswalnum(char16_t c) { return (iswalpha(c) || iswdigit(c)) ? 1 : 0; }
int iswupper(char16_t c) { return u_isUUppercase(c) ? 1 : 0; }
int iswlower(char16_t c) { return u_isULowercase(c) ? 1 : 0; }
// ICU's punctuation test leaves out symbols, so they are added here: '+' counts as mathematical,
// '$' as currency, '`' as a modifier and '©' as another symbol.
int iswpunct(char16_t c) { return (u_ispunct(c) || u_hasBinaryProperty(c, UCHAR_MATH) ||
                                   u_charType(c) == U_CURRENCY_SYMBOL ||
                                   u_charType(c) == U_MODIFIER_SYMBOL ||
                                   u_charType(c) == U_OTHER_SYMBOL) ? 1 : 0; }
// ASCII only, unlike iswdigit, which accepts decimal digits of other scripts.
int iswxdigit(char16_t c) {
  return ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')) ? 1
                                                                                             : 0;
}
int iswcntrl(char16_t c) { return u_iscntrl(c) ? 1 : 0; }
int iswprint(char16_t c) { return u_isprint(c) ? 1 : 0; }

// Surrogate halves have no case of their own; the simple mapping leaves them unchanged.
char16_t towupper(char16_t c) {
  UChar32 u = u_toupper(c);
  return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}
char16_t towlower(char16_t c) {
  UChar32 u = u_tolower(c);
  return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}
