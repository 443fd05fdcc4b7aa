// The members that switch how the view draws and follows the user: line weights, quick
// redraws, animation, enhanced (smoother) rendering, the lock to the page's extents, paging by
// scrolling, and whether the user turned a page. With a document open they act on its view; before, most of them keep the value in the
// display settings (or the parameters), from where the view takes it when a document opens.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "render/ZODViewState.h"
#include "view/DisplayOptionKeys.h"

namespace OXU {
namespace {

// Reads and sets the view's drawing switches for the host. The line-weight members go to the
// controller of the open document and use the display settings only when there is no controller,
// so one call writes one of the two places. The animation and enhanced rendering members write
// both the parameters and the settings, with or without a document. A getter with no settings to
// read gives a fixed answer, and a setter with nowhere to put its value still answers S_OK.
constexpr const char16_t* kPageChangeOnScrollKey = u"enablepagechangeonscroll";

}  // namespace

// Null until there is a triad manager, so each caller has to check the result.
CSettings* COrlixXView::DisplaySettings() { return triadManager ? triadManager->GetApp().GetSettings() : nullptr; }

HRESULT COrlixXView::get_EnableLineWeights(LONG* result) {
  if (const ZODCompareController* controller = OpenDocumentController())
    return AnswerFlag(!controller->GetThinLinesOnly(), result);
  CSettings* settings = DisplaySettings();
  // The stored switch means the opposite of the member: thin lines only set answers 0. With no
  // settings at all, line weights count as enabled and the answer is 1.
  return AnswerFlag(settings == nullptr || !settings->GetBool(DisplayOption::kSection, DisplayOption::kThinLinesOnly),
                    result);
}

HRESULT COrlixXView::put_EnableLineWeights(LONG value) {
  if (ZODCompareController* controller = OpenDocumentController()) {
    // Reversed like the getter, so 0 turns thin lines only on. This branch leaves the stored
    // display setting alone.
    controller->SetThinLinesOnly(value == 0);
    RedrawDocumentWindow();
  } else if (CSettings* settings = DisplaySettings()) {
    settings->SetBool(DisplayOption::kSection, DisplayOption::kThinLinesOnly, value == 0);
  }
  return S_OK;
}

HRESULT COrlixXView::get_ShowLineWeights(LONG* result) {
  // A controller that has no view yet answers 1 here, whereas missing settings in the branch below
  // answer 0.
  if (const ZODCompareController* controller = OpenDocumentController())
    return AnswerFlag(controller->GetView() == nullptr || controller->GetShowLineweights(), result);
  CSettings* settings = DisplaySettings();
  return AnswerFlag(settings != nullptr && settings->GetBool(DisplayOption::kSection, DisplayOption::kShowLineweights),
                    result);
}

HRESULT COrlixXView::put_ShowLineWeights(LONG value) {
  if (ZODCompareController* controller = OpenDocumentController()) {
    controller->SetShowLineweights(value != 0);
    RedrawDocumentWindow();
  } else if (CSettings* settings = DisplaySettings()) {
    settings->SetBool(DisplayOption::kSection, DisplayOption::kShowLineweights, value != 0);
  }
  return S_OK;
}

HRESULT COrlixXView::get_EnableQuickDraw(LONG* result) {
  // Taken as missing unless a document is open, so the answer is then 0 whatever the settings
  // hold; the setter likewise drops its value.
  CSettings* settings = documentOpen ? DisplaySettings() : nullptr;
  return AnswerFlag(settings != nullptr && settings->GetBool(DisplayOption::kSection, DisplayOption::kAllowQuickRedraw),
                    result);
}

HRESULT COrlixXView::put_EnableQuickDraw(LONG value) {
  if (CSettings* settings = documentOpen ? DisplaySettings() : nullptr)
    settings->SetBool(DisplayOption::kSection, DisplayOption::kAllowQuickRedraw, value != 0);
  return S_OK;
}

HRESULT COrlixXView::get_EnableAnimation(LONG* result) {
  CSettings* settings = DisplaySettings();
  return AnswerFlag(settings != nullptr && settings->GetBool(DisplayOption::kSection, DisplayOption::kAllowAnimate),
                    result);
}

HRESULT COrlixXView::put_EnableAnimation(LONG value) {
  // Written apart from the settings because it doesn't depend on the triad manager: before there
  // is one, the parameter alone keeps the choice.
  if (parameters) parameters->SetParameter(u"animationsetting", value != 0 ? u"on" : u"off");
  if (CSettings* settings = DisplaySettings())
    settings->SetBool(DisplayOption::kSection, DisplayOption::kAllowAnimate, value != 0);
  return S_OK;
}

HRESULT COrlixXView::get_EnhancedRenderMode(LONG* result) {
  CSettings* settings = DisplaySettings();
  return AnswerFlag(settings != nullptr && settings->GetBool(DisplayOption::kSection, DisplayOption::kGDIPlusHighQuality),
                    result);
}

HRESULT COrlixXView::put_EnhancedRenderMode(LONG value) {
  // Kept as the text "on" or "off" beside the boolean setting, in the same way as the animation
  // switch.
  if (parameters) parameters->SetParameter(u"enhanceddisplaysetting", value != 0 ? u"on" : u"off");
  if (CSettings* settings = DisplaySettings())
    settings->SetBool(DisplayOption::kSection, DisplayOption::kGDIPlusHighQuality, value != 0);
  // Has to follow the write to the settings, or the view would apply its render settings before
  // the new value is there. It needs only a view, while the redraw after it needs an open
  // document.
  if (ZODView* view = triadManager ? triadManager->GetView() : nullptr) view->ApplyRenderSettings();
  if (documentOpen) RedrawDocumentWindow();
  return S_OK;
}

// Answers 1 in every state, with or without a document.
HRESULT COrlixXView::get_EnhancedRenderAvailable(LONG* result) { return AnswerFlag(true, result); }

HRESULT COrlixXView::get_LockToZoomExtents(LONG* result) { return AnswerFlag(lockToZoomExtents, result); }

HRESULT COrlixXView::put_LockToZoomExtents(LONG value) {
  lockToZoomExtents = value != 0;
  // Cleared, the view stops fitting the page again at every drawing.
  ZODView* view = documentOpen && triadManager ? triadManager->GetView() : nullptr;
  // Setting the lock only records it here; clearing it also changes the view's state at once.
  if (!lockToZoomExtents && view != nullptr) {
    ZODViewState& state = view->GetViewState();
    // Only the whole-page fit is dropped. The fit to width is read and passed back as it was, so a
    // view fitted to the width stays so.
    state.SetFitFlags(false, state.IsFitToWidth());
  }
  return S_OK;
}

HRESULT COrlixXView::get_AllowPageChangeOnDocumentScroll(LONG* result) {
  // Reads the parameter and not the controller's scroll mode, which is why the setter writes the
  // parameter even when a document is open.
  return AnswerFlag(parameters && parameters->GetValue(kPageChangeOnScrollKey).flag, result);
}

HRESULT COrlixXView::put_AllowPageChangeOnDocumentScroll(LONG value) {
  if (parameters) parameters->SetParameter(kPageChangeOnScrollKey, value != 0 ? u"true" : u"false");
  // An open document takes the change now; without one the parameter alone holds it.
  if (ZODCompareController* controller = OpenDocumentController()) controller->SetPageScrollMode(value != 0);
  return S_OK;
}

HRESULT COrlixXView::get_PagesRotatedByUser(LONG* result) {
  ZODView* view = documentOpen && triadManager ? triadManager->GetView() : nullptr;
  // With no open document or no view there is no page to have been turned, and the answer is 0.
  return AnswerFlag(view != nullptr && view->HasRotatedPage(), result);
}

}  // namespace OXU
