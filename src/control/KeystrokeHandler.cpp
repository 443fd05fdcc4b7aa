/*
 * Turns key messages into shortcut actions or tool input. AddTable fills a map keyed by key and
 * modifiers when the handler is made. For each message RunShortcut reads the modifiers, finds the
 * entry, asks IsShortcutEligible whether this kind of message may run it, and lets Invoke check
 * the customization before the action runs. HandleKey then offers what was not handled to the
 * active controller, while HandleShortcutKey stops after the shortcut. One key press can arrive as
 * both WM_KEYDOWN and WM_CHAR, so the eligibility rules decide which of the two runs a shortcut.
 */
#include "control/KeystrokeHandler.h"

#include <cwctype>

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/ZODTriadManager.h"
#include "ui/markup/CChangemarkPanel.h"
#include "ui/shell/CBookmarkPanel.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/tasks/CFindbarCtrl.h"
#include "ui/tasks/ZODExportManager.h"
#include "view/IRedlineableController.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

// The view's edit commands the shortcuts run.
constexpr int kUndoEdit = 3;
constexpr int kRedoEdit = 4;
constexpr int kDeleteEdit = 8;

// The commands the table's entries are guarded by.
constexpr int kCopyCommand = 100;
constexpr int kPasteCommand = 101;
constexpr int kOpenCommand = 102;
constexpr int kPrintCommand = 118;
constexpr int kCloseReviewCommand = 115;
constexpr int kLayerInfoCommand = 126;
constexpr int kNudgeCommand = 190;

// The mouse tools shortcuts choose.
constexpr SHORT kPanTool = 2;
constexpr SHORT kZoomTool = 3;
constexpr SHORT kMagnifierTool = 5;
constexpr int kTextSelectTool = 29;

// GotoMarkupPage's directions.
constexpr LONG kNextMarkupPage = 2;
constexpr LONG kPreviousMarkupPage = 3;

// The compare view's one-document modes: the first document, the second.
constexpr SHORT kFirstDocumentMode = 5;
constexpr SHORT kSecondDocumentMode = 6;

constexpr UINT kVkApps = 0x5D;
constexpr UINT kVkF1 = 0x70;
constexpr UINT kVkF24 = 0x87;
constexpr UINT kVkOemPlus = 0xBB;
constexpr UINT kVkOemMinus = 0xBD;

// GetKeyState sets the high bit of its SHORT while the key is down, which makes the result
// negative. It gives the state as of the message being handled, not of this instant.
bool Down(int virtualKey) { return GetKeyState(virtualKey) < 0; }

IOrlixClientXView_1& Automation(COrlixXView& control) { return control; }

// Availability is tested before the splash is hidden, so a refused publish shortcut changes
// nothing on the screen.
void Publish(COrlixXView& control, int command, HRESULT (COrlixXView::*publish)()) {
  if (!control.IsCommandAvailable(command)) return;
  control.HideSplash();
  (control.*publish)();
}

}  // namespace

// The table is complete before the first key arrives. Only the reference to the control is kept,
// so the control must outlive this handler.
KeystrokeHandler::KeystrokeHandler(COrlixXView& owner) : owner_(owner) { AddTable(); }

// The key fills the low 16 bits and the modifiers get bits 17 to 19, so they cannot collide:
// Ctrl+Shift+'A' is 0x41 + 0x20000 + 0x40000 = 0x60041.
uint32_t KeystrokeHandler::Code(UINT key, Modifiers modifiers) {
  return (key & 0xFFFFu) | ((modifiers & kCtrl) ? 1u << 17 : 0u) | ((modifiers & kShift) ? 1u << 18 : 0u) |
         ((modifiers & kAlt) ? 1u << 19 : 0u);
}

// emplace keeps the entry already there, so a second binding of the same key and modifiers is
// silently ignored.
void KeystrokeHandler::AddShortcut(UINT key, Modifiers modifiers, int commandId,
                                   std::function<bool(COrlixXView&)> action) {
  shortcuts_.emplace(Code(key, modifiers), Shortcut{std::move(action), key, modifiers, commandId});
}

