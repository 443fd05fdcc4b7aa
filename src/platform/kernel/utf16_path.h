// Wide names of the system as the Linux kernel sees them. The system's texts are UTF-16 and
// its paths may use '\' or '/'; the file system wants UTF-8 bytes with '/'. Every call of the
// kernel area that takes a wide name goes through here.
#pragma once

#include <string>
#include <string_view>

#include "platform/wintypes.h"

namespace kernel {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::u16string FromUtf8(std::string_view text);

// A wide path as a native one: UTF-8 with every '\' written as '/'. Null gives "".
std::string NativePath(LPCWSTR path);

// Copies text and a terminating zero into a caller's buffer of `size` characters. Returns the
// characters copied (without the zero), or, when the buffer is too small, the size the text
// needs including the zero, leaving the buffer untouched (the Windows convention).
DWORD CopyToBuffer(std::u16string_view text, LPWSTR buffer, DWORD size);

}  // namespace kernel
