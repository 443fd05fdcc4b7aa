// A group that also answers the page-wide queries: extents, visible extents under a layer
// table, text, text ranges, hyperlinks and colours. Every page holds one as its main list,
// and one for every block definition.
#pragma once

#include "displaylist/elements/ZODElementGroup.h"

namespace OXU {

class ZODLayerVisibilityTable;

class ZODDisplayList : public ZODElementGroup {
 public:
  ZODDisplayList() : ZODElementGroup(TypeCode::kDisplayList) {}

  bool GetExtents(DLRect& extents, const DLMatrix* matrix) override;
  void AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix,
                         const ZODElement* block) override;
  bool HasTransparency() override;
  void AppendText(DLString& text) override;
  void FindTextInRectangle(const DLRect& rect, int& runningIndex, std::vector<int>& runStarts,
                           std::vector<int>& runEnds) override;
  void FindTextInPolygon(const DLPoint* points, int count, const DLRect& bounds,
                         int& runningIndex, std::vector<int>& runStarts,
                         std::vector<int>& runEnds) override;
  void AppendToTextIndex(ZODTextIndexBuilder& builder) override;
  void CollectHyperLinks(std::vector<DLHyperLinkEntry>& links, const DLMatrix* matrix) override;
  bool CollectColors(ZODColorSet& colors) override;

  // Four corners per text element that the range touches; answers how many touched it.
  virtual int CollectTextRangeOutlines(CPointList& points, int& runningIndex, int first,
                                       int last);
  // The union of the extents of the drawing records only.
  virtual bool GetDrawableExtents(DLRect& extents, const DLMatrix* matrix);
  // What the page draws inside the view, clipped by its clip records.
  virtual bool GetVisibleExtents(DLRect& extents, const DLRect& view,
                                 const ZODLayerVisibilityTable* layers);
  // A page that is just one embedded colour raster gives that raster's image and matrix.
  bool GetSingleEmbeddedRaster(CRasterImage*& image, DLMatrix& matrix);

 private:
  bool UnionOfExtents(DLRect& extents, const DLMatrix* matrix, bool drawablesOnly);
};

}  // namespace OXU
