// Bringing widgets, child containers and pop-up menus into line with the host's customisation
// (bit 1 disabled, bit 2 hidden) and the command states (1 and 2 remove, any other non-zero
// state greys).
#include "platform/res/ResourceWindows.h"
#include "platform/win/menus/Menus.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/customisation/extensibility/MenuDecl.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

bool Removes(int32_t state) { return state == 1 || state == 2; }

}  // namespace

void COXControlContainer::UpdateControlStates() {
  HWND window = GetHwnd();
  bool windowDisabled = window != nullptr && !IsWindowEnabled(window);
  bool windowHidden = window == nullptr || !IsWindowVisible(window);
  for (COXControl* control : controls_) UpdateControlState(control, windowDisabled, windowHidden);
  for (COXControlContainer* child : childContainers_) {
    int32_t bits = 0;
    GetCtrlCustomizationState(child->GetCtrlId(), bits);
    bool hidden = (bits & kCtrlHiddenBit) != 0;
    if (hidden && child->GetHwnd() != nullptr) ShowWindow(child->GetHwnd(), SW_HIDE);
    // A non-zero flag enables only the child's window, while zero also disables everything in it.
    // A disabled parent window therefore overrides a child that the host left enabled.
    child->EnableAll((bits & kCtrlDisabledBit) == 0 && !windowDisabled);
    if (!hidden) child->Refresh();
  }
}

void COXControlContainer::UpdateControlState(COXControl* control, bool windowDisabled, bool windowHidden) {
  int32_t bits = GetCtrlState(control->GetOxid());
  // The bits start from the container's own state, and the customisation call may change them; the
  // base version leaves them as they are.
  GetCtrlCustomizationState(control->GetOxid(), bits);
  bool disabled = (bits & kCtrlDisabledBit) != 0 || windowDisabled;
  if (disabled) control->Enable(0);
  if ((bits & kCtrlHiddenBit) != 0 || windowHidden) control->SetVisible(0);
  // The command state is consulted only for widgets the host has not hidden, and it then settles
  // visibility, replacing the hide applied above for a hidden window. With bits 1 and state 0 the
  // widget is shown but stays grey; with bits 0 and state 2 it is hidden; with bits 0 and state 3
  // it is shown grey.
  if ((bits & kCtrlHiddenBit) == 0) {
    int32_t state = 0;
    GetCommandState(control->commandId, state);
    if (state == 0) {
      if (!disabled) control->Enable(1);
      control->SetVisible(SW_SHOW);
    } else if (Removes(state)) {
      control->Enable(0);
      control->SetVisible(0);
    } else {
      control->Enable(0);
      control->SetVisible(SW_SHOW);
    }
  }
  if (control->IsShown()) {
    UpdateControl(control->GetControlId());
    control->UpdateState();
  }
}

// A zero command has no state to ask for, so only the customisation bits count. Bits 1 with state
// 0 leave a grey item and return false, while bits 0 with state 2 delete it and return true, after
// which the caller must not touch the item.
bool COXControlContainer::ApplyMenuItemRules(HMENU menu, UINT item, UINT byFlag, int32_t command, int32_t oxid) {
  int32_t state = 0;
  if (command != 0) GetCommandState(command, state);
  int32_t bits = 0;
  GetCtrlCustomizationState(oxid, bits);
  EnableMenuItem(menu, item, byFlag | ((bits != 0 || state != 0) ? MF_GRAYED : MF_ENABLED));
  if ((bits & kCtrlHiddenBit) == 0 && !Removes(state)) return false;
  DeleteMenu(menu, item, byFlag);
  return true;
}

// From the last item to the first, so that deleting one leaves the positions still to come.
void COXControlContainer::UpdateMenuItems(HMENU menu) {
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
    HMENU popup = GetSubMenu(menu, position);
    if (popup != nullptr) {
      // A pop-up has no command id of its own, so its first item stands for it. This has to be
      // read before the recursive walk, which may delete that very item.
      int32_t pseudo = MapCommandId(static_cast<int32_t>(GetMenuItemID(popup, 0)));
      // A removed pop-up is gone with its items: nothing left to walk.
      if (UpdateSubmenuItem(menu, pseudo, GetMenuItemCommand(pseudo)) == 1) continue;
      UpdateMenuItems(popup);
      continue;
    }
    auto item = static_cast<int32_t>(GetMenuItemID(menu, position));
    // Separators normally carry id 0 and have no rules to apply.
    if (item <= 0) continue;
    // A position of 0 or less counts as not found, and the item is then addressed by its command
    // id, as with the base version, which answers -1.
    int byPosition = FindSubmenuPosition(item, menu);
    UINT address = byPosition > 0 ? static_cast<UINT>(byPosition) : static_cast<UINT>(item);
    UINT byFlag = byPosition > 0 ? MF_BYPOSITION : MF_BYCOMMAND;
    if (!ApplyMenuItemRules(menu, address, byFlag, GetMenuItemCommand(item), GetMenuItemOxid(item)))
      UpdateMenuItem(item, menu, position);
  }
}

HMENU COXControlContainer::LoadPopupMenu(int32_t resourceId) {
  HMENU menu = LoadMenuW(ShellModule(), MAKEINTRESOURCEW(resourceId));
  if (menu == nullptr) return nullptr;
  HMENU popup = GetSubMenu(menu, 0);
  // The pop-up outlives the menu bar it came in.
  if (popup != nullptr) RemoveMenu(menu, 0, MF_BYPOSITION);
  // Destroying a menu also destroys the pop-ups still attached to it, which is why the wanted one
  // was detached without being deleted.
  DestroyMenu(menu);
  if (popup == nullptr) return nullptr;
  // The order matters: applying the rules can empty a sub-menu, and removing that sub-menu can
  // leave two separators side by side.
  UpdateMenuItems(popup);
  Extensibility::RemoveEmptySubMenus(popup);
  Extensibility::RemoveRedundantMenuSeparators(popup);
  return popup;
}

void COXControlContainer::TrackMenuUnder(int32_t resourceId, const COXControl* widget) {
  if (widget == nullptr || widget->GetWindow() == nullptr) return;
  HMENU menu = LoadPopupMenu(resourceId);
  if (menu == nullptr) return;
  RECT place{};
  GetWindowRect(widget->GetWindow(), &place);
  // The call takes screen coordinates, which GetWindowRect delivers directly. It returns once the
  // menu has closed, so the menu can be destroyed right after.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, place.left, place.bottom, 0, GetHwnd(), nullptr);
  DestroyMenu(menu);
}

// Returns 0 both for a pop-up that was kept and for one not found, so UpdateMenuItems goes on to
// walk its items in either case.
int COXControlContainer::UpdateSubmenuItem(HMENU menu, int32_t pseudoId, int32_t command) {
  int position = FindSubmenuPosition(pseudoId, menu);
  if (position <= 0) return 0;
  return ApplyMenuItemRules(menu, static_cast<UINT>(position), MF_BYPOSITION, command, GetMenuItemOxid(pseudoId)) ? 1 : 0;
}

}  // namespace OXU
