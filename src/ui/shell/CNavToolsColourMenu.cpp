// The navigation bar's colour menu: the page background, monochrome display and the background
// that one-bit raster images are drawn on, whose colour the menu shows as a swatch.
#include <iterator>

#include "platform/gdi/Gdi.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/menus/Menus.h"
#include "ui/shell/CNavToolsCtrl.h"
#include "ui/shell/COXControl.h"

namespace OXU {
namespace {

// Ties a menu item to its customisation id and the command it belongs to; several items may share
// a command.
struct ColourMenuItem {
  int32_t id;
  int32_t oxid;
  int32_t command;
};

constexpr ColourMenuItem kColourMenuItems[] = {
    {CNavToolsCtrl::kBlackItem, 101500, 131},          {CNavToolsCtrl::kWhiteItem, 101501, 131},
    {CNavToolsCtrl::kGreyItem, 101502, 131},           {CNavToolsCtrl::kDefaultItem, 101503, 131},
    {CNavToolsCtrl::kMonochromeItem, 101504, 132},     {CNavToolsCtrl::kRasterPopup, 101505, 291},
    {CNavToolsCtrl::kTransparentItem, 101506, 291},    {CNavToolsCtrl::kRasterColourItem, 101507, 291},
    {CNavToolsCtrl::kChooseRasterColourItem, 101508, 291},
};

// Null for an id that is not in the table, which the two lookups below turn into -1 and 0.
const ColourMenuItem* FindColourItem(int32_t id) {
  for (const ColourMenuItem& item : kColourMenuItems)
    if (item.id == id) return &item;
  return nullptr;
}

// The page background modes in the order of the menu's first four items, and the radio mark
// of a mode: anything but black, white and grey is the document's own.
constexpr int kBackgroundModes[] = {1, 2, 3, 0};

// The inverse of kBackgroundModes: mode 2 gives kBlackItem + 1, the white item, and 0 or an
// unknown mode gives the default item. It relies on the black, white and grey ids being
// consecutive.
UINT BackgroundItem(int mode) {
  return mode >= 1 && mode <= 3 ? static_cast<UINT>(CNavToolsCtrl::kBlackItem + mode - 1)
                                : static_cast<UINT>(CNavToolsCtrl::kDefaultItem);
}

constexpr int kSwatchWidth = 120;
constexpr int kSwatchHeight = 16;
constexpr int kSwatchInset = 2;
constexpr COLORREF kUnavailableSwatch = 0x6F6F6F;

}  // namespace

int32_t CNavToolsCtrl::GetMenuItemOxid(int32_t item) const {
  const ColourMenuItem* found = FindColourItem(item);
  return found != nullptr ? found->oxid : -1;
}

int32_t CNavToolsCtrl::GetMenuItemCommand(int32_t item) const {
  const ColourMenuItem* found = FindColourItem(item);
  return found != nullptr ? found->command : 0;
}

// Opens the menu at the lower left corner of the colour button, or at the screen's origin when
// there is no such button. The choice is not returned here: it reaches the bar's window as
// WM_COMMAND, which HandleBarMessage passes to OnMenuCommand.
void CNavToolsCtrl::ShowColorMenu() {
  const COXControl* button = FindControlByDlgId(kColourOptions);
  HMENU menu = LoadPopupMenu(kColourMenu);
  if (menu == nullptr) return;
  RECT place{};
  if (button != nullptr) GetWindowRect(button->GetWindow(), &place);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, place.left, place.bottom, 0, GetHwnd(), nullptr);
  DestroyMenu(menu);
}

// Sets the marks of one item from the owner's present state. The radio items are marked as a
// group, so a call for any one of them sets the whole group, and repeating it does no harm.
void CNavToolsCtrl::UpdateMenuItem(int32_t item, HMENU menu, int) {
  if (owner_ == nullptr) return;
  switch (item) {
    case kBlackItem:
    case kWhiteItem:
    case kGreyItem:
    case kDefaultItem:
      CheckMenuRadioItem(menu, kBlackItem, kDefaultItem, BackgroundItem(owner_->GetBackgroundColor()), MF_BYCOMMAND);
      break;
    case kMonochromeItem:
      CheckMenuItem(menu, kMonochromeItem, MF_BYCOMMAND | (owner_->IsMonochrome() ? MF_CHECKED : MF_UNCHECKED));
      break;
    case kTransparentItem:
    case kRasterColourItem:
      // The swatch goes in before the radio mark is set, because the new item starts unmarked and
      // would lose a mark set earlier.
      if (item == kRasterColourItem) ShowRasterColourSwatch(menu);
      CheckMenuRadioItem(menu, kTransparentItem, kRasterColourItem,
                         owner_->GetRasterBackgroundMode() != 0 ? kRasterColourItem : kTransparentItem, MF_BYCOMMAND);
      break;
    default:
      break;
  }
}

