// The JBIG2Decode filter against jbig2dec's library on the same embedded streams: a generic
// region the size of an A4 page at 300 dpi (a drawing with speckle, coded with template 0 and
// typical prediction by the test encoder) and an A4 page of text, a symbol dictionary and a text
// region. Both pages must be the same pixels before anything is timed; a difference fails the
// run. Runs alternate; each side reports its fastest and median run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gfx/imagebuf.h"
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

// A decoded page as packed rows of (width + 7) / 8 bytes, 1 for black, the bits past the width
// cleared: the form both sides' pictures are compared in.
struct Pixels {
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rows;
  bool operator==(const Pixels&) const = default;
};

Pixels Packed(uint32_t width, uint32_t height, const uint8_t* data, size_t stride, bool blackIsZero) {
  Pixels pixels{width, height, {}};
  const size_t rowBytes = (width + 7) / 8;
  const auto tail = static_cast<uint8_t>(width % 8 ? 0xFF << (8 - width % 8) : 0xFF);
  for (uint32_t y = 0; y < height; ++y) {
    for (size_t i = 0; i < rowBytes; ++i) {
      const uint8_t byte = data[y * stride + i];
      pixels.rows.push_back(static_cast<uint8_t>((blackIsZero ? ~byte : byte) & (i + 1 == rowBytes ? tail : 0xFF)));
    }
  }
  return pixels;
}

// Decodes the stream; with `pixels`, gives the page's picture too (outside the timed runs).
void Ours(const std::string& stream, Pixels* pixels = nullptr) {
  FFsBuf* source = FFsBuf::New(stream.data(), static_cast<int32_t>(stream.size()));
  FFsJBig2* filter = FFsJBig2::New(source, nullptr);
  if (ImageBuffer* page = pixels ? filter->GetPageImage() : nullptr) {
    *pixels = Packed(page->Info.Width, page->Info.Height, page->GetData(), page->Info.BytesPerRow, true);
    page->Release();
  }
  filter->Release();
  source->Release();
}

void Quiet(void*, const char*, Jbig2Severity, uint32_t) {}

void Peer(const std::string& stream, Pixels* pixels = nullptr) {
  Jbig2Ctx* ctx = jbig2_ctx_new(nullptr, JBIG2_OPTIONS_EMBEDDED, nullptr, Quiet, nullptr);
  jbig2_data_in(ctx, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
  jbig2_complete_page(ctx);
  if (Jbig2Image* image = jbig2_page_out(ctx)) {
    if (pixels) *pixels = Packed(image->width, image->height, image->data, image->stride, false);
    jbig2_release_page(ctx, image);
  }
  jbig2_ctx_free(ctx);
}

int Compare() {
  gco_Initialize(1);
  const struct {
    const char* what;
    std::string stream;
  } rows[] = {{"A4 generic region, template 0", PageSizedGenericRegion()},
              {"A4 text region, 7200 glyphs", TextRegionPage()}};
  std::printf("%-32s %s\n%-32s %s\n", "", bench::PairHeader("ours", "jbig2dec").c_str(), "", bench::PairUnits().c_str());
  int status = 0;
  for (const auto& row : rows) {
    Pixels ours, peer;
    Ours(row.stream, &ours);
    Peer(row.stream, &peer);
    if (ours.rows.empty() || !(ours == peer)) {
      std::printf("%-32s FAILED: the pages differ (ours %ux%u, jbig2dec %ux%u)\n", row.what, ours.width, ours.height,
                  peer.width, peer.height);
      status = 1;
      continue;
    }
    const bench::PairedTimes t = bench::TimePairs(15, [&] { Ours(row.stream); }, [&] { Peer(row.stream); });
    std::printf("%-32s %s\n", row.what, bench::PairColumns(t).c_str());
    std::fflush(stdout);
  }
  gco_Initialize(0);
  return status;
}

}  // namespace

int main() { return Compare(); }
