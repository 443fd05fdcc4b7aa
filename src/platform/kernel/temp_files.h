// The temporary folder and private files and folders made in it. Names in the shared temporary
// folder can be taken by anyone; these create exclusively (never opening what already exists,
// never following a planted link) and readable by the owner alone.
#pragma once

#include <string>
#include <string_view>

#include "platform/wintypes.h"

// The folder for temporary files ($TMPDIR, else /tmp), ending in '/'. Returns the length as
// GetTempPathW does: the size needed when the buffer is too small.
DWORD GetTempPathW(DWORD size, LPWSTR buffer);

namespace kernel {
// Creates an empty file of mode 0600 that did not exist. 0 on success, else the errno value
// (EEXIST when the name is taken).
int CreatePrivateFile(LPCWSTR name);
// Creates a folder of mode 0700 that did not exist. 0 or the errno value, as above.
int CreatePrivateFolder(LPCWSTR name);
// The temporary folder as GetTempPathW gives it; empty when it does not fit a path.
std::u16string TempFolder();
// A new folder of mode 0700 (mkdtemp) inside `folder`, named by the prefix and six random
// characters; its path, or empty when it could not be made.
std::u16string CreateUniqueFolder(std::u16string_view folder, std::u16string_view prefix);
// A new empty file of mode 0600 (mkstemp) made the same way; its path, or empty.
std::u16string CreateUniqueFile(std::u16string_view folder, std::u16string_view prefix);
}  // namespace kernel
