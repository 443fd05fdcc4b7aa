// Burning a blockout into a page: the covered content leaves the page, the area is filled, and
// what the document keeps of the page's text elsewhere (its text index entry, page and bookmark
// names, page links) is made again without what was taken, so that no copy of the covered text
// stays. The texts beside the pages are rid of the burnt words when they are next asked for,
// each once however many burns came before: a redaction burns once for each hit.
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
// places until their runs are closed, so the two texts line up.
template <typename Erase>
std::vector<DLString> PiecesErasedBy(ZODPage& page, Erase&& erase) {
  DLString before;
  page.GetText(before);
  erase();
  DLString after;
  page.GetText(after);
  return BurntPieces(before, after);
}

// The texts a bookmark carries lose the burnt words; a name left empty becomes the label of
// the page it leads to.
void BurnBookmarks(ZODDocument& document, const std::vector<std::unique_ptr<ZODBookMark>>& marks,
                   const BurntWordSet& words) {
  for (const auto& mark : marks) {
    for (DLString* text : {&mark->name, &mark->metadata, &mark->link, &mark->author}) words.RemoveFrom(*text);
    if (mark->name.GetLength() == 0) document.GetPageLabel(mark->name, mark->page);
    BurnBookmarks(document, mark->GetChildren(), words);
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
  CloseErasedText(page);
  NoteBurntWords(pieces);
  // The page now differs from any file it was read from: it stays in memory until written.
  slots_[page].file.Empty();
  slots_[page].linkShifts.clear();
  slots_[page].sourcePage = -1;
  return true;
}

bool ZODDocument::RemoveTextRange(int page, int first, int last) {
  ZODPage* content = GetPage(page);
  if (!content) return false;
  NoteBurntWords(PiecesErasedBy(*content, [&] { content->EraseText(first, last); }));
  CloseErasedText(page);
  // Read again, the page would have its text back.
  KeepPageLoaded(page);
  return true;
}

void ZODDocument::CloseErasedText(int page) {
  if (page == erasedTextHeldOn_) return;
  // Each run of erased characters leaves the page as one space, so that neither the text nor the
  // page file tells how long it was.
  if (ZODPage* content = GetPage(page)) content->CloseErasedText();
  RebuildPageText(page);
}

void ZODDocument::HoldErasedText(int page) {
  LetGoErasedText();
  erasedTextHeldOn_ = page;
}

void ZODDocument::LetGoErasedText() {
  const int page = erasedTextHeldOn_;
  erasedTextHeldOn_ = -1;
  if (page >= 0) CloseErasedText(page);
}

void ZODDocument::BurnPageLinks(PageSlot& slot) {
  if (!slot.page || slot.linksBurntTo == burntWords_.Count()) return;
  slot.linksBurntTo = burntWords_.Count();
  slot.page->GetDisplayList().RewriteLinkTexts([&](DLString& text) { return burntWords_.RemoveFrom(text); });
}

void ZODDocument::NoteBurntWords(const std::vector<DLString>& pieces) {
  const size_t known = burntWords_.Count();
  burntWords_.Add(pieces);
  if (burntWords_.Count() > known) BurnIndexTexts();
}

void ZODDocument::NoteTextToBurn(int page, int first, int last) {
  DLString text;
  GetTextOfRange(page, text, first, last);
  NoteBurntWords(PiecesOf(text));
}

ZODBookMarkTree& ZODDocument::GetBookMarkTree() {
  // Every new burnt word would ask each bookmark again: they are asked once, when next needed.
  if (bookmarksBurntTo_ != burntWords_.Count()) {
    bookmarksBurntTo_ = burntWords_.Count();
    BurnBookmarks(*this, bookmarks_.GetTopLevel(), burntWords_);
  }
  return bookmarks_;
}

}  // namespace OXU
