// The PDF engine's decoding filters against the libraries peers use, on the same data in the
// same process: FFsFlate against zlib's inflate given the same reads and, read whole through a
// filter chain, against one call of zlib's uncompress; FFsLzw against libtiff's LZW strip
// decoder, FFsCcitt against libtiff's Group 4 decoder. Each side's output must be the same bytes
// (the plain text, or libtiff's pixels) before anything is timed; a difference fails the run.
// Runs alternate; each side reports its fastest and its median run.
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PairedRuns.h"
#include "TiffStrips.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsccitt.h"
#include "pdfengine/ffs/ffschain.h"
#include "pdfengine/ffs/ffsflate.h"
#include "pdfengine/ffs/ffslzw.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_alloc.h"

namespace {

using namespace pdfengine;

constexpr int kPairs = 15;
constexpr int32_t kChunk = 1 << 16;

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

// Reads the filter made over a memory reader of the data to its end, in chunks as a content
// reader takes them, into `out` (at most its size); answers the bytes read.
size_t Drain(const std::string& coded, const std::function<FFs*(FFs*)>& make, std::vector<uint8_t>& out) {
  FFsBuf* source = FFsBuf::New(coded.data(), static_cast<int32_t>(coded.size()));
  FFs* filter = make(source);
  source->Release();
  size_t total = 0;
  for (int32_t n; total < out.size() &&
                  (n = filter->Read(out.data() + total, static_cast<int32_t>(std::min<size_t>(kChunk, out.size() - total)))) > 0;)
    total += static_cast<size_t>(n);
  filter->Release();
  return total;
}

// Both sides once, their bytes compared with the expected ones; then the timed pairs.
bool Compare(const char* what, const std::vector<uint8_t>& expected, const std::function<size_t(std::vector<uint8_t>&)>& ours,
             const std::function<size_t(std::vector<uint8_t>&)>& peer) {
  // One byte more than expected, so that a side that goes on past the end is seen.
  std::vector<uint8_t> mine(expected.size() + 1), theirs(expected.size() + 1);
  auto same = [&](const std::vector<uint8_t>& got, size_t size) {
    return size == expected.size() && std::equal(expected.begin(), expected.end(), got.begin());
  };
  const size_t mineSize = ours(mine), theirSize = peer(theirs);
  if (!same(mine, mineSize) || !same(theirs, theirSize)) {
    std::printf("%-32s FAILED: ours gave %zu bytes%s, the peer %zu%s, of %zu expected\n", what, mineSize,
                same(mine, mineSize) ? "" : " (not the expected ones)", theirSize,
                same(theirs, theirSize) ? "" : " (not the expected ones)", expected.size());
    return false;
  }
  const bench::PairedTimes t = bench::TimePairs(kPairs, [&] { ours(mine); }, [&] { peer(theirs); });
  std::printf("%-32s %s\n", what, bench::PairColumns(t).c_str());
  std::fflush(stdout);
  return true;
}

// The plain text deflated by zlib at its default level.
const std::string& Deflated() {
  static const std::string coded = [] {
    const std::string& plain = Plain();
    std::string out(compressBound(plain.size()), '\0');
    uLongf size = out.size();
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()), plain.size(), 6);
    out.resize(size);
    return out;
  }();
  return coded;
}

// zlib's inflate asked for the same reads as Drain asks of ours: kChunk bytes at a time, each
// into the next part of `out`. Between calls zlib keeps the last 32 KiB of output in its own
// window, a copy that one call for the whole output never makes; that is the reads' cost, not
// the decoder's.
size_t InflateInChunks(const std::string& coded, std::vector<uint8_t>& out) {
  z_stream z{};
  inflateInit(&z);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(coded.data()));
  z.avail_in = static_cast<uInt>(coded.size());
  size_t total = 0;
  for (int result = Z_OK; result == Z_OK && total < out.size();) {
    z.next_out = out.data() + total;
    z.avail_out = static_cast<uInt>(std::min<size_t>(kChunk, out.size() - total));
    result = inflate(&z, Z_NO_FLUSH);
    total = z.total_out;
  }
  inflateEnd(&z);
  return total;
}

