// Which Windows code pages can encode a character, as FS_ code-page bits (ICU converters).
#pragma once

#include "platform/wintypes.h"

namespace oxu::mlang {

DWORD CodePagesOfCharacter(char16_t character);

// A character that stands for a code page bit's script, for finding a face that writes it.
char16_t RepresentativeCharacter(DWORD codePageBit);

// Code page bits in the order a font is looked for, the Western ones first.
extern const DWORD kCodePageSearchOrder[15];

}  // namespace oxu::mlang
