// The drawing window's two pop-up menus: the view menu and, while markup text is edited, the
// text-editing menu. Each item has the OXID a host hides or disables it by and the command whose
// state greys or removes it; the chosen item comes back as WM_COMMAND, which other windows may
// send as well.
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "platform/win/Win.h"
#include "markup/model/RedlineTextElement.h"
#include "platform/win/menus/Menus.h"
#include "ui/markup/CChangemarkPanel.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CBookmarkPanel.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "view/ZODController.h"

namespace OXU {
namespace {

// Resource identifiers for LoadPopupMenu, not item identifiers.
constexpr int32_t kViewMenu = 204;
constexpr int32_t kTextEditMenu = 2402;
// The commands that switch the menus off: both, and the text-editing one.
constexpr int kContextMenuCommand = 222;
// Checked in addition to kContextMenuCommand: switching that one off closes both menus, switching
// this one off just the text-editing menu.
constexpr int kTextEditMenuCommand = 163;
constexpr int kCopyCommand = 100;
constexpr int kPasteCommand = 101;

constexpr UINT kUndoItem = 32870;
constexpr UINT kRedoItem = 32871;
constexpr UINT kAnimateItem = 32817;
constexpr UINT kLineWeightsItem = 32842;
// The four background items must keep consecutive identifiers with this one first and kDefaultItem
// last. UpdateMenuItem finds the checked item by adding to this number and passes the two ends as
// the radio group.
constexpr UINT kBlackItem = 32851;
constexpr UINT kDefaultItem = 32854;
constexpr UINT kSmoothEdgesItem = 32856;
constexpr UINT kSelectAllItem = 32976;
// The symbol items are recognised as a range from here to kLastSymbolItem, so the identifiers
// between them must not be used for anything else.
constexpr UINT kFirstSymbolItem = 32977;
constexpr UINT kLastSymbolItem = 32981;
// States for UIStateEnabled, a numbering apart from the commands in the item table.
constexpr LONG kUndoState = 8;
constexpr LONG kRedoState = 9;

// The tool key of Delete, which the markup text editor takes.
constexpr int kDeleteToolKey = 2;

struct MenuItem {
  // The identifier that arrives with WM_COMMAND, or the pseudo identifier of a pop-up.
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
    {32975, 100003, 249}, {42014, 100405, 245}, {42015, 100406, 245}, {42016, 100407, 246},
    {42017, 100408, 246}, {42102, 100211, 303}, {32841, 100503, 134}, {32971, 100800, 0},
    {32869, 100801, 183}, {42011, 100802, 235}, {42012, 100804, 116}, {42013, 100803, 251},
    {3264, 100805, 264},  {42100, 100806, 297}, {32856, 100704, 0},   {32976, 100004, 250},
    {32977, 100005, 0},   {32978, 100006, 0},   {32979, 100007, 0},   {32980, 100008, 0},
    {32981, 100009, 0},
};

// The items of the Show Pane pop-up and the side panel each opens or closes.
struct PaneItem {
  UINT id;
  int panel;
};
constexpr PaneItem kPaneItems[] = {
    {32869, CPanelContainerCtrl::kThumbnails}, {42011, CPanelContainerCtrl::kBookmarks},
    {42012, CPanelContainerCtrl::kChangemarks}, {42013, CPanelContainerCtrl::kVerify},
    {3264, CPanelContainerCtrl::kTakeoff},      {42100, CPanelContainerCtrl::kCheckviews},
};

// Serves both the check mark in UpdateMenuItem and the switching in OnMenuCommand, so the two
// cannot disagree about an item's panel. Null means that the item belongs to no panel.
const PaneItem* FindPaneItem(int32_t id) {
  for (const PaneItem& item : kPaneItems) {
    if (static_cast<int32_t>(item.id) == id) return &item;
  }
  return nullptr;
}

const MenuItem* FindItem(int32_t id) {
  for (const MenuItem& item : kItems) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

}  // namespace

// -1 marks an item that is not in the table, as a host has no number for it.
int32_t CDocumentDrawingWnd::GetMenuItemOxid(int32_t item) const {
  const MenuItem* found = FindItem(item);
  return found != nullptr ? found->oxid : -1;
}

// An unknown item gives 0, the same as an item without a command, so no command state applies to
// it.
int32_t CDocumentDrawingWnd::GetMenuItemCommand(int32_t item) const {
  const MenuItem* found = FindItem(item);
  return found != nullptr ? found->command : 0;
}

// Brings one item in line with the control's present state. It sets check marks and greys, but
// does not enable anything again, so it relies on a menu that has just been loaded. Items without
// a case and without a panel stay as they are.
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
    // The first background item sets the mark for the whole group of four; the other three reach
    // the default case, where they match no panel and nothing happens to them.
    case kBlackItem: {
      SHORT colour = 0;
      control_->get_BackgroundColor(&colour);
      // Colours 1 to 3 map to the items by offset: colour 2 gives 32851 + 2 - 1 = 32852. Anything
      // else, 0 included, marks kDefaultItem.
      const UINT checked = colour >= 1 && colour <= 3 ? kBlackItem + colour - 1 : kDefaultItem;
      CheckMenuRadioItem(menu, kBlackItem, kDefaultItem, checked, MF_BYCOMMAND);
      break;
    }
    case kSmoothEdgesItem:
      control_->get_EnhancedRenderMode(&value);
      CheckMenuItem(menu, item, MF_BYCOMMAND | flag(value));
      break;
    default:
      // The check mark shows whether the side panel is displayed at this moment.
      if (const PaneItem* pane = FindPaneItem(item)) {
        control_->GetDisplayPanel(pane->panel, &value);
        CheckMenuItem(menu, item, MF_BYCOMMAND | flag(value));
      }
      break;
  }
}

