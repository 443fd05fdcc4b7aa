// Names that come from files and servers (package index values, container entry names) and are
// joined to a folder. Only a plain file name stays inside that folder: anything else could
// reach another local file ("../x", an absolute path, a drive or stream name).
#pragma once

#include <string_view>

namespace OXU {

// True for a non-empty name of at most 255 UTF-16 units without "/", "\", ":", "|" or control
// characters that is neither "." nor "..".
bool IsPlainFileName(std::u16string_view name);

}  // namespace OXU
