// Arrays whose length a record states before its items: the count is checked against what the
// stream can still hold before anything is allocated, so that a damaged or hostile count marks
// the stream bad (the page reader then warns and stops) instead of reserving huge memory.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

// Reads count items of bytesPerItem each into `items` (replacing them); a count of zero or
// less reads nothing and leaves `items` as they were. False when nothing was read.
template <typename T, typename ReadOne>
bool ReadCountedArray(CDLIOIn& in, int32_t count, int bytesPerItem, std::vector<T>& items,
                      ReadOne readOne) {
  if (count <= 0 || !in.CheckCount(count, bytesPerItem)) return false;
  // Items arrive before the memory for all of them is taken, so a count that the file does not
  // back up costs no more than the data actually there.
  constexpr int32_t kFirstReserve = 4096;
  std::vector<T> read;
  read.reserve(static_cast<size_t>(count < kFirstReserve ? count : kFirstReserve));
  for (int32_t i = 0; i < count && !in.IsBad(); ++i) {
    T item{};
    readOne(item);
    read.push_back(item);
  }
  items.swap(read);
  return true;
}

// Points of a record; the extents, when given, become their bounding box.
bool ReadPointArray(CDLIOIn& in, int32_t count, std::vector<DLPoint>& points, DLRect* extents);
void WritePointArray(CDLIOOut& out, const std::vector<DLPoint>& points);

// The bounding box of points (all bounds 0 without points).
DLRect BoundsOf(const std::vector<DLPoint>& points);
DLRect BoundsOf(std::initializer_list<DLPoint> points);

// Points copied from a loader's array and transformed by its matrix; none for a count below 1.
std::vector<DLPoint> TransformedPoints(const DLPoint* points, int32_t count, const DLMatrix& matrix);

// Every coordinate of two equally long point arrays within 1e-6 (in double).
bool SamePoints(const std::vector<DLPoint>& a, const std::vector<DLPoint>& b);

}  // namespace OXU
