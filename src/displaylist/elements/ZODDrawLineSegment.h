// One straight line between two points, drawn with the current pen and its end decorations.
#pragma once

#include "displaylist/elements/ZODElementBases.h"

namespace OXU {

struct DLInsertLineSegment {
  DLPoint start;
  DLPoint end;
};

class ZODDrawLineSegment final : public ZODElementDrawable {
 public:
  ZODDrawLineSegment();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) override;
  // Inside with both ends in the rectangle; disjoint with both beyond one of its sides.
  void TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) override;
  // The pieces outside the areas: the first stays in this segment, the others come before it.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

  // The extents become the box of the two points.
  virtual void SetPoints(const DLPoint& start, const DLPoint& end);
  virtual const DLPoint& GetStartPoint() const { return start_; }
  virtual const DLPoint& GetEndPoint() const { return end_; }

 private:
  // The box of the two points, grown for the pen of a page loading in world-space widths.
  void TakeExtents(ZODPageContext* page);

  DLPoint start_;
  DLPoint end_;
};

// Both points beyond the same side of the rectangle.
bool BothBeyondOneSide(const DLRect& rect, const DLPoint& a, const DLPoint& b);

}  // namespace OXU
