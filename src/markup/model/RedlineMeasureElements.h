// The measurement markups: lengths along a line or polyline, areas of a polygon, rectangle or
// circle, and counts. Each is bound to a measure category that gives its colour, units and
// visibility, and keeps a scale from world units to measurement units. In files their points
// travel as base64 doubles through the matrix, with the scale beside them.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineMeasurePointsElement : public CRedlineElement {
 public:
  bool IsMeasurement() const override { return true; }
  bool IsLeaderShown() const override { return GetLeaderVisible(); }
  // Moving a point changes what is measured.
  void MovePoint(const DLPoint& world, int index) override;

  // "PointList" in base64 doubles, always through the matrix; read in base64 or the older
  // binary text form by its "encoding".
  void WriteXmlPointList(CXMLElement& parent) const;
  void ReadXmlPointList(const CXMLElement& element);
  // "DLtoXMultiplier": the measurement scale as a base64 double.
  void WriteXmlMultiplier(CXMLElement& parent) const;
  void ReadXmlMultiplier(const CXMLElement& element);

 protected:
  CRedlineMeasurePointsElement(int32_t typeId, const char16_t* typeName) : CRedlineElement(typeId, typeName) {}
};

// Area measurements are drawn as highlights of their category's colour.
class CRedlineMeasureAreaElement : public CRedlineMeasurePointsElement {
 public:
  void SetProperties(const CRedlineElementProperties& properties) override;
  bool IsArea() const override { return true; }

 protected:
  using CRedlineMeasurePointsElement::CRedlineMeasurePointsElement;
};

class CRedlineMeasureLineElement : public CRedlineMeasurePointsElement {
 public:
  CRedlineMeasureLineElement() : CRedlineMeasurePointsElement(kRedlineMeasureLine, u"MeasureLine") {}
};

class CRedlineMeasurePolylineElement : public CRedlineMeasurePointsElement {
 public:
  CRedlineMeasurePolylineElement() : CRedlineMeasurePointsElement(kRedlineMeasurePolyline, u"MeasurePolyline") {}
};

class CRedlineMeasurePolygonElement : public CRedlineMeasureAreaElement {
 public:
  CRedlineMeasurePolygonElement() : CRedlineMeasureAreaElement(kRedlineMeasurePolygon, u"MeasurePolygon") {}
  bool UsesHighlightFill() const override { return true; }
};

class CRedlineMeasureRectangleElement : public CRedlineMeasurePolygonElement {
 public:
  CRedlineMeasureRectangleElement() { BecomeType(kRedlineMeasureRectangle, u"MeasureRectangle", true); }
};

class CRedlineMeasureCircleElement : public CRedlineMeasureAreaElement {
 public:
  CRedlineMeasureCircleElement() : CRedlineMeasureAreaElement(kRedlineMeasureCircle, u"MeasureCircle") {}
};

// A count marker: always drawn solid, without a leader; moving its point measures nothing new.
class CRedlineMeasureCountElement : public CRedlineMeasurePointsElement {
 public:
  CRedlineMeasureCountElement() : CRedlineMeasurePointsElement(kRedlineMeasureCount, u"MeasureCount") {
    properties_.DrawStyle = kDrawSolid;
  }

  RedlineDrawStyle GetDrawStyle() const override { return kDrawSolid; }
  bool IsLeaderShown() const override { return false; }
  void MovePoint(const DLPoint& world, int index) override { CRedlineElement::MovePoint(world, index); }
};

}  // namespace OXU
