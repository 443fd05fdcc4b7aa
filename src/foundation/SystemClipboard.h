// Text on the clipboard under a registered format or as Unicode text, and whether an image is
// there. Each function needs a thread that may open the clipboard.
#pragma once

#include <cstddef>

namespace OXU::System {

// Nothing for an empty text; otherwise empties the clipboard and puts a copy of the text (with
// its terminating zero) under the registered format of that name, or as Unicode text.
void SetClipboardText(const char16_t* text, const char16_t* formatName);
// The characters of the clipboard text without the terminator: the named format; without a
// name Unicode text, else ANSI text (one character per byte). 0 when there is none or the
// clipboard cannot be opened.
size_t GetClipboardTextLength(const char16_t* formatName);
// Copies the clipboard text of the same choice of format into the buffer of bufferSize
// characters (cut to fit) with a terminating zero. The caller has opened the clipboard; this
// closes it.
void GetClipboardText(char16_t* buffer, size_t bufferSize, const char16_t* formatName);
// True when the clipboard holds a device-independent bitmap of non-zero size.
bool IsClipboardImageAvailable();

}  // namespace OXU::System
