// Burning a blockout into a page: the covered content leaves the page, the area is filled, and
// what the document keeps of the page's text elsewhere (its text index entry, bookmark names
// taken from it) is made again from what is left, so that no copy of the covered text stays.
#include <memory>
#include <vector>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODTableDefineBrush.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/CLoopAnalyzer.h"

namespace OXU {

namespace {

constexpr int kQuadPoints = 4;
// The fill draws on no layer and copies its colour, whatever state the page's last records left.
constexpr int32_t kNoLayer = -1;
constexpr int32_t kCopyPen = 13;
// The fill's brush: a handle of its own, beyond those loaders number from 1.
constexpr int32_t kBlockoutBrushHandle = 0x7FFFFF00;

PointLoopList QuadLoops(const DLPoint* points, int count) {
  PointLoopList loops;
  for (int q = 0; q + kQuadPoints <= count; q += kQuadPoints) {
    PointLoop loop;
    for (int i = 0; i < kQuadPoints; ++i) loop.push_back(DLDoublePoint{points[q + i].x, points[q + i].y});
    loops.push_back(std::move(loop));
  }
  return loops;
}

// The outlines to fill: the outline quadrilaterals less the peek-through ones.
PointLoopList BlockoutArea(const DLPoint* points, int outlineCount, int peekCount) {
  PointLoopList outline = QuadLoops(points, outlineCount);
  if (peekCount < kQuadPoints) return outline;
  CLoopAnalyzer analyzer(outline, QuadLoops(points + outlineCount, peekCount));
  return analyzer.Analyze(LoopOperation::Difference) ? analyzer.TakeResultLoops() : PointLoopList();
}

void FillArea(ZODPage& page, const PointLoopList& area, const DLColor& colour) {
  int32_t layer = kNoLayer;
  page.InsertRecordBeforeEnd(TypeCode::kSetLayer, &layer);
  int32_t rop = kCopyPen;
  page.InsertRecordBeforeEnd(TypeCode::kROPCode, &rop);
  DLInsertBrush brush{};
  brush.brushType = ZODTableDefineBrush::kSolid;
  brush.color[0] = colour.red;
  brush.color[1] = colour.green;
  brush.color[2] = colour.blue;
  brush.handle = kBlockoutBrushHandle;
  page.InsertRecordBeforeEnd(TypeCode::kDefineBrush, &brush);
  page.InsertRecordBeforeEnd(TypeCode::kBrush, &brush.handle);
  for (const PointLoop& loop : area) {
    std::vector<DLPoint> points;
    for (const DLDoublePoint& p : loop) points.push_back(DLPoint{static_cast<float>(p.x), static_cast<float>(p.y)});
    if (points.size() < 3) continue;
    const DLInsertFlaggedPoints record{0, static_cast<int32_t>(points.size()), points.data()};
    page.InsertRecordBeforeEnd(TypeCode::kPolygon, const_cast<DLInsertFlaggedPoints*>(&record));
  }
}

bool Contains(const DLString& text, const DLString& part) {
  return part.GetLength() > 0 && text.Find(part.GetData()) >= 0;
}

// Bookmarks of the page named after text the burn took away take the page's label instead.
void RenameBurntBookmarks(const std::vector<std::unique_ptr<ZODBookMark>>& marks, int page, const DLString& before,
                          const DLString& after, const DLString& label) {
  for (const auto& mark : marks) {
    if (mark->page == page && Contains(before, mark->name) && !Contains(after, mark->name)) mark->name = label;
    RenameBurntBookmarks(mark->GetChildren(), page, before, after, label);
  }
}

}  // namespace

bool ZODDocument::BurnInBlockout(int page, const DLPoint* points, int outlineCount, int peekCount,
                                 bool& rasterRemoved, bool& vectorRemoved, const DLColor& colour) {
  rasterRemoved = vectorRemoved = false;
  if (!points || outlineCount < kQuadPoints || peekCount < 0) return false;
  ZODPage* content = GetPage(page);
  if (!content) return false;
  DLString before;
  content->GetText(before);
  const ZODBurnResult burnt = BurnAreas(*content, points, outlineCount, peekCount);
  if (burnt.refused) return false;
  rasterRemoved = burnt.rasterRemoved;
  vectorRemoved = burnt.vectorRemoved;
  FillArea(*content, BlockoutArea(points, outlineCount, peekCount), colour);
  RebuildPageText(page);
  DLString after;
  content->GetText(after);
  DLString label;
  GetPageLabel(label, page);
  RenameBurntBookmarks(GetBookMarkTree().GetTopLevel(), page, before, after, label);
  // The page now differs from any file it was read from: it stays in memory until written.
  slots_[page].file.Empty();
  slots_[page].linkShifts.clear();
  slots_[page].sourcePage = -1;
  return true;
}

}  // namespace OXU