// The lambda's return type picks the overload: one that returns nothing and captures nothing
// converts to this function pointer, while one that returns bool goes to the std::function
// overload and decides for itself whether the key was handled.
void KeystrokeHandler::AddShortcut(UINT key, Modifiers modifiers, int commandId, void (*action)(COrlixXView&)) {
  AddShortcut(key, modifiers, commandId, [action](COrlixXView& control) {
    action(control);
    return true;
  });
}

// Letters are bound as capitals because RunShortcut produces capitals. A binding works only if
// IsShortcutEligible admits one of its messages: Ctrl with a letter runs on WM_CHAR, Ctrl+Shift
// and Ctrl+Alt on WM_KEYDOWN. Ctrl+'1' would never run, since its key press is not admitted and
// character 49 becomes key 0.
void KeystrokeHandler::AddTable() {
  using C = COrlixXView;
  const Modifiers ctrlShift = kCtrl | kShift;
  const Modifiers ctrlAlt = kCtrl | kAlt;
  AddShortcut('A', kCtrl, 0, [](C& c) { c.splashShown ? c.HideSplash() : c.ShowSplash(); });
  AddShortcut('A', ctrlShift, 0, [](C& c) { Automation(c).put_MouseTool(kPanTool); });
  AddShortcut('B', kCtrl, 0, [](C& c) { c.ToggleDisplayPanel(CPanelContainerCtrl::kBookmarks); });
  AddShortcut('B', ctrlShift, 0, [](C& c) { Automation(c).BurnInMarkup(); });
  // Without a bookmark panel nothing moves, yet the key still counts as handled, as with every
  // action that returns nothing.
  AddShortcut('B', ctrlAlt, 0, [](C& c) {
    if (CBookmarkPanel* bookmarks = c.panelContainer ? c.panelContainer->GetBookmarkPanel() : nullptr)
      bookmarks->NextBookmark();
  });
  // Alt without Ctrl arrives as WM_SYSKEYDOWN, so this entry runs through that case of
  // IsShortcutEligible.
  AddShortcut('B', kAlt, 0, [](C& c) { c.NextBackgroundMode(); });
  AddShortcut('C', kCtrl, kCopyCommand, [](C& c) { c.Copy(); });
  AddShortcut('C', ctrlShift, 0, [](C& c) { c.RunMarkupCommand(C::kCloseMarkupCommand); });
  AddShortcut('C', ctrlAlt, 0, [](C& c) {
    if (CChangemarkPanel* changemarks = c.GetChangemarkPanel()) changemarks->GoToNext();
  });
  // The publish shortcuts act only while their command is available; the splash goes first.
  AddShortcut('D', ctrlShift, 0, [](C& c) { Publish(c, ZODExportManager::kPublishPdfCommand, &C::PublishPdfCommand); });
  AddShortcut('E', kCtrl, 0, [](C& c) { Automation(c).FitAll(); });
  AddShortcut('E', ctrlAlt, 0, [](C& c) { c.ToggleDisplayPanel(CPanelContainerCtrl::kCheckviews); });
  // Mirrors the current page's raster left to right.
  AddShortcut('F', kCtrl, 0, [](C& c) { Automation(c).MirrorRaster(1, c.GetCurrentPageNumber() - 1); });
  // Guarded by the print command.
  AddShortcut('G', kCtrl, kPrintCommand, [](C& c) { c.SetMouseTool(kTextSelectTool); });
  AddShortcut('H', kCtrl, 0, [](C& c) { c.DisplayHelpTopic(0); });
  AddShortcut('J', ctrlShift, 0, [](C& c) { c.SaveViewAsCommand(); });
  AddShortcut('K', kCtrl, 0, [](C& c) { Automation(c).AddViewPin(); });
  AddShortcut('K', ctrlShift, 0, [](C& c) { Publish(c, ZODExportManager::kPublishCsfCommand, &C::PublishCsfCommand); });
  AddShortcut('K', ctrlAlt, 0, [](C& c) { Automation(c).NextViewPin(); });
  AddShortcut('L', kCtrl, kLayerInfoCommand, [](C& c) { Automation(c).ShowLayerInfo(); });
  AddShortcut('M', kCtrl, 0, [](C& c) { c.OpenMarkupEditCommand(); });
  AddShortcut('M', ctrlShift, 0, [](C& c) { c.ToggleDisplayPanel(CPanelContainerCtrl::kChangemarks); });
  AddShortcut('N', kCtrl, 0, [](C& c) { c.RunMarkupCommand(C::kNewMarkupCommand); });
  AddShortcut('O', kCtrl, kOpenCommand, [](C& c) { Automation(c).RequestIntegrationFileIO(kRequestOpenDocument); });
  AddShortcut('P', kCtrl, kPrintCommand, [](C& c) { Automation(c).Print(); });
  AddShortcut('R', kCtrl, 0, [](C& c) { c.OpenMarkupReviewCommand(); });
  // The command is tested inside the action instead of as the entry's guard; the key is taken
  // either way.
  AddShortcut('R', ctrlShift, 0, [](C& c) {
    if (c.IsCommandAvailable(kCloseReviewCommand)) Automation(c).CloseMarkupReview(-1);
  });
  AddShortcut('S', kCtrl, 0, [](C& c) { c.RunMarkupCommand(C::kSaveMarkupCommand); });
  AddShortcut('S', ctrlShift, 0, [](C& c) { c.SaveMarkupAs(false); });
  AddShortcut('T', kCtrl, 0, [](C& c) { c.ToggleDisplayPanel(CPanelContainerCtrl::kThumbnails); });
  AddShortcut('T', ctrlShift, 0, [](C& c) { Publish(c, ZODExportManager::kPublishTiffCommand, &C::PublishTiffCommand); });
  AddShortcut('T', ctrlAlt, 0, [](C& c) { c.ToggleDisplayPanel(CPanelContainerCtrl::kTakeoff); });
  AddShortcut('V', kCtrl, kPasteCommand, [](C& c) { c.PasteCommand(); });
  AddShortcut('V', ctrlShift, 0, [](C& c) { c.ToggleDisplayPanel(CPanelContainerCtrl::kVerify); });
  AddShortcut('V', ctrlAlt, 0, [](C& c) { Automation(c).PasteImageFromClipboard(); });
  AddShortcut('W', kCtrl, 0, [](C& c) { Automation(c).FitWidth(); });
  AddShortcut('X', kCtrl, 0, [](C& c) { c.Cut(); });
  AddShortcut('X', ctrlShift, 0, [](C& c) { Automation(c).put_MouseTool(kZoomTool); });
  AddShortcut('Y', kCtrl, 0, [](C& c) { c.RunMarkupEditCommand(kRedoEdit); });
  AddShortcut('Z', kCtrl, 0, [](C& c) { c.RunMarkupEditCommand(kUndoEdit); });
  AddShortcut('Z', ctrlShift, 0, [](C& c) { Automation(c).put_MouseTool(kMagnifierTool); });
  // Space is not among the plain Ctrl keys admitted on WM_KEYDOWN, so Ctrl+Space runs on character
  // 32; with Shift as well it runs on the key press.
  AddShortcut(VK_SPACE, kCtrl, 0, [](C& c) { Automation(c).Rotate90(); });
  AddShortcut(VK_SPACE, ctrlShift, 0, [](C& c) { Automation(c).Rotate90Counterclockwise(); });
  AddShortcut(VK_PRIOR, kCtrl, 0, [](C& c) { Automation(c).GotoMarkupPage(kPreviousMarkupPage); });
  AddShortcut(VK_PRIOR, kNoModifier, 0, [](C& c) { c.PageByKeys(C::PageStep::kPrevious, VK_PRIOR); });
  AddShortcut(VK_NEXT, kCtrl, 0, [](C& c) { Automation(c).GotoMarkupPage(kNextMarkupPage); });
  AddShortcut(VK_NEXT, kNoModifier, 0, [](C& c) { c.PageByKeys(C::PageStep::kNext, VK_NEXT); });
  // While markup text is edited, End and Home move the caret instead.
  AddShortcut(VK_END, kNoModifier, 0, [](C& c) { return !c.editModeActive && (c.GoToLastPage(), true); });
  AddShortcut(VK_HOME, kNoModifier, 0, [](C& c) { return !c.editModeActive && (c.GoToFirstPage(), true); });
  // Actions that capture this handler hold its address, so a copied or moved handler would carry
  // actions that still call the old object.
  AddShortcut(VK_TAB, kCtrl, 0, [this](C&) { return OnToggleCompareSide(), true; });
  AddShortcut(VK_RIGHT, ctrlAlt, 0, [](C& c) { Automation(c).ForwardView(); });
  // Right and left have no guard here, so OnNudgeCompare alone checks their command, after its
  // test for text editing. Up and down are guarded in Invoke first, which takes the key before
  // that test when the command is disabled.
  AddShortcut(VK_RIGHT, kCtrl, 0, [this](C&) { return OnNudgeCompare(&ZODCompareController::NudgeRight); });
  AddShortcut(VK_LEFT, ctrlAlt, 0, [](C& c) { Automation(c).BackView(); });
  AddShortcut(VK_LEFT, kCtrl, 0, [this](C&) { return OnNudgeCompare(&ZODCompareController::NudgeLeft); });
  AddShortcut(VK_DOWN, kCtrl, kNudgeCommand, [this](C&) { return OnNudgeCompare(&ZODCompareController::NudgeDown); });
  AddShortcut(VK_UP, kCtrl, kNudgeCommand, [this](C&) { return OnNudgeCompare(&ZODCompareController::NudgeUp); });
  // The tool still hears the key (as tool key 7) after its action was cancelled.
  AddShortcut(VK_ESCAPE, kNoModifier, 0, [](C& c) {
    if (IRedlineableController* markup = c.GetMarkupController()) markup->CancelToolAction();
    return false;
  });
  AddShortcut(VK_DELETE, kNoModifier, 0, [](C& c) { c.RunMarkupEditCommand(kDeleteEdit); });
  AddShortcut(kVkApps, kNoModifier, 0, [this](C&) { return OnContextMenuKey(); });
  // The next hit of the find bar's search; in the bar's own box F3 is the box's.
  AddShortcut(VK_F3, kNoModifier, CFindbarCtrl::kCommand, [](C& c) {
    CFindbarCtrl* bar = c.GetFindBar();
    if (bar != nullptr && !bar->HasSearchFocus()) bar->Search(false);
  });
}

