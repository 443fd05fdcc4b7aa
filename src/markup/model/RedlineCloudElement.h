// The cloud: a closed outline stroked as a chain of bumps. Only the polygon is stored; the
// renderer's cloud line style makes the bumps, sized from the perimeter and repeatable per
// markup by a seed taken from its GUID. A simple cloud is made from a rectangle and its points
// are not editable.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineCloudElement : public CRedlineElement {
 public:
  CRedlineCloudElement() : CRedlineElement(kRedlineCloud, u"Cloud") { closed_ = true; }

  // The device rectangle of the drawn cloud with its bumps.
  RECT GetBounds() const override { return ownBounds_; }
  // A simple cloud (a rectangle) has no points to edit.
  bool CanEditPoints() const override { return !simple_; }
  void Draw(ZODRenderer* renderer, float scale) override;
  // The outline's bounds grown by the bumps.
  void ComputeBounds(DLRect& bounds) override;
  std::unique_ptr<CRedlineElement> Clone() const override;
  void XmlWrite(CXMLElement& parent) const override;
  bool XmlRead(const CXMLElement& element) override;
  // The record's rectangle, shrunk so that the bumps stay near it, as a simple cloud.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  // The polygon without bumps.
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override { WriteDxfPoints(file, layerName); }

  bool IsSimple() const { return simple_; }
  void SetSimple(bool simple) { simple_ = simple; }
  // The bump size in world units: a thirtieth of the perimeter, through the element matrix.
  float GetWorldBumpSize() const;

 protected:
  bool simple_ = false;
  RECT ownBounds_{0, 0, 0, 0};
};

}  // namespace OXU
