// Markups along a list of points: polylines, squiggles (free-hand strokes), polygons and
// highlights, with the non-editable twins that tools create from document text.
#pragma once

#include "geometry/CEvaluatableLoop.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

// The XML form polylines, polygons and highlights share: the common attributes and the points
// through the element matrix; read back with an identity matrix.
void WritePointShapeXml(const CRedlineElement& element, CXMLElement& parent);
bool ReadPointShapeXml(CRedlineElement& element, const CXMLElement& xml);

class CRedlinePolyLineElement : public CRedlineElement {
 public:
  CRedlinePolyLineElement() : CRedlineElement(kRedlinePolyline, u"Polyline") {}
  void Draw(ZODRenderer* renderer, float scale) override;
  // The common keywords and the point list, mapped to world units.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  void XmlWrite(CXMLElement& parent) const override { WritePointShapeXml(*this, parent); }
  bool XmlRead(const CXMLElement& element) override { return ReadPointShapeXml(*this, element); }
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override { WriteDxfPoints(file, layerName); }
};

class CRedlineNonEditPolylineElement : public CRedlinePolyLineElement {
 public:
  CRedlineNonEditPolylineElement() { BecomeType(kRedlineNonEditPolyline, u"NonEditPolyline", false); }
  bool CanEditPoints() const override { return false; }
};

// A free-hand stroke: a chain of cubic Bezier pieces whose control points are the stored points
// 3k .. 3k + 3; points after the last whole piece are kept but not drawn.
class CRedlineSquigleElement : public CRedlineElement {
 public:
  CRedlineSquigleElement() : CRedlineElement(kRedlineSquigle, u"Squigle") {}

  void Draw(ZODRenderer* renderer, float scale) override;
  std::unique_ptr<CRedlineElement> Clone() const override;
  void XmlWrite(CXMLElement& parent) const override { WritePointShapeXml(*this, parent); }
  bool XmlRead(const CXMLElement& element) override;
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override { WriteDxfPoints(file, layerName); }
  void MrkToWorldPoints() override;

  // Replaces the points (repeats dropped) and builds the curve from the points as given.
  virtual void SetControlPoints(const DLPoint* points, int count);
  const CEvaluatableLoop& GetCurve() const { return curve_; }

 private:
  void BuildCurve(const DLPoint* points, int count);

  CEvaluatableLoop curve_;
};

class CRedlineNonEditSquigleElement : public CRedlineSquigleElement {
 public:
  CRedlineNonEditSquigleElement() { BecomeType(kRedlineNonEditSquigle, u"NonEditSquigle", false); }
  bool CanEditPoints() const override { return false; }
};

// A filled or outlined closed outline; with draw style "hide" it is a hide area drawn before
// the other markups.
class CRedlinePolygonElement : public CRedlineElement {
 public:
  CRedlinePolygonElement() : CRedlineElement(kRedlinePolygon, u"Polygon") { closed_ = true; }

  void Draw(ZODRenderer* renderer, float scale) override;
  bool IsDrawnAsMarkup() const override { return GetDrawStyle() != kDrawHide; }
  bool IsHideArea() const override { return GetDrawStyle() == kDrawHide; }
  // Hollow and solid outlines draw in their colour, highlights answer true, hide areas draw in
  // no colour of their own.
  bool CollectColors(RedlineColorSet& colors) const override;
  bool UsesHighlightFill() const override { return GetDrawStyle() == kDrawHighlight; }
  // As a polyline; a "RECT" record is the four corners of its extents.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  void XmlWrite(CXMLElement& parent) const override { WritePointShapeXml(*this, parent); }
  bool XmlRead(const CXMLElement& element) override { return ReadPointShapeXml(*this, element); }
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override { WriteDxfPoints(file, layerName); }
};

class CRedlineNonEditPolygonElement : public CRedlinePolygonElement {
 public:
  CRedlineNonEditPolygonElement() { BecomeType(kRedlineNonEditPolygon, u"NonEditPolygon", false); }
  bool CanEditPoints() const override { return false; }
};

// A translucent fill in the markup's colour; line width and style play no part.
class CRedlineHighlightElement : public CRedlineElement {
 public:
  CRedlineHighlightElement() : CRedlineElement(kRedlineHighlight, u"Highlight") { closed_ = true; }

  void Draw(ZODRenderer* renderer, float scale) override;
  bool CanEditPoints() const override { return false; }
  bool CollectColors(RedlineColorSet& /*colors*/) const override { return true; }
  bool UsesHighlightFill() const override { return true; }
  void XmlWrite(CXMLElement& parent) const override { WritePointShapeXml(*this, parent); }
  bool XmlRead(const CXMLElement& element) override { return ReadPointShapeXml(*this, element); }
};

// The colours of a shape by its draw style: the outline colour for hollow and solid, none for
// a highlight (answered true) or a hide area.
bool CollectShapeColors(const CRedlineElement& element, RedlineColorSet& colors);

// Whether a hide area shows its thin dotted outline: when printed with outlines asked for, or
// when selected on screen.
bool ShowsHideOutline(const CRedlineElement& element, ZODRenderer& renderer);

}  // namespace OXU
