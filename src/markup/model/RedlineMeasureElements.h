// The measurement markups: lengths along a line or polyline, areas of a polygon, rectangle or
// circle, and counts. Each is bound to a measure category that gives its colour, kind (length,
// area or count) and visibility, and keeps a scale from world units to measurement units. In
// files their points travel as base64 doubles through the matrix, with the scale beside them.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

// The value times the inches per English unit (1 inch, 12 feet, 36 yards, 63360 miles; 1 for
// the other units, converted elsewhere) raised to the power.
double ApplyEnglishUnitFactor(int unit, int power, double value);

class CRedlineMeasurePointsElement : public CRedlineElement {
 public:
  bool IsMeasurement() const override { return true; }
  bool IsLeaderShown() const override { return GetLeaderVisible(); }
  // Moving a point changes what is measured.
  void MovePoint(const DLPoint& world, int index) override;
  // An area's label at the centre of the points; any other label beside the middle segment,
  // on the side away from that centre.
  void ComputeLeaderPoints() override;
  // The common attributes, the points, the two leader points and the scale.
  void XmlWrite(CXMLElement& parent) const override;
  // Without stored leader points they are computed from the points read.
  bool XmlRead(const CXMLElement& element) override;
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override { WriteDxfPoints(file, layerName); }

  // The leader line and a marker on every vertex.
  void DrawLeaderAndVertices(ZODRenderer& renderer, const DLColor& color);

  // "PointList" in base64 doubles, always through the matrix; read in base64 or the older
  // binary text form by its "encoding".
  void WriteXmlPointList(CXMLElement& parent) const;
  void ReadXmlPointList(const CXMLElement& element);
  // "DLtoXMultiplier": the measurement scale as a base64 double.
  void WriteXmlMultiplier(CXMLElement& parent) const;
  void ReadXmlMultiplier(const CXMLElement& element);

 protected:
  CRedlineMeasurePointsElement(int32_t typeId, const char16_t* typeName) : CRedlineElement(typeId, typeName) {}

  // The category's colour when the markup is drawn at all: a view, a category, and that
  // category visible; null otherwise.
  const DLColor* DrawingColor(ZODRenderer* renderer) const;
  bool HasAreaCategory() const;
  // The sum of the distances between consecutive points, and back to the first when closed.
  double PathLength(bool closed) const;
  // An open (line, polyline) or closed (polygon) outline with its pick shape, leader, markers
  // and label.
  void DrawMeasuredOutline(ZODRenderer& renderer, float scale, const DLColor& color, bool closed);
  // The category colour and, for an area category, the tint and shade of its fills.
  void CollectAreaColors(RedlineColorSet& colors) const;
  // The fill of a filled area: the category colour, inverted while measurements are inverted.
  DLColor AreaFillColor(const DLColor& color) const;
  void FillAreaValues(RedlineMeasureValues& values);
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
  void Draw(ZODRenderer* renderer, float scale) override;
  void RecomputeLength() override;
  bool CollectMeasureValues(RedlineMeasureValues& values) override;
  bool CollectColors(RedlineColorSet& colors) const override;
};

class CRedlineMeasurePolylineElement : public CRedlineMeasurePointsElement {
 public:
  CRedlineMeasurePolylineElement() : CRedlineMeasurePointsElement(kRedlineMeasurePolyline, u"MeasurePolyline") {}
  void Draw(ZODRenderer* renderer, float scale) override;
  void RecomputeLength() override;
  bool CollectMeasureValues(RedlineMeasureValues& values) override;
  bool CollectColors(RedlineColorSet& colors) const override;
};

class CRedlineMeasurePolygonElement : public CRedlineMeasureAreaElement {
 public:
  CRedlineMeasurePolygonElement() : CRedlineMeasureAreaElement(kRedlineMeasurePolygon, u"MeasurePolygon") {}
  bool UsesHighlightFill() const override { return true; }
  void Draw(ZODRenderer* renderer, float scale) override;
  // Also a rectangle's copy is a polygon.
  std::unique_ptr<CRedlineElement> Clone() const override;
  void RecomputeLength() override;
  // 0 for a crossed outline.
  void RecomputeArea() override;
  bool CollectMeasureValues(RedlineMeasureValues& values) override;
  bool CollectColors(RedlineColorSet& colors) const override;
};

class CRedlineMeasureRectangleElement : public CRedlineMeasurePolygonElement {
 public:
  CRedlineMeasureRectangleElement() { BecomeType(kRedlineMeasureRectangle, u"MeasureRectangle", true); }
};

// A circle of centre (point 0) and a point on it (point 1).
class CRedlineMeasureCircleElement : public CRedlineMeasureAreaElement {
 public:
  CRedlineMeasureCircleElement() : CRedlineMeasureAreaElement(kRedlineMeasureCircle, u"MeasureCircle") {}
  void Draw(ZODRenderer* renderer, float scale) override;
  void ComputeBounds(DLRect& bounds) override;
  void ExtendWorldBounds(DLRect& bounds, bool& started) override;
  // Anchor on the circle; an area's label halfway to the centre, a length's outside.
  void ComputeLeaderPoints() override;
  // The point of the circle towards the label.
  void UpdateLeaderAnchor() override;
  void RecomputeLength() override;
  void RecomputeArea() override;
  bool CollectMeasureValues(RedlineMeasureValues& values) override;
  bool CollectColors(RedlineColorSet& colors) const override;
  // The whole circle as a 101-point curve.
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override;
};

// A count marker: always drawn solid, without a leader; moving its point measures nothing new.
class CRedlineMeasureCountElement : public CRedlineMeasurePointsElement {
 public:
  CRedlineMeasureCountElement() : CRedlineMeasurePointsElement(kRedlineMeasureCount, u"MeasureCount") {
    properties_.Edit().DrawStyle = kDrawSolid;
  }

  RedlineDrawStyle GetDrawStyle() const override { return kDrawSolid; }
  bool IsLeaderShown() const override { return false; }
  void MovePoint(const DLPoint& world, int index) override { CRedlineElement::MovePoint(world, index); }
  void Draw(ZODRenderer* renderer, float scale) override;
  // The count of the category's markups that are not deleted; nothing without a category.
  bool CollectMeasureValues(RedlineMeasureValues& values) override;
  bool CollectColors(RedlineColorSet& colors) const override;
  // The common attributes, the points and the scale.
  void XmlWrite(CXMLElement& parent) const override;
  bool XmlRead(const CXMLElement& element) override;
  // A POLYLINE through the marker positions.
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override;
};

}  // namespace OXU
