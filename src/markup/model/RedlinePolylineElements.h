// Markups along a list of points: polylines, squiggles (free-hand strokes), polygons and
// highlights, with the non-editable twins that tools create from document text.
#pragma once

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
  // The common keywords and the point list, mapped to world units.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  void XmlWrite(CXMLElement& parent) const override { WritePointShapeXml(*this, parent); }
  bool XmlRead(const CXMLElement& element) override { return ReadPointShapeXml(*this, element); }
};

class CRedlineNonEditPolylineElement : public CRedlinePolyLineElement {
 public:
  CRedlineNonEditPolylineElement() { BecomeType(kRedlineNonEditPolyline, u"NonEditPolyline", false); }
};

class CRedlineSquigleElement : public CRedlineElement {
 public:
  CRedlineSquigleElement() : CRedlineElement(kRedlineSquigle, u"Squigle") {}
};

class CRedlineNonEditSquigleElement : public CRedlineSquigleElement {
 public:
  CRedlineNonEditSquigleElement() { BecomeType(kRedlineNonEditSquigle, u"NonEditSquigle", false); }
};

// A filled or outlined closed outline; with draw style "hide" it is a hide area drawn before
// the other markups.
class CRedlinePolygonElement : public CRedlineElement {
 public:
  CRedlinePolygonElement() : CRedlineElement(kRedlinePolygon, u"Polygon") { closed_ = true; }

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
};

class CRedlineNonEditPolygonElement : public CRedlinePolygonElement {
 public:
  CRedlineNonEditPolygonElement() { BecomeType(kRedlineNonEditPolygon, u"NonEditPolygon", false); }
};

class CRedlineHighlightElement : public CRedlineElement {
 public:
  CRedlineHighlightElement() : CRedlineElement(kRedlineHighlight, u"Highlight") { closed_ = true; }

  bool CollectColors(RedlineColorSet& /*colors*/) const override { return true; }
  bool UsesHighlightFill() const override { return true; }
  void XmlWrite(CXMLElement& parent) const override { WritePointShapeXml(*this, parent); }
  bool XmlRead(const CXMLElement& element) override { return ReadPointShapeXml(*this, element); }
};

// The colours of a shape by its draw style: the outline colour for hollow and solid, none for
// a highlight (answered true) or a hide area.
bool CollectShapeColors(const CRedlineElement& element, RedlineColorSet& colors);

}  // namespace OXU