// The edit test comes first so that an arrow key is left unhandled and can go on to the tool as
// key 9 to 12. After it the key is always taken, even when no document is open to nudge.
bool KeystrokeHandler::OnNudgeCompare(void (ZODCompareController::*nudge)()) {
  if (owner_.editModeActive) return false;
  if (!owner_.IsCommandAvailable(kNudgeCommand)) return true;
  if (ZODCompareController* controller = owner_.OpenDocumentController()) {
    (controller->*nudge)();
    controller->RedrawView(true);
  }
  return true;
}

bool KeystrokeHandler::OnContextMenuKey() {
  CDocumentDrawingWnd* drawing = owner_.GetDocumentDrawingWindow();
  if (drawing == nullptr) return false;
  POINT corner{0, 0};
  // The menus are placed in screen coordinates, so the client corner (0, 0) is converted first.
  ClientToScreen(drawing->GetHwnd(), &corner);
  if (owner_.editModeActive) {
    drawing->ShowTextEditMenu(corner.x, corner.y);
  } else {
    drawing->ShowContextMenu(corner.x, corner.y);
  }
  return true;
}

// Needs both an open document and one to compare with. Mode 5 becomes 6, and every other mode
// becomes 5, so the first press in an overlay mode shows the first document.
void KeystrokeHandler::OnToggleCompareSide() {
  if (owner_.OpenDocumentController() == nullptr || owner_.triadManager->GetCompareDocument() == nullptr) return;
  SHORT mode = 0;
  Automation(owner_).get_CompareViewMode(&mode);
  Automation(owner_).put_CompareViewMode(mode == kFirstDocumentMode ? kSecondDocumentMode : kFirstDocumentMode);
}

