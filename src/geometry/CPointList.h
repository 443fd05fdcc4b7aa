// A growable list of display-list points: clip polygons, measured outlines, flattened paths.
#pragma once

#include <vector>

#include "geometry/DLPoint.h"

namespace OXU {

// Grows in steps of 400 points. Points beyond the count stay allocated and carry no meaning;
// a copy holds exactly the source's points.
class CPointList {
 public:
  CPointList() = default;
  CPointList(const CPointList& other);
  CPointList& operator=(const CPointList& other);
  CPointList(CPointList&&) noexcept = default;
  CPointList& operator=(CPointList&&) noexcept = default;

  int GetCount() const { return count_; }
  int GetCapacity() const { return static_cast<int>(items_.size()); }
  // Sets the count when shrinking; growing only makes room (zero-filled) and keeps the count,
  // so callers that grow set the count afterwards.
  void Resize(int n);
  void SetCount(int n);
  void AddPoint(const DLPoint& p);

  DLPoint& operator[](int i) { return items_[i]; }
  const DLPoint& operator[](int i) const { return items_[i]; }
  const DLPoint* GetPoints() const { return items_.data(); }

  // True when two edges of the closed outline cross.
  bool IsSelfIntersecting() const;
  // The enclosed area; 0 for fewer than three points or an outline that crosses itself.
  double GetArea() const;

 private:
  std::vector<DLPoint> items_;
  int count_ = 0;
};

}  // namespace OXU
