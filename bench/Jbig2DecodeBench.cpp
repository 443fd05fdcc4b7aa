// The JBIG2Decode filter against jbig2dec's library on the same embedded streams: a generic
// region the size of an A4 page at 300 dpi (a drawing with speckle, coded with template 0 and
// typical prediction by the test encoder) and an A4 page of text, a symbol dictionary and a text
// region. Runs alternate; each side reports its fastest and median run.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/jbig2/ffsjbig2.h"
#include "pdfengine/jbig2/Jbig2Writer.h"

// jbig2dec's library: the peer.
#include <jbig2.h>

namespace {

using namespace pdfengine;

std::string PageSizedGenericRegion() {
  jbig2test::Bitmap page(2480, 3508);
  uint32_t r = 7;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      r = r * 1103515245u + 12345u;
      const bool text = (y / 40) % 2 == 0 && (x / 9 + y / 13) % 5 < 3 && (x * 7 + y * 3) % 11 < 5;
      page.Set(x, y, text || (r >> 24) < 2);
    }
  }
  using jbig2test::Segment;
  return Segment(0, 48, jbig2test::PageInfo(page.width, page.height)) +
         Segment(1, 38, jbig2test::GenericRegion(page, 0, true)) + Segment(2, 49, "");
}

// An A4 page of text: 60 lines of 120 glyphs drawn from a dictionary of 40 symbols.
std::string TextRegionPage() {
  std::vector<jbig2test::Bitmap> glyphs;
  uint32_t r = 11;
  for (int i = 0; i < 40; ++i) {
    jbig2test::Bitmap g(8 + i % 9, 12 + i % 7);
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        r = r * 1103515245u + 12345u;
        g.Set(x, y, (r >> 28) < 6 || x == 0 || y == g.height - 1);
      }
    }
    glyphs.push_back(g);
  }
  std::vector<int> order;
  const std::string dictionary = jbig2test::SymbolDictionary(glyphs, &order);
  std::vector<jbig2test::Bitmap> symbols;
  for (int i : order) symbols.push_back(glyphs[i]);
  std::vector<jbig2test::Instance> instances;
  for (int line = 0; line < 60; ++line) {
    for (int k = 0; k < 120; ++k) instances.push_back({(line * 7 + k * 13) % 40, 60 + k * 19, 100 + line * 55});
  }
  using jbig2test::Segment;
  return Segment(0, 48, jbig2test::PageInfo(2480, 3508)) + Segment(1, 0, dictionary) +
         Segment(2, 6, jbig2test::TextRegion(2480, 3508, symbols, instances), {1}) + Segment(3, 49, "");
}

int32_t Ours(const std::string& stream) {
  FFsBuf* source = FFsBuf::New(stream.data(), static_cast<int32_t>(stream.size()));
  FFsJBig2* filter = FFsJBig2::New(source, nullptr);
  int32_t width = 0, height = 0;
  filter->GetImage(&width, &height);
  filter->Release();
  source->Release();
  return height;
}

void Quiet(void*, const char*, Jbig2Severity, uint32_t) {}

uint32_t Peer(const std::string& stream) {
  Jbig2Ctx* ctx = jbig2_ctx_new(nullptr, JBIG2_OPTIONS_EMBEDDED, nullptr, Quiet, nullptr);
  jbig2_data_in(ctx, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
  jbig2_complete_page(ctx);
  uint32_t height = 0;
  if (Jbig2Image* image = jbig2_page_out(ctx)) {
    height = image->height;
    jbig2_release_page(ctx, image);
  }
  jbig2_ctx_free(ctx);
  return height;
}

void Compare(benchmark::State& state) {
  for (auto _ : state) {
  }
  gco_Initialize(1);
  const struct {
    const char* what;
    std::string stream;
  } rows[] = {{"A4 generic region, template 0", PageSizedGenericRegion()},
              {"A4 text region, 7200 glyphs", TextRegionPage()}};
  std::printf("%-32s %s\n%-32s %s\n", "", bench::PairHeader("ours", "jbig2dec").c_str(), "", bench::PairUnits().c_str());
  for (const auto& row : rows) {
    if (row.stream.empty()) continue;
    if (static_cast<uint32_t>(Ours(row.stream)) != Peer(row.stream)) state.SkipWithError("the two pages differ in size");
    const bench::PairedTimes t =
        bench::TimePairs(9, [&] { benchmark::DoNotOptimize(Ours(row.stream)); },
                         [&] { benchmark::DoNotOptimize(Peer(row.stream)); });
    std::printf("%-32s %s\n", row.what, bench::PairColumns(t).c_str());
  }
  gco_Initialize(0);
}
BENCHMARK(Compare)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
