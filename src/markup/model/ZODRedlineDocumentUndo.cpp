// The markup document's undo history: a linear list of events with the index of the last one
// in effect. Group starts and ends bracket events that undo and redo as one step; groups nest.
// An entry may be null (an event that could not be kept); walks stop at it.
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

ZODRedlineEvent* ZODRedlineDocument::AddUndoEvent(int32_t kind, int page, IRedlineEventView* view, bool restoreView) {
  if (!IsPageInRange(page)) return nullptr;
  std::unique_ptr<ZODRedlineEvent> event = CreateRedlineEvent(kind);
  if (event == nullptr) return nullptr;
  event->SetShowOnUndo(restoreView);
  event->SetAuthor(authorName_);
  event->SetPage(pages_[page].get());
  event->SetController(view);
  DropEventsFrom(static_cast<size_t>(undoPosition_ + 1));
  undoEvents_.push_back(std::move(event));
  undoPosition_ = GetUndoEventCount() - 1;
  return undoEvents_.back().get();
}

ZODRedlineEvent* ZODRedlineDocument::GetLastUndoEvent() const {
  return undoEvents_.empty() ? nullptr : undoEvents_.back().get();
}

ZODRedlineEvent* ZODRedlineDocument::FindUndoEvent(uint64_t serial) const {
  // A pending event is nearly always the last one.
  for (auto at = undoEvents_.rbegin(); at != undoEvents_.rend(); ++at) {
    if (*at != nullptr && (*at)->GetSerial() == serial) return at->get();
  }
  return nullptr;
}

void ZODRedlineDocument::DropEventsFrom(size_t first) {
  if (first < undoEvents_.size()) undoEvents_.erase(undoEvents_.begin() + static_cast<std::ptrdiff_t>(first), undoEvents_.end());
}

void ZODRedlineDocument::DiscardOpenUndoGroup() {
  if (undoEvents_.empty()) return;
  size_t first = undoEvents_.size();
  while (first > 0) {
    --first;
    const ZODRedlineEvent* event = undoEvents_[first].get();
    if (event != nullptr && event->GetKind() == kRedlineEventGroupStart) break;
  }
  DropEventsFrom(first);
  undoPosition_ = GetUndoEventCount() - 1;
}

bool ZODRedlineDocument::CanUndo() const { return !undoEvents_.empty() && undoPosition_ >= 0; }

bool ZODRedlineDocument::CanRedo() const { return undoPosition_ < GetUndoEventCount() - 1; }

void ZODRedlineDocument::Undo() {
  if (!CanUndo()) return;
  ZODRedlineEvent* event = undoEvents_[undoPosition_].get();
  if (event == nullptr) {
    --undoPosition_;
  } else if (event->GetKind() == kRedlineEventGroupEnd) {
    UndoGroup();
  } else {
    event->Undo(true);
    if (event->GetShowOnUndo()) event->ShowAffectedArea();
    --undoPosition_;
  }
}

// From a group end back to its start: every event between (nested brackets too) is undone
// and shown. The position
// ends before the start (or before a null entry that cut the walk short), or at -1 when the
// start is missing.
void ZODRedlineDocument::UndoGroup() {
  --undoPosition_;
  int depth = 1;
  while (undoPosition_ >= 0 && undoEvents_[undoPosition_] != nullptr) {
    ZODRedlineEvent* event = undoEvents_[undoPosition_].get();
    if (event->GetKind() == kRedlineEventGroupStart) --depth;
    if (event->GetKind() == kRedlineEventGroupEnd) ++depth;
    if (depth == 0) break;
    event->Undo(true);
    event->ShowAffectedArea();
    --undoPosition_;
  }
  if (undoPosition_ >= 0) --undoPosition_;
}

void ZODRedlineDocument::Redo() {
  if (!CanRedo()) return;
  ++undoPosition_;
  ZODRedlineEvent* event = undoEvents_[undoPosition_].get();
  if (event == nullptr) return;
  if (event->GetKind() == kRedlineEventGroupStart) {
    RedoGroup();
    return;
  }
  event->Redo(true);
  event->ShowAffectedArea();
}

// From a group start on to its end, which the position ends on; at the end of the list when
// the end is missing.
void ZODRedlineDocument::RedoGroup() {
  ++undoPosition_;
  int depth = 1;
  while (undoPosition_ < GetUndoEventCount() && undoEvents_[undoPosition_] != nullptr) {
    ZODRedlineEvent* event = undoEvents_[undoPosition_].get();
    if (event->GetKind() == kRedlineEventGroupEnd) --depth;
    if (event->GetKind() == kRedlineEventGroupStart) ++depth;
    if (depth == 0) return;
    event->Redo(true);
    event->ShowAffectedArea();
    ++undoPosition_;
  }
  if (undoPosition_ >= GetUndoEventCount()) undoPosition_ = GetUndoEventCount() - 1;
}

void ZODRedlineDocument::ClearUndoHistory() {
  undoEvents_.clear();
  undoPosition_ = -1;
}

void ZODRedlineDocument::SetUndoEventsView(IRedlineEventView* view) {
  for (std::unique_ptr<ZODRedlineEvent>& event : undoEvents_) {
    if (event != nullptr) event->SetController(view);
  }
}

void ZODRedlineDocument::TruncateUndoList(int first, int position) {
  DropEventsFrom(static_cast<size_t>(first < 0 ? 0 : first));
  undoPosition_ = position < GetUndoEventCount() ? position : GetUndoEventCount() - 1;
}

}  // namespace OXU
