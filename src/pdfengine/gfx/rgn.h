// Pixel regions built from integer polygons and paths with a fill rule, for the paths' fill-based
// hit tests: is a pixel inside, and which parts of a polyline lie inside. Pixel (x, y) is the
// unit square around (x + 0.5, y + 0.5); scan conversion samples each row at its centre. The
// growable record arrays that collect edges and points live here too.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

// A growable array of fixed-size records; the record size is the class's data.
class RecArray : public Generic {
  GCO_CLASS(RecArray)

 public:
  // Class operation 5: an empty array of class c with zeroed room for capacity records (2 when
  // capacity ≤ 0).
  static RecArray* New(ClassRecord* c, int32_t capacity);

  RecArray() = default;
  RecArray(const RecArray& source, int);  // 3: the clone has its own copy of the storage
  ~RecArray() override;

  void Grow();                        // 4: doubles the capacity when it is used up
  void Append(const void* record);    // 5
  void* CopyStorage() const;          // 6: new storage holding a copy of the records (rt_free it)

  int32_t RecordSize() const;
  void* At(int32_t i) const { return fStorage + static_cast<int64_t>(i) * RecordSize(); }

  int32_t fCount = 0;
  int32_t fCapacity = 0;
  uint8_t* fStorage = nullptr;
};

// An edge of a polygon during scan conversion: x values in 24.8 fixed point.
struct RgnEdge {
  RgnEdge* next;      // the next active edge
  int32_t top;        // the smaller y of the two vertices
  int32_t rows;       // rows remaining
  int32_t x;          // x at the current row
  int32_t step;       // x step per row
  int32_t direction;  // earlier vertex y minus later vertex y
};

class EdgeTArr : public RecArray {
  GCO_CLASS(EdgeTArr)

 public:
  using RecArray::RecArray;
  static EdgeTArr* New(int32_t capacity) { return static_cast<EdgeTArr*>(RecArray::New(Class(), capacity)); }
  RgnEdge* Edge(int32_t i) const { return static_cast<RgnEdge*>(At(i)); }
};

// An array of owned engine objects.
class EdgeTArrArr : public RecArray {
  GCO_CLASS(EdgeTArrArr)

 public:
  static EdgeTArrArr* New(int32_t capacity) {
    return static_cast<EdgeTArrArr*>(RecArray::New(Class(), capacity));
  }
  EdgeTArrArr() = default;
  ~EdgeTArrArr() override;             // 0: releases every element
  Generic* Clone() const override;     // 3: fatal "Unimplemented"
  void AppendPtr(Generic* object);     // 7: takes the caller's reference
  Generic* Item(int32_t i) const { return *static_cast<Generic**>(At(i)); }
};

struct GxIPoint {
  int32_t x, y;
  bool operator==(const GxIPoint&) const = default;
};

class GxIPtArr : public RecArray {
  GCO_CLASS(GxIPtArr)

 public:
  using RecArray::RecArray;
  static GxIPtArr* New(int32_t capacity) { return static_cast<GxIPtArr*>(RecArray::New(Class(), capacity)); }
  void AppendPoint(int32_t x, int32_t y);  // 7
  const GxIPoint* Points() const { return reinterpret_cast<const GxIPoint*>(fStorage); }
};

enum RgnKind : int32_t { kRgnUnbounded = 0, kRgnEmpty = 1, kRgnRect = 2, kRgnSpans = 3 };

// Rows of a span region: n (twice the span count), then each span's first and last column.
class Rgn : public Generic {
  GCO_CLASS(Rgn)

 public:
  Rgn() = default;
  Rgn(const Rgn& source, int);  // 3
  ~Rgn() override;              // 0: frees the rows

  int32_t kind = kRgnUnbounded;
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // kind 2: membership is strict on every side
  int32_t ytop = 0;
  int32_t height = 0;
  int32_t** rows = nullptr;  // kind 3: `height` rows, null where a row has nothing
};

// Fill rules here: 1 nonzero winding, anything else even-odd. Points are (x, y) pairs of int32.
// Regions taller than kRgnMaxRows or with coordinates outside ±kRgnMaxCoordinate (the range of
// the 24.8 edge arithmetic) raise LimitCheck (GXE): their sizes come from documents.
constexpr int32_t kRgnMaxRows = 1 << 20;
constexpr int32_t kRgnMaxCoordinate = (1 << 22) - 1;

// Kinds are those of path elements (0 move, 1 line, 2 curve point, 3 close). Null when count ≤ 0
// or there is neither a move nor a curve.
Rgn* Rgn_FromPolygons(int32_t count, const GxIPoint* points, const uint8_t* kinds, int fillRule);
Rgn* Rgn_FromPolygon(int32_t count, const GxIPoint* points, int fillRule);
Rgn* Rgn_FromPolyPolygon(int32_t polygons, const int32_t* counts, const GxIPoint* points, int fillRule);
// A curve cut off by the end of its subpath raises RangeCheck (GXE).
Rgn* Rgn_FromCurvePath(const GxIPoint* points, int32_t count, const uint8_t* kinds, int fillRule);
Rgn* Rgn_NewEmpty();
int Rgn_ContainsPoint(const Rgn* region, int32_t x, int32_t y);
// The parts of the polyline inside the region as new arrays (rt_free them) of points and kinds
// (0 move, 1 line); answers their count. An empty region leaves the outputs untouched; no points
// gives null outputs.
int32_t Rgn_ClipPolyline(const Rgn* region, int32_t count, const GxIPoint* points, const uint8_t* kinds,
                         GxIPoint** outPoints, uint8_t** outKinds);

}  // namespace pdfengine
