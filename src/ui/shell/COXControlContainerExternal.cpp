// Buttons that an Extension document declares, put into the widget row by their placement.
#include <algorithm>

#include "foundation/WarningList.h"
#include "ui/customisation/extensibility/ImagePath.h"
#include "ui/customisation/extensibility/SystemExceptions.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/ShownText.h"

namespace OXU {
namespace {

constexpr int kMaxExternalLabel = 128;
constexpr int kMaxExternalTooltip = 1024;

}  // namespace

// The control goes to the container whose id equals the placement's containerType. A container
// with another id hands it to the first direct child that matches, and that child builds the
// button itself; with no match nothing is added.
void COXControlContainer::AddExternalButton(const ControlPlacement& placement, Extensibility::ImageSources sources) {
  const auto declaration = Extensibility::AsButtonDecl(placement.control);
  if (!declaration || !placement.placement) return;
  if (placement.containerType != GetContainerId()) {
    for (COXControlContainer* child : childContainers_) {
      if (child->GetContainerId() == placement.containerType) {
        child->AddExternalButton(placement, sources);
        break;
      }
    }
    return;
  }
  HWND window = GetHwnd();
  if (window == nullptr) return;
  // The window comes before the widget, because COXTBButton is constructed with its handle. The 11
  // by 11 size is only a start: InsertExternalButton reads the client size afresh.
  HWND buttonWindow = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 11, 11, window,
                                      nullptr, nullptr, nullptr);
  if (buttonWindow == nullptr) return;
  const int32_t xid = declaration->GetXid();
  auto button = std::make_unique<COXTBButton>(this, buttonWindow, xid, xid);
  // RemoveExternalButtons and BuildTabOrder pick out the declared buttons by this flag; without it
  // the button would stay when the others are removed.
  button->external = true;
  // The light picture is the one drawn on a dark region. A picture that cannot be shown leaves
  // the button without it, and the user hears which and why (once for an address that failed).
  const auto loadPicture = [&](const std::u16string& path, COXGdiPlusBitmap& picture) {
    std::u16string failure;
    // The tests run from left to right, so failure is read only after a load that failed. No path,
    // a loaded picture and a failure without a text all end here without a warning.
    if (path.empty() || Extensibility::LoadBitmapFromPath(path.c_str(), picture, sources, &failure) || failure.empty())
      return;
    DLString message;
    message.Format(u"The picture \"%s\" of the button %d cannot be shown: %s.", path.c_str(), static_cast<int>(xid),
                   failure.c_str());
    GetWarningList().AddWarning(Extensibility::kWarningPictureNotLoaded, message);
  };
  loadPicture(declaration->GetImageLight(), button->PictureForDarkRegion());
  loadPicture(declaration->GetImageDark(), button->PictureForLightRegion());
  // The host's texts are shown as plain text of bounded length.
  const DLString label = ShownText(DLString(declaration->GetLabel().c_str()), kMaxExternalLabel);
  button->SetLabel(label);
  SetWindowTextW(buttonWindow, label.GetData());
  if (!declaration->GetTooltip().empty())
    button->SetTooltip(ShownText(DLString(declaration->GetTooltip().c_str()), kMaxExternalTooltip), false, -1);
  if (const auto dropDown = Extensibility::AsDropDownButtonDecl(placement.control)) {
    button->SetDropDownMode(dropDown->GetDropDownBehavior());
    button->SetArrowDirection(dropDown->GetArrowDirection());
  }
  const auto* relative = dynamic_cast<const Extensibility::PlacementRelative*>(placement.placement.get());
  // The zone layout places zones 0 to 2 only. An ordered placement starts at 0 here and takes its
  // pivot's zone on insertion.
  button->zone = relative ? relative->alignment : 0;
  button->leadingMargin = declaration->GetPadding().left;
  button->trailingMargin = declaration->GetPadding().right;
  button->SetColors(textColor, darkTheme);
  // All settings are made before this line, since the move leaves button null. LayoutControls sums
  // the widths of the widgets in controls_, so it has to run after the insertion.
  InsertExternalButton(*placement.placement, std::move(button));
  ResetControls();
  LayoutControls();
  Refresh();
}

// Takes over the button: controls_ holds plain pointers, and RemoveExternalButtons deletes the
// external ones. An ordered placement whose pivot is not found ends at the back of the row.
void COXControlContainer::InsertExternalButton(const Extensibility::Placement& placement,
                                              std::unique_ptr<COXControl> button) {
  if (const auto* fixed = dynamic_cast<const Extensibility::PlacementFixed*>(&placement)) {
    RECT own{};
    GetClientRect(button->GetWindow(), &own);
    MoveWindow(button->GetWindow(), fixed->x, fixed->y, own.right, own.bottom, TRUE);
  } else if (const auto* ordered = dynamic_cast<const Extensibility::PlacementOrdered*>(&placement)) {
    auto pivot = std::find_if(controls_.begin(), controls_.end(),
                              [&](const COXControl* c) { return c->GetOxid() == ordered->pivotXid; });
    if (pivot != controls_.end()) {
      // The layout keeps one cursor per zone, so standing next to the pivot in controls_ means
      // standing next to it on screen only in the same zone. With A, B, C and pivot B, preOrder
      // gives A, new, B, C, and otherwise A, B, new, C.
      button->zone = (*pivot)->zone;
      controls_.insert(ordered->preOrder ? pivot : pivot + 1, button.release());
      return;
    }
  }
  controls_.push_back(button.release());
}

void COXControlContainer::RemoveExternalButtons() {
  // The partition is stable because the order in controls_ is the order on screen: A, x, B, y with
  // x and y external becomes A, B, x, y. The widgets are deleted before their pointers are erased,
  // or they would be lost.
  auto external = std::stable_partition(controls_.begin(), controls_.end(), [](const COXControl* c) { return !c->external; });
  for (auto it = external; it != controls_.end(); ++it) delete *it;
  controls_.erase(external, controls_.end());
  for (COXControlContainer* child : childContainers_) child->RemoveExternalButtons();
}

// Tab moves through sibling windows in their z-order, so each external button is put directly
// below the one before it, the first at the top. Each container starts its own chain, as its
// windows are siblings only of each other.
void COXControlContainer::BuildTabOrder() {
  HWND previous = HWND_TOP;
  for (COXControl* control : controls_) {
    if (!control->external || control->GetWindow() == nullptr) continue;
    SetWindowPos(control->GetWindow(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
    previous = control->GetWindow();
  }
  for (COXControlContainer* child : childContainers_) child->BuildTabOrder();
}

}  // namespace OXU
