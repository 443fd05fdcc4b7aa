// Reading fields out of wide text as the runtime's scanf does, for the integer conversions
// (%d %i %u %x %X %o with widths and the size prefixes hh, h, l, ll, I64), literal characters,
// white space and %%. Returns the number of fields assigned; -1 when the text ends before the
// first conversion.
#pragma once

int swscanf_s(const char16_t* text, const char16_t* format, ...);
