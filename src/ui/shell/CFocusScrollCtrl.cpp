#include "ui/shell/CFocusScrollCtrl.h"

#include <memory>

#include "ui/shell/COXCustomRepeaterButton.h"

namespace OXU {
namespace {

struct ScrollButton {
  int32_t item;
  int32_t oxid;
  int32_t picture;
  int32_t tooltip;
};

constexpr ScrollButton kButtons[] = {
    {CFocusScrollCtrl::kPageUp, 1409, 2876, 3602},
    {CFocusScrollCtrl::kLineUp, 1410, 2872, 3602},
    {CFocusScrollCtrl::kLineDown, 1411, 2874, 3603},
    {CFocusScrollCtrl::kPageDown, 1412, 2878, 3603},
};

}  // namespace

CFocusScrollCtrl::CFocusScrollCtrl(HWND parent, IContainerOwner* containerOwner, IFocusReviewOwner* owner)
    : COXDialogBar(parent, containerOwner, kTemplate), owner_(owner) {
  vertical = true;
  CreateBarWindow(parent);
}

CFocusScrollCtrl::~CFocusScrollCtrl() { DestroyControls(); }

void CFocusScrollCtrl::CreateControls() {
  for (const ScrollButton& spec : kButtons) {
    HWND window = GetDlgItem(GetHwnd(), spec.item);
    if (window == nullptr) continue;
    auto button = std::make_unique<COXCustomRepeaterButton>(this, window, spec.item, spec.oxid);
    button->showLabel = false;
    button->SetLabel(DLString());
    button->SetDropDownMode(COXTBButton::kNoDropDown);
    button->SetImages(spec.picture, spec.picture, u"png");
    button->zone = 1;
    button->SetTooltipFromResource(spec.tooltip, false, -1);
    AdoptControl(std::move(button));
  }
  LayoutControls();
}

void CFocusScrollCtrl::Refresh() {
  HWND window = GetHwnd();
  if (window == nullptr) return;
  UpdateControlStates();
  LayoutControls();
  CenterControlsVertically();
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

void CFocusScrollCtrl::OnControlClicked(int32_t controlId) {
  if (owner_ == nullptr) return;
  switch (controlId) {
    case kPageUp: owner_->Scroll(false, true); break;
    case kLineUp: owner_->Scroll(false, false); break;
    case kLineDown: owner_->Scroll(true, false); break;
    case kPageDown: owner_->Scroll(true, true); break;
    default: break;
  }
}

}  // namespace OXU
