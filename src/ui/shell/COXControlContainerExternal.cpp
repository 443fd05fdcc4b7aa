// Buttons that an Extension document declares, put into the widget row by their placement.
#include <algorithm>

#include "ui/customisation/extensibility/SystemExceptions.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"

namespace OXU {

void COXControlContainer::AddExternalButton(const ControlPlacement& placement) {
  if (!placement.control) return;
  if (placement.containerId != GetContainerId()) {
    for (COXControlContainer* child : childContainers_) {
      if (child->GetContainerId() == placement.containerId) {
        child->AddExternalButton(placement);
        break;
      }
    }
    return;
  }
  const ControlDeclaration& declaration = *placement.control;
  if (!declaration.isButton)
    throw System::InvalidOperationException(u"COXControlContainer::AddExternalButton",
                                            u"Only buttons can appear in a control placement");
  HWND window = GetHwnd();
  if (window == nullptr) return;
  HWND buttonWindow = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 11, 11, window,
                                      nullptr, nullptr, nullptr);
  if (buttonWindow == nullptr) return;
  auto button = std::make_unique<COXControl>(this, buttonWindow, declaration.xid, declaration.xid);
  button->external = true;
  SetWindowTextW(buttonWindow, declaration.text.GetData());
  button->zone = placement.kind == ControlPlacement::Kind::Relative ? placement.alignment : 0;
  button->leadingMargin = declaration.paddingLeft;
  button->trailingMargin = declaration.paddingRight;
  InsertExternalButton(placement, std::move(button));
  ResetControls();
  LayoutControls();
  Refresh();
}

void COXControlContainer::InsertExternalButton(const ControlPlacement& placement, std::unique_ptr<COXControl> button) {
  if (placement.kind == ControlPlacement::Kind::Fixed && button->GetWindow() != nullptr) {
    RECT own{};
    GetClientRect(button->GetWindow(), &own);
    MoveWindow(button->GetWindow(), placement.x, placement.y, own.right, own.bottom, TRUE);
  }
  if (placement.kind == ControlPlacement::Kind::Ordered) {
    auto pivot = std::find_if(controls_.begin(), controls_.end(),
                              [&](const COXControl* c) { return c->GetOxid() == placement.pivotXid; });
    if (pivot != controls_.end()) {
      button->zone = (*pivot)->zone;
      controls_.insert(placement.preOrder ? pivot : pivot + 1, button.release());
      return;
    }
  }
  controls_.push_back(button.release());
}

void COXControlContainer::RemoveExternalButtons() {
  auto external = std::stable_partition(controls_.begin(), controls_.end(), [](const COXControl* c) { return !c->external; });
  for (auto it = external; it != controls_.end(); ++it) delete *it;
  controls_.erase(external, controls_.end());
  for (COXControlContainer* child : childContainers_) child->RemoveExternalButtons();
}

}  // namespace OXU
