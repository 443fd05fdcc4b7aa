/*
 * Keeps a growable point array whose count is separate from its allocated size, and measures the
 * points as a closed outline. Growing makes room without raising the count, so AddPoint or
 * SetCount must follow before new points matter.
 */
#include "geometry/CPointList.h"

#include <cmath>
#include <stdexcept>

#include "geometry/PolygonMeasures.h"

namespace OXU {
namespace {

constexpr int kGrowthStep = 400;

}  // namespace

CPointList::CPointList(const CPointList& other)
    : items_(other.items_.begin(), other.items_.begin() + other.count_), count_(other.count_) {}

CPointList& CPointList::operator=(const CPointList& other) {
  // Copying into a temporary first leaves this list intact if the allocation throws.
  if (this != &other) *this = CPointList(other);
  return *this;
}

void CPointList::Resize(int n) {
  if (n <= 0) {
    count_ = 0;
  } else if (n <= GetCapacity()) {
    count_ = n;
  } else {
    items_.resize(static_cast<size_t>(n), DLPoint());
  }
}

void CPointList::SetCount(int n) {
  if (n < 0 || n > GetCapacity()) throw std::out_of_range("CPointList::SetCount");
  count_ = n;
}

void CPointList::AddPoint(const DLPoint& p) {
  // The first point makes room for 400, and the 401st raises that to 800.
  if (GetCapacity() < count_ + 1) Resize(count_ + kGrowthStep);
  items_[count_++] = p;
}

bool CPointList::IsSelfIntersecting() const {
  if (count_ <= 2) return false;
  const DLPoint* p = items_.data();
  auto degenerate = [p](int from, int to) { return p[from].x == p[to].x && p[from].y == p[to].y; };
  for (int i = 1; i + 1 < count_; ++i) {
    if (degenerate(i, i + 1)) continue;
    for (int j = 0; j < i; ++j) {
      if (SegmentsCross(&p[i], &p[i + 1], &p[j], &p[j + 1])) return true;
    }
  }
  // The closing edge from the last point to the first is tested apart, stopping before the edge
  // that ends at the last point.
  const int last = count_ - 1;
  if (degenerate(last, 0)) return false;
  for (int j = 0; j <= count_ - 3; ++j) {
    if (SegmentsCross(&p[last], &p[0], &p[j], &p[j + 1])) return true;
  }
  return false;
}

double CPointList::GetArea() const {
  if (count_ <= 2 || IsSelfIntersecting()) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < count_; ++i) {
    const DLPoint& a = items_[i];
    const DLPoint& b = items_[(i + 1) % count_];
    // Dividing by 20 and multiplying by 10 at the end halves the shoelace sum: a 2 by 2 square
    // sums to 8 / 20 = 0.4, giving 4. fabs makes the direction irrelevant.
    sum += static_cast<double>(a.x) * b.y / 20 - static_cast<double>(a.y) * b.x / 20;
  }
  return std::fabs(sum * 10);
}

}  // namespace OXU
