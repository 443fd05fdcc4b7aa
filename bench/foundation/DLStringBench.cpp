// Building text character by character, narrow copies and number text: the uses that the
// string's growth rule and narrow cache are made for, beside the standard string doing the same.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/DLString.h"

namespace {

void AppendCharByChar(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    OXU::DLString s;
    for (int i = 0; i < n; ++i) {
      char16_t c = static_cast<char16_t>(u'a' + i % 26);
      s.Append(&c, 1);
    }
    benchmark::DoNotOptimize(s.GetData());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(AppendCharByChar)->Range(1 << 10, 1 << 20);

void StdAppendCharByChar(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::u16string s;
    for (int i = 0; i < n; ++i) s += static_cast<char16_t>(u'a' + i % 26);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(StdAppendCharByChar)->Range(1 << 10, 1 << 20);

void NarrowPathRepeated(benchmark::State& state) {
  OXU::DLString path(u"/home/user/documents/drawings/plan-\u00E9t\u00E9-2015.dwg");
  for (auto _ : state) benchmark::DoNotOptimize(path.ToMultiByte(true));
}
BENCHMARK(NarrowPathRepeated);

void Utf8Conversion(benchmark::State& state) {
  std::u16string text(static_cast<size_t>(state.range(0)), u'\u00E9');
  for (auto _ : state) {
    OXU::DLString s(text.c_str());
    benchmark::DoNotOptimize(s.ToMultiByte(false, OXU::DLString::EncUTF8, false));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(Utf8Conversion)->Range(64, 1 << 16);

// A page of UTF-8 text read into a fresh string, as a search reads each page of a text file:
// plain ASCII (range 0) or with an accented letter in every line (range 1).
void Utf8Decoding(benchmark::State& state) {
  std::string line = "alpha bravo charlie delta echo report matter claim party record notice\n";
  if (state.range(0) == 1) line[3] = '\xC3', line.insert(4, 1, '\xA9');
  std::string bytes;
  while (bytes.size() < (1u << 20)) bytes += line;
  for (auto _ : state) {
    OXU::DLString s;
    s.AppendMultiByte(bytes.data(), static_cast<int>(bytes.size()), OXU::DLString::EncUTF8);
    benchmark::DoNotOptimize(s.GetData());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(Utf8Decoding)->Arg(0)->Arg(1);

void RealText(benchmark::State& state) {
  double v = 0.0;
  for (auto _ : state) {
    OXU::DLString s;
    s.AppendReal(v += 1.25);
    benchmark::DoNotOptimize(s.ToDouble());
  }
}
BENCHMARK(RealText);

}  // namespace

BENCHMARK_MAIN();
