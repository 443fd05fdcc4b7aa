#include "ui/shell/COX2DControlContainer.h"

#include <iterator>

#include "ui/customisation/options/CUICustomizationManager.h"

namespace OXU {
namespace {

// Picture and text resources of the widgets, by role.
constexpr std::pair<int32_t, int32_t> kSkinTable[] = {
    {0, 2557}, {1, 2558}, {2, 2559},  {3, 2560},  {4, 2561},  {5, 2562},  {6, 2563},  {7, 2564},
    {8, 2565}, {9, 2566}, {10, 3577}, {11, 3578}, {12, 2567}, {13, 2568}, {14, 2569}, {15, 2891},
};

// The pseudo command of a pop-up, by the id of its first item.
constexpr std::pair<int32_t, int32_t> kPopupCommands[] = {
    {32817, 32884}, {32819, 32892}, {32825, 32863}, {32851, 32865}, {32866, 42080}, {32867, 42080},
    {32876, 42080}, {32869, 32971}, {32880, 32882}, {32886, 32885}, {32898, 32897}, {42072, 42081},
    {42073, 42081}, {42076, 42082}, {42096, 42095},
};

bool IsPseudoCommand(int32_t id) {
  for (const auto& entry : kPopupCommands)
    if (entry.second == id) return true;
  return false;
}

}  // namespace

COX2DControlContainer::COX2DControlContainer(HWND parentWindow, IContainerOwner* owner)
    : COXControlContainer(parentWindow),
      owner_(owner),
      customizationManager_(owner != nullptr ? owner->GetCustomizationManager() : nullptr) {
  skinResources_.insert(std::begin(kSkinTable), std::end(kSkinTable));
}

HWND COX2DControlContainer::GetOwnerHwnd() const { return owner_ != nullptr ? owner_->GetOwnerWindow() : nullptr; }

void COX2DControlContainer::PostCustomButtonInvoked(int32_t oxid) {
  if (owner_ != nullptr) PostMessageW(owner_->GetOwnerWindow(), kMessageCustomButtonInvoked, 0, oxid);
}

void COX2DControlContainer::PostContextMenu(int32_t value) {
  if (owner_ != nullptr) PostMessageW(owner_->GetOwnerWindow(), kMessageContextMenu, 0, value);
}

void COX2DControlContainer::NotifyOwner(HWND window) {
  if (owner_ != nullptr) owner_->SetFocusWindow(window);
}

void COX2DControlContainer::GetCtrlCustomizationState(int32_t oxid, int32_t& bits) const {
  if (owner_ == nullptr || customizationManager_ == nullptr) return;
  if (customizationManager_->IsCtrlDisabled(oxid)) bits |= kCtrlDisabledBit;
  if (customizationManager_->IsCtrlHidden(oxid)) bits |= kCtrlHiddenBit;
}

int32_t COX2DControlContainer::GetCtrlState(int32_t oxid) const {
  int32_t bits = 0;
  GetCtrlCustomizationState(oxid, bits);
  return bits;
}

void COX2DControlContainer::GetCommandState(int32_t command, int32_t& state) const {
  if (owner_ != nullptr && customizationManager_ != nullptr) state = customizationManager_->GetCommandState(command);
}

int32_t COX2DControlContainer::GetCurrentMouseTool() const {
  return owner_ != nullptr ? owner_->GetCurrentMouseTool() : -1;
}

int32_t COX2DControlContainer::MapCommandId(int32_t firstItemId) const {
  for (const auto& entry : kPopupCommands)
    if (entry.first == firstItemId) return entry.second;
  return 0;
}

// A pop-up at position 0 answers 0 as well: it is addressed as if none were found.
int COX2DControlContainer::FindSubmenuPosition(int32_t pseudoId, HMENU menu) const {
  if (!IsPseudoCommand(pseudoId)) return 0;
  int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    HMENU popup = GetSubMenu(menu, position);
    if (popup != nullptr && MapCommandId(static_cast<int32_t>(GetMenuItemID(popup, 0))) == pseudoId) return position;
  }
  return 0;
}

bool COX2DControlContainer::IsReady() const { return owner_ == nullptr || owner_->IsReady(); }

bool COX2DControlContainer::GetControlProperty(int32_t key, int32_t& value) const {
  auto found = skinResources_.find(key);
  if (found == skinResources_.end()) return false;
  value = found->second;
  return true;
}

bool COX2DControlContainer::ShouldStopOperation() {
  if (!cancelRequested_ && !operationCancelled_) return false;
  cancelRequested_ = false;
  operationCancelled_ = true;
  return true;
}

}  // namespace OXU
