// The reader of PostScript CMap programs (a font's code-to-CID map, a ToUnicode map, the files
// of the predefined CMaps): one pass with a small tokenizer and a section state machine, no
// PostScript evaluation, giving the same code table that the engine's table files give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pdfengine/gfx/encoding.h"

namespace pdfengine {

// Kinds of CMap.
enum CMapKind { kCMapOneByteToUnicode = -1, kCMapCodes = 0, kCMapToUnicode = 1 };

// The table, or null after the warning "cmap (/ToUnicode) failed to load" when the program is
// malformed.
std::unique_ptr<EncodingTable> CMapLoad_Parse(const uint8_t* data, size_t size, int kind);
// The same, raising SyntaxError or RangeCheck where the load fails.
std::unique_ptr<EncodingTable> CMapLoad_ParseOrRaise(const uint8_t* data, size_t size, int kind);

// The Windows character set that the Unicode values of a table suggest; 0x8000 when they are
// mostly unusable, 0x1000 when mostly private use, 0 when nothing fits.
int32_t EncodingTable_GuessCharset(const EncodingTable& table);

}  // namespace pdfengine
