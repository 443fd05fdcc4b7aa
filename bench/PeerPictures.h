// What the benchmarks that draw beside a peer program share: timing the two in interleaved
// pairs, reading the peer's PNG, the darkness of a picture, judging whether two measures of the pictures agree, and
// reporting the paired times.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "PairedRuns.h"
#include "foundation/VirtualFile.h"
#include "raster/ColorRasterImage.h"
#include "raster/PngFile.h"

namespace bench {

// Our work and a run of the peer program (`peer` answers whether it ran) in interleaved pairs;
// none, the benchmark failed with the message, when the program is missing or a run fails.
template <class Ours, class Peer>
std::optional<PairedTimes> TimeBesidePeer(benchmark::State& state, const char* program, const char* missing, int pairs,
                                          Ours ours, Peer peer) {
  if (!std::filesystem::exists(program)) {
    state.SkipWithError(missing);
    return std::nullopt;
  }
  bool ran = true;
  const PairedTimes times = TimePairs(pairs, ours, [&] { ran = peer() && ran; });
  if (!ran) {
    state.SkipWithError("the peer program failed");
    return std::nullopt;
  }
  return times;
}

// How much darker than white paper the picture is, summed over its pixels and divided by three
// (so that a pixel an edge half covers counts half, whether drawn aliased or smooth).
inline long Darkness(const OXU::CRasterImage& image) {
  long ink = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    const uint8_t* row = image.GetBits() + static_cast<size_t>(y) * image.GetStride();
    for (int x = 0; x < image.GetWidth(); ++x) {
      const uint8_t* pixel = row + static_cast<size_t>(x) * image.GetBytesPerPixel();
      ink += 765 - pixel[0] - pixel[1] - pixel[2];
    }
  }
  return ink / 3;
}

// The picture the peer wrote; false when it cannot be read.
inline bool ReadPeerPicture(const std::filesystem::path& png, OXU::CColorRasterImage& image) {
  OXU_FILE* file = VFileOpen(png.u16string().c_str(), u"rb");
  const bool read = file != nullptr && OXU::ReadPngImage(file, image);
  if (file != nullptr) VFileClose(file);
  return read;
}

// Prints the paired times and the two pictures' measure; a peer measure that is none, or one
// further than `tolerance` (a share of it) from ours, fails the run. Else the times become the
// run's counters.
inline void ReportAgainstPeer(benchmark::State& state, const PairedTimes& times, const char* ours, const char* peer,
                              const char* measure, long ourValue, long peerValue, double tolerance) {
  std::printf("%s\n%s\n", PairHeader(ours, peer).c_str(), PairColumns(times).c_str());
  std::printf("%s: ours %ld, %s %ld\n", measure, ourValue, peer, peerValue);
  if (peerValue <= 0 ||
      std::abs(static_cast<double>(ourValue - peerValue)) > tolerance * static_cast<double>(peerValue)) {
    state.SkipWithError("the pictures differ");
    return;
  }
  state.counters["ours_min_ms"] = times.ours.min;
  state.counters["ours_median_ms"] = times.ours.median;
  state.counters["peer_min_ms"] = times.peer.min;
  state.counters["peer_median_ms"] = times.peer.median;
}

}  // namespace bench
