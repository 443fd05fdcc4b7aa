// Timing our way and a peer's way of doing the same work side by side: the runs alternate
// (ours, peer, ours, peer...) so that the machine's changing load falls on both alike, and each
// side reports its fastest and its median run.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct RunTimes {
  double min = 0.0;     // milliseconds
  double median = 0.0;  // milliseconds
};

struct PairedTimes {
  RunTimes ours;
  RunTimes peer;
};

inline RunTimes Summarise(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  return {times.front(), n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2};
}

template <class Work>
double TimeOnce(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// For pairs run in one process, which share one heap. The C library keeps small freed blocks
// aside ("fast bins") and merges them only when a later large request comes, so the frees of one
// side's teardown were paid inside the other side's next timed run (seen with libxml2: its freed
// tree made our next reading 1.5 times slower than alone). With the fast bins off, each side
// pays for its own frees. Call before the pairs.
inline void KeepFreesWithTheirSide() { mallopt(M_MXFAST, 0); }

// Each side runs once untimed first (caches, page faults), then `rounds` times, the sides in turn.
inline std::vector<RunTimes> TimeRounds(int rounds, const std::vector<std::function<void()>>& sides) {
  for (const auto& side : sides) side();
  std::vector<std::vector<double>> times(sides.size());
  for (int i = 0; i < rounds; ++i)
    for (size_t s = 0; s < sides.size(); ++s) times[s].push_back(TimeOnce(sides[s]));
  std::vector<RunTimes> summaries;
  for (auto& side : times) summaries.push_back(Summarise(std::move(side)));
  return summaries;
}

template <class Ours, class Peer>
PairedTimes TimePairs(int pairs, Ours ours, Peer peer) {
  const std::vector<RunTimes> t = TimeRounds(pairs, {ours, peer});
  return {t[0], t[1]};
}

inline std::string Milliseconds(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, ms < 10 ? "%.3f" : ms < 100 ? "%.2f" : "%.1f", ms);
  return text;
}

// "ours min/median, peer min/median, ratio min/median" columns; ratios are ours over peer.
inline std::string PairColumns(const PairedTimes& t) {
  char text[160];
  std::snprintf(text, sizeof text, "%10s %10s %10s %10s %7.2f %7.2f", Milliseconds(t.ours.min).c_str(),
                Milliseconds(t.ours.median).c_str(), Milliseconds(t.peer.min).c_str(),
                Milliseconds(t.peer.median).c_str(), t.ours.min / t.peer.min, t.ours.median / t.peer.median);
  return text;
}

// The two heading lines of those columns: the sides' names, then what each column holds.
inline std::string PairHeader(const char* ours, const char* peer) {
  char text[160];
  std::snprintf(text, sizeof text, "%10.10s %10.10s %10.10s %10.10s %7s %7s", ours, ours, peer, peer, "ratio", "ratio");
  return text;
}

inline std::string PairUnits() {
  char text[160];
  std::snprintf(text, sizeof text, "%10s %10s %10s %10s %7s %7s", "min ms", "median ms", "min ms", "median ms", "min",
                "median");
  return text;
}

}  // namespace bench
