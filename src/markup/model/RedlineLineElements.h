// Straight markups between two points: the plain line, the arrow line with one fixed head, and
// the arrow line with two configurable heads (the only type with arrow properties).
//
// These types map their two points through the element matrix themselves, so that the matrix
// never distorts the pen or the heads; their render brackets push nothing.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

// The base width of a head for a line width: small lines still get a visible head.
float ArrowHeadBaseWidth(float lineWidth);

class CRedlineLineElement : public CRedlineElement {
 public:
  CRedlineLineElement() : CRedlineElement(kRedlineLine, u"Line") {}

  // At most two points: a third is ignored.
  void AddPoint(const DLPoint& point) override;
  bool CanResize() const override { return false; }
  bool CanRotate() const override { return false; }
  // Keeps the view matrices; the points are mapped by Draw itself.
  void BeginRender(ZODRenderer& renderer) override;
  void EndRender(ZODRenderer& /*renderer*/) override {}
  void Draw(ZODRenderer* renderer, float scale) override;
  // Two "PT" groups.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  void XmlWrite(CXMLElement& parent) const override;
  bool XmlRead(const CXMLElement& element) override;
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override;

 protected:
  // The page line unit: the page height over 60.
  double LineUnit() const { return GetPageHeight() / 60.0; }
  // The two points in world units; false (nothing to draw) without a renderer bound to a view
  // or when the points coincide.
  bool DrawableEnds(ZODRenderer* renderer, DLPoint& p0, DLPoint& p1) const;
  // The segment from start to end with the markup's pen; its device box becomes DeviceBounds.
  void DrawSegment(ZODRenderer& renderer, float scale, const DLPoint& start, const DLPoint& end);
  // Bounds of the points grown by twice the pen width beyond the base margin: room for heads.
  void ComputeHeadedBounds(DLRect& bounds);
  // The polyline of the points and, when asked, a SOLID head at the first point.
  void WriteDxfWithHead(OXU_FILE* file, const DLString& layerName, bool head) const;
};

class CRedlineArrowLineElement : public CRedlineLineElement {
 public:
  CRedlineArrowLineElement() { BecomeType(kRedlineArrowLine, u"ArrowLine", true); }
  // The segment and the head together.
  RECT GetBounds() const override { return ownBounds_; }
  void ComputeBounds(DLRect& bounds) override { ComputeHeadedBounds(bounds); }
  void Draw(ZODRenderer* renderer, float scale) override;
  // A normal head of unit size at the first point.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override { WriteDxfWithHead(file, layerName, true); }

 protected:
  RECT ownBounds_{0, 0, 0, 0};
};

class CRedlineByzantineArrowLineElement : public CRedlineLineElement {
 public:
  CRedlineByzantineArrowLineElement() { BecomeType(kRedlineByzantineArrowLine, u"ByzantineArrowLine", true); }
  void ComputeBounds(DLRect& bounds) override { ComputeHeadedBounds(bounds); }
  void Draw(ZODRenderer* renderer, float scale) override;
  // The "ARROW" and "ARROWN" groups pick the heads.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override;

  // One head with its tip at `tip` pointing along `direction`; its device box joins DeviceBounds.
  void DrawArrowHead(ZODRenderer& renderer, const DLPoint& tip, const DLVector& direction, RedlineArrowType kind,
                     float width, float length);
  // Whether a head read from an older record is long enough for its line.
  bool MrkArrowFits() const;
};

}  // namespace OXU
