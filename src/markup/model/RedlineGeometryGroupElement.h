// A group of member geometries (the outlines of document text that a tool marks, X-outs and
// other compound shapes), each with a kind and a number of points taken in order from the
// markup's point list. A fixed group is locked: it cannot be moved, reshaped, restyled or
// copied; only its colour, hyperlink and comment still change.
#pragma once

#include <vector>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

enum RedlineGeometryKind : int32_t {
  kGeometryPolyline = 1,
  kGeometryPolygon = 2,
  kGeometryInvisiblePolygon = 3,
  kGeometryHighlightPolygon = 4,
};

class CRedlineGeometryGroupElement : public CRedlineElement {
 public:
  CRedlineGeometryGroupElement() : CRedlineElement(kRedlineGeometryGroup, u"GeometryGroup") {}

  virtual int GetGeometryCount() const { return static_cast<int>(kinds_.size()); }
  // 0 for an index outside the list.
  virtual int32_t GetGeometryPointCount(int index) const;
  // -1 for an index outside the list.
  virtual int32_t GetGeometryKind(int index) const;
  void AddGeometry(int32_t kind, int32_t pointCount);
  // Joins highlight rectangles of four points that share an edge with the one before.
  void MergeAdjacentHighlightQuads();

  bool IsFixed() const { return fixed_; }
  // Locks the group: colour, hyperlink and comment remain editable, the line turns solid and
  // the group can no longer be copied.
  void Fix();

  void Reset() override;
  void Draw(ZODRenderer* renderer, float scale) override;
  // Null for a fixed group.
  std::unique_ptr<CRedlineElement> Clone() const override;
  void Move(float dx, float dy) override;
  void Resize(const DLPoint& anchor, DLVector& axis, DLVector& cross) override;
  void Rotate(const DLPoint& centre, float radians) override;
  void MovePoint(const DLPoint& world, int index) override;
  void SetElementToWorldMatrix(const DLMatrix& matrix) override;
  void SetLineWidth(float value) override;
  void SetLineStyle(RedlineLineStyle value) override;
  void SetDrawStyle(RedlineDrawStyle value) override;
  bool CanResize() const override { return !fixed_; }
  bool CanRotate() const override { return !fixed_; }
  bool CanEditPoints() const override { return false; }
  bool UsesHighlightFill() const override;
  // Every property of the type is written, also for a fixed group.
  void XmlWrite(CXMLElement& parent) const override;
  bool XmlRead(const CXMLElement& element) override;
  // An X-out: the two diagonals of the record's rectangle.
  bool ReadMrk(ILegacyMarkupRecord& record, int flavour) override;
  // One open polyline per geometry, whatever its kind.
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override;

 private:
  // The first point and the count of each geometry, cut to the points that exist.
  template <typename Visit>
  void ForEachGeometry(Visit visit) const;

  std::vector<int32_t> kinds_;
  std::vector<int32_t> pointCounts_;
  bool fixed_ = false;
};

}  // namespace OXU
