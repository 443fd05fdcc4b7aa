/*
 * Keeps two bounded lists of view snapshots and moves the view through them. Pins are visited by
 * index and wrap round, whereas recording a history entry drops the entries ahead of the current
 * one. lastState_ holds the view last recorded, panned to or revisited, and a new view is compared
 * with it rather than with the current entry. History numbers start at 1, so entry n sits at index
 * n - 1.
 */
#include "ui/shell/COXViewStateManager.h"

#include <cmath>

namespace OXU {

namespace {

// The pan values moved by more than 3 % of the latest state's (of their size, so that a
// negative pan value is not always a move).
bool PannedAway(const COXViewState& entry, const COXViewState& latest) {
  for (int axis = 0; axis < 2; ++axis) {
    const double from = latest.GetViewport()[axis];
    // A latest pan of 200 or -200 allows a difference of 6; from a pan of 0 the slightest
    // difference counts.
    if (std::fabs(entry.GetViewport()[axis] - from) > 0.03 * std::fabs(from)) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<COXViewState> COXViewStateManager::Snapshot() {
  auto state = std::make_unique<COXViewState>(owner_);
  if (!state->Capture()) return nullptr;
  return state;
}

int COXViewStateManager::AddViewPin() {
  if (static_cast<int>(pins_.size()) >= kMaxStates) pins_.pop_front();
  auto pin = Snapshot();
  if (!pin) return -1;
  pins_.push_back(std::move(pin));
  return static_cast<int>(pins_.size()) - 1;
}

bool COXViewStateManager::RestorePin(int index) {
  const bool restored = pins_[static_cast<size_t>(index)]->Restore();
  pinPosition_ = index;
  return restored;
}

bool COXViewStateManager::NextViewPin() {
  if (pins_.empty()) return false;
  // Before the first visit the position is -1, so this starts at pin 0. With three pins, position
  // 2 gives 3, which wraps to 0.
  int target = pinPosition_ + 1;
  const int last = static_cast<int>(pins_.size()) - 1;
  if (target > last) {
    target = 0;
  } else if (target < 0) {
    target = last;
  }
  return RestorePin(target);
}

bool COXViewStateManager::PreviousViewPin() {
  if (pins_.empty()) return false;
  int target = pinPosition_ - 1;
  const int last = static_cast<int>(pins_.size()) - 1;
  // From pin 0, and from the initial -1, the target is negative and becomes the last pin.
  if (target > last || target < 0) target = last;
  return RestorePin(target);
}

bool COXViewStateManager::GoToViewPin(int index) {
  if (index < 0 || index >= static_cast<int>(pins_.size())) return false;
  if (!pins_[static_cast<size_t>(index)]->Restore()) return false;
  pinPosition_ = index;
  return true;
}

void COXViewStateManager::ClearViewPins() {
  pins_.clear();
  pinPosition_ = -1;
}

// With five entries and position 3, entries 4 and 5 go and the new one becomes number 4. The
// caller must then move historyPosition_ to the end.
void COXViewStateManager::PushHistoryEntry(std::unique_ptr<COXViewState> entry) {
  if (static_cast<int>(history_.size()) >= kMaxStates) {
    history_.pop_front();
    // The current entry keeps its number in what is left, so that the entries after it are
    // the ones dropped below.
    if (historyPosition_ > 1) --historyPosition_;
  }
  while (historyPosition_ < static_cast<int>(history_.size())) history_.pop_back();
  history_.push_back(std::move(entry));
}

int COXViewStateManager::AddHistoryEntry() {
  auto state = std::make_unique<COXViewState>(owner_);
  state->Capture();
  if (!history_.empty()) {
    if (lastState_.IsSameView(*state)) {
      // Keeps the newest pan, which a later change of view compares with the current entry.
      lastState_.CopyFrom(*state);
      return -1;
    }
    const size_t current = static_cast<size_t>(historyPosition_ - 1);
    // The current entry still has the pan it was recorded with. If the user has panned away since,
    // that place gets its own entry first, so going back returns there; one call can thus add two
    // entries.
    if (historyPosition_ >= 1 && current < history_.size() && PannedAway(*history_[current], lastState_)) {
      auto panned = std::make_unique<COXViewState>(owner_);
      panned->CopyFrom(lastState_);
      PushHistoryEntry(std::move(panned));
      // Without this step the next push would drop the panned entry as one lying ahead of the
      // current one.
      historyPosition_ = static_cast<int>(history_.size());
    }
  }
  lastState_.CopyFrom(*state);
  PushHistoryEntry(std::move(state));
  historyPosition_ = static_cast<int>(history_.size());
  return historyPosition_;
}

bool COXViewStateManager::GoToHistoryEntry(int number) {
  if (number < 1 || number > static_cast<int>(history_.size())) return false;
  COXViewState& entry = *history_[static_cast<size_t>(number - 1)];
  if (!entry.BelongsToOpenDocument()) return false;
  // Recording the restored view afterwards then finds the same view and adds no entry.
  lastState_.CopyFrom(entry);
  const bool restored = entry.Restore();
  historyPosition_ = number;
  return restored;
}

bool COXViewStateManager::BackView() { return historyPosition_ - 1 >= 1 && GoToHistoryEntry(historyPosition_ - 1); }

bool COXViewStateManager::ForwardView() { return GoToHistoryEntry(historyPosition_ + 1); }

void COXViewStateManager::Clear() {
  history_.clear();
  historyPosition_ = 1;
}

}  // namespace OXU
