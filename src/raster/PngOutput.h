// Where the PNG writers' encoded bytes go: a buffer that doubles as it grows, written to the
// virtual file in one piece once the picture is complete. (The virtual file's own buffer grows
// in steps of at most 1 MiB, so a large picture written to it piece by piece would be copied
// over and over.)
#pragma once

#include <png.h>

#include <cstdint>
#include <vector>

#include "foundation/VirtualFile.h"

namespace OXU {

struct PngOutput {
  std::vector<uint8_t> bytes;
  bool outOfMemory = false;
};

// Makes the encoder write into the output; a buffer that cannot grow stops it with an error.
void SendPngTo(png_structp png, PngOutput& output);

// Takes room at once for what rows of that size encode to at most when they hardly compress, so
// that the buffer is neither copied as it grows nor left behind in pieces: only the part written
// is ever touched. A hint: without the memory, the buffer grows as it goes.
void ReserveForRows(PngOutput& output, size_t rowBytes, int rows);

// Writes what was encoded to the file; false when the file took less.
bool WritePngOutput(const PngOutput& output, OXU_FILE* file);

}  // namespace OXU
