// Text helpers of the engine: bounded copying, trimming, splitting, case-insensitive comparison,
// number reading (independent of the locale), searching in byte runs and 16-bit text helpers.
// Blank means a character of code 32 or below.
#pragma once

#include <cstdint>

namespace pdfengine {

int rt_strcount(const char* text, char c);
char* rt_skipspace(char* text);     // the first character above 32, or null
char* rt_skiptospace(char* text);   // the first blank, or null
char* rt_strtrim(char* text);       // cuts trailing blanks in place; answers the first non-blank
int rt_strsplit(char* text, char** words, int maximum);  // in place, at runs of blanks
const uint8_t* rt_memfind(const uint8_t* bytes, int32_t length, const char* text);
const uint8_t* rt_memrfind(const uint8_t* bytes, int32_t length, const char* text);
char* rt_strlwr(char* text);        // A-Z to a-z in place
int rt_strdelchars(char* text, const char* characters);  // answers how many were removed

// Number readers: leading blanks are skipped; true when one value was read.
bool rt_scanint(const char* text, int32_t* out);
bool rt_scandouble(const char* text, double* out);
bool rt_scanshort(const char* text, int16_t* out);
bool rt_scanhexshort(const char* text, uint16_t* out);  // an optional "0x" first
bool rt_scanhex(const char* text, uint32_t* out);

void rt_zeropad(char* text, int n);  // puts n "0" in front of the text
int rt_strfind(const char* text, const char* const* list, int count);    // first equal, or -1
int rt_strbsearch(const char* text, const char* const* list, int count); // byte-sorted list, or -1
char* rt_strdupz(const char* text);  // a copy with two zero bytes at the end (rt_alloc)
int rt_strnicmp(const char* a, const char* b, int n);
int rt_stricmp(const char* a, const char* b);
// The next token separated by ",", " ", tab or LF; the cursor keeps the position.
char* rt_strtok(char* text, char** cursor);
// Appends what fits, always terminated; fatal when the destination already fills `size`.
char* rt_strcatz(char* destination, int size, const char* source);
char* rt_strncatz(char* destination, int size, const char* source, int n);
int rt_bomtype(const char* text);    // 1 for FE FF, -1 for FF FE, else 0

int32_t rt_wstrlen(const char16_t* text);
int32_t rt_wstrnlen(const char16_t* text, int32_t n);
int32_t rt_wstrlen_checked(const char16_t* text, int32_t n);
char16_t* rt_wstrcatz(char16_t* destination, int units, const char16_t* source);
char16_t* rt_wstrcpyz(char16_t* destination, int units, const char16_t* source);
// Each byte becomes one 16-bit unit, bounded by the destination size in bytes, terminated.
char16_t* rt_widen(char16_t* destination, int bytes, const char* text);
// The length in units of a 16-bit text held in bytes (of any alignment), ended by two zero bytes.
int32_t rt_wstrlen_bytes(const char* text);
// A copy of a narrow text, or of a 16-bit text that starts with a byte-order mark.
char* rt_strdup16(const char* text);

}  // namespace pdfengine
