// Conversions between wide text and the narrow side of the system's encodings: what DLString
// builds its narrow copies and appends on. UTF-7 and UTF-8 have code pages of their own; every
// other encoding is written with the ANSI code page. Reading takes UTF-16 and UTF-32 in either
// byte order as they are.
#pragma once

#include "foundation/DLString.h"

namespace OXU::TextEncodings {

// Converts `length` characters to narrow text without a terminator. With out null, answers the
// byte count needed; otherwise writes at most outSize bytes. 0 when the text cannot be converted.
int WideToNarrow(char* out, int outSize, const char16_t* text, int length,
                 DLString::Encoding encoding);

// Converts `count` code units (bytes, 16-bit or 32-bit units by encoding) to wide characters and
// a terminator. With out null, answers the characters needed (without the terminator); otherwise
// writes at most outSize characters including the terminator. UTF-32 values beyond the 16-bit
// range become surrogate pairs; values beyond U+10FFFF become U+FFFD.
int NarrowToWide(char16_t* out, int outSize, const char* bytes, int count,
                 DLString::Encoding encoding);

// Decodes well-formed UTF-8 in one pass into out, which has room for `count` characters (never
// too few); answers the characters written, or -1 when some sequence is ill formed (NarrowToWide
// then reads it as the converter does).
int DecodeWellFormedUtf8(char16_t* out, const char* bytes, int count);

// The length of the run of ASCII bytes at the start of the bytes.
int AsciiRunLength(const char* bytes, int count);

// Bytes per code unit of the narrow side: 2 for UTF-16, 4 for UTF-32, 1 for the others.
int CodeUnitBytes(DLString::Encoding encoding);

}  // namespace OXU::TextEncodings
