#include "geometry/CEvaluatableBezierSegment.h"

#include <array>

#include "geometry/PolygonMeasures.h"

namespace OXU {
namespace {

// Subdivision stops at this depth: at most 2^11 sub-curves, two work lists per level.
constexpr int kMaxDepth = 10;
constexpr size_t kWorkLists = 2 * (kMaxDepth + 1) + 1;

DLPoint Mix(const DLPoint& a, const DLPoint& b, float t) { return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t}; }

// Recursive halving of a general Bezier until each piece is flat within the tolerance. The
// sub-curves wait in a stack of lists; each thread flattens with a stack of its own.
class CBezierSegmentEvaluator {
 public:
  CBezierSegmentEvaluator(std::vector<DLPoint>& buffer, CPointCollector& collector, float tolerance)
      : buffer_(buffer), collector_(collector), tolerance_(tolerance) {}

  void Flatten(const std::vector<DLPoint>& controls) {
    Stack()[0] = controls;
    Subdivide(0, 1, 0);
    collector_.AddPoint(controls.back());
  }

 private:
  static std::array<std::vector<DLPoint>, kWorkLists>& Stack() {
    thread_local std::array<std::vector<DLPoint>, kWorkLists> stack;
    return stack;
  }

  // Halves the curve at 0.5 into the buffer: entries 0..n-1 the left half, n-1..2n-2 the right.
  // The curve's list serves as the scratch of the construction.
  void Split(std::vector<DLPoint>& level) {
    const size_t n = level.size();
    buffer_[0] = level[0];
    buffer_[2 * n - 2] = level[n - 1];
    for (size_t k = 1; k < n; ++k) {
      for (size_t i = 0; i + k < n; ++i) level[i] = Mix(level[i], level[i + 1], 0.5f);
      buffer_[k] = level[0];
      buffer_[2 * n - 2 - k] = level[n - 1 - k];
    }
  }

  void Subdivide(size_t current, size_t nextFree, int depth) {
    auto& stack = Stack();
    const size_t n = stack[current].size();
    Split(stack[current]);
    const DLPoint& first = buffer_[0];
    const float d = DistanceToLine(first, buffer_[2 * n - 2], buffer_[n - 1]);
    if (d < tolerance_ * 0.5f || (d < tolerance_ && depth > 0) || depth > kMaxDepth) {
      collector_.AddPoint(first);
      return;
    }
    stack[nextFree].assign(buffer_.begin(), buffer_.begin() + n);
    stack[nextFree + 1].assign(buffer_.begin() + (n - 1), buffer_.begin() + (2 * n - 1));
    Subdivide(nextFree, nextFree + 2, depth + 1);
    Subdivide(nextFree + 1, nextFree + 2, depth + 1);
  }

  std::vector<DLPoint>& buffer_;
  CPointCollector& collector_;
  float tolerance_;
};

}  // namespace

void CEvaluatableBezierSegment::Evaluate(DLPoint& out, float t) const {
  if (points_.empty()) return;
  ResetBuffer();
  std::copy(points_.begin(), points_.end(), evalBuffer_.begin());
  for (size_t i = points_.size(); i >= 1; --i) {
    for (size_t j = 1; j < i; ++j) evalBuffer_[j - 1] = Mix(evalBuffer_[j - 1], evalBuffer_[j], t);
  }
  out = evalBuffer_[0];
}

void CEvaluatableBezierSegment::Emit(CPointCollector& collector, float tolerance) const {
  if (points_.empty()) return;
  ResetBuffer();
  CBezierSegmentEvaluator(evalBuffer_, collector, tolerance).Flatten(points_);
}

void CEvaluatableBezierSegment::Read(DLBinaryInFile& file) {
  CEvaluatablePointList::Read(file);
  evalBuffer_.clear();
  ResetBuffer();
}

std::unique_ptr<CEvaluatableSegment> CEvaluatableBezierSegment::Clone() const {
  return std::make_unique<CEvaluatableBezierSegment>(*this);
}

void CEvaluatableBezierSegment::SetPoints(const DLPoint* points, int32_t count) {
  points_.assign(points, points + (count > 0 ? count : 0));
  evalBuffer_.clear();
  ResetBuffer();
}

void CEvaluatableBezierSegment::ResetBuffer() const {
  const size_t wanted = points_.empty() ? 0 : 2 * points_.size() - 1;
  if (evalBuffer_.size() != wanted) evalBuffer_.assign(wanted, DLPoint());
}

}  // namespace OXU
