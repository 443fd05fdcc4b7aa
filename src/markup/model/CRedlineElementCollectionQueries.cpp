// The element collection's queries: finding, selecting, counting and collecting markups.
#include <algorithm>

#include "markup/model/CRedlineElementCollection.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineElementFilter.h"

namespace OXU {

// Answers lookups, counts and collections by walking elements_ from front to back, so the first
// match wins and results come in list order. GUID lookup asks the guids_ index first.
// CollectSelected defines what counts as selected (present, visible and selected), and the
// selection counts, bounds, visits and common properties build on it. Output containers are
// appended to without being cleared, and the raw pointers handed out stay owned by the list.
// SelectInRect is the one method here that changes the selection.
CRedlineElement* CRedlineElementCollection::FindById(int32_t id) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element != nullptr && element->GetSequenceId() == id) return element.get();
  }
  return nullptr;
}

CRedlineElement* CRedlineElementCollection::FindByGuid(const GUID& guid) const {
  const RedlineGuidIndex::Holders* holders = guids_.Find(guid);
  if (holders == nullptr) return nullptr;
  // The index alone settles the usual case of one holder. It says nothing used here about list
  // order, so several holders need the walk below.
  if (holders->size() == 1) return holders->front();
  // A GUID held twice: the one earlier in the list.
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (std::find(holders->begin(), holders->end(), element.get()) != holders->end()) return element.get();
  }
  return nullptr;
}

CRedlineElement* CRedlineElementCollection::GetFirstSelected() const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    // Visibility is part of the test: an element that still carries its selected flag but is not
    // visible is passed over.
    if (element != nullptr && IsVisible(*element) && element->IsSelected()) return element.get();
  }
  return nullptr;
}

void CRedlineElementCollection::CollectSelected(std::vector<CRedlineElement*>& out) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element != nullptr && IsVisible(*element) && element->IsSelected()) out.push_back(element.get());
  }
}

int CRedlineElementCollection::CountSelected() const {
  std::vector<CRedlineElement*> selected;
  CollectSelected(selected);
  return static_cast<int>(selected.size());
}

// Movable here means that IsCopyable() holds for a selected element.
int CRedlineElementCollection::CountSelectedMovable() const {
  std::vector<CRedlineElement*> selected;
  CollectSelected(selected);
  return static_cast<int>(std::count_if(selected.begin(), selected.end(), [](const CRedlineElement* e) { return e->IsCopyable(); }));
}

// A typeId of 0 matches every type. The test is IsSuppressed(), not IsVisible(), so this count can
// differ from what the visibility-based queries report.
int CRedlineElementCollection::CountElements(int32_t typeId, bool selectableOnly, bool includeDeleted) const {
  int count = 0;
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr || element->IsSuppressed()) continue;
    if (typeId != 0 && element->GetTypeId() != typeId) continue;
    if (!includeDeleted && element->IsDeleted()) continue;
    if (selectableOnly && !element->IsSelectable()) continue;
    ++count;
  }
  return count;
}

// Grows a rectangle the caller may already have started: with have true on entry, the selection is
// added to bounds. With nothing selected, both arguments keep their values.
void CRedlineElementCollection::GetSelectionBounds(RECT& bounds, bool& have) const {
  std::vector<CRedlineElement*> selected;
  CollectSelected(selected);
  for (const CRedlineElement* element : selected) {
    const RECT drawn = element->GetBounds();
    // The first rectangle is copied rather than merged, because bounds may hold no meaningful
    // value until have is true.
    if (!have) {
      bounds = drawn;
      have = true;
      continue;
    }
    bounds.left = std::min(bounds.left, drawn.left);
    bounds.top = std::min(bounds.top, drawn.top);
    bounds.right = std::max(bounds.right, drawn.right);
    bounds.bottom = std::max(bounds.bottom, drawn.bottom);
  }
}

// A markup without points has no place on the page, whatever margin its bounds would get.
bool CRedlineElementCollection::GetExtents(DLRect& extents) const {
  // Tracks whether extents holds a value yet. When no markup qualifies, the result is false and
  // extents is left as the caller passed it. Visibility is not tested here.
  bool have = false;
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr || element->GetPointCount() == 0) continue;
    DLRect bounds;
    element->ComputeBounds(bounds);
    // Both sizes must be zero or less to skip a markup, so a horizontal line with width 5 and
    // height 0 still counts.
    if (bounds.GetWidth() <= 0.0f && bounds.GetHeight() <= 0.0f) continue;
    if (have) {
      extents.Union(bounds);
    } else {
      extents = bounds;
      have = true;
    }
  }
  return have;
}

void CRedlineElementCollection::AccumulatePointBounds(DLRect& bounds, bool& started) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    // These are the bare points without the line margin that GetExtents includes. The started flag
    // is passed through, so several calls can build one rectangle.
    if (element != nullptr) element->ExtendWorldBounds(bounds, started);
  }
}

