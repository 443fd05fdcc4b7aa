#include "ui/shell/CFocusInfoCtrl.h"

#include <algorithm>
#include <memory>

#include "platform/win/controls/CommonControls.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/FocusBand.h"
#include "ui/shell/CPopSlider.h"
#include "ui/shell/ShellModule.h"
#include "view/ZODFocusView.h"

namespace OXU {
namespace {

constexpr unsigned kPageFormat = 2482;
constexpr int kMinWidth = 600;
constexpr int kButtonTop = 10;
constexpr int kEdgeGap = 27;
constexpr int kButtonGap = 32;

RECT PlaceOf(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  return place;
}

}  // namespace

CFocusInfoCtrl::CFocusInfoCtrl(HWND parent, IContainerOwner* containerOwner, IFocusReviewOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  CreateBarWindow(parent);
}

CFocusInfoCtrl::~CFocusInfoCtrl() { DestroyControls(); }

COXTBButton* CFocusInfoCtrl::AddButton(int32_t item, int32_t oxid) {
  HWND window = GetDlgItem(GetHwnd(), item);
  if (window == nullptr) return nullptr;
  auto button = std::make_unique<COXTBButton>(this, window, item, oxid);
  button->SetDropDownMode(COXTBButton::kNoDropDown);
  COXTBButton* added = button.get();
  AdoptControl(std::move(button));
  return added;
}

void CFocusInfoCtrl::CreateControls() {
  close_ = AddButton(kClose, 1401);
  help_ = AddButton(kHelp, 1402);
  AddControl(kViewedText, 1403);
  AddControl(kProgress, 1404);
  AddControl(kPageText, 1405);
  AddButton(kRestart, 1406);
  focusSize_ = AddButton(kFocusSize, 1407);
  ApplyColors();
  ApplyTheme();
  LayoutControls();
  SendDlgItemMessageW(GetHwnd(), kProgress, PBM_SETRANGE, 0, MAKELPARAM(0, kProgressRange));
  Refresh();
}

void CFocusInfoCtrl::DestroyControls() {
  COXDialogBar::DestroyControls();
  close_ = help_ = focusSize_ = nullptr;
}

void CFocusInfoCtrl::LayoutBar() {
  HWND window = GetHwnd();
  if (window == nullptr) return;
  RECT client{};
  GetClientRect(window, &client);
  const int width = std::max(static_cast<int>(client.right), kMinWidth);
  int gap = kEdgeGap;
  for (COXTBButton* button : {help_, close_}) {
    if (button == nullptr) continue;
    const RECT place = PlaceOf(button->GetWindow());
    const int buttonWidth = place.right - place.left;
    MoveWindow(button->GetWindow(), width - buttonWidth - gap, kButtonTop, buttonWidth, place.bottom - place.top, TRUE);
    InvalidateRect(button->GetWindow(), nullptr, TRUE);
    if (button == help_) gap = buttonWidth + kButtonGap;
  }
}

void CFocusInfoCtrl::Refresh() {
  HWND window = GetHwnd();
  if (window == nullptr || owner_ == nullptr) return;
  const ZODFocusView* view = owner_->FocusView();
  const bool running = view != nullptr && owner_->FocusController() != nullptr;
  const auto position = running ? static_cast<int>(view->GetReadingProgress() * kProgressRange) : 0;
  SendDlgItemMessageW(window, kProgress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  DLString page;
  page.Format(ShellString(kPageFormat).GetData(), owner_->GetCurrentPageNumber(), owner_->GetTotalPages());
  SetDlgItemTextW(window, kPageText, page.GetData());
  UpdateControlStates();
  LayoutControls();
  LayoutBar();
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

void CFocusInfoCtrl::OnControlClicked(int32_t controlId) {
  if (owner_ == nullptr) return;
  switch (controlId) {
    case kClose: owner_->Close(); break;
    case kHelp: owner_->ShowHelp(); break;
    case kRestart: owner_->Restart(); break;
    case kFocusSize: ShowFocusSizeSlider(); break;
    default: break;
  }
}

void CFocusInfoCtrl::ShowFocusSizeSlider() {
  if (focusSize_ == nullptr || owner_ == nullptr) return;
  const RECT button = PlaceOf(focusSize_->GetWindow());
  CPopSlider slider(this, button.left, button.top);
  slider.range = kSliderRange;
  slider.position = owner_->GetFocusSize() - kFocusSizeMin;
  slider.DoModal(GetActiveWindow());
  owner_->ResumeReading();
}

void CFocusInfoCtrl::SetStatusValue(int32_t position, int32_t) {
  if (owner_ != nullptr) owner_->SetFocusSize(static_cast<int64_t>(position) + kFocusSizeMin);
}

}  // namespace OXU
