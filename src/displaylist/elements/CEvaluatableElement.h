// The display list's general path: loops of line, polyline, Bezier and elliptical-arc segments,
// filled, stroked or both, or a clip outline combined with the renderer's clip region.
#pragma once

#include <cstdint>

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/CEvaluatableLoop.h"

namespace OXU {

class CEvaluatablePolyLineSegment;
struct ZODBurnAreas;

// Appends the loop list stored in a loader's bytes without taking the bytes over.
void ReadLoopsFromMemory(const void* data, int32_t length, CEvaluatableLoopList& loops);

// What a loader inserts: the loop list in its stored form, and the path's flags.
struct PathLoaderRecord {
  const void* loops;
  int32_t length;
  uint8_t filled;
  uint8_t stroked;
  uint8_t clip;
  int32_t clipOperation;
};

class CEvaluatableElement : public ZODElementDrawable {
 public:
  // The clip operation that empties the clip region; setting it also empties the path.
  static constexpr int32_t kClipClear = 1;

  CEvaluatableElement() : ZODElementDrawable(TypeCode::kPathElement) {}

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  // Flags and extents only: the loops themselves are not compared.
  bool IsEqual(const ZODElement* other) const override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) override;
  bool IsClipPath() const override { return clip_; }
  int GetClipOperation() const override { return clipOperation_; }
  void SetClipOperation(int operation) override;
  bool GetClipRectangle(DLRect& rect) override;
  bool IsClipInsideRect(const DLRect& rect) override;
  bool GetClipPolygon(CPointList& points) override;
  bool IsGraphicContent() const override { return !clip_; }
  bool GetOpaqueRectangle(DLRect& rect) override;
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

  const CEvaluatableLoopList& GetLoops() const { return loops_; }
  bool IsFilled() const { return filled_; }
  bool IsStroked() const { return stroked_; }
  bool IsRectangle() const { return isRectangle_; }

 private:
  void ComputeExtents();
  void ComputeIsRectangle();
  // The polyline of a clip path made of one loop holding one polyline, else null.
  const CEvaluatablePolyLineSegment* GetSingleClipPolyline() const;
  int CutAsArea(const ZODBurnAreas& areas, ZODPageContext* page);

  CEvaluatableLoopList loops_;
  bool filled_ = false;
  bool stroked_ = true;
  bool clip_ = false;
  int32_t clipOperation_ = 0;
  // One closed axis-aligned rectangle with a clip operation other than SET: the clip can be
  // handed to the renderer as four corners. Never cleared once set.
  bool isRectangle_ = false;
};

}  // namespace OXU