// Read as a content reader reads, a window at a time, beside zlib given the same reads.
bool Flate() {
  const std::string& plain = Plain();
  const std::string& coded = Deflated();
  return Compare(
      "Flate, 16 MiB, 64 KiB reads", std::vector<uint8_t>(plain.begin(), plain.end()),
      [&](std::vector<uint8_t>& out) { return Drain(coded, [](FFs* f) { return FFsFlate::New(f, FFS_READ); }, out); },
      [&](std::vector<uint8_t>& out) { return InflateInChunks(coded, out); });
}

// No parameters: the stream dictionary and /DecodeParms of a plain FlateDecode stream.
class NoParams final : public FFsFilterParams {
 public:
  bool Integer(const char*, int32_t*) const override { return false; }
  bool Boolean(const char*, bool*) const override { return false; }
  const char* Name(const char*) const override { return nullptr; }
};

// The whole stream read at once through a filter chain into a block of its own, as a content
// stream is, beside uncompress into a new block.
bool FlateChain() {
  const std::string& plain = Plain();
  const std::string& coded = Deflated();
  const NoParams none;
  bool checked = false, peerChecked = false;
  return Compare(
      "Flate chain, whole (zlib)", std::vector<uint8_t>(plain.begin(), plain.end()),
      [&](std::vector<uint8_t>& out) {
        FFsBuf* source = FFsBuf::New(coded.data(), static_cast<int32_t>(coded.size()));
        FFs* chain = FFs_AddFilter(source, "/FlateDecode", nullptr, none, FFS_READ);
        int32_t length = 0;
        uint8_t* data = FFS_ReadAll(chain, &length);
        // Only the first run, whose bytes are checked, copies them out: the block is the result.
        if (!std::exchange(checked, true)) std::memcpy(out.data(), data, std::min(out.size(), static_cast<size_t>(length)));
        rt_free(data);
        return static_cast<size_t>(length);
      },
      [&](std::vector<uint8_t>& out) {
        // A block of its own each run, as ours is.
        uLongf size = out.size();
        auto* block = static_cast<Bytef*>(std::malloc(size));
        uncompress(block, &size, reinterpret_cast<const Bytef*>(coded.data()), coded.size());
        if (!std::exchange(peerChecked, true)) std::memcpy(out.data(), block, size);
        std::free(block);
        return static_cast<size_t>(size);
      });
}

bool Lzw() {
  const std::string& plain = Plain();
  const std::vector<uint8_t> pixels(plain.begin(), plain.begin() + (8u << 20));
  const bench::TiffStrip strip(pixels, 4096, 2048, 8, COMPRESSION_LZW);
  return Compare(
      "LZW, 8 MiB (libtiff)", pixels,
      [&](std::vector<uint8_t>& out) { return Drain(strip.raw, [](FFs* f) { return FFsLzw::New(f, FFS_READ, 1); }, out); },
      [&](std::vector<uint8_t>& out) { return strip.Libtiff(out); });
}

bool CcittG4() {
  const bench::TiffStrip& strip = bench::Page();
  std::vector<uint8_t> pixels(strip.decodedSize);
  strip.Libtiff(pixels);
  FFsCcittParams params;
  params.K = -1;
  params.Columns = bench::kWidth;
  params.Rows = bench::kHeight;
  params.BlackIs1 = 1;
  // libtiff decodes the page min-is-white: its 1 bits are black, as BlackIs1 asks of ours.
  return Compare(
      "CCITT G4, A4 300 dpi (libtiff)", pixels,
      [&](std::vector<uint8_t>& out) {
        return Drain(strip.raw, [&](FFs* f) { return FFsCcitt::New(f, params, FFS_READ); }, out);
      },
      [&](std::vector<uint8_t>& out) { return strip.Libtiff(out); });
}

}  // namespace

int main() {
  gco_Initialize(1);
  std::printf("%-32s %s\n%-32s %s\n", "", bench::PairHeader("ours", "peer").c_str(), "", bench::PairUnits().c_str());
  bool same = Flate();
  same = FlateChain() && same;
  same = Lzw() && same;
  same = CcittG4() && same;
  gco_Initialize(0);
  return same ? 0 : 1;
}
