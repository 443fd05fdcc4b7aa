// The control window's message map, the clipboard-viewer chain, dropped files, focus, and the
// frame it paints around the document.
#include <string>
#include <string_view>

#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/BarKeys.h"
#include "control/KeystrokeHandler.h"
#include "control/automation/OwnerEvents.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "compare/CTextCompareContainerCtrl.h"
#include "view/ZODCompareController.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Drop.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/clipboard.h"
#include "ui/tasks/ZODPrintCtrl.h"

namespace OXU {

namespace {

// Dropped names longer than a path may be are refused whole: a shortened name could name
// another file.
constexpr UINT kMaxDroppedName = MAX_PATH - 1;
constexpr UINT kAllDroppedFiles = 0xFFFFFFFF;
constexpr COLORREF kGreyBackground = 0x808080;

}  // namespace

bool COrlixXView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  BOOL handled = TRUE;
  result = 0;
  switch (message) {
    case WM_CREATE:
      result = OnCreate();
      UpdateClipboardChain();
      return true;
    case WM_DESTROY:
      if (inClipboardChain) {
        ChangeClipboardChain(Window(), nextClipboardViewer);
        inClipboardChain = false;
        nextClipboardViewer = nullptr;
      }
      OnDestroy();
      initialised = false;
      postedElementIds.clear();  // their messages die with the window
      pendingRedraws.clear();
      return true;
    case WM_SIZE:
      if (initialised) LayoutChildWindows();
      return true;
    case WM_SETFOCUS:
      OnSetFocus();
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_SHOWWINDOW:
      return true;
    case WM_WININICHANGE:
      // The system's default printer may have changed; a printer the user chose stays.
      if (printCtrl) printCtrl->EnsureDefaultPrinter(false);
      return true;
    case WM_IME_CHAR:
      // A character an input method composed reaches the keys as a typed one would, when the
      // document window is the control's own.
      if (documentDrawingWnd && keystrokes && GetParent(documentDrawingWnd->GetHwnd()) == Window())
        keystrokes->HandleKey(WM_CHAR, wParam);
      return true;
    case WM_DROPFILES:
      if (wParam != 0) OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return true;
    case WM_DRAWCLIPBOARD:
      result = OnDrawClipboard(wParam, lParam);
      return true;
    case WM_CHANGECBCHAIN:
      result = OnChangeClipboardChain(wParam, lParam);
      return true;
    case WM_COMMAND:
      // The bars send their markup commands to the control window.
      return RunMarkupCommand(LOWORD(wParam)) || RunMarkupPropertyCommand(LOWORD(wParam));
    case kEngineEventMessage:
      result = OnEngineEvent(message, wParam, lParam, handled);
      return true;
    case kXdlPartArrivedMessage:
      result = OnXdlPartArrived(message, wParam, lParam, handled);
      return true;
    case kResolveStampTokensMessage:
      result = OnResolveStampTokens(wParam, lParam);
      return true;
    case kEditMarkupTextMessage:
      result = OnEditMarkupText(lParam);
      return true;
    case kCustomButtonMessage:
      viewEvents.Fire_CustomButtonInvoked(static_cast<LONG>(lParam));
      return true;
    case kCustomContextMenuMessage:
      result = OnCustomContextMenu(message, wParam, lParam, handled);
      return true;
    case kMessageWaitDialogOpened:
      waitDialogWindow = reinterpret_cast<HWND>(wParam);
      return true;
    default:
      return false;
  }
}

void COrlixXView::OnSetFocus() {
  // Focus that lands on a child of the control stays there; focus given to the control itself
  // goes on to the window that takes the keys.
  const HWND focus = GetFocus();
  if (focus != Window() && IsChild(Window(), focus)) return;
  if (activeFocusWindow != nullptr && IsWindow(mainFocusWindow)) SetFocus(mainFocusWindow);
}

