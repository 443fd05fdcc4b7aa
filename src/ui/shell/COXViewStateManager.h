// The control's two lists of view snapshots: view pins, which the host adds and visits, and
// the back/forward history, which records each change of page, compare page or mode, zoom or
// rotation while panning within one view only updates the latest state.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "ui/shell/COXViewState.h"

namespace OXU {

class COXViewStateManager {
 public:
  // Each list holds at most this many snapshots; the oldest goes first.
  static constexpr int kMaxStates = 1000;

  explicit COXViewStateManager(IViewStateOwner* owner) : owner_(owner), lastState_(owner) {}
  virtual ~COXViewStateManager() = default;
  COXViewStateManager(const COXViewStateManager&) = delete;
  COXViewStateManager& operator=(const COXViewStateManager&) = delete;

  // The new pin's index from 0, or -1 when no snapshot could be taken.
  int AddViewPin();
  // Restore the pin after (before) the one visited last, wrapping round; the position moves
  // even when the restore fails. False without pins.
  bool NextViewPin();
  bool PreviousViewPin();
  // The position moves only when the pin was restored. False for an index out of range.
  bool GoToViewPin(int index);
  void ClearViewPins();
  int GetViewPinCount() const { return static_cast<int>(pins_.size()); }
  int GetPinPosition() const { return pinPosition_; }

  // Records the view shown now: the number of entries, or -1 when the view only panned.
  int AddHistoryEntry();
  // Restore the entry before (after) the current one; false when there is none, or when the
  // entries were taken of a document that is not open any more (nothing changes then).
  bool BackView();
  bool ForwardView();
  // Empties the history; the latest state stays.
  void Clear();
  int GetHistoryCount() const { return static_cast<int>(history_.size()); }
  // The number from 1 of the current entry.
  int GetHistoryPosition() const { return historyPosition_; }

 private:
  std::unique_ptr<COXViewState> Snapshot();
  void PushHistoryEntry(std::unique_ptr<COXViewState> entry);
  bool RestorePin(int index);
  bool GoToHistoryEntry(int number);

  IViewStateOwner* owner_;
  std::deque<std::unique_ptr<COXViewState>> pins_;
  int pinPosition_ = -1;
  std::deque<std::unique_ptr<COXViewState>> history_;
  int historyPosition_ = 1;
  COXViewState lastState_;
};

}  // namespace OXU