// Adds to the selection and clears nothing first. The result tells whether an element matched,
// even if it was selected before.
bool CRedlineElementCollection::SelectInRect(const RECT& rect) {
  bool any = false;
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr || !IsVisible(*element) || !element->IsSelectable()) continue;
    // The device bounds must lie wholly within rect, edges included; partial overlap is not
    // enough. The rectangle needs left <= right and top <= bottom to match ordinary bounds.
    if (!element->IsInsideRect(rect.left, rect.top, rect.right, rect.bottom)) continue;
    element->Select();
    any = true;
  }
  return any;
}

bool CRedlineElementCollection::HasVisibleMarkups(bool ignoreReplies) const {
  return std::any_of(elements_.begin(), elements_.end(), [ignoreReplies](const std::unique_ptr<CRedlineElement>& e) {
    if (e == nullptr || !IsVisible(*e)) return false;
    const int32_t type = e->GetTypeId();
    // With ignoreReplies set, changemark and checkview replies do not count, so a page whose
    // visible markups are all replies gives false.
    return !ignoreReplies || (type != kRedlineChangemarkReply && type != kRedlineCheckviewReply);
  });
}

bool CRedlineElementCollection::HasVisibleBlockout() const {
  return std::any_of(elements_.begin(), elements_.end(), [](const std::unique_ptr<CRedlineElement>& e) {
    return e != nullptr && IsVisible(*e) && e->GetTypeId() == kRedlineBlockout;
  });
}

void CRedlineElementCollection::CollectBlockoutsInRect(const DLRect& rect, std::vector<CRedlineElement*>& out) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr || !IsVisible(*element) || element->GetTypeId() != kRedlineBlockout) continue;
    DLRect world;
    bool started = false;
    element->ExtendWorldBounds(world, started);
    // A blockout without points leaves started false, which keeps the unset rectangle out of the
    // overlap test.
    if (started && world.Overlaps(rect)) out.push_back(element.get());
  }
}

void CRedlineElementCollection::CollectGuids(int32_t typeId, std::vector<GUID>& out, bool selectedOnly,
                                             bool movableOnly, bool skipDeleted) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    // As in CountElements, suppression is tested and not visibility. Deleted elements are
    // therefore reported unless skipDeleted is set or they are also suppressed.
    if (element == nullptr || element->IsSuppressed()) continue;
    if (typeId != 0 && element->GetTypeId() != typeId) continue;
    if ((selectedOnly && !element->IsSelected()) || (movableOnly && !element->IsCopyable()) ||
        (skipDeleted && element->IsDeleted()))
      continue;
    out.push_back(element->GetGuid());
  }
}

void CRedlineElementCollection::CollectAllGuids(GuidSet& out) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    // No state is filtered: suppressed, deleted and hidden elements contribute their GUIDs too.
    if (element != nullptr) out.insert(element->GetGuid());
  }
}

void CRedlineElementCollection::VisitElementGuids(const ZODRedlineElementFilter* filter,
                                                  const GuidVisitor& visitor) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr || !IsVisible(*element)) continue;
    // The visitor runs while elements_ is being walked, so it must not add or remove elements. A
    // null filter accepts every visible element.
    if (filter == nullptr || filter->Matches(element.get())) visitor(element->GetGuid());
  }
}

void CRedlineElementCollection::VisitSelectedGuids(const GuidVisitor& visitor) const {
  std::vector<CRedlineElement*> selected;
  // The selection is gathered before the first call, so a visitor may change selected flags
  // without altering who is visited. It must not destroy elements, since the snapshot holds raw
  // pointers.
  CollectSelected(selected);
  for (const CRedlineElement* element : selected) visitor(element->GetGuid());
}

// Appends start and end pairs to ranges for the blockouts that agree with the model in colour,
// edge, hyperlink and comment.
void CRedlineElementCollection::CollectMatchingBlockoutRanges(std::vector<int32_t>& ranges,
                                                              const CRedlineElementProperties& model) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr || !IsVisible(*element) || element->GetTypeId() != kRedlineBlockout) continue;
    if (!(*element->GetBlockoutColor() == model.BlockoutColor) || element->GetBlockoutEdge() != model.BlockoutEdge ||
        element->GetHyperlink().Compare(model.Hyperlink.GetData()) != 0 ||
        element->GetComment().Compare(model.Comment.GetData()) != 0)
      continue;
    std::vector<int32_t> starts, ends;
    element->CollectCoveredText(starts, ends);
    // Remembers where this element's pairs begin, so its first run is never joined to the last run
    // of the element before it.
    const size_t own = ranges.size();
    for (size_t i = 0; i < starts.size() && i < ends.size(); ++i) {
      // Ends are inclusive, so a run starting one past the previous end continues it. Runs 5-9,
      // 10-14 and 20-25 become 5, 14, 20, 25.
      if (ranges.size() > own && starts[i] == ranges.back() + 1) {
        ranges.back() = ends[i];
      } else {
        ranges.push_back(starts[i]);
        ranges.push_back(ends[i]);
      }
    }
  }
}

bool CRedlineElementCollection::GetSelectionProperties(RedlineSelectionProperties& out) const {
  std::vector<CRedlineElement*> selected;
  CollectSelected(selected);
  for (size_t i = 0; i < selected.size(); ++i)
    selected[i]->AccumulateCommonProperties(out.common, out.uniform, out.applicable, i == 0);
  return !selected.empty();
}

}  // namespace OXU
