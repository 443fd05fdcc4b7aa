// Character classes and case of the wide C runtime, over UTF-16 code units. The classes come
// from the Unicode character database (the runtime's tables know every script, not only ASCII).
#pragma once

// The standard library's own declarations come first so that its std:: names keep meaning the
// wchar_t functions.
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

int iswspace(char16_t c);
int iswalpha(char16_t c);
int iswdigit(char16_t c);
int iswalnum(char16_t c);
int iswupper(char16_t c);
int iswlower(char16_t c);
int iswpunct(char16_t c);
int iswxdigit(char16_t c);
int iswcntrl(char16_t c);
int iswprint(char16_t c);
char16_t towupper(char16_t c);
char16_t towlower(char16_t c);
