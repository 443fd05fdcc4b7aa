// A word list the user imports as find phrases: one phrase per non-blank line of a text file,
// decoded by its byte-order mark (UTF-8, UTF-16, UTF-32), else in the ANSI code page, so that a
// list saved in UTF-16 gives its words and not the bytes of them.
#pragma once

#include <vector>

#include "foundation/DLString.h"

namespace OXU {

// The file's non-blank lines, cut at line feeds with a carriage return before one dropped;
// false when the file cannot be read whole or holds more than 64 MB.
bool ReadWordListFile(const DLString& path, std::vector<DLString>& lines);

}  // namespace OXU
