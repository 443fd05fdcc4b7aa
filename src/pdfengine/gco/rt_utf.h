// UTF-8 and UTF-16 conversions of the engine. 16-bit texts in byte buffers start with a
// byte-order mark (FE FF big-endian, FF FE little-endian). A malformed or unpaired sequence ends
// a conversion (what was converted stays, terminated).
#pragma once

#include <cstdint>

namespace pdfengine {

int rt_utf8_len(const uint8_t* text);  // 1-4 for a lead byte, -1 for a continuation, 0 for F8-FF
const uint8_t* rt_utf8_decode(const uint8_t* text, uint32_t* codePoint);  // past it, or null
uint8_t* rt_utf8_encode(uint8_t* out, const uint8_t* end, uint32_t codePoint);
char16_t* rt_utf16_encode(char16_t* out, const char16_t* end, uint32_t codePoint);
int rt_utf16_tole(uint8_t* bytes, int32_t length);  // 1 swapped from FE FF, -1 already FF FE, 0 no mark
int rt_utf16_tobe(uint8_t* bytes, int32_t length);  // -1 swapped from FF FE, 1 already FE FF, 0 no mark
int32_t rt_utf16_utf8size(const uint8_t* text, int32_t length);  // terminator included
// Converts (after rt_utf16_tole); 0 without a mark, -1 when the output was cut, else 1.
int rt_utf16_to_utf8(uint8_t* text, int32_t length, uint8_t* out, int32_t outSize);
int32_t rt_utf8_utf16size(const uint8_t* text, int32_t length);  // without a terminator
// Converts into the destination, never past it, keeping one unit for the terminator: a
// malformed sequence ends the text after the value read from it; a character without a UTF-16
// form, or one that does not fit, ends it with no terminator. Answers 1 when the whole text needs
// at most the destination's size, else -1 (so a destination of exactly that size still loses the
// last character: callers give two bytes more).
int rt_utf8_to_utf16(const uint8_t* text, int32_t length, char16_t* destination, int32_t destinationBytes);
// Converts up to `maximum` units, writing no terminator: each malformed sequence becomes one
// "?" (a lead byte swallows the byte that should have continued it), and so do surrogate values
// and four-byte sequences. Answers 1 when input was left over, -1 when a sequence was malformed,
// else 0.
int CharMap_Utf8ToUtf16(const uint8_t* text, int32_t length, char16_t* out, int32_t maximum, int32_t* count);

}  // namespace pdfengine
