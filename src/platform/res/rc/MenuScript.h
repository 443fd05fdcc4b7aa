// Menu scripts: one menu template in text, compiled to the binary MENU layout (a 4-byte
// header, then items: a WORD of flags, a WORD id for commands, the text; MF_POPUP items hold
// the items up to their `end`; the last item of each level carries MF_END).
//
//   popup "&File"
//     item 100 "&Open..."
//     separator
//     item 101 "E&xit" [grayed] [disabled] [checked] [menubreak] [menubarbreak]
//   end
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

bool ReadMenuScript(const std::string& text, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace rc