int KeystrokeHandler::MapToolKey(UINT key, bool ctrl, bool shift) {
  switch (key) {
    case VK_BACK: return 8;
    case VK_TAB: return 6;
    case VK_RETURN: return 3;
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT: return 1;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: return 5;
    case VK_LMENU:
    case VK_RMENU: return 4;
    case VK_ESCAPE: return 7;
    case VK_END: return 16;
    case VK_HOME: return 15;
    case VK_LEFT: return 9;
    case VK_UP: return 11;
    case VK_RIGHT: return 10;
    case VK_DOWN: return 12;
    case VK_DELETE: return 2;
    case VK_ADD: return 13;
    // The main keyboard's plus needs Ctrl and Shift and its minus needs Ctrl to act like the
    // numeric pad's keys; without them they give 0 and reach the controller only as typed
    // characters.
    case kVkOemPlus: return ctrl && shift ? 13 : 0;
    case VK_SUBTRACT: return 14;
    case kVkOemMinus: return ctrl ? 14 : 0;
    default: return 0;
  }
}

// Codes 1 to 26 are Ctrl with a letter: 3 gives 'A' + 3 - 1 = 'C'. Codes 27 to 31 belong to no
// letter and give 0, which no table entry uses.
UINT KeystrokeHandler::MapControlCharacter(unsigned code) {
  if (code >= 1 && code <= 26) return 'A' + code - 1;
  if (code >= 32 && code <= 36) return code;  // space, Page Up, Page Down, End, Home
  return 0;
}

