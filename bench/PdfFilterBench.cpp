// The PDF engine's decoding filters against the libraries peers use, on the same data in the
// same run: FFsFlate against one call of zlib's uncompress, FFsLzw against libtiff's LZW strip
// decoder, FFsCcitt against libtiff's Group 4 decoder. Each round runs both once, one after
// the other; the counters give the minimum and the median of the rounds and the ratio of the
// medians (ours / peer).
#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TiffStrips.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsccitt.h"
#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/ffs/ffslzw.h"

namespace {

using namespace pdfengine;

// 16 MiB that compress like content streams: text lines, numbers and runs.
const std::string& Plain() {
  static const std::string text = [] {
    std::string t;
    uint32_t state = 3;
    while (t.size() < (16u << 20)) {
      state = state * 1103515245 + 12345;
      t += std::to_string(state % 997) + " " + std::to_string(state % 613) + " Td (text of line " +
           std::to_string(state % 89) + ") Tj\n";
      if (state % 17 == 0) t.append(state % 200, ' ');
    }
    t.resize(16u << 20);
    return t;
  }();
  return text;
}

double Seconds(const std::function<void()>& call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the filter made over a memory reader of the data to its end; answers the bytes read.
size_t Drain(const std::string& coded, const std::function<FFs*(FFs*)>& make) {
  FFsBuf* source = FFsBuf::New(coded.data(), static_cast<int32_t>(coded.size()));
  FFs* filter = make(source);
  source->Release();
  static char chunk[1 << 16];
  size_t total = 0;
  for (int32_t n; (n = filter->Read(chunk, sizeof chunk)) > 0;) total += static_cast<size_t>(n);
  filter->Release();
  return total;
}

// One interleaved round per iteration; min and median of both sides as counters.
void Compare(benchmark::State& state, const std::function<size_t()>& ours, const std::function<size_t()>& peer,
             size_t expected) {
  std::vector<double> mine, theirs;
  for (auto _ : state) {
    size_t got = 0;
    mine.push_back(Seconds([&] { got = ours(); }));
    if (got != expected) state.SkipWithError("the filter did not decode everything");
    theirs.push_back(Seconds([&] { got = peer(); }));
    if (got != expected) state.SkipWithError("the peer did not decode everything");
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["ours_min_ms"] = *std::min_element(mine.begin(), mine.end()) * 1e3;
  state.counters["ours_median_ms"] = median(mine) * 1e3;
  state.counters["peer_min_ms"] = *std::min_element(theirs.begin(), theirs.end()) * 1e3;
  state.counters["peer_median_ms"] = median(theirs) * 1e3;
  state.counters["ratio_median"] = median(mine) / median(theirs);
}

void Flate(benchmark::State& state) {
  const std::string& plain = Plain();
  std::string coded(compressBound(plain.size()), '\0');
  uLongf codedSize = coded.size();
  compress2(reinterpret_cast<Bytef*>(coded.data()), &codedSize, reinterpret_cast<const Bytef*>(plain.data()),
            plain.size(), 6);
  coded.resize(codedSize);
  std::string out(plain.size(), '\0');
  gco_Initialize(1);
  Compare(
      state, [&] { return Drain(coded, [](FFs* f) { return FFsFlate::New(f, FFS_READ); }); },
      [&] {
        uLongf size = out.size();
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(coded.data()),
                   coded.size());
        return static_cast<size_t>(size);
      },
      plain.size());
  gco_Initialize(0);
}
BENCHMARK(Flate)->Iterations(15)->Unit(benchmark::kMillisecond);

void Lzw(benchmark::State& state) {
  const std::string& plain = Plain();
  const std::vector<uint8_t> pixels(plain.begin(), plain.begin() + (8u << 20));
  const bench::TiffStrip strip(pixels, 4096, 2048, 8, COMPRESSION_LZW);
  std::vector<uint8_t> out(strip.decodedSize);
  gco_Initialize(1);
  Compare(
      state, [&] { return Drain(strip.raw, [](FFs* f) { return FFsLzw::New(f, FFS_READ, 1); }); },
      [&] { return strip.Libtiff(out); }, pixels.size());
  gco_Initialize(0);
}
BENCHMARK(Lzw)->Iterations(15)->Unit(benchmark::kMillisecond);

void CcittG4(benchmark::State& state) {
  const bench::TiffStrip& strip = bench::Page();
  std::vector<uint8_t> out(strip.decodedSize);
  FFsCcittParams params;
  params.K = -1;
  params.Columns = bench::kWidth;
  params.Rows = bench::kHeight;
  params.BlackIs1 = 1;
  gco_Initialize(1);
  Compare(
      state, [&] { return Drain(strip.raw, [&](FFs* f) { return FFsCcitt::New(f, params, FFS_READ); }); },
      [&] { return strip.Libtiff(out); }, strip.decodedSize);
  gco_Initialize(0);
}
BENCHMARK(CcittG4)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
