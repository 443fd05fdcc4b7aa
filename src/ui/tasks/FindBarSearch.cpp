/*
 * Searches the whole document once, leaving the hits in the document and the search's text and
 * option flags in the store, so later steps reuse them while both still match. Prepare and Step
 * decide this through IsStoredSearch and call FindAll only when needed; Step then moves through
 * the hits by way of the controller. CollectPage builds the list's hits with their context one
 * page at a time, and the progress methods read from the store which pages that has covered.
 */
#include "ui/tasks/FindBarSearch.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "displaylist/document/ZODDocument.h"
#include "generator/CDisplayListApp.h"
#include "ui/shell/TextSearchResults.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr uint8_t kMatchCaseFlag = 1, kWholeWordFlag = 2, kExpressionFlag = 4;

DLString Context(const DLString& text, int from, int to) {
  // Clamped to the text: ten characters before a hit starting at 3 would run from -7 to 3 and
  // become 0 to 3.
  from = std::max(from, 0);
  to = std::min(to, text.GetLength());
  if (to <= from) return DLString();
  DLString part = text.Mid(from, to - from);
  part.ReplaceControlChars();
  return part;
}

}  // namespace

uint8_t FindBarSearch::OptionFlags(const FindOptions& options) {
  // Each option has its own bit, so match case with a regular expression gives 1 + 4 = 5.
  return static_cast<uint8_t>((options.matchCase ? kMatchCaseFlag : 0) | (options.wholeWord ? kWholeWordFlag : 0) |
                              (options.regularExpression ? kExpressionFlag : 0));
}

// Without match case a text differing only in letter case is the same search.
bool FindBarSearch::IsStoredSearch(const DLString& text, const FindOptions& options) const {
  // An empty stored text means no search is stored, which is how Clear forces the next search to
  // run anew.
  if (store_.searchFlag != OptionFlags(options) || store_.searchText.GetLength() == 0) return false;
  return options.matchCase ? store_.searchText.Compare(text.GetData()) == 0
                           : store_.searchText.CompareNoCase(text.GetData()) == 0;
}

// Returns false with an empty error when there is no document, and with a text in it when the
// search itself failed; Step tells the two apart by this.
bool FindBarSearch::FindAll(const DLString& text, const FindOptions& options, DLString& error) {
  ZODDocument* document = controller_.GetDocument();
  if (document == nullptr) return false;
  DLString expression;
  if (options.regularExpression) expression = text;
  else controller_.MakeSearchPattern(text, expression);
  if (options.wholeWord && !options.regularExpression) {
    // The group makes the word boundaries hold for the whole pattern: cat becomes \b(?:cat)\b. For
    // a regular expression the whole word option changes nothing here, though it still counts in
    // the stored flags.
    DLString bounded(u"\\b(?:");
    bounded += expression;
    bounded += u")\\b";
    expression = bounded;
  }
  // The expression is compiled here, before any search runs: a text that does not compile is the
  // search's error, never an exception out of the bar.
  if (!ZODTextSearchDocument::CheckExpression(expression, options.matchCase, error)) return false;
  // The old hits are dropped only once the new expression has compiled, so an invalid text leaves
  // the previous search in place.
  store_.Clear();
  std::vector<HitRecord>& hits = document->GetSearchResults();
  hits.clear();
  TextSearchQuery query;
  query.expressions.push_back(expression);
  // Hits are marked in the application's highlight colour, which the results list shows them on.
  if (const CDisplayListApp* app = controller_.GetOwner()) query.colours.push_back(app->GetColorA());
  query.matchCase = options.matchCase;
  query.findAll = true;
  document->GetTextSearchDocument()->FindText(query, hits);
  error = document->GetTextSearchDocument()->GetLastError();
  store_.searchText = text;
  store_.searchFlag = OptionFlags(options);
  return error.GetLength() == 0;
}

bool FindBarSearch::Prepare(const DLString& text, const FindOptions& options, DLString& error) {
  error.Empty();
  return IsStoredSearch(text, options) || FindAll(text, options, error);
}

FindStep FindBarSearch::Step(const DLString& text, const FindOptions& options, FindFrom from, DLString& error) {
  error.Empty();
  ZODDocument* document = controller_.GetDocument();
  ZODView* view = controller_.GetView();
  if (document == nullptr || view == nullptr) return FindStep::kNotFound;
  // Must be read before FindAll, which stores the search and would make it look like an old one.
  const bool fresh = !IsStoredSearch(text, options);
  if (fresh && !FindAll(text, options, error)) return error.GetLength() > 0 ? FindStep::kInvalid : FindStep::kNotFound;
  if (document->GetSearchResults().empty()) return FindStep::kNotFound;
  if (from == FindFrom::kDocumentEdge) {
    // Going backward in a document of 12 pages starts on page 11, as pages count from 0.
    controller_.GotoPage(options.forward ? 0 : controller_.GetPageCount() - 1);
    view->ClearTextSelection();
  }
  const bool found = options.forward ? controller_.FindNext() : controller_.FindPrevious();
  // Hits exist but none lies further in this direction, unlike kNotFound, where the search has no
  // hits at all.
  if (!found) return FindStep::kEndOfDocument;
  return fresh ? FindStep::kFirstHit : FindStep::kFound;
}

