// The ellipse (closed) and the arc built on it (open: always an outline in its colour). Both
// are the circle through three points (start, middle, end), placed by the element matrix, which
// may scale x and y differently: that is what makes the circle an ellipse on the page. The
// matrix therefore travels with them in files.
#pragma once

#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

// The arc through three points (a full turn when asked); false for collinear points.
bool BuildThreePointArc(const DLPoint* points, bool fullTurn, CEvaluatableElipticalArcSegment& out);
// The 101-point DXF curve through three points of the markup (element coordinates): a full turn
// that ends exactly on its first point, or the arc from start to end; SOLID when asked.
void WriteArcDxf(const CRedlineElement& element, const DLPoint* points, OXU_FILE* file, const DLString& layerName,
                 bool fullTurn, bool solid);

class CRedlineEllipseElement : public CRedlineElement {
 public:
  CRedlineEllipseElement() : CRedlineElement(kRedlineEllipse, u"Ellipse") { closed_ = true; }

  void Draw(ZODRenderer* renderer, float scale) override;
  // The curve's own bounds, grown by half the pen.
  void ComputeBounds(DLRect& bounds) override;
  void ExtendWorldBounds(DLRect& bounds, bool& started) override;
  bool CanEditPoints() const override { return false; }
  // Only a true ellipse can be a hide area or a highlight; an arc is neither.
  bool IsDrawnAsMarkup() const override { return !IsHideArea(); }
  bool IsHideArea() const override { return IsFullTurn() && GetDrawStyle() == kDrawHide; }
  bool CollectColors(RedlineColorSet& colors) const override;
  bool UsesHighlightFill() const override { return IsFullTurn() && GetDrawStyle() == kDrawHighlight; }
  // The record's rectangle: a circle about the origin scaled and moved into it.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  // The older format's units join the matrix instead of moving the points.
  void MrkToWorldPoints() override;
  void XmlWrite(CXMLElement& parent) const override;
  bool XmlRead(const CXMLElement& element) override;
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override;

 protected:
  bool IsFullTurn() const { return GetTypeId() == kRedlineEllipse; }
  // The record's rectangle as the matrix of a circle of radius 5000 about the origin.
  void ReadMrkCircle(ILegacyMarkupRecord& record);
};

class CRedlineArcElement : public CRedlineEllipseElement {
 public:
  CRedlineArcElement() {
    BecomeType(kRedlineArc, u"Arc", true);
    closed_ = false;
  }

  // At most three points.
  void AddPoint(const DLPoint& point) override;
  bool CanEditPoints() const override { return true; }
  bool CollectColors(RedlineColorSet& colors) const override {
    colors.insert(*GetColor());
    return false;
  }
  // The rectangle and the "SPAN" angles; without "SPAN" a full turn.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
};

}  // namespace OXU