void COrlixXView::OnDropFiles(HDROP drop) {
  if (acceptDroppedFiles && DragQueryFileW(drop, kAllDroppedFiles, nullptr, 0) == 1) {
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length > 0 && length <= kMaxDroppedName) {
      std::u16string name(length + 1, u'\0');
      DragQueryFileW(drop, 0, name.data(), length + 1);
      name.resize(length);
      PutFilename(DLString(name.c_str()));
    }
  }
  DragFinish(drop);
}

void COrlixXView::UpdateClipboardChain() {
  if (!parameters) return;
  const bool wanted = parameters->GetValue(DLString(u"disableclipboardimages")).flag;
  // The copy-region tool leaves pictures off the clipboard while they are disabled.
  if (triadManager && triadManager->GetController()) triadManager->GetController()->SetClipboardImagesDisabled(wanted);
  if (Window() == nullptr) return;
  if (wanted && !inClipboardChain) {
    inClipboardChain = true;
    nextClipboardViewer = SetClipboardViewer(Window());
  } else if (!wanted && inClipboardChain) {
    ChangeClipboardChain(Window(), nextClipboardViewer);
    inClipboardChain = false;
    nextClipboardViewer = nullptr;
  }
}

void COrlixXView::OnImageHidden() {
  if (initialised) LayoutChildWindows();
}

void COrlixXView::OnImageRestored() {
  // The text compare panes, hidden with the image, would come back here; the control has none.
}

LRESULT COrlixXView::OnDrawClipboard(WPARAM wParam, LPARAM lParam) {
  // A picture of a document whose rights forbid copying does not stay on the clipboard,
  // whoever put it there; text does.
  if (parameters && parameters->GetValue(DLString(u"disableclipboardimages")).flag && UpdateScreenCaptureProtection() &&
      OpenClipboard(Window())) {
    if (IsClipboardFormatAvailable(CF_BITMAP)) EmptyClipboard();
    CloseClipboard();
  }
  return nextClipboardViewer != nullptr ? SendMessageW(nextClipboardViewer, WM_DRAWCLIPBOARD, wParam, lParam) : 0;
}

LRESULT COrlixXView::OnChangeClipboardChain(WPARAM removed, LPARAM next) {
  if (reinterpret_cast<HWND>(removed) == nextClipboardViewer) {
    nextClipboardViewer = reinterpret_cast<HWND>(next);
    return 0;
  }
  return nextClipboardViewer != nullptr ? SendMessageW(nextClipboardViewer, WM_CHANGECBCHAIN, removed, next) : 0;
}

