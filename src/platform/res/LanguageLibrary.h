// Language libraries: the translated resources of a module, a library of its own beside it
// named "<Base>_<LNG>", LNG being the three-letter language abbreviation (ENU, DEU, JPN ...).
// The code comes from the user's locale or from the caller, so it is checked before it becomes
// part of a path: exactly three letters A-Z, and the library is only ever taken from the
// folder of the module it translates.
#pragma once

#include <string>

#include "platform/wintypes.h"

namespace res {

bool IsLanguageCode(const char16_t* code);

// "<folder of module>/<base>_<code>.dll" (loaded as the library beside it); empty when the
// code is not a language code or the module's file is unknown.
std::u16string LanguageLibraryPath(HMODULE module, const char16_t* base, const char16_t* code);

// The language library of `module` for `code`, loaded; null when there is none.
HMODULE LoadLanguageLibrary(HMODULE module, const char16_t* base, const char16_t* code);

}  // namespace res