// WM_CHAR carries a character, not a virtual key, and '.' and ']' have the values of VK_DELETE
// (0x2E) and kVkApps (0x5D). Without the exclusion, typing a full stop would run the Delete
// shortcut. WM_KEYUP falls to the default, so releasing a key never runs an action.
bool KeystrokeHandler::IsShortcutEligible(UINT message, WPARAM parameter, bool ctrl, bool alt, bool shift) const {
  switch (message) {
    // Ctrl+Shift and Ctrl+Alt shortcuts ran on the key press; the character that press types
    // must not run them a second time.
    case WM_CHAR: return !(ctrl && (alt || shift)) && parameter != VK_DELETE && parameter != kVkApps;
    case WM_SYSKEYDOWN: return parameter != VK_DELETE && parameter != kVkApps;
    case WM_KEYDOWN: {
      if (ctrl && (alt || shift)) return true;
      const UINT key = static_cast<UINT>(parameter);
      // While markup text is edited Delete is no shortcut, so it goes on to the tool as key 2.
      if (key == VK_DELETE) return !owner_.editModeActive;
      // Plain Ctrl+letter is absent here because its WM_CHAR follows; admitting it in both places
      // would run the action twice. VK_PRIOR to VK_DOWN spans the page keys, End, Home and the
      // arrows.
      return key == VK_TAB || key == VK_ESCAPE || (key >= VK_PRIOR && key <= VK_DOWN) || key == kVkApps ||
             (key >= kVkF1 && key <= kVkF24);
    }
    default: return false;
  }
}

bool KeystrokeHandler::Invoke(const Shortcut& shortcut) {
  const int32_t customisationKey = static_cast<int32_t>(shortcut.key) | ((shortcut.modifiers & kCtrl) ? kAcceleratorCtrl : 0) |
                                   ((shortcut.modifiers & kAlt) ? kAcceleratorAlt : 0) |
                                   ((shortcut.modifiers & kShift) ? kAcceleratorShift : 0);
  const CUICustomizationManager* customization = owner_.GetCustomization();
  // A guarded shortcut needs a customization that enables its command; without any customization
  // it is taken but does nothing, whereas an unguarded one still runs.
  if (shortcut.commandId != 0 && (customization == nullptr || !customization->IsCommandEnabled(shortcut.commandId)))
    return true;
  if (customization != nullptr && !customization->IsAcceleratorKeyEnabled(customisationKey)) return true;
  return shortcut.action(owner_);
}

