/*
 * Builds the bar's two controls, shares the width between them and handles the rights button,
 * leaving the scroll bar's updates to the base class. A click on the button goes to the owner,
 * which shows the document's rights.
 */
#include "ui/shell/ZODHorScrollCtrl.h"

#include <memory>

#include "ui/shell/COXTBButton.h"

namespace OXU {

namespace {

constexpr int32_t kRightsPicture = 3291;
constexpr int32_t kRightsPictureDark = 3290;
constexpr int32_t kRightsTooltip = 442;
constexpr int32_t kRightsCommand = 261;

}  // namespace

void ZODHorScrollCtrl::CreateControls() {
  if (HWND item = GetDlgItem(GetHwnd(), kRightsButton)) {
    // The host finds the button by its item id (GetCtrlScreenCoordinate); 0 would name no widget.
    auto button = std::make_unique<COXTBButton>(this, item, kRightsButton, kRightsButton);
    button->standardHeight = kThickness;
    button->zone = 0;
    button->SetImages(kRightsPicture, kRightsPictureDark, u"png");
    button->SetTooltipFromResource(kRightsTooltip, false, -1);
    button->commandId = kRightsCommand;
    // This plain pointer is taken before the move hands the button over; it serves layout and
    // visibility later.
    rightsButton_ = button.get();
    AdoptControl(std::move(button));
  }
  AddControl(kScrollBar, 0);
  ApplyColors();
  ApplyTheme();
}

void ZODHorScrollCtrl::LayoutBar() {
  RECT client{};
  if (GetHwnd() == nullptr || !GetClientRect(GetHwnd(), &client)) return;
  // The button's place is kept while it is hidden.
  const int width = client.right;
  // A client width of 300 gives a scroll bar of 282 pixels and the button the last 18; at 18 or
  // less the scroll bar gets width 0.
  MoveWindow(ScrollBarWindow(), 0, 0, width > kThickness ? width - kThickness : 0, kThickness, TRUE);
  if (rightsButton_ != nullptr)
    MoveWindow(rightsButton_->GetWindow(), width - kThickness, 0, kThickness, kThickness, TRUE);
}

void ZODHorScrollCtrl::UpdateControl(int32_t controlId) {
  if (controlId != kRightsButton) {
    ZODScrollBarCtrl::UpdateControl(controlId);
    return;
  }
  // With a sealed container open the button is left as it is; in any other case it is hidden.
  if (owner_->IsDocumentOpen() && owner_->IsSealedContainer()) return;
  if (rightsButton_ != nullptr) rightsButton_->SetVisible(0);
}

void ZODHorScrollCtrl::OnControlClicked(int32_t controlId) {
  if (controlId == kRightsButton) owner_->ShowDocumentRights();
}

}  // namespace OXU
