// The character classes the XML reader and its nodes test, with the ASCII characters taken once
// from the wide C runtime: most of a document is ASCII, and the runtime's Unicode tables cost far
// more than a look-up here.
#pragma once

#include "platform/crt16/crt16.h"

namespace OXU {

inline bool IsXMLNameCharacterOfAnyRange(char16_t c) {
  return iswalnum(c) || c == u'-' || c == u'.' || c == u':' || c == u'_';
}

struct XMLAsciiClasses {
  bool space[128];
  bool name[128];
  XMLAsciiClasses() {
    for (char16_t c = 0; c < 128; ++c) {
      space[c] = iswspace(c) != 0;
      name[c] = IsXMLNameCharacterOfAnyRange(c);
    }
  }
};

inline const XMLAsciiClasses kXMLAscii;

// As iswspace.
inline bool IsXMLSpace(char16_t c) { return c < 128 ? kXMLAscii.space[c] : iswspace(c) != 0; }
inline bool IsXMLNameCharacter(char16_t c) { return c < 128 ? kXMLAscii.name[c] : IsXMLNameCharacterOfAnyRange(c); }

}  // namespace OXU