void COrlixXView::OnDraw(HDC dc, const RECT& bounds) {
  if (selectionPen && whitePen) {
    const HGDIOBJ previous = SelectObject(dc, selectionPen);
    MoveToEx(dc, bounds.left, documentArea.top - 1, nullptr);
    LineTo(dc, bounds.right, documentArea.top - 1);
    MoveToEx(dc, documentArea.left - 1, documentArea.top, nullptr);
    LineTo(dc, documentArea.left - 1, documentArea.bottom);
    LineTo(dc, bounds.left, documentArea.bottom);
    MoveToEx(dc, bounds.left, bounds.top, nullptr);
    LineTo(dc, bounds.right - 1, bounds.top);
    LineTo(dc, bounds.right - 1, bounds.bottom - 1);
    LineTo(dc, bounds.left, bounds.bottom - 1);
    LineTo(dc, bounds.left, bounds.top);
    SelectObject(dc, whitePen);
    MoveToEx(dc, 1, 1, nullptr);
    LineTo(dc, bounds.right - 1, 1);
    SelectObject(dc, previous);
  }
  if (documentDrawingWnd && !IsWindowVisible(documentDrawingWnd->GetHwnd())) {
    FillRect(dc, &documentArea, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetBkColor(dc, kGreyBackground);
  }
}

namespace {

constexpr UINT kLastMouseMessage = 0x020D;

// The dialog window the keyboard focus is in, when it is not the host's own window.
HWND FocusedDialog(HWND control) {
  HWND focus = GetFocus();
  HWND root = focus != nullptr ? GetAncestor(focus, GA_ROOT) : nullptr;
  if (root == nullptr || root == GetAncestor(control, GA_ROOT)) return nullptr;
  char16_t name[16] = {};
  GetClassNameW(root, name, 16);
  return std::u16string_view(name) == u"#32770" ? root : nullptr;
}

// Whether a combo box's list is open over the field, where Esc closes the list.
bool InOpenComboList(HWND field) {
  for (HWND parent = GetParent(field); parent != nullptr; parent = GetParent(parent)) {
    char16_t name[24] = {};
    GetClassNameW(parent, name, 24);
    const std::u16string_view kind(name);
    if (kind == u"COMBOBOX" || kind == u"ComboBoxEx32") return SendMessageW(parent, CB_GETDROPPEDSTATE, 0, 0) != 0;
  }
  return false;
}

}  // namespace

bool COrlixXView::TranslateAccelerator(MSG* message) {
  if (message == nullptr) return false;
  const bool keyboard = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
  const bool mouse = message->message >= WM_MOUSEFIRST && message->message <= kLastMouseMessage;
  if (!keyboard && !mouse) return false;
  if (keyboard) {
    if (FireKeyEvent(viewEvents, message->message, message->wParam)) return true;
    // A key goes to the window with the keyboard focus, when that is one of the control's.
    HWND focus = GetFocus();
    if (focus != nullptr && focus != message->hwnd && IsChild(Window(), focus)) message->hwnd = focus;
    if (OnNavigationKeyUp(*message)) return true;
    const HWND drawing = documentDrawingWnd ? documentDrawingWnd->GetHwnd() : nullptr;
    if (drawing != nullptr && message->hwnd == drawing) {
      if (keystrokes->HandleKey(message->message, message->wParam)) return true;
    } else if (RouteKeyOfBar(*message)) {
      return true;
    }
  }
  // Then the dialog handling of the control's window, and of a dialog that has the focus, takes
  // what is theirs (and delivers it); the rest goes on unchanged.
  if (IsDialogMessageW(Window(), message)) return true;
  HWND dialog = FocusedDialog(Window());
  return dialog != nullptr && IsDialogMessageW(dialog, message);
}

}  // namespace OXU

namespace OXU {

bool COrlixXView::RouteKeyOfBar(MSG& message) {
  const HWND window = message.hwnd;
  // The text compare panes route their own keys; dialogs of the control are not its bars.
  if (window == nullptr || !IsChild(Window(), window)) return false;
  if (textCompare && (window == textCompare->GetHwnd() || IsChild(textCompare->GetHwnd(), window))) return false;
  const HeldModifiers held{GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0, GetKeyState(VK_SHIFT) < 0};
  const BarWindowKind kind = KindOfBarWindow(window);
  switch (RouteBarKey(kind, message.message, message.wParam, held)) {
    case BarKeyRoute::kWindow: return false;
    case BarKeyRoute::kShortcut: return keystrokes->HandleShortcutKey(message.message, message.wParam);
    case BarKeyRoute::kSelectAll:
      SendMessageW(window, EM_SETSEL, 0, -1);
      return true;
    case BarKeyRoute::kToPage:
      if (kind != BarWindowKind::kControl && InOpenComboList(window)) return false;
      FocusDocumentWindow();
      return true;
    case BarKeyRoute::kEnterThenPage:
      // The field acts on Enter first (the page box goes to its page, the search box searches);
      // the keyboard goes back to the page unless that moved it elsewhere, to a dialog or a list.
      DispatchMessageW(&message);
      if (GetFocus() == window) FocusDocumentWindow();
      return true;
  }
  return false;
}

}  // namespace OXU
