// The runtime's current locale. The runtime starts in the "C" locale; a program switches it with
// _wsetlocale (the viewer switches to the user's default locale at start). What the runtime takes
// from it is the decimal point of real-number text: '.' or ',' (or whatever the locale uses).
#pragma once

#include <clocale>

// Sets the locale of a category (LC_ALL or LC_NUMERIC change the decimal point; other categories
// are remembered only) and returns its name; null when the name is not known. A null name only
// asks for the current name. "" is the user's default locale, "C" the classic one; other names
// are language tags such as "de-DE" or "de_DE".
const char16_t* _wsetlocale(int category, const char16_t* locale);

namespace crt16 {
// The decimal point of the current numeric locale.
char16_t DecimalPoint();
}  // namespace crt16
