// The drawing window's two pop-up menus: the view menu and, while markup text is edited, the
// text-editing menu. Each item has the OXID a host hides or disables it by and the command whose
// state greys or removes it; the chosen item comes back as WM_COMMAND, which other windows may
// send as well.
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/Win.h"
#include "platform/win/menus/Menus.h"
#include "view/ZODController.h"

namespace OXU {
namespace {

constexpr int32_t kViewMenu = 204;
constexpr int32_t kTextEditMenu = 2402;
// The commands that switch the menus off: both, and the text-editing one.
constexpr int kContextMenuCommand = 222;
constexpr int kTextEditMenuCommand = 163;
constexpr int kCopyCommand = 100;
constexpr int kPasteCommand = 101;

constexpr UINT kUndoItem = 32870;
constexpr UINT kRedoItem = 32871;
constexpr UINT kAnimateItem = 32817;
constexpr UINT kLineWeightsItem = 32842;
constexpr UINT kBlackItem = 32851;
constexpr UINT kDefaultItem = 32854;
constexpr LONG kUndoState = 8;
constexpr LONG kRedoState = 9;

// The tool key of Delete, which the markup text editor takes.
constexpr int kDeleteToolKey = 2;

struct MenuItem {
  int32_t id;
  int32_t oxid;
  // Its state greys (any but 0) or removes (1 or 2) the item; 0 for none.
  int32_t command;
};

// The items of both menus, and the pseudo identifiers of the view menu's pop-ups.
constexpr MenuItem kItems[] = {
    {32890, 100200, 201}, {32809, 100201, 154}, {32810, 100202, 155}, {32877, 100203, 148},
    {32885, 100400, 0},   {32886, 100401, 197}, {32887, 100402, 198}, {32888, 100403, 199},
    {32889, 100404, 200}, {32892, 100300, 0},   {32819, 100301, 128}, {32818, 100302, 129},
    {32894, 100303, 192}, {32893, 100304, 191}, {32823, 100305, 117}, {32824, 100306, 117},
    {32883, 100209, 144}, {32813, 100204, 100}, {32814, 100205, 101}, {32815, 100206, 249},
    {32870, 100207, 0},   {32871, 100208, 0},   {32882, 100500, 0},   {32880, 100501, 130},
    {32881, 100502, 130}, {32865, 100600, 0},   {32851, 100601, 131}, {32852, 100602, 131},
    {32853, 100603, 131}, {32854, 100604, 131}, {32884, 100700, 0},   {32817, 100701, 188},
    {32842, 100702, 189}, {32972, 100000, 248}, {32973, 100001, 100}, {32974, 100002, 101},
    {32975, 100003, 249},
};

const MenuItem* FindItem(int32_t id) {
  for (const MenuItem& item : kItems) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

}  // namespace

int32_t CDocumentDrawingWnd::GetMenuItemOxid(int32_t item) const {
  const MenuItem* found = FindItem(item);
  return found != nullptr ? found->oxid : -1;
}

int32_t CDocumentDrawingWnd::GetMenuItemCommand(int32_t item) const {
  const MenuItem* found = FindItem(item);
  return found != nullptr ? found->command : 0;
}

void CDocumentDrawingWnd::UpdateMenuItem(int32_t item, HMENU menu, int) {
  const auto enabled = [this](LONG state) {
    LONG on = 0;
    control_->UIStateEnabled(state, &on);
    return on != 0;
  };
  const auto flag = [](LONG value) { return value != 0 ? MF_CHECKED : MF_UNCHECKED; };
  LONG value = 0;
  switch (item) {
    case kUndoItem:
    case kRedoItem:
      if (!enabled(item == kUndoItem ? kUndoState : kRedoState)) EnableMenuItem(menu, item, MF_BYCOMMAND | MF_GRAYED);
      break;
    case kAnimateItem:
      control_->get_EnableAnimation(&value);
      CheckMenuItem(menu, item, MF_BYCOMMAND | flag(value));
      break;
    case kLineWeightsItem:
      control_->get_EnableLineWeights(&value);
      CheckMenuItem(menu, item, MF_BYCOMMAND | flag(value));
      break;
    case kBlackItem: {
      SHORT colour = 0;
      control_->get_BackgroundColor(&colour);
      const UINT checked = colour >= 1 && colour <= 3 ? kBlackItem + colour - 1 : kDefaultItem;
      CheckMenuRadioItem(menu, kBlackItem, kDefaultItem, checked, MF_BYCOMMAND);
      break;
    }
    default:
      break;
  }
}

// No menu opens while a redaction runs: its status dialog serves the queue between steps.
void CDocumentDrawingWnd::ShowContextMenu(int x, int y) {
  if (redactionRunning_ || !control_->IsCommandAvailable(kContextMenuCommand)) return;
  if (HMENU menu = LoadPopupMenu(kViewMenu)) {
    TrackMenu(menu, x, y);
    DestroyMenu(menu);
  }
}

void CDocumentDrawingWnd::ShowTextEditMenu(int x, int y) {
  if (redactionRunning_ || !control_->IsCommandAvailable(kContextMenuCommand) ||
      !control_->IsCommandAvailable(kTextEditMenuCommand))
    return;
  if (HMENU menu = LoadPopupMenu(kTextEditMenu)) {
    TrackMenu(menu, x, y);
    DestroyMenu(menu);
  }
}

void CDocumentDrawingWnd::TrackMenu(HMENU menu, int x, int y) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, x, y, 0, hwnd(), nullptr);
  SetCursor(previous);
}

