// Global memory blocks, the currency of the clipboard and of data handed between components.
// A handle is the address of its block's bytes (as for fixed memory), so locking answers the
// handle itself; moveable and fixed blocks behave alike.
#pragma once

#include "platform/wintypes.h"

using HGLOBAL = HANDLE;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Null when the memory cannot be had. The bytes are zeroed with GMEM_ZEROINIT.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes; null for a handle that is not a live block.
LPVOID GlobalLock(HGLOBAL block);
// False once the block is no longer locked (as the system answers).
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);
// Null when freed; the handle itself when it is not a live block.
HGLOBAL GlobalFree(HGLOBAL block);
