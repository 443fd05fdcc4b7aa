// Code-page conversions. The ANSI code page of the system is Windows-1252; code pages 65000 and
// 65001 are UTF-7 and UTF-8. Characters without a mapping become '?' (best-fit fallbacks are used
// where the code page has them); undecodable bytes become U+FFFD.
#pragma once

#include "platform/wintypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_UTF7 = 65000;
constexpr UINT CP_UTF8 = 65001;

UINT GetACP();

// Source length -1 means "up to and including the terminating zero". A destination size of 0
// asks for the needed size; a destination too small gives 0. The result counts what was written.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceLength,
                        LPSTR destination, int destinationSize, LPCSTR defaultChar,
                        BOOL* usedDefaultChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength,
                        LPWSTR destination, int destinationSize);
