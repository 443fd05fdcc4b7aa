// An elliptical arc, filled, stroked or both; a full turn draws the whole ellipse.
#pragma once

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODElementRoles.h"
#include "geometry/CEvaluatableElipticalArcSegment.h"

namespace OXU {

struct DLInsertEllipse {
  uint8_t threePoints;  // nonzero: an arc through three points; zero: centre, radii, angles
  DLPoint first;        // the first point, or the centre
  DLPoint second;
  DLPoint third;
  float radiusX;
  float radiusY;
  float rotation;  // radians
  float startAngle;
  float endAngle;
  uint8_t filled;
  uint8_t stroked;
};

class ZODDrawEllipse final : public ZODElementDrawable, public ZODFillStrokeRole {
 public:
  ZODDrawEllipse();

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  // The arc's 32 bytes lie on the file itself, little-endian in every format.
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  bool IsEqual(const ZODElement* other) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  // Renderers that cannot draw arcs get the arc flattened into points.
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) override;
  // A filled ellipse is cut as an area, a stroked one as lines; either way it is replaced.
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

  bool IsFilled() const override { return filled_; }
  bool IsStroked() const override { return stroked_; }
  const CEvaluatableElipticalArcSegment& GetArc() const { return arc_; }

 private:
  bool IsFullTurn() const;
  DLPoint Centre() const;

  CEvaluatableElipticalArcSegment arc_;
  bool filled_ = false;
  bool stroked_ = true;
};

}  // namespace OXU
