// The loop analyzer against Boost.Geometry on the same pairs of polygons, for each of the four
// operations, timed as interleaved pairs. Two families: spiky stars (corners at random distances
// from the centre, as the analyzer's tests use; their crossings grow with the square of the
// corners, so 10,000 corners take most of a minute here and minutes for Boost.Geometry), and
// wavy rings (a circle whose radius waves once per 16 corners, at a scale where every edge is a
// few units long; their crossings grow with the corners), which show how the cost grows. Beside
// the times, each side's page faults per run (the median): memory the kernel maps in afresh costs
// more than the work itself at the larger sizes. Each operation's area must be the same on both
// sides (our pieces tile the region Boost.Geometry answers as polygons with holes), and the wavy
// rings of 10,000 corners must give the reference loops corner for corner; the bench fails when
// either is not so.
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "PairedRuns.h"
#include "geometry/CLoopAnalyzer.h"
#include "geometry/GeometryTolerance.h"
#include "geometry/WavyRingReference.h"

namespace {

namespace bg = boost::geometry;
using OXU::LoopOperation;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostMulti = bg::model::multi_polygon<BoostPolygon>;

constexpr const char* kOperationNames[] = {"intersection", "union", "sym. difference", "difference"};

// A polygon going once around a centre at random distances; the two operands overlap.
OXU::PointLoop SpikyStar(int corners, double centreX, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> radius(3.0, 5.0);
  OXU::PointLoop loop;
  for (int i = 0; i < corners; ++i) {
    const double a = i * OXU::kTwoPi / corners;
    const double r = radius(random);
    loop.push_back({centreX + r * std::cos(a), r * std::sin(a)});
  }
  return loop;
}

BoostPolygon ToBoost(const OXU::PointLoop& loop) {
  BoostPolygon polygon;
  for (const OXU::DLDoublePoint& p : loop) bg::append(polygon.outer(), BoostPoint(p.x, p.y));
  bg::correct(polygon);
  return polygon;
}

// What one side answered: how many loops or polygons, and the area they cover.
struct Outcome {
  size_t pieces = 0;
  double area = 0.0;
};

// The result loops are simple and do not overlap, so their areas add up.
double AreaOf(const OXU::PointLoopList& loops) {
  double total = 0.0;
  for (const OXU::PointLoop& loop : loops) {
    // Each point's edge to the next, the last one's back to the first, without a division per
    // edge to wrap the index (Boost.Geometry's area, timed on its side, takes none either).
    double twice = 0.0;
    for (size_t i = 0; i < loop.size(); ++i) {
      const OXU::DLDoublePoint& p = loop[i];
      const OXU::DLDoublePoint& q = loop[i + 1 < loop.size() ? i + 1 : 0];
      twice += p.x * q.y - q.x * p.y;
    }
    total += std::fabs(twice) / 2;
  }
  return total;
}

Outcome RunOurs(const OXU::PointLoopList& a, const OXU::PointLoopList& b, LoopOperation op) {
  OXU::CLoopAnalyzer analyzer(a, b);
  analyzer.Analyze(op);
  return {analyzer.GetResultLoops().size(), AreaOf(analyzer.GetResultLoops())};
}

Outcome RunBoost(const BoostPolygon& a, const BoostPolygon& b, LoopOperation op) {
  BoostMulti out;
  switch (op) {
    case LoopOperation::Intersection: bg::intersection(a, b, out); break;
    case LoopOperation::Union: bg::union_(a, b, out); break;
    case LoopOperation::SymmetricDifference: bg::sym_difference(a, b, out); break;
    case LoopOperation::Difference: bg::difference(a, b, out); break;
  }
  return {out.size(), bg::area(out)};
}

double PerimeterOf(const OXU::PointLoop& loop) {
  double total = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) total += loop[i].Distance(loop[(i + 1) % loop.size()]);
  return total;
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The median of the faults of the timed runs (the first run, untimed, is left out).
long MedianFaults(std::vector<long> faults) {
  faults.erase(faults.begin());
  std::sort(faults.begin(), faults.end());
  return faults[faults.size() / 2];
}

void Compare(const char* family, int corners, const OXU::PointLoop& first, const OXU::PointLoop& second) {
  const OXU::PointLoopList a = {first};
  const OXU::PointLoopList b = {second};
  const BoostPolygon boostA = ToBoost(first);
  const BoostPolygon boostB = ToBoost(second);
  // How far apart the two sides' areas may lie: our corners closer than the geometry tolerance
  // merge, which moves an outline by at most that much.
  const double sameArea = OXU::kGeometryTolerance * (PerimeterOf(first) + PerimeterOf(second));
  // Fewer pairs where one run takes long (the spiky stars of 1,000 corners); the wavy rings of
  // 10,000 corners, a few milliseconds a run, take many, so that the changing load of a shared
  // machine settles in their minimum and median.
  const int pairs = corners >= 10000 ? 41 : corners >= 1000 ? 7 : 15;
  for (int op = 0; op < 4; ++op) {
    const auto operation = static_cast<LoopOperation>(op);
    Outcome ours;
    Outcome boost;
    std::vector<long> ourFaults;
    std::vector<long> boostFaults;
    auto counted = [](std::vector<long>& faults, auto&& run) {
      const long before = MinorFaults();
      run();
      faults.push_back(MinorFaults() - before);
    };
    const bench::PairedTimes t = bench::TimePairs(
        pairs, [&] { counted(ourFaults, [&] { ours = RunOurs(a, b, operation); }); },
        [&] { counted(boostFaults, [&] { boost = RunBoost(boostA, boostB, operation); }); });
    std::printf("%-6s %6d  %-16s %s %7zu %7zu %7ld %7ld\n", family, corners, kOperationNames[op],
                bench::PairColumns(t).c_str(), ours.pieces, boost.pieces, MedianFaults(ourFaults),
                MedianFaults(boostFaults));
    std::fflush(stdout);
    if (!(std::fabs(ours.area - boost.area) <= sameArea)) {
      std::fprintf(stderr, "DIFFERENT RESULT: %s %d corners, %s: area %.17g ours, %.17g Boost\n", family, corners,
                   kOperationNames[op], ours.area, boost.area);
      std::exit(1);
    }
  }
}

// The loops the analyzer answers for the large wavy rings, against the reference.
void CheckReferenceLoops() {
  const OXU::PointLoopList a = {wavy::FirstRing(wavy::kCorners)};
  const OXU::PointLoopList b = {wavy::SecondRing(wavy::kCorners)};
  for (const wavy::Answer& answer : wavy::kAnswers) {
    OXU::CLoopAnalyzer analyzer(a, b);
    analyzer.Analyze(answer.operation);
    const OXU::PointLoopList& loops = analyzer.GetResultLoops();
    if (loops.size() != answer.loops || wavy::DigestOf(loops) != answer.digest) {
      std::fprintf(stderr, "DIFFERENT RESULT: wavy %d corners, %s: %zu loops (digest %016llx), reference %zu (%016llx)\n",
                   wavy::kCorners, kOperationNames[static_cast<int>(answer.operation)], loops.size(),
                   static_cast<unsigned long long>(wavy::DigestOf(loops)), answer.loops,
                   static_cast<unsigned long long>(answer.digest));
      std::exit(1);
    }
  }
}

}  // namespace

int main() {
  CheckReferenceLoops();
  std::printf("Loop analyzer (ours) against Boost.Geometry (peer), interleaved runs; loops out of each side.\n");
  std::printf("%-6s %6s  %-16s %s %7s %7s %7s %7s\n", "", "", "", bench::PairHeader("analyzer", "Boost").c_str(),
              "loops", "polygons", "faults", "faults");
  std::printf("%-6s %6s  %-16s %s %7s %7s %7s %7s\n", "family", "corners", "operation", bench::PairUnits().c_str(), "",
              "", "ours", "Boost");
  for (int corners : {10, 100, 1000}) Compare("spiky", corners, SpikyStar(corners, 0.0, 1), SpikyStar(corners, 2.0, 2));
  for (int corners : {10, 100, 1000, 10000}) Compare("wavy", corners, wavy::FirstRing(corners), wavy::SecondRing(corners));
  return 0;
}
