// The system's T.6 decoder against libtiff's on the same A4 page at 300 dpi: lines of
// glyph-like marks, rules and speckle, coded once by libtiff. Both sides give the page's packed
// pixels (ours from each line's changes); the pixels must be the same byte for byte before
// anything is timed. Runs alternate; each side reports its fastest and its median run.
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "TiffStrips.h"
#include "raster/CcittDecoder.h"
#include "raster/CcittRows.h"

namespace {

using bench::kHeight;
using bench::kWidth;

constexpr size_t kRowBytes = (kWidth + 7) / 8;

// The page's pixels, 1 for black; answers the rows decoded.
int Ours(const std::string& raw, std::vector<uint8_t>& pixels) {
  size_t at = 0;
  OXU::CcittDecoder decoder(OXU::CcittDecoder::kT6, kWidth, false, [&](uint8_t* buffer, size_t capacity) {
    const size_t n = std::min(capacity, raw.size() - at);
    std::memcpy(buffer, raw.data() + at, n);
    at += n;
    return n;
  });
  std::vector<int32_t> changes;
  int rows = 0;
  while (rows < kHeight && decoder.DecodeLine(changes) == OXU::CcittDecoder::kLine)
    OXU::InkChanges(changes, kWidth, pixels.data() + kRowBytes * rows++);
  return rows;
}

}  // namespace

int main() {
  const bench::TiffStrip& page = bench::Page();
  std::vector<uint8_t> ours(kRowBytes * kHeight), peer(page.decodedSize);
  const int rows = Ours(page.raw, ours);
  // The page is written min-is-white: libtiff's 1 bits are black, as ours are.
  if (rows != kHeight || page.Libtiff(peer) != ours.size() || ours != peer) {
    std::printf("FAILED: our pixels differ from libtiff's (%d of %d rows decoded)\n", rows, kHeight);
    return 1;
  }
  const bench::PairedTimes t =
      bench::TimePairs(15, [&] { Ours(page.raw, ours); }, [&] { page.Libtiff(peer); });
  std::printf("T.6 page %dx%d, %zu coded bytes, the same pixels, interleaved runs:\n", kWidth, kHeight,
              page.raw.size());
  std::printf("%s\n%s\n%s\n", bench::PairHeader("ours", "libtiff").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(t).c_str());
  return 0;
}
