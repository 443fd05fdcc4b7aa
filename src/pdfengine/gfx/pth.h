// The engine's path: an ordered list of elements (move, line, curve point, close) in doubles,
// built, queried, transformed, flattened, reversed, cleaned and hit-tested here. Elements live in
// blocks of 256 so that appending never moves what is already there.
#pragma once

#include <cstdint>
#include <vector>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gfx/matrix.h"

namespace pdfengine {

struct GxIPoint;

// A curve is always three consecutive curve points: control 1, control 2, end. A close carries
// the start point of its subpath.
enum PthKind : int32_t { kPthMove = 0, kPthLine = 1, kPthCurve = 2, kPthClose = 3 };

struct PthElement {
  int32_t kind;
  double x, y;
};

class Pth : public Generic {
  GCO_CLASS(Pth)

 public:
  static constexpr int32_t kBlockSize = 256;

  static Pth* New();  // class operation 5: an empty path
  // 6: kind 0 moves, 1 lines, 2 takes this and the next two points as one curve; other kinds
  // skip their point.
  static Pth* FromIntPoints(int32_t count, const uint8_t* kinds, const GxIPoint* points);

  Pth() = default;
  Pth(const Pth& source, int);  // 3: copies every block, the counts, the tag and the bounds
  ~Pth() override;              // 0: Reset

  int32_t GetCount() const { return fCount; }                   // 4
  void DeclareBBox(double x0, double y0, double x1, double y1);  // 5: unions into the bounds
  // 6: the declared bounds, else those of every point (a trailing move left out unless it is
  // the only element); raises nocurrentpoint (GXE) when empty.
  void GetBBox(RectRecord* out) const;
  void SetTag(int32_t tag) { fTag = tag; }  // 7
  int32_t GetTag() const { return fTag; }   // 8
  void Reset();                             // 9
  void MoveToPt(const PointRecord* p) { MoveTo(p->x, p->y); }  // 10
  void LineToPt(const PointRecord* p) { LineTo(p->x, p->y); }  // 11
  void CurveToPt(const PointRecord* p1, const PointRecord* p2, const PointRecord* p3) {  // 12
    CurveTo(p1->x, p1->y, p2->x, p2->y, p3->x, p3->y);
  }
  // 13-15: points outside declared bounds raise RangeCheck (GXE); line and curve need a point
  // to start from (nocurrentpoint). A move after a move replaces it.
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void ClosePath();                                   // 16
  void Rect(double x0, double y0, double x1, double y1);  // 17
  // 18: the kind of element index (and its point); RangeCheck (GXE) outside the path.
  int32_t GetElement(int32_t index, PointRecord* out) const;
  int PointsNear(int32_t i, int32_t j, double tolerance) const;  // 19: strict in x and y
  void CloseSubpaths();                                            // 20
  void Reverse();                                                  // 21
  void RemoveDuplicates(double tolerance);                         // 22: repeated line points
  void Flatten(double flatness, double resolution);                // 23: curves become lines
  void FlattenDefault() { Flatten(1.0, 1000.0); }                  // 24
  // 25: fill rule 1 nonzero winding, anything else even-odd.
  int PointInFill(const PointRecord* p, int fillRule);
  int PointOnStroke(const PointRecord* p, double lineWidth);      // 26: flattens the path
  int ExtendsOutside(const Pth* other, int fillRule) const;        // 27
  uint16_t Checksum() const;                                       // 28
  // 29: integer copy (each value + 0.001 truncated) of up to count elements from start.
  int32_t ExportInt(int32_t start, int32_t count, uint8_t* kinds, GxIPoint* points) const;
  int32_t GetIntPoints(uint8_t** kinds, GxIPoint** points) const;  // 30: rt_alloc'ed arrays
  static void FreeIntPoints(uint8_t* kinds, GxIPoint* points);     // 31
  void Transform(const Matrix* m);                                 // 32
  int IsRect(RectRecord* out) const;                               // 33: out may be null
  int Classify() const;                                            // 34: 0 empty, 1 rectangle, 2 other
  void Swap(Pth* other);                                           // 35
  // 36: elements start .. start + count − 1 as (x, y) pairs and kinds; answers how many.
  int32_t Export(int32_t start, int32_t count, double* points, uint8_t* kinds) const;

  const PthElement& At(int32_t i) const { return fBlocks[i / kBlockSize][i % kBlockSize]; }
  PointRecord PointAt(int32_t i) const { return {At(i).x, At(i).y}; }

 private:
  PthElement& Slot(int32_t i) { return fBlocks[i / kBlockSize][i % kBlockSize]; }
  void Append(int32_t kind, double x, double y);
  void CheckBounds(double x, double y) const;
  void EnsureBlock(int32_t block);
  void FreeBlocks();
  // Replaces the elements (rewrites that insert or remove run in one pass over the path).
  void ReplaceElements(const std::vector<PthElement>& elements);

  int32_t fCount = 0;
  int32_t fBlockTableSize = 0;
  PthElement** fBlocks = nullptr;
  int32_t fBoundsDeclared = 0;
  double fXmin = 0, fYmin = 0, fXmax = 0, fYmax = 0;
  int32_t fTag = 0;
};

}  // namespace pdfengine
