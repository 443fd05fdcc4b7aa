// The loop analyzer against Boost.Geometry on the same pairs of star-shaped polygons of 10, 100
// and 1000 corners, for each of the four operations.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <random>

#include "geometry/CLoopAnalyzer.h"

namespace {

namespace bg = boost::geometry;
using OXU::LoopOperation;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostMulti = bg::model::multi_polygon<BoostPolygon>;

// A polygon going once around a centre at random distances; the two operands overlap.
OXU::PointLoop Star(int corners, double centreX, unsigned seed) {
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

void Analyzer(benchmark::State& state) {
  const int corners = static_cast<int>(state.range(0));
  const auto op = static_cast<LoopOperation>(state.range(1));
  const OXU::PointLoopList a = {Star(corners, 0.0, 1)};
  const OXU::PointLoopList b = {Star(corners, 2.0, 2)};
  for (auto _ : state) {
    OXU::CLoopAnalyzer analyzer(a, b);
    benchmark::DoNotOptimize(analyzer.Analyze(op));
  }
}

void BoostGeometry(benchmark::State& state) {
  const int corners = static_cast<int>(state.range(0));
  const auto op = static_cast<LoopOperation>(state.range(1));
  const BoostPolygon a = ToBoost(Star(corners, 0.0, 1));
  const BoostPolygon b = ToBoost(Star(corners, 2.0, 2));
  for (auto _ : state) {
    BoostMulti out;
    switch (op) {
      case LoopOperation::Intersection: bg::intersection(a, b, out); break;
      case LoopOperation::Union: bg::union_(a, b, out); break;
      case LoopOperation::SymmetricDifference: bg::sym_difference(a, b, out); break;
      case LoopOperation::Difference: bg::difference(a, b, out); break;
    }
    benchmark::DoNotOptimize(out);
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int corners : {10, 100, 1000}) {
    for (int op = 0; op < 4; ++op) b->Args({corners, op});
  }
  b->ArgNames({"corners", "op"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Analyzer)->Apply(Sizes);
BENCHMARK(BoostGeometry)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
