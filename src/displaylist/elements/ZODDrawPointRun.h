// The two coloured marks of a display list that carry their own colour and size: a point (a
// square of the given side around its position) and a run (a thick stroke between two points).
#pragma once

#include "displaylist/elements/ZODElementBases.h"
#include "geometry/DLColor.h"

namespace OXU {

struct DLInsertPoint {
  DLPoint position;
  uint8_t color[3];
  float size;
  int32_t kind;
};

struct DLInsertRun {
  DLPoint start;
  DLPoint end;
  uint8_t color[3];
  float size;
};

class ZODDrawPoint final : public ZODElementDrawable {
 public:
  ZODDrawPoint();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) override;
  void TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) override;
  // The square of its size around the position; through a matrix the box of two opposite
  // corners.
  bool GetExtents(DLRect& extents, const DLMatrix* matrix) override;
  bool CollectColors(ZODColorSet& colors) override;
  // Removed exactly when its position lies under a primary area and under no secondary one.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

 private:
  DLRect Square() const;

  DLPoint position_;
  DLColor color_;
  float size_ = 0.0f;
  int32_t kind_ = 0;
};

class ZODDrawRun final : public ZODElementDrawable {
 public:
  ZODDrawRun();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) override;
  void TestVisibility(const DLRect& rect, bool& inside, bool& disjoint) override;
  bool CollectColors(ZODColorSet& colors) override;
  // Cut like a line segment; further pieces become runs of the same colour and size.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

 private:
  DLPoint start_;
  DLPoint end_;
  DLColor color_;
  float size_ = 0.0f;
};

}  // namespace OXU
