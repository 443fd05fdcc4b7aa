// The drawing window's hover information: while the select or pan tool is on, a pointer that
// rests over a link, alternate text or block attributes shows them in a pop-up, unless the host
// takes the text or suppresses it.
#include "control/COrlixXView.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/HoverText.h"
#include "control/automation/COxAnswers.h"
#include "platform/com/Bstr.h"
#include "platform/win/Win.h"
#include "ui/shell/ZODPopUpMessageCtrl.h"
#include "view/ZODController.h"

namespace OXU {

// Stops a running timer first, which also forgets the last position and entity, so a restart can
// show the same entity again.
bool CDocumentDrawingWnd::StartHoverTimer() {
  StopHoverTimer();
  // SetTimer without a window would ignore the identifier and create a timer that KillTimer here
  // could not match.
  if (hwnd() == nullptr) return false;
  hoverTimerRunning_ = SetTimer(hwnd(), kHoverTimer, kHoverPeriod, nullptr) != 0;
  return hoverTimerRunning_;
}

// The position, the key and the pop-up are reset even when no timer runs; the result tells whether
// one did.
bool CDocumentDrawingWnd::StopHoverTimer() {
  hoverScreen_ = POINT{-1, -1};
  lastHoverKey_.Empty();
  HidePopup();
  if (!hoverTimerRunning_) return false;
  KillTimer(hwnd(), kHoverTimer);
  hoverTimerRunning_ = false;
  return true;
}

void CDocumentDrawingWnd::OnHoverTimer() {
  ZODController* controller = Controller();
  // Starts at 5, one of the two modes accepted below, so a getter that fails without writing does
  // not block the hover.
  SHORT compareMode = 5;
  control_->get_CompareViewMode(&compareMode);
  const int tool = control_->containerOwner.GetCurrentMouseTool();
  if (controller == nullptr || GetCapture() == hwnd() || (compareMode != 5 && compareMode != 6) ||
      (tool != 1 && tool != 2))
    return;
  POINT cursor{};
  GetCursorPos(&cursor);
  // A pointer that has not moved since the last tick needs no new lookup.
  if (cursor.x == hoverScreen_.x && cursor.y == hoverScreen_.y) return;
  hoverScreen_ = cursor;
  ScreenToClient(hwnd(), &cursor);
  RECT client{};
  GetClientRect(hwnd(), &client);
  if (!PtInRect(&client, cursor)) return;
  ZODController::EntityInfo entity;
  if (!controller->GetEntityInfo(cursor.x, cursor.y, entity)) {
    HidePopup();
    // Forgetting the key lets the same entity show again when the pointer comes back to it.
    lastHoverKey_.Empty();
    return;
  }
  const DLString text(entity.value);
  // The entity already shown stays as it is.
  if (text.Compare(lastHoverKey_.GetData()) == 0) return;
  ShowHoverPopup(HoverEntityText(DLString(entity.label), text), cursor.x, cursor.y);
  // Set even if the host suppressed the pop-up, so the host is not asked again while the pointer
  // stays on this entity.
  lastHoverKey_ = text;
}

void CDocumentDrawingWnd::ShowHoverPopup(const DLString& shown, int x, int y) {
  LONG display = 1;
  DLString text = shown;
  {
    const com::Bstr info(text.GetData());
    const com::Bstr empty(u"");
    control_->Events().Fire_MetadataEntityHovered(info.Get(), empty.Get(), &display);
  }
  const com::ComPtr<IOxStringAnswer> answer = NewStringAnswer();
  const com::ComPtr<IOxBoolAnswer> suppress = NewBoolAnswer();
  if (answer && suppress) {
    // Both answers are filled in beforehand, so a host that ignores the event leaves the text as
    // it is and the pop-up allowed.
    answer->put_Answer(com::Bstr(text.GetData()).Get());
    suppress->put_Answer(VARIANT_FALSE);
    control_->Events().Fire_RequestMetadataHoverText(answer.Get(), suppress.Get());
    if (ReadAnswer(suppress.Get())) display = 0;
    text = ReadAnswer(answer.Get());
  }
  if (display != 1) return;
  if (!popup_) popup_ = std::make_unique<ZODPopUpMessageCtrl>(hwnd());
  const HWND window = popup_->GetWindow();
  if (window == nullptr) return;
  // Comes before Width and Height are read, so the place is worked out from the size for the new
  // text.
  popup_->SetText(text);
  RECT client{};
  GetClientRect(hwnd(), &client);
  const POINT place = HoverPopupPlace(x, y, SIZE{popup_->Width(), popup_->Height()}, client);
  MoveWindow(window, place.x, place.y, popup_->Width(), popup_->Height(), TRUE);
  EnableWindow(window, TRUE);
  // Shows the pop-up without activating it, so the keyboard focus stays where it was.
  ShowWindow(window, SW_SHOWNOACTIVATE);
}

}  // namespace OXU
