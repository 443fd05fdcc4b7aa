// The members that fit, rotate and animate the view.
#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "view/DisplayOptionKeys.h"

namespace OXU {
namespace {

// Turns and fits the open document's view and keeps the animation time. The rotation members hand
// RotateView a quarter-turn function, which it applies to the controller's present angle, and the
// fit members send the controller a zoom command. All of these get the controller from
// OpenDocumentController, so without an open document they do nothing and still answer S_OK. The
// animation time lives in the display settings instead.
constexpr int kRotateCommand = 130;
constexpr int kFitWholePage = 1;
constexpr int kFitPageWidth = 2;
constexpr int kLongestAnimation = 10000;

bool Within(float a, float low, float high) { return a >= low && a < high; }
bool NearlyUnrotated(float a) { return a > -1.0f && a < 1.0f; }

// A quarter turn from the angle, clockwise on screen: from the first quadrant (or nearly no
// turn) to 270, then down by a quarter; an angle below 0 starts again from 0.
float QuarterTurnClockwise(float a) {
  // The tolerance of one degree catches angles just below 0: -0.5 gives 270 like 0 does, where -45
  // falls through to 0.
  if (Within(a, 0, 90) || NearlyUnrotated(a)) return 270;
  if (Within(a, 90, 180)) return 0;
  if (Within(a, 180, 270)) return 90;
  return a >= 270 ? 180 : 0;
}

// The result is always a whole quarter, so a skewed angle snaps: 45 gives 90 and 135 gives 180.
// From 270 upwards, and from -1 downwards, it gives 0.
float QuarterTurnCounterclockwise(float a) {
  if (Within(a, 0, 90) || NearlyUnrotated(a)) return 90;
  if (Within(a, 90, 180)) return 180;
  if (Within(a, 180, 270)) return 270;
  return 0;
}

}  // namespace

ZODCompareController* COrlixXView::OpenDocumentController() {
  return documentOpen && triadManager ? triadManager->GetController() : nullptr;
}

void COrlixXView::RotateView(float (*turn)(float)) {
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr || triadManager->GetView() == nullptr || !IsCommandAvailable(kRotateCommand)) return;
  // Must come before GetRotation, so that the turn isn't reckoned from an angle in the middle of
  // an animation.
  triadManager->GetView()->FinishAnimation();
  controller->SetRotation(turn(controller->GetRotation()));
  RedrawDocumentWindow();
}

HRESULT COrlixXView::Rotate90() {
  RotateView(QuarterTurnClockwise);
  return S_OK;
}

HRESULT COrlixXView::Rotate90Counterclockwise() {
  RotateView(QuarterTurnCounterclockwise);
  return S_OK;
}

HRESULT COrlixXView::FitAll() {
  if (ZODCompareController* controller = OpenDocumentController()) {
    controller->ZoomCommand(kFitWholePage);
    RedrawDocumentWindow();
  }
  return S_OK;
}

HRESULT COrlixXView::FitWidth() {
  if (ZODCompareController* controller = OpenDocumentController()) {
    controller->ZoomCommand(kFitPageWidth);
    RedrawDocumentWindow();
  }
  return S_OK;
}

HRESULT COrlixXView::get_AnimationTime(LONG* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = documentOpen && triadManager
                ? triadManager->GetApp().GetSettings()->GetInt(DisplayOption::kSection, DisplayOption::kAnimateSpeed)
                : 0;
  return S_OK;
}

HRESULT COrlixXView::put_AnimationTime(LONG value) {
  // Both 0 and 10000 are accepted; a value outside them is ignored and the old time stays.
  if (documentOpen && triadManager && value >= 0 && value <= kLongestAnimation)
    triadManager->GetApp().GetSettings()->SetInt(DisplayOption::kSection, DisplayOption::kAnimateSpeed, value);
  return S_OK;
}

}  // namespace OXU
