// Timed moves of a view: an animate event takes the view from one view state to another over a
// duration, step by step as the view draws. The view owns the running event and deletes it once
// a step answers that it finished.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "render/ZODViewState.h"

namespace OXU {

class CDisplayListApp;
class ZODView;

class ZODAnimateEvent {
 public:
  ZODAnimateEvent();
  virtual ~ZODAnimateEvent() = default;
  ZODAnimateEvent(const ZODAnimateEvent&) = delete;
  ZODAnimateEvent& operator=(const ZODAnimateEvent&) = delete;

  // Moves the view to where it is at `now` (tick count, ms); true once the move has finished.
  virtual bool Step(ZODView& view, DWORD now) = 0;
  virtual void Start() {}

 protected:
  DWORD startTime_;  // the tick count at construction
};

// A move to a view state, possibly on another page: the centre moves linearly, the zoom
// linearly in its reciprocal (so that the picture seems to move at an even pace) and the
// rotation the short way round.
class ZODGotoAnimateEvent : public ZODAnimateEvent {
 public:
  // Without an owner a move lasts at most a second; with one, the "AnimateSpeed" setting, or a
  // millisecond when "AllowAnimate" is off.
  explicit ZODGotoAnimateEvent(CDisplayListApp* owner);

  bool Step(ZODView& view, DWORD now) override;
  // The duration: from the distance the centre travels on the device, the zoom ratio and the
  // angle turned, at most the longest duration.
  void Start() override;

  ZODViewState& From() { return from_; }
  ZODViewState& To() { return to_; }
  void SetTargetPage(int page) { targetPage_ = page; }
  DWORD GetDuration() const { return duration_; }

 private:
  // The view state between from and to at t (0..1).
  void Interpolate(ZODViewState& state, float t) const;

  CDisplayListApp* owner_;  // not owned
  DWORD duration_ = 1000;
  DWORD longestDuration_ = 1000;
  ZODViewState from_;
  ZODViewState to_;
  int targetPage_ = 0;
};

}  // namespace OXU
