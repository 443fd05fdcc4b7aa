// Finding link addresses in page text: web and file-transfer addresses ("http://", "https://",
// "ftp://", "www."), "mailto:" addresses and bare e-mail addresses. Punctuation that ends the
// sentence around an address is not part of it.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

struct DetectedLink {
  int first = 0;  // the first character of the address in the text
  int last = 0;   // its last character (inclusive)
  DLString target;  // what the link opens: the address, "http://" before "www.", "mailto:" before e-mail
};

// The addresses in order of the text, none overlapping another.
std::vector<DetectedLink> FindLinksInText(std::u16string_view text);

}  // namespace OXU