// The colour item becomes a swatch the bar draws; put in again, it needs its host
// customisation once more.
void CNavToolsCtrl::ShowRasterColourSwatch(HMENU popup) {
  // Deleting the old item first keeps repeated updates from piling up swatches.
  DeleteMenu(popup, kRasterColourItem, MF_BYCOMMAND);
  MENUITEMINFOW swatch{};
  swatch.cbSize = sizeof(swatch);
  swatch.fMask = MIIM_ID | MIIM_DATA | MIIM_BITMAP;
  swatch.wID = kRasterColourItem;
  // This value makes Windows ask the menu's owner window for the picture through WM_MEASUREITEM
  // and WM_DRAWITEM, which end in the two methods below.
  swatch.hbmpItem = HBMMENU_CALLBACK;
  // TRUE makes the 1 a position counted from zero, so the swatch becomes the popup's second item.
  InsertMenuItemW(popup, 1, TRUE, &swatch);
  ApplyMenuItemRules(popup, kRasterColourItem, MF_BYCOMMAND, 0, GetMenuItemOxid(kRasterColourItem));
}

// The control type is tested as well as the id, since a control in the bar could send the same
// message with an equal id.
bool CNavToolsCtrl::MeasureRasterColourItem(MEASUREITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU || item.itemID != static_cast<UINT>(kRasterColourItem)) return false;
  item.itemWidth = kSwatchWidth;
  item.itemHeight = kSwatchHeight;
  return true;
}

bool CNavToolsCtrl::DrawRasterColourItem(const DRAWITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU || item.itemID != static_cast<UINT>(kRasterColourItem)) return false;
  // The whole rectangle is filled first and the colour laid over it, leaving a 2 pixel frame that
  // turns white under the selection. At the measured 120 by 16 the colour covers 116 by 12.
  FillRect(item.hDC, &item.rcItem,
           static_cast<HBRUSH>(GetStockObject((item.itemState & ODS_SELECTED) != 0 ? WHITE_BRUSH : BLACK_BRUSH)));
  RECT inner = item.rcItem;
  InflateRect(&inner, -kSwatchInset, -kSwatchInset);
  const bool unavailable = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  // A greyed item, or a bar without an owner, shows the neutral grey instead of asking for a
  // colour.
  const COLORREF colour = unavailable || owner_ == nullptr ? kUnavailableSwatch : owner_->GetRasterBackgroundColor();
  if (HBRUSH brush = CreateSolidBrush(colour)) {
    FillRect(item.hDC, &inner, brush);
    DeleteObject(brush);
  }
  return true;
}

// Also receives the ids of the bar's own controls, because HandleBarMessage offers every command
// here; those fall to the default case.
void CNavToolsCtrl::OnMenuCommand(int32_t item) {
  if (owner_ == nullptr) return;
  switch (item) {
    case kBlackItem:
    case kWhiteItem:
    case kGreyItem:
    case kDefaultItem:
      // The index needs the four ids to be consecutive and in the table's order: the grey item
      // gives index 2 and so mode 3, the default item index 3 and mode 0.
      owner_->SetBackgroundColor(kBackgroundModes[item - kBlackItem]);
      break;
    case kMonochromeItem: owner_->SetMonochrome(!owner_->IsMonochrome()); break;
    case kTransparentItem: owner_->SetRasterBackgroundMode(0); break;
    case kRasterColourItem: owner_->SetRasterBackgroundMode(1); break;
    case kChooseRasterColourItem: ChooseRasterBackgroundColor(); break;
    default: break;
  }
}

// Uses owner_ unchecked, as OnMenuCommand has tested it. Cancelling the dialog leaves the colour
// alone, and choosing a colour does not itself switch the raster background mode.
void CNavToolsCtrl::ChooseRasterBackgroundColor() {
  CHOOSECOLORW choice{};
  choice.lStructSize = sizeof(choice);
  choice.hwndOwner = GetHwnd();
  choice.rgbResult = owner_->GetRasterBackgroundColor();
  // The dialog reads and writes the 16 custom colours here, so those the user mixes last as long
  // as the bar.
  choice.lpCustColors = customColours_;
  choice.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (ChooseColorW(&choice)) owner_->SetRasterBackgroundColor(choice.rgbResult);
}

}  // namespace OXU
