// Whether a character is an ideograph, for text layout that treats CJK text differently.
#pragma once

namespace OXU::System {

// False for CJK radicals and ideographs (U+2E80-U+9FBB), Hangul syllables (U+AC00-U+D7A3) and
// CJK compatibility ideographs (U+F900-U+FAFF); true for every other character.
bool IsNotIdeographic(char16_t c);

}  // namespace OXU::System
