#include "raster/PngOutput.h"

#include <algorithm>
#include <new>

namespace OXU {
namespace {

void Collect(png_structp png, png_bytep data, png_size_t length) {
  auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
  try {
    if (length > 0 && VFileWrite(output->file, data, length) != length) output->failed = true;
  } catch (const std::bad_alloc&) {
    output->failed = true;
  }
  // Outside the handler: the error returns through longjmp.
  if (output->failed) png_error(png, "the encoded picture cannot be written");
}

void FlushNothing(png_structp) {}

}  // namespace

void SendPngTo(png_structp png, PngOutput& output) { png_set_write_fn(png, &output, Collect, FlushNothing); }

void ReserveForRows(PngOutput& output, size_t rowBytes, int rows) {
  // Each row adds its filter byte; stored blocks and chunk framing add less than 1/1000 and 1 KiB.
  const size_t raw = (rowBytes + 1) * static_cast<size_t>(std::max(rows, 0));
  VFileReserve(output.file, raw + raw / 1000 + 1024);
}

}  // namespace OXU
