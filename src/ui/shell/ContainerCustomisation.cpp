/*
 * Carries a theme's regions and an extension's buttons to the containers, and works out what a
 * click on a button's drop-down part means. ApplyExtensionToContainers has the extension register
 * its delegates in the registry, and RunCustomButtonDrop looks them up there by xid, so a drop
 * finds a delegate only after that step. No command is run here: the outcome and its xid go back
 * to the caller to act on.
 */
#include "ui/shell/ContainerCustomisation.h"

#include <memory>
#include <set>

#include "platform/gdi/Gdi.h"
#include "platform/win/menus/Menus.h"
#include "ui/customisation/extensibility/HttpClient.h"
#include "ui/customisation/extensibility/MenuDecl.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {
namespace {

void RemoveAddedButtons(const Containers& containers) {
  for (COXControlContainer* container : containers) container->RemoveExternalButtons();
}

// The button's lower left corner on the screen; the origin when no container holds it.
POINT ButtonCorner(const Containers& containers, int32_t xid) {
  for (COXControlContainer* container : containers) {
    if (const COXControl* button = container->FindControl(xid, true); button && button->GetWindow()) {
      RECT place{};
      GetWindowRect(button->GetWindow(), &place);
      return POINT{place.left, place.bottom};
    }
  }
  return POINT{0, 0};
}

// The bitmaps made for a menu's items, deleted with the holder once the menu is gone.
class MenuPictures {
 public:
  explicit MenuPictures(Extensibility::ImageSources sources) : sources_(sources) {}
  ~MenuPictures() {
    for (HBITMAP bitmap : bitmaps_) DeleteObject(bitmap);
  }
  // Returns null when the picture cannot be loaded or converted. A bitmap that was made stays
  // owned by this holder, so the caller must not delete it.
  HBITMAP Make(const std::u16string& path) {
    COXGdiPlusBitmap picture;
    HBITMAP bitmap = nullptr;
    if (!Extensibility::LoadBitmapFromPath(path.c_str(), picture, sources_) ||
        GdipCreateHBITMAPFromBitmap(picture.Get(), &bitmap, 0xFF000000) != Ok)
      return nullptr;
    bitmaps_.push_back(bitmap);
    return bitmap;
  }

 private:
  Extensibility::ImageSources sources_;
  std::vector<HBITMAP> bitmaps_;
};

void ApplyCustomisationStates(HMENU menu, const CUICustomizationManager& customization) {
  // Runs from the last item to the first, because deleting an item moves the later ones up: after
  // position 2 is deleted, the old 3 becomes 2 but has already been handled.
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
    const UINT id = GetMenuItemID(menu, position);
    // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu; neither is a
    // command to look up.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    if (customization.IsCtrlHidden(static_cast<int32_t>(id)))
      DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
    else if (customization.IsCtrlDisabled(static_cast<int32_t>(id)))
      EnableMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_GRAYED);
  }
}

}  // namespace

void ApplyThemeToContainers(const Extensibility::Theme& theme, const Containers& containers,
                            Extensibility::ImageSources sources) {
  // Not used by name: its lifetime is what makes the pictures loaded below one batch.
  const HttpClient::FailedAddressBatch pictures;
  for (const Extensibility::RegionDecl& region : theme.regions)
    for (COXControlContainer* container : containers) container->ApplyRegion(region, sources);
}

void ApplyExtensionToContainers(Extensibility::Extension& extension, Extensibility::ControlDeclRegistry& registry,
                                const Containers& containers, Extensibility::ImageSources sources) {
  registry.Clear();
  RemoveAddedButtons(containers);
  const HttpClient::FailedAddressBatch pictures;
  try {
    extension.SortPlacements();
    for (const auto& [type, container] : extension.layout.containers) {
      // A container places each xid once, however often its layout names it.
      std::set<int32_t> placed;
      for (const auto& placement : container.placements) {
        Extensibility::ControlPlacement answer;
        // The xid is entered before the lookup, so one that yields no control is not tried again
        // in this container. The set is new for each container, so another container may place the
        // same xid.
        if (!placed.insert(placement->GetXid()).second ||
            !extension.TryGetPlacedControl(placement->GetXid(), type, answer))
          continue;
        for (COXControlContainer* target : containers) target->AddExternalButton(answer, sources);
      }
    }
    // Done once all buttons are in, so that the order takes in the added ones.
    for (COXControlContainer* container : containers) container->BuildTabOrder();
    extension.RegisterControlDelegates(registry);
  } catch (const System::BaseException&) {
    // Buttons added before the failure would otherwise stay on screen without delegates.
    registry.Clear();
    RemoveAddedButtons(containers);
    throw;
  }
}

CustomButtonDrop RunCustomButtonDrop(const Extensibility::ControlDeclRegistry& registry, int32_t xid,
                                     const CUICustomizationManager* customization, const Containers& containers,
                                     HWND owner, Extensibility::ImageSources sources) {
  using Outcome = CustomButtonDrop::Outcome;
  std::shared_ptr<Extensibility::ControlDecl> delegate;
  if (!registry.TryGet(xid, delegate) || !delegate) return {Outcome::kDropInvoked, xid};
  // The test uses the delegate's xid, and without a customisation manager nothing is withheld.
  if (customization && customization->IsCtrlWithheld(delegate->GetXid())) return {};
  if (const auto menuDecl = Extensibility::AsMenuDecl(delegate)) {
    const HttpClient::FailedAddressBatch batch;
    // Declared before the menu so that the bitmaps live past DestroyMenu on the normal path;
    // Windows does not delete item bitmaps along with a menu.
    MenuPictures pictures(sources);
    HMENU menu = nullptr;
    try {
      menu = menuDecl->Create([&](const std::u16string& path) { return pictures.Make(path); });
    } catch (const System::BaseException&) {
      return {};
    }
    if (customization) ApplyCustomisationStates(menu, *customization);
    // Empty submenus go first, since removing one that stood between two separators leaves those
    // side by side for the next call to clean up.
    Extensibility::RemoveEmptySubMenus(menu);
    Extensibility::RemoveRedundantMenuSeparators(menu);
    const POINT corner = ButtonCorner(containers, xid);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command to the owner;
    // 0 means that nothing was chosen.
    const int chosen = TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, corner.x, corner.y, owner, nullptr);
    DestroyMenu(menu);
    if (chosen > 0) return {Outcome::kInvoked, chosen};
    return {};
  }
  if (Extensibility::AsButtonDecl(delegate)) return {Outcome::kInvoked, delegate->GetXid()};
  return {};
}

}  // namespace OXU
