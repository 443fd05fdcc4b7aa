// Runs of device bitmap pixels as cairo's opaque pixels (0x00RRGGBB), whatever the bitmap's
// format.
#pragma once

#include <cstdint>

#include "platform/gdi/Bitmap.h"

namespace oxu::gdiplus {

// `count` pixels from (x, y) into `out`.
void ReadRun(gdi::Bitmap& bitmap, int x, int y, int count, uint32_t* out);
// Starts fetching the memory of the first and the last of `count` pixels from (x, y) into the
// cache: the whole run when it spans no more than two cache lines.
void PrefetchRun(gdi::Bitmap& bitmap, int x, int y, int count);
// `count` pixels from `in` to (x, y). The fourth byte of 32-bit pixels is kept, and pixels of
// other formats are written only where their colour changes.
void WriteRun(gdi::Bitmap& bitmap, int x, int y, int count, const uint32_t* in);

}  // namespace oxu::gdiplus