bool CDocumentDrawingWnd::OnMenuCommand(int32_t item) {
  if (FindItem(item) == nullptr) return false;
  COrlixXView& c = *control_;
  IOrlixClientXView_1& automation = c;
  LONG value = 0;
  switch (item) {
    case 32890: automation.BackView(); break;
    case 32809: automation.FitAll(); break;
    case 32810: automation.FitWidth(); break;
    case 32877: automation.put_MouseTool(2); break;
    case 32886: automation.AddViewPin(); break;
    case 32887: automation.NextViewPin(); break;
    case 32888: automation.PreviousViewPin(); break;
    case 32889: automation.ClearViewPins(); break;
    case 32819: automation.NextPage(); break;
    case 32818: automation.PreviousPage(); break;
    case 32894: c.GoToFirstPage(); break;
    case 32893: c.GoToLastPage(); break;
    case 32823: automation.GotoMarkupPage(3); break;
    case 32824: automation.GotoMarkupPage(2); break;
    case 32883: automation.put_MouseTool(36); break;
    case 32813: c.Copy(); break;
    case 32814: c.PasteCommand(); break;
    case 32815: automation.DeleteSelection(); break;
    case kUndoItem: automation.Undo(); break;
    case kRedoItem: automation.Redo(); break;
    case 32880: automation.Rotate90(); break;
    case 32881: automation.Rotate90Counterclockwise(); break;
    case 32851: automation.put_BackgroundColor(1); break;
    case 32852: automation.put_BackgroundColor(2); break;
    case 32853: automation.put_BackgroundColor(3); break;
    case 32854: automation.put_BackgroundColor(0); break;
    case kAnimateItem:
      automation.get_EnableAnimation(&value);
      automation.put_EnableAnimation(value != 0 ? 0 : 1);
      break;
    case kLineWeightsItem:
      automation.get_EnableLineWeights(&value);
      automation.put_EnableLineWeights(value != 0 ? 0 : 1);
      break;
    default: OnTextEditCommand(item); break;
  }
  return true;
}

// The text-editing items act only while markup text is edited.
void CDocumentDrawingWnd::OnTextEditCommand(int32_t item) {
  COrlixXView& c = *control_;
  if (!c.editModeActive) return;
  switch (item) {
    case 32972:
      if (c.IsCommandAvailable(kCopyCommand)) c.Cut();
      break;
    case 32973:
      if (c.IsCommandAvailable(kCopyCommand)) c.Copy();
      break;
    case 32974:
      if (c.IsCommandAvailable(kPasteCommand)) c.PasteCommand();
      break;
    case 32975:
      if (ZODController* controller = Controller()) {
        controller->OnCommand(kDeleteToolKey, 0);
        controller->OnCommandUp(kDeleteToolKey, 0);
      }
      break;
    default:
      break;
  }
}

}  // namespace OXU
