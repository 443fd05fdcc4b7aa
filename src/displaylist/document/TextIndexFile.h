// Writing "Text.idx" (the layout is in ZODTextIndexFile.cpp) from wherever the page texts are
// kept: the document's text index holds them, a package writer keeps them in a spool.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

// The file of `pageCount` pages whose texts are the set bits of `bits` (bit i of word i / 32);
// `pageText` gives each such page's text in ascending order, valid until it is called again.
// False when the file cannot be written or a page's text cannot be had; the file is replaced
// only when everything was written. Bit 0 of the options: gzip.
bool WriteTextIndexFile(const DLString& path, int options, int pageCount, const std::vector<uint32_t>& bits,
                        const std::function<bool(int page, std::u16string_view& text)>& pageText);

}  // namespace OXU
