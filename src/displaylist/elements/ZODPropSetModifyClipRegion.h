// Changes the renderer's clip region: combines an outline polygon with the current clip by an
// operation, or clears the clip. Unlike the other property records it has geometry, so it
// answers the extents and clip queries of page clip collection and area burning.
#pragma once

#include <vector>

#include "displaylist/elements/ZODElementBases.h"

namespace OXU {

struct DLInsertModifyClipRegion {
  int32_t operation;
  int32_t count;
  const DLPoint* points;
};

class ZODPropSetModifyClipRegion final : public ZODPropSetByValue {
 public:
  enum Operation : int32_t { kSet = 0, kClear = 1, kAnd = 2, kOr = 3, kXor = 4, kDiff = 5 };

  ZODPropSetModifyClipRegion();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override;
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  // Only renderers that draw change their clip.
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool GetExtents(DLRect& extents, const DLMatrix* matrix) override;
  void AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix, const ZODElement* block) override;
  bool IsClipPath() const override { return true; }
  int GetClipOperation() const override { return operation_; }
  // CLEAR drops the outline.
  void SetClipOperation(int operation) override;
  bool GetClipPolygon(CPointList& points) override;
  // The outline as an axis-aligned rectangle (4 points, or 5 closing on the first).
  bool GetClipRectangle(DLRect& rect) override;
  bool IsClipInsideRect(const DLRect& rect) override;

  const std::vector<DLPoint>& GetPoints() const { return points_; }

 private:
  int32_t operation_ = kSet;
  std::vector<DLPoint> points_;
  DLRect extents_;
};

}  // namespace OXU
