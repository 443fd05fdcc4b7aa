// Two wavy rings of 10,000 corners and what each Boolean operation answers for them, down to
// the bits of every corner in order: the speed work on the loop analyzer must leave these
// answers exactly as they are. The test and the bench both check them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "geometry/CLoopAnalyzer.h"
#include "geometry/GeometryTolerance.h"

namespace wavy {

// A ring of radius 0.4 units per corner whose radius waves a quarter wavelength up and down,
// with a little noise; the second operand is shifted and its waves out of phase.
inline OXU::PointLoop WavyRing(int corners, double shift, double phase, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  const double radius = 0.4 * corners;
  const double waves = corners / 16.0;
  const double amplitude = OXU::kTwoPi * radius / waves / 4;
  OXU::PointLoop loop;
  for (int i = 0; i < corners; ++i) {
    const double a = i * OXU::kTwoPi / corners;
    const double r = radius + amplitude * (std::sin(waves * a + phase) + 0.05 * noise(random));
    loop.push_back({shift * radius + r * std::cos(a), r * std::sin(a)});
  }
  return loop;
}

inline OXU::PointLoop FirstRing(int corners) { return WavyRing(corners, 0.0, 0.0, 1); }
inline OXU::PointLoop SecondRing(int corners) { return WavyRing(corners, 0.02, 1.5, 2); }

// FNV-1a over the loop count, then each loop's corner count and the bits of its corners in order.
inline uint64_t DigestOf(const OXU::PointLoopList& loops) {
  uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](uint64_t word) {
    for (int k = 0; k < 8; ++k) {
      hash ^= (word >> (8 * k)) & 0xff;
      hash *= 1099511628211ull;
    }
  };
  add(loops.size());
  for (const OXU::PointLoop& loop : loops) {
    add(loop.size());
    for (const OXU::DLDoublePoint& p : loop) {
      uint64_t x;
      uint64_t y;
      std::memcpy(&x, &p.x, sizeof x);
      std::memcpy(&y, &p.y, sizeof y);
      add(x);
      add(y);
    }
  }
  return hash;
}

// The corners of each ring, and each operation's loops as the analyzer answered them before
// any speed work.
inline constexpr int kCorners = 10000;
struct Answer {
  OXU::LoopOperation operation;
  size_t loops;
  uint64_t digest;
};
inline constexpr Answer kAnswers[] = {
    {OXU::LoopOperation::Intersection, 1, 0xcfb0fd55c28bc9ceull},
    {OXU::LoopOperation::Union, 143, 0xb6a10e4164805f4eull},
    {OXU::LoopOperation::SymmetricDifference, 142, 0x9b580607e7024fe5ull},
    {OXU::LoopOperation::Difference, 71, 0xf336322367542fdcull},
};

}  // namespace wavy