void FindBarSearch::Clear() {
  store_.Clear();
  store_.searchText.Empty();
  store_.searchFlag = 0;
  store_.searchPage = -1;
  // The store is reset even when no document or view is there.
  if (ZODDocument* document = controller_.GetDocument()) document->GetSearchResults().clear();
  if (ZODView* view = controller_.GetView()) {
    view->ClearHighlights();
    view->ClearTextSelection();
  }
  controller_.RedrawView(true);
}

void FindBarSearch::MarkAll(bool on) {
  ZODDocument* document = controller_.GetDocument();
  ZODView* view = controller_.GetView();
  if (document == nullptr || view == nullptr) return;
  // Cleared for both values, so marking twice does not add to the old highlights.
  view->ClearHighlights();
  if (on) SetAllHighlights(*document, *view);
  controller_.RedrawView(true);
}

void FindBarSearch::SetAllHighlights(ZODDocument& document, ZODView& view) {
  std::vector<ZODTextHighlight> ranges;
  // Every record gets its own range, so a hit running over several pages is marked on each of
  // them.
  for (const HitRecord& record : document.GetSearchResults()) {
    ZODTextHighlight range;
    range.Set(record.page, record.start, record.end, record.colour);
    ranges.push_back(range);
  }
  if (!ranges.empty()) view.SetHighlights(ranges, false, false);
}

void FindBarSearch::CollectPage(int32_t page) {
  ZODDocument* document = controller_.GetDocument();
  if (document == nullptr || store_.IsPageSearched(page)) return;
  // Noted before looking for hits, because a page without any must count as searched too, or the
  // collection would never be complete.
  store_.AddSearchedPage(page);
  // The records are in page order: the page's are found by halving, past the ends of hits begun
  // on the pages before.
  const std::vector<HitRecord>& records = document->GetSearchResults();
  auto at = std::partition_point(records.begin(), records.end(),
                                 [page](const HitRecord& record) { return record.page < page; });
  while (at != records.end() && at->page == page && at->first == 0) ++at;
  // Ends here for a page with no hits or only the ends of earlier ones, before its text is
  // fetched.
  if (at == records.end() || at->page != page) return;
  DLString text;
  controller_.GetPageText(page, text, 0);
  // A hit is its first record and the records of the following pages it runs on into.
  while (at != records.end() && at->page == page) {
    // A nonzero first begins a hit: records on pages 3 and 4 with first 1 and 0 are one hit,
    // listed under page 3.
    auto end = std::find_if(at + 1, records.end(), [](const HitRecord& record) { return record.first != 0; });
    std::vector<HitRecord> runs(at, end);
    const HitRecord& first = runs.front();
    // The record's end is inclusive: 10 to 14 gives 15. A hit running on to further pages takes
    // the rest of this page's text, which leaves its following context empty.
    const int hitEnd = runs.size() == 1 ? first.end + 1 : text.GetLength();
    auto hit = std::make_unique<TextSearchHit>();
    hit->SetRuns(std::move(runs));
    hit->SetContext(Context(text, first.start - kContextLength, first.start), Context(text, first.start, hitEnd),
                    Context(text, hitEnd, hitEnd + kContextLength));
    store_.AddHit(hit);
    at = end;
  }
}

bool FindBarSearch::IsCollectionComplete() const {
  const int32_t pages = controller_.GetPageCount();
  const auto& runs = store_.GetSearchedRuns();
  // Needs a single run from page 0 to the last: of 10 pages, 0 to 9 is complete, while 0 to 3 with
  // 6 to 9 leaves a gap.
  return pages <= 0 || (runs.size() == 1 && runs.begin()->second.first == 0 && runs.begin()->second.last >= pages - 1);
}

int32_t FindBarSearch::CollectedPercent() const {
  const int32_t pages = controller_.GetPageCount();
  if (pages <= 0) return 100;
  int64_t searched = 0;
  // Runs include both ends: 0 to 3 and 6 to 7 are 4 + 2 = 6 pages, 60 percent of 10.
  for (const auto& [first, run] : store_.GetSearchedRuns()) searched += run.last - run.first + 1;
  // Rounded down, so 999 of 1000 pages still gives 99. The 64-bit sum keeps the multiplication by
  // 100 from overflowing.
  return static_cast<int32_t>(searched * 100 / pages);
}

}  // namespace OXU