KeystrokeHandler::Lookup KeystrokeHandler::RunShortcut(UINT message, WPARAM parameter) {
  Lookup lookup;
  lookup.ctrl = Down(VK_CONTROL);
  lookup.alt = Down(VK_MENU);
  lookup.shift = Down(VK_SHIFT);
  lookup.key = LOWORD(parameter);
  if (message == WM_CHAR) {
    if (lookup.ctrl && !lookup.alt) {
      // Bit 12 is cleared before the range test, so 0x1003 is read as 3 and also gives 'C'.
      const unsigned code = LOWORD(parameter) & ~0x1000u;
      lookup.key = code >= 1 && code <= 36 ? MapControlCharacter(code) : 0;
    } else {
      // Upper case keeps typed letters apart from function keys: 'r' is 0x72, the value of VK_F3,
      // but becomes 'R', 0x52. Characters typed with Ctrl and Alt both down also come this way,
      // and IsShortcutEligible then turns them away.
      lookup.key = static_cast<UINT>(std::towupper(static_cast<wint_t>(LOWORD(parameter))));
    }
  }
  const Modifiers held =
      static_cast<Modifiers>((lookup.ctrl ? kCtrl : 0) | (lookup.shift ? kShift : 0) | (lookup.alt ? kAlt : 0));
  const auto found = shortcuts_.find(Code(lookup.key, held));
  if (found != shortcuts_.end() && IsShortcutEligible(message, parameter, lookup.ctrl, lookup.alt, lookup.shift))
    lookup.handled = Invoke(found->second);
  return lookup;
}

bool KeystrokeHandler::HandleShortcutKey(UINT message, WPARAM parameter) {
  return RunShortcut(message, parameter).handled;
}

bool KeystrokeHandler::HandleKey(UINT message, WPARAM parameter) {
  const Lookup lookup = RunShortcut(message, parameter);
  const bool ctrl = lookup.ctrl, shift = lookup.shift, handled = lookup.handled;
  const int toolKey = MapToolKey(lookup.key, ctrl, shift);

  // Asked for after the shortcut has run, so it is the controller that is active once the action
  // is done.
  ZODController* controller = owner_.triadManager ? owner_.triadManager->GetActiveController() : nullptr;
  bool passToTool = false;
  if (!handled && toolKey != 0 && controller != nullptr) {
    const CDocumentDrawingWnd* drawing = owner_.GetDocumentDrawingWindow();
    // Tool keys pass only while the drawing window itself has the focus. passToTool also implies a
    // controller, which the calls below rely on.
    passToTool = drawing != nullptr && GetFocus() == drawing->GetHwnd();
  }
  // The tool reads Shift and Ctrl as this key came with them.
  if (controller != nullptr) controller->SetInputKeys((ctrl ? MK_CONTROL : 0) | (shift ? MK_SHIFT : 0));
  switch (message) {
    case WM_KEYDOWN:
      if (!passToTool) return handled;
      controller->OnCommand(toolKey, 0);
      return true;
    // No shortcut handles a release, so the tool hears it even when a shortcut took the press.
    case WM_KEYUP:
      if (!passToTool) return handled;
      controller->OnCommandUp(toolKey, 0);
      return true;
    case WM_CHAR:
      // With Ctrl down a character is a control code, not text, so it is not typed into the
      // markup.
      if (handled || ctrl || controller == nullptr) return handled;
      // The character goes on as it was typed, not as the upper-case key used for the lookup.
      controller->OnCommand(0, static_cast<int>(parameter));
      return true;
    default: return handled;
  }
}

}  // namespace OXU
