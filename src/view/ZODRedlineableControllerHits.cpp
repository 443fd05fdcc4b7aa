// The view's search hits and the markup view's markup hits exchanged as selection groups, so
// that a host can keep them and hand them back.
#include <algorithm>

#include "displaylist/document/SelectionGroup.h"
#include "displaylist/document/ZODDocument.h"
#include "view/IRedlineableView.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODView.h"

namespace OXU {

namespace {

// These bits combine: 3 exports colour and text, 7 adds the range. A range bit joined by one above
// 0x7FFF, as in 0x8004, gives a range on a page instead of one in the whole document.
constexpr int kHitColour = 1;
constexpr int kHitText = 2;
constexpr int kHitRange = 4;
// Any flag above these asks for page ranges.
constexpr int kDocumentRangeFlags = 0x7FFF;

}  // namespace

// Emptied before the checks, the group holds nothing from an earlier export even when 0 is
// returned. Otherwise each hit adds one selection, whatever the flags, and the result is the
// number of hits.
int ZODRedlineableController::ExportHits(const std::vector<ZODTextHighlight>& hits, SelectionGroup& group, int flags,
                                         int pageOffset) {
  group.Reset();
  ZODDocument* document = GetDocument();
  if (flags == 0 || GetView() == nullptr || document == nullptr || hits.empty()) return 0;
  for (const ZODTextHighlight& hit : hits) {
    DLString content;
    if ((flags & kHitText) != 0) document->GetTextOfRange(hit.page, content, hit.first, hit.last);
    std::optional<DLColor> colour;
    if ((flags & kHitColour) != 0) colour = hit.colour;
    SelectionRange range;
    // `last` is the hit's final character, not the one after it: 10 to 14 is a length of 5.
    const int length = hit.last - hit.first + 1;
    if ((flags & kHitRange) != 0) {
      // Only page ranges carry `pageOffset`: page 2 with offset 10 is exported as 12, and
      // ImportHits takes the 10 off again. A document range starts at the character's offset in
      // the whole text and needs no page.
      range = (flags & ~kDocumentRangeFlags) != 0
                  ? SelectionRange::OnPage(hit.page + pageOffset, hit.first, length)
                  : SelectionRange::InDocument(document->GetTextIndex()->PageToGlobalOffset(hit.page, hit.first), length);
    }
    group.GetSelections().emplace_back(content, range, colour);
  }
  return static_cast<int>(hits.size());
}

int ZODRedlineableController::ExportSearchHits(SelectionGroup& group, int flags, int pageOffset) {
  // Without a view the empty list goes through ExportHits, which still resets the group.
  const std::vector<ZODTextHighlight> none;
  return ExportHits(GetView() != nullptr ? GetView()->GetHighlights() : none, group, flags, pageOffset);
}

int ZODRedlineableController::ExportMarkupHits(SelectionGroup& group, int flags, int pageOffset) {
  if (redlineableView_ == nullptr) {
    group.Reset();
    return 0;
  }
  return ExportHits(redlineableView_->GetMarkupTextHighlights(), group, flags, pageOffset);
}

// False means that there is no view or document. A group without usable ranges still gives true
// with nothing added, which is what lets the Clear methods work.
bool ZODRedlineableController::ImportHits(const SelectionGroup& group, int pageOffset, std::vector<ZODTextHighlight>& hits) {
  ZODDocument* document = GetDocument();
  if (GetView() == nullptr || document == nullptr) return false;
  ZODTextIndex* index = document->GetTextIndex();
  for (const Selection& selection : group.GetSelections()) {
    const DLColor colour = selection.GetColour().value_or(group.GetDefaultColour());
    const SelectionRange& range = selection.GetRange();
    if (range.IsEmpty()) continue;
    ZODTextHighlight hit;
    if (!range.IsOnPage()) {
      std::vector<int> pages, starts, ends;
      // A range across a page break becomes one hit per page. The end handed over is the character
      // after the last, as are the ends that come back, hence the 1 taken off each for the hit.
      index->SplitRangeByPage(range.GetStart(), range.GetStart() + range.GetLength(), pages, starts, ends);
      for (size_t i = 0; i < pages.size(); ++i) {
        hit.Set(pages[i], starts[i], ends[i] - 1, colour);
        hits.push_back(hit);
      }
      continue;
    }
    const int page = range.GetPage() - pageOffset;
    if (page < 0 || page >= document->GetPageCount()) continue;
    // On a page without text this is -1, so a range starting at 0 is skipped. On a page of 100
    // characters, start 95 with length 10 is cut from 104 to 99.
    const int lastCharacter = index->GetPageTextLength(page) - 1;
    if (range.GetStart() > lastCharacter) continue;
    hit.Set(page, range.GetStart(), std::min(range.GetStart() + range.GetLength() - 1, lastCharacter), colour);
    hits.push_back(hit);
  }
  return true;
}

void ZODRedlineableController::ImportSearchHits(const SelectionGroup& group, int pageOffset) {
  std::vector<ZODTextHighlight> hits;
  if (!ImportHits(group, pageOffset, hits)) return;
  // The imported hits replace those shown; they are not added to them.
  GetView()->SetHighlights(hits, true, false);
  RedrawView(false);
}

void ZODRedlineableController::ImportMarkupHits(const SelectionGroup& group, int pageOffset) {
  std::vector<ZODTextHighlight> hits;
  if (redlineableView_ == nullptr || !ImportHits(group, pageOffset, hits)) return;
  redlineableView_->SetMarkupTextHighlights(hits);
  RedrawView(false);
}

// An empty group imports as an empty list, and setting that list removes the hits shown.
void ZODRedlineableController::ClearSearchHits() { ImportSearchHits(SelectionGroup(), 0); }

void ZODRedlineableController::ClearMarkupHits() { ImportMarkupHits(SelectionGroup(), 0); }

}  // namespace OXU
