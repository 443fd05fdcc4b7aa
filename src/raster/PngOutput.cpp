#include "raster/PngOutput.h"

#include <algorithm>
#include <new>

namespace OXU {
namespace {

void Collect(png_structp png, png_bytep data, png_size_t length) {
  auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
  try {
    output->bytes.insert(output->bytes.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    output->outOfMemory = true;
  }
  // Outside the handler: the error returns through longjmp.
  if (output->outOfMemory) png_error(png, "out of memory for the encoded picture");
}

void FlushNothing(png_structp) {}

}  // namespace

void SendPngTo(png_structp png, PngOutput& output) { png_set_write_fn(png, &output, Collect, FlushNothing); }

void ReserveForRows(PngOutput& output, size_t rowBytes, int rows) {
  // Each row adds its filter byte; stored blocks and chunk framing add less than 1/1000 and 1 KiB.
  const size_t raw = (rowBytes + 1) * static_cast<size_t>(std::max(rows, 0));
  try {
    output.bytes.reserve(raw + raw / 1000 + 1024);
  } catch (const std::bad_alloc&) {
  }
}

bool WritePngOutput(const PngOutput& output, OXU_FILE* file) {
  if (output.outOfMemory) return false;
  try {
    return VFileWrite(file, output.bytes.data(), output.bytes.size()) == output.bytes.size();
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace OXU
