// Where the PNG writers' encoded bytes go: straight into the virtual file, whose buffer takes
// room at once for the largest the picture can encode to. The bytes are written once, into the
// buffer that goes to disk, with no copy gathered beside it first.
#pragma once

#include <png.h>

#include <cstdint>

#include "foundation/VirtualFile.h"

namespace OXU {

struct PngOutput {
  OXU_FILE* file = nullptr;
  bool failed = false;  // the file took less than was written (no memory, or read-only)
};

// Makes the encoder write into the output's file; a file that takes less stops it with an
// error. What was written before the error stays in the file: the writer reports the failure.
void SendPngTo(png_structp png, PngOutput& output);

// Takes room at once for what rows of that size encode to at most when they hardly compress, so
// that the buffer is not copied as it grows: only the part written is ever touched. A hint:
// without the memory, the buffer grows as it goes.
void ReserveForRows(PngOutput& output, size_t rowBytes, int rows);

}  // namespace OXU
