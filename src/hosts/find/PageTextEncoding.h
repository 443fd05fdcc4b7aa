// The encodings a page text file may come in: UTF-8 (with or without its byte-order mark), and
// UTF-16 little- or big-endian, with a byte-order mark or, as the generator writes its page
// texts, little-endian without one (UTF-8 text holds no NUL byte; UTF-16 text of Latin script
// holds one in every other byte).
#pragma once

#include <cstddef>
#include <string>

#include "foundation/LargeBuffer.h"

// Whether the file starts as page text in one of those encodings: no NUL byte in UTF-8, no NUL
// character in UTF-16. Other files (page files, pictures) are not searched as text.
bool IsPageTextFile(const std::string& path);

// Whether the bytes are UTF-8 page text (not UTF-16), and how many of them are its byte-order
// mark (`skip`).
bool IsUtf8PageText(const char* bytes, size_t length, size_t& skip);

// Turns the first `length` bytes of the buffer into UTF-8 in place; `length` becomes the
// length of the UTF-8 text.
void PageTextToUtf8(OXU::LargeBuffer& buffer, size_t& length);