// No menu opens while a redaction runs: its status dialog serves the queue between steps.
void CDocumentDrawingWnd::ShowContextMenu(int x, int y) {
  if (redactionRunning_ || !control_->IsCommandAvailable(kContextMenuCommand)) return;
  if (HMENU menu = LoadPopupMenu(kViewMenu)) {
    TrackMenu(menu, x, y);
    // The menu can go at once although the choice is handled later: WM_COMMAND carries just the
    // identifier, and the view menu's items need nothing else from it.
    DestroyMenu(menu);
  }
}

// Needs both commands available, and keeps its menu in textEditMenu_ after tracking, unlike
// ShowContextMenu, since TypeItemText reads from it when the command arrives.
void CDocumentDrawingWnd::ShowTextEditMenu(int x, int y) {
  if (redactionRunning_ || !control_->IsCommandAvailable(kContextMenuCommand) ||
      !control_->IsCommandAvailable(kTextEditMenuCommand))
    return;
  // The symbol items are typed as their text reads, so the menu stays until the next one.
  if (textEditMenu_ != nullptr) DestroyMenu(textEditMenu_);
  // Overwrites the handle destroyed above. If loading fails the member becomes null, which
  // TypeItemText tests for.
  textEditMenu_ = LoadPopupMenu(kTextEditMenu);
  if (textEditMenu_ != nullptr) TrackMenu(textEditMenu_, x, y);
}

void CDocumentDrawingWnd::TrackMenu(HMENU menu, int x, int y) {
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  // Blocks until the menu closes. Without TPM_RETURNCMD the choice is sent to this window as a
  // WM_COMMAND message, so the return value tells nothing about the chosen item.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, x, y, 0, hwnd(), nullptr);
  SetCursor(previous);
}

