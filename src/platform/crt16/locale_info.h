// What the system asks about the user's locale: the language's three-letter abbreviation
// (ENU, DEU, JPN ...), which names per-language resources and help files, and the ISO codes.
// The user's locale is the environment's (LC_ALL, LC_MESSAGES, LANG); "C" and "POSIX" are
// American English.
#pragma once

#include "platform/wintypes.h"

using LCTYPE = DWORD;
using LCID = DWORD;

constexpr LCTYPE LOCALE_SABBREVLANGNAME = 0x3;
constexpr LCTYPE LOCALE_SISO639LANGNAME = 0x59;
constexpr LCTYPE LOCALE_SISO3166CTRYNAME = 0x5A;

// Copies the answer with its terminator and answers its length with the terminator; with
// size 0, the size needed. 0 for a locale other than the user's or system default, another
// kind, or a buffer too small.
int GetLocaleInfoW(LCID locale, LCTYPE kind, LPWSTR buffer, int size);
