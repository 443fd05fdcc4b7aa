// The line primitives made of a point array: polyline, polygon, line group (independent
// segments, points 2k and 2k+1) and triangle strip. They share the counted point payload (the
// polyline and the polygon put a flag byte in front), extents, comparison and the snap search's
// precondition; each draws and offers its snap candidates in its own way.
#pragma once

#include <vector>

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODElementRoles.h"

namespace OXU {

class ZODSnapSearch;

// The loader's records: the polyline and the polygon carry a flag before the count.
struct DLInsertFlaggedPoints {
  uint8_t flag;
  int32_t count;
  const DLPoint* points;
};

struct DLInsertPoints {
  int32_t count;
  const DLPoint* points;
};

class ZODDrawPointArray : public ZODElementDrawable {
 public:
  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  // A count of zero or less reads no points and leaves the element empty.
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  // Candidates only when the extents overlap the search rectangle.
  bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) override;

  const std::vector<DLPoint>& GetPoints() const { return points_; }
  int GetPointCount() const { return static_cast<int>(points_.size()); }

 protected:
  ZODDrawPointArray(uint32_t typeCode, const char16_t* title, const char16_t* flagCaption = nullptr);
  virtual void OfferSnapCandidates(ZODSnapSearch& snap) const = 0;
  // Whether a page loading in world-space widths widens the extents for the pen.
  virtual bool IsWidenedForPen() const { return false; }
  bool HasFlag() const { return flagCaption_ != nullptr; }
  // Each vertex followed by the mid point of the edge to the next one; `closing` adds the
  // edge from the last vertex back to the first.
  void OfferVerticesAndMidPoints(ZODSnapSearch& snap, bool closing) const;

  std::vector<DLPoint> points_;
  bool flag_ = false;  // closed (polyline) or stroke edge (polygon)

 private:
  const char16_t* title_;
  const char16_t* flagCaption_;
};

class ZODDrawPolyLine final : public ZODDrawPointArray {
 public:
  ZODDrawPolyLine();
  bool IsEqual(const ZODElement* other) const override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  // Replaced by line segments for the edges, and the pieces of edges, outside the areas.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;
  bool IsClosed() const { return flag_; }

 protected:
  void OfferSnapCandidates(ZODSnapSearch& snap) const override;
  bool IsWidenedForPen() const override { return true; }
};

class ZODDrawPolygon final : public ZODDrawPointArray, public ZODFillStrokeRole {
 public:
  ZODDrawPolygon();
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  // An outline of at least 3 points that is an axis-aligned rectangle.
  bool GetOpaqueRectangle(DLRect& rect) override;
  // Cut as an area; a stroked edge goes on as a closed polyline right after the polygon.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;
  bool IsFilled() const override { return true; }
  bool IsStroked() const override { return flag_; }

 protected:
  void OfferSnapCandidates(ZODSnapSearch& snap) const override;
  bool IsWidenedForPen() const override { return flag_; }
};

class ZODDrawLineGroup final : public ZODDrawPointArray {
 public:
  ZODDrawLineGroup();
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  // Pairs reaching the areas leave the group; their pieces outside come back as line segments.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;
  // Pair `index` becomes the segment's two points; the extents grow to include them.
  virtual void SetSegment(int index, const DLPoint& start, const DLPoint& end);
  // That many zeroed pairs in place of the points.
  virtual void Resize(int pairs);

 protected:
  void OfferSnapCandidates(ZODSnapSearch& snap) const override;
};

class ZODDrawTriStrip final : public ZODDrawPointArray {
 public:
  ZODDrawTriStrip();
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  // Cut triangle by triangle; a strip that was cut is replaced by one strip per remaining triangle.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

 protected:
  void OfferSnapCandidates(ZODSnapSearch& snap) const override;
};

}  // namespace OXU
