#include "raster/PngOutput.h"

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

bool WritePngOutput(const PngOutput& output, OXU_FILE* file) {
  if (output.outOfMemory) return false;
  try {
    return VFileWrite(file, output.bytes.data(), output.bytes.size()) == output.bytes.size();
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace OXU
