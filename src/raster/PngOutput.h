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

// Writes what was encoded to the file; false when the file took less.
bool WritePngOutput(const PngOutput& output, OXU_FILE* file);

}  // namespace OXU
