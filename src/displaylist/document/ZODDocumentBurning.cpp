// Burning a blockout into a page: the covered content leaves the page, the area is filled, and
// what the document keeps of the page's text elsewhere (its text index entry, page and bookmark
// names) is made again without what was taken, so that no copy of the covered text stays.
#include <algorithm>
#include <memory>
#include <vector>

#include "displaylist/document/BurntWords.h"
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

// Erases text of the page; what it took, split at white space. Erased characters keep their
// places until the page's text is made again, so the two texts line up.
template <typename Erase>
std::vector<DLString> PiecesErasedBy(ZODPage& page, Erase&& erase) {
  DLString before;
  page.GetText(before);
  erase();
  DLString after;
  page.GetText(after);
  return BurntPieces(before, after);
}

// The texts a bookmark carries lose what the burn took; a name left empty becomes the label of
// the page it leads to.
void BurnBookmarks(ZODDocument& document, const std::vector<std::unique_ptr<ZODBookMark>>& marks,
                   const std::vector<DLString>& pieces) {
  for (const auto& mark : marks) {
    for (DLString* text : {&mark->name, &mark->metadata, &mark->link, &mark->author}) RemoveBurntPieces(*text, pieces);
    if (mark->name.GetLength() == 0) document.GetPageLabel(mark->name, mark->page);
    BurnBookmarks(document, mark->GetChildren(), pieces);
  }
}

}  // namespace

bool ZODDocument::BurnInBlockout(int page, const DLPoint* points, int outlineCount, int peekCount,
                                 bool& rasterRemoved, bool& vectorRemoved, const DLColor& colour) {
  rasterRemoved = vectorRemoved = false;
  if (!points || outlineCount < kQuadPoints || peekCount < 0) return false;
  ZODPage* content = GetPage(page);
  if (!content) return false;
  ZODBurnResult burnt;
  const std::vector<DLString> pieces =
      PiecesErasedBy(*content, [&] { burnt = BurnAreas(*content, points, outlineCount, peekCount, colour.ToColorRef()); });
  if (burnt.refused) return false;
  rasterRemoved = burnt.rasterRemoved;
  vectorRemoved = burnt.vectorRemoved;
  FillArea(*content, BlockoutArea(points, outlineCount, peekCount), colour);
  RebuildPageText(page);
  BurnNames(pieces);
  // The page now differs from any file it was read from: it stays in memory until written.
  slots_[page].file.Empty();
  slots_[page].linkShifts.clear();
  slots_[page].sourcePage = -1;
  return true;
}

bool ZODDocument::RemoveTextRange(int page, int first, int last) {
  ZODPage* content = GetPage(page);
  if (!content) return false;
  BurnNames(PiecesErasedBy(*content, [&] { content->EraseText(first, last); }));
  // Read again, the page would have its text back.
  KeepPageLoaded(page);
  return true;
}

void ZODDocument::BurnPageLinks(ZODPage& page, const std::vector<DLString>& pieces) {
  page.GetDisplayList().RewriteLinkTexts([&](DLString& text) { return RemoveBurntPieces(text, pieces); });
}

void ZODDocument::NoteBurntWords(const std::vector<DLString>& pieces) {
  for (const DLString& piece : pieces) {
    const bool known = std::any_of(burntWords_.begin(), burntWords_.end(),
                                   [&](const DLString& word) { return word.CompareNoCase(piece.GetData()) == 0; });
    if (!known) burntWords_.push_back(piece);
  }
  // A link elsewhere on the page, or on another page, may still name what the burn took.
  for (PageSlot& slot : slots_)
    if (slot.page) BurnPageLinks(*slot.page, pieces);
}

void ZODDocument::NoteTextToBurn(int page, int first, int last) {
  DLString text;
  GetTextOfRange(page, text, first, last);
  NoteBurntWords(PiecesOf(text));
}

void ZODDocument::BurnNames(const std::vector<DLString>& pieces) {
  if (pieces.empty()) return;
  NoteBurntWords(pieces);
  // A name shorter than a piece cannot hold it.
  const bool namesMayHoldPieces = std::any_of(pieces.begin(), pieces.end(), [this](const DLString& piece) {
    return piece.GetLength() > 0 && piece.GetLength() <= longestPageName_;
  });
  for (int page = 0; namesMayHoldPieces && page < GetPageCount(); ++page) RemoveBurntPieces(slots_[page].name, pieces);
  BurnBookmarks(*this, GetBookMarkTree().GetTopLevel(), pieces);
}

}  // namespace OXU
