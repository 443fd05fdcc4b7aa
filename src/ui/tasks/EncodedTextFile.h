// Reading a small text file the user chose: decoded by its byte-order mark (UTF-8, UTF-16 or
// UTF-32, little- or big-endian), else in the ANSI code page, so that a list saved in any of
// them gives its characters and not the bytes of them. A cut last code unit is dropped.
#pragma once

#include <cstddef>

#include "foundation/DLString.h"

namespace OXU {

enum class TextFileRead {
  kRead,
  kUnreadable,  // missing, not a file, or not read whole
  kTooLarge,    // more than the caller's bound
};

TextFileRead ReadEncodedTextFile(const DLString& path, int maxBytes, DLString& text);

// The text of the bytes, told by their mark as above.
DLString DecodeMarkedText(const unsigned char* bytes, size_t size);

}  // namespace OXU
