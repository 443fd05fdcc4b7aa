/*
 * Moves a view between two states as time passes. Start works out the duration from both states,
 * so they must be filled in before it is called. Step turns the ticks since construction into a
 * fraction, then either interpolates the view's state or puts it exactly on the target and answers
 * true. The owner's settings cap the duration and can make the move end at its first step.
 */
#include "view/ZODAnimateEvent.h"

#include <algorithm>
#include <cmath>

#include "displaylist/document/ZODDocument.h"
#include "generator/CDisplayListApp.h"
#include "geometry/GeometryTolerance.h"
#include "platform/kernel/clock.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr float kDistanceWeight = 0.5f;
constexpr float kZoomWeight = 50.0f;
constexpr float kRotationWeight = 300.0f;

bool AllowsAnimation(CDisplayListApp* owner) {
  return owner == nullptr || owner->GetBoolSetting(DisplayOption::kSection, DisplayOption::kAllowAnimate);
}

float Normalized(double angle) { return static_cast<float>(NormalizeAngle(angle)); }

}  // namespace

ZODAnimateEvent::ZODAnimateEvent() : startTime_(GetTickCount()) {}

ZODGotoAnimateEvent::ZODGotoAnimateEvent(CDisplayListApp* owner) : owner_(owner) {
  if (owner_ == nullptr) return;
  if (AllowsAnimation(owner_)) {
    const int speed = owner_->GetIntSetting(DisplayOption::kSection, DisplayOption::kAnimateSpeed);
    // A speed of 0 becomes 1 ms, which keeps the longest duration above zero.
    longestDuration_ = speed == 0 ? 1 : static_cast<DWORD>(speed);
  } else {
    longestDuration_ = 1;
  }
}

void ZODGotoAnimateEvent::Start() {
  const DLMatrix& device = from_.GetPageToDevice();
  const DLPoint a = device.TransformPoint(from_.GetCentre());
  // Both centres go through the starting state's transform, so the distance is in device pixels as
  // seen before the move.
  const DLPoint b = device.TransformPoint(to_.GetCentre());
  const float distance = std::hypot(b.x - a.x, b.y - a.y);
  const float zf = from_.GetZoom();
  const float zt = to_.GetZoom();
  const float distanceTerm = (zt / zf * distance + distance) * kDistanceWeight;
  const float zoomTerm = std::max(zt / zf, zf / zt) * kZoomWeight;
  const float turn = std::fabs(Normalized(static_cast<double>(to_.GetRotation()) - from_.GetRotation()));
  const float rotationTerm = turn * kRotationWeight;
  const float longest = static_cast<float>(longestDuration_);
  // The slowest part sets the pace. Zooming from 1 to 2 over 100 pixels gives (200 + 100) * 0.5 =
  // 150 for the distance and 2 * 50 = 100 for the zoom, so 150 ms without a turn.
  const float duration = std::max({distanceTerm, zoomTerm, rotationTerm});
  // A zoom of 0 on either side has no meaningful pace: the move takes the longest duration.
  duration_ = duration >= 0.0f && duration < longest ? static_cast<DWORD>(duration) : longestDuration_;
}

bool ZODGotoAnimateEvent::Step(ZODView& view, DWORD now) {
  // The unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and a
  // now of 0x10 give 32 ms.
  float t = duration_ == 0 ? 1.0f : static_cast<float>(static_cast<DWORD>(now - startTime_)) / duration_;
  // A change of page is not interpolated; the view switches and lands on the target in this same
  // step.
  if (view.GetCurrentPage() != targetPage_) {
    view.GoToPage(targetPage_, false);
    t = 1.0f;
  }
  // A step in the same tick as construction has t 0; with animation off it finishes at once
  // instead of showing a frame in between.
  if (t >= 1.0f || (t == 0.0f && !AllowsAnimation(owner_))) {
    view.SetInteracting(false);
    view.ApplyRenderSettings();
    ZODViewState& state = view.GetViewState();
    state = to_;
    ZODDocument* document = view.GetDocument();
    const DLRect* extents = document != nullptr ? document->GetPageExtents(targetPage_) : nullptr;
    // Read after the copy, so this is the target state's device rectangle, not the one the view
    // had before.
    const RECT viewport = state.GetDeviceRect();
    state.UpdateTransform(extents, &viewport);
    state.SetAnchor(false, 0.0f);
    return true;
  }
  view.SetInteracting(true);
  Interpolate(view.GetViewState(), t);
  return false;
}

void ZODGotoAnimateEvent::Interpolate(ZODViewState& state, float t) const {
  const DLPoint& a = from_.GetCentre();
  const DLPoint& b = to_.GetCentre();
  state.SetCentre(DLPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
  const float zf = from_.GetZoom();
  const float zt = to_.GetZoom();
  // Halfway from zoom 1 to 4 this gives 1 / 0.625 = 1.6, where a linear zoom would give 2.5.
  state.SetZoom(1.0f / (1.0f / zf + (1.0f / zt - 1.0f / zf) * t));

  const float from = Normalized(from_.GetRotation());
  const float to = Normalized(to_.GetRotation());
  const float difference = Normalized(static_cast<double>(to) - from);
  const float pi = static_cast<float>(kPi);
  // A difference above pi is turned the other way: from 0.1 to 6.2 the angle falls by about 0.18
  // through zero instead of rising by 6.1.
  const float angle = difference > pi ? from - (2.0f * pi - difference) * t : from + difference * t;
  state.SetRotation(Normalized(angle));

  bool toWindow = from_.IsFitToWindow() && to_.IsFitToWindow();
  const bool toWidth = from_.IsFitToWidth() && to_.IsFitToWidth();
  // The two fit flags are not passed on together; when both ends carry both, fit to width wins.
  if (toWindow && toWidth) toWindow = false;
  state.SetFitFlags(toWindow, toWidth);
}

}  // namespace OXU
