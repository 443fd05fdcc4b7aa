// General punctuation (dashes, quotation marks, spaces of every width) folded into the few
// characters the OEM code page has for it, so that text typed with plain punctuation finds text
// set with typographic punctuation.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// Replaces each character U+2000..U+206F except U+2015 in place by its OEM code-page equivalent
// (what the character becomes in the OEM code page, read back).
void FoldPunctuationToOem(char16_t* text, int length);

}  // namespace OXU
