// The system's T.6 decoder against libtiff's on the same A4 page at 300 dpi: lines of
// glyph-like marks, rules and speckle, coded once by libtiff.
#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TiffStrips.h"
#include "raster/CcittDecoder.h"

namespace {

using bench::kHeight;
using bench::kWidth;
using bench::Page;

void SystemDecoder(benchmark::State& state) {
  const std::string& raw = Page().raw;
  std::vector<int32_t> changes;
  for (auto _ : state) {
    size_t at = 0;
    OXU::CcittDecoder decoder(OXU::CcittDecoder::kT6, kWidth, false, [&](uint8_t* buffer, size_t capacity) {
      const size_t n = std::min(capacity, raw.size() - at);
      std::memcpy(buffer, raw.data() + at, n);
      at += n;
      return n;
    });
    int rows = 0;
    while (decoder.DecodeLine(changes) == OXU::CcittDecoder::kLine) ++rows;
    if (rows != kHeight) state.SkipWithError("the page did not decode whole");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(raw.size()));
}
BENCHMARK(SystemDecoder)->Unit(benchmark::kMillisecond);

void LibtiffDecoder(benchmark::State& state) {
  const bench::TiffStrip& page = Page();
  TIFF* in = TIFFOpen(page.path.c_str(), "r");
  std::vector<uint8_t> pixels(static_cast<size_t>(TIFFStripSize(in)));
  for (auto _ : state)
    if (TIFFReadEncodedStrip(in, 0, pixels.data(), static_cast<tmsize_t>(pixels.size())) < 0)
      state.SkipWithError("libtiff failed");
  TIFFClose(in);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.raw.size()));
}
BENCHMARK(LibtiffDecoder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