// False means that the identifier is in neither menu and the caller may treat the command as
// something else. True means that it is known, not that something happened: the identifier of a
// pop-up, for instance, runs through to OnTextEditCommand and has no effect.
bool CDocumentDrawingWnd::OnMenuCommand(int32_t item) {
  if (FindItem(item) == nullptr) return false;
  COrlixXView& c = *control_;
  IOrlixClientXView_1& automation = c;
  LONG value = 0;
  switch (item) {
    case 32890: automation.BackView(); break;
    case 32809: automation.FitAll(); break;
    case 32810: automation.FitWidth(); break;
    // Tool 2 is one of the two tools with which OnHoverTimer looks for hover information.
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
    case 42014:
    case 42015:
      // Without a container or a bookmark panel there is no list to step through; the command
      // still counts as handled.
      if (CBookmarkPanel* bookmarks = c.panelContainer ? c.panelContainer->GetBookmarkPanel() : nullptr)
        item == 42014 ? bookmarks->NextBookmark() : bookmarks->PreviousBookmark();
      break;
    case 42016:
    case 42017:
      if (CChangemarkPanel* changemarks = c.GetChangemarkPanel())
        item == 42016 ? changemarks->GoToNext() : changemarks->GoToPrevious();
      break;
    case 42102: automation.PasteImageFromClipboard(); break;
    case 32880: automation.Rotate90(); break;
    case 32881: automation.Rotate90Counterclockwise(); break;
    // Page numbers start at 1 but this call takes an index from 0, so page 5 is passed as 4.
    case 32841: automation.MirrorRaster(1, c.GetCurrentPageNumber() - 1); break;
    // The numbers must agree with UpdateMenuItem, which marks the first three items for 1 to 3 and
    // the last one for 0.
    case 32851: automation.put_BackgroundColor(1); break;
    case 32852: automation.put_BackgroundColor(2); break;
    case 32853: automation.put_BackgroundColor(3); break;
    case 32854: automation.put_BackgroundColor(0); break;
    case kAnimateItem:
      // The three switches read the property and write its opposite instead of trusting the menu's
      // check mark, because the command can come from another window with no menu open. Any value
      // but 0 counts as on and is turned to 0.
      automation.get_EnableAnimation(&value);
      automation.put_EnableAnimation(value != 0 ? 0 : 1);
      break;
    case kLineWeightsItem:
      automation.get_EnableLineWeights(&value);
      automation.put_EnableLineWeights(value != 0 ? 0 : 1);
      break;
    case kSmoothEdgesItem:
      automation.get_EnhancedRenderMode(&value);
      automation.put_EnhancedRenderMode(value != 0 ? 0 : 1);
      break;
    default:
      // Panels are tried first; what remains are the text-editing items and the pop-up
      // identifiers, which OnTextEditCommand sorts out.
      if (const PaneItem* pane = FindPaneItem(item)) {
        c.ToggleDisplayPanel(pane->panel);
      } else {
        OnTextEditCommand(item);
      }
      break;
  }
  return true;
}

// The text-editing items act only while markup text is edited.
void CDocumentDrawingWnd::OnTextEditCommand(int32_t item) {
  COrlixXView& c = *control_;
  // Tested here and not just when the menu opens, since editing may have ended, or the command may
  // come from elsewhere.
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
        // The press is followed at once by its release, as with a real key, so the editor does not
        // go on seeing the key as held down.
        controller->OnCommand(kDeleteToolKey, 0);
        controller->OnCommandUp(kDeleteToolKey, 0);
      }
      break;
    case kSelectAllItem: SelectAllText(); break;
    default:
      // The comparison is signed, hence the casts of the unsigned constants.
      if (item >= static_cast<int32_t>(kFirstSymbolItem) && item <= static_cast<int32_t>(kLastSymbolItem)) TypeItemText(item);
      break;
  }
}

// Selects by placing the anchor at 0 and the caret behind the last character. The type test comes
// before the cast, which checks nothing itself; with no sole text markup nothing is changed.
void CDocumentDrawingWnd::SelectAllText() {
  CRedlineElement* sole = control_->markupManager ? control_->markupManager->GetSoleMarkup() : nullptr;
  if (sole == nullptr || sole->GetTypeId() != kRedlineText) return;
  auto* text = static_cast<CRedlineTextElement*>(sole);
  text->SetAnchor(0);
  text->SetCaret(text->GetText().GetLength());
  // The selection has changed only in the markup, so the view has to be drawn again to show it.
  if (ZODController* controller = Controller()) controller->RedrawView(true);
}

// Types the item's label from the kept menu, so the text comes from the menu resource and not from
// a table here. Nothing is typed if no text-editing menu has been shown yet.
void CDocumentDrawingWnd::TypeItemText(int32_t item) {
  ZODController* controller = Controller();
  if (textEditMenu_ == nullptr || controller == nullptr) return;
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  // Asked without a buffer, the call just reports the length of the label in cch.
  if (!GetMenuItemInfoW(textEditMenu_, static_cast<UINT>(item), FALSE, &info)) return;
  // One more than the length, for the terminating null. A label of 3 characters needs a buffer of
  // 4; the second call is told 4 and reports 3 again, to which the text is then cut so that the
  // null is not typed.
  std::u16string text(info.cch + 1, u'\0');
  info.dwTypeData = text.data();
  info.cch += 1;
  if (!GetMenuItemInfoW(textEditMenu_, static_cast<UINT>(item), FALSE, &info)) return;
  text.resize(info.cch);
  // Sends command 0 with the character, where Delete sends its key with 0 for the character. A
  // symbol made of two UTF-16 units goes out as two calls, in order.
  for (char16_t character : text) controller->OnCommand(0, character);
}

}  // namespace OXU
