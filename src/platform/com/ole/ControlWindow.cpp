/*
 * Keeps the windowed state of a control through in-place activation. SetSite stores the client
 * site, ActivateInPlace asks it for the in-place site and makes a child window under that site's
 * window, and DeactivateInPlace undoes this in reverse order. The window carries a pointer to its
 * ControlWindow in GWLP_USERDATA, through which the shared window procedure hands messages to
 * OnMessage first and painting to OnDraw. A site must be set before activation, and a null window_
 * marks the control as inactive.
 */
#include "platform/com/ole/ControlWindow.h"

#include <mutex>

#include "platform/kernel/modules.h"
#include "platform/win/Win.h"

namespace com {

namespace {

constexpr char16_t kClassName[] = u"OxuControlWindow";
constexpr DWORD kControlStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
static_assert(kControlStyle == 0x56000000u);

}  // namespace

HINSTANCE PlatformInstance() {
  HMODULE module = nullptr;
  // The function's own address selects the module that contains this code, not the program's
  // executable. The reference count is left alone, so callers must not free the handle.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&PlatformInstance), &module);
  return module;
}

ControlWindow::~ControlWindow() {
  if (window_) DestroyWindow(window_);
}

bool ControlWindow::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

HRESULT ControlWindow::SetSite(IOleClientSite* site) {
  site_ = ComPtr<IOleClientSite>(site);
  return S_OK;
}

HRESULT ControlWindow::ActivateInPlace(LONG verb, const RECT* position) {
  if (!site_) return E_UNEXPECTED;
  // Verbs 0 and -4 also take the focus; others, such as -5 (in-place activate), only make and show
  // the window.
  const bool uiActivate = verb == OLEIVERB_UIACTIVATE || verb == OLEIVERB_PRIMARY;
  if (window_ == nullptr) {
    inPlaceSite_ = ComPtr<IOleInPlaceSite>::QueryFrom(site_.Get());
    // S_FALSE is a success code but means refusal here, hence the comparison with S_OK.
    if (!inPlaceSite_ || inPlaceSite_->CanInPlaceActivate() != S_OK) {
      inPlaceSite_.Reset();
      return E_FAIL;
    }
    inPlaceSite_->OnInPlaceActivate();
    HWND parent = nullptr;
    inPlaceSite_->GetWindow(&parent);
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT where{}, clip{};
    OLEINPLACEFRAMEINFO frameInfo{sizeof frameInfo, FALSE, nullptr, nullptr, 0};
    inPlaceSite_->GetWindowContext(frame.Receive(), document.Receive(), &where, &clip, &frameInfo);
    if (position) where = *position;
    window_ = CreateControlWindow(parent, where);
    if (window_ == nullptr) {
      // The site was already told of the activation, so a failed creation has to be balanced
      // before the site is let go.
      inPlaceSite_->OnInPlaceDeactivate();
      inPlaceSite_.Reset();
      return E_FAIL;
    }
  }
  // The flag keeps a repeated UI activation from notifying the site or moving the focus again.
  if (uiActivate && !uiActive_) {
    uiActive_ = true;
    inPlaceSite_->OnUIActivate();
    SetFocus(window_);
  }
  ShowWindow(window_, SW_SHOW);
  site_->ShowObject();
  return S_OK;
}

HWND ControlWindow::CreateControlWindow(HWND parent, const RECT& where) {
  // A class name can be registered once per module, so every control shares this one registration.
  static std::once_flag registered;
  std::call_once(registered, [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &ControlWindow::WindowProcedure;
    windowClass.hInstance = PlatformInstance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
  });
  // Edges become a size: {10, 20, 110, 70} gives a 100 by 50 window at (10, 20). The last argument
  // reaches WindowProcedure in WM_NCCREATE.
  return CreateWindowExW(0, kClassName, u"", kControlStyle, where.left, where.top, where.right - where.left,
                         where.bottom - where.top, parent, nullptr, PlatformInstance(), this);
}

HRESULT ControlWindow::DeactivateInPlace() {
  if (window_ == nullptr) return S_OK;
  if (uiActive_) {
    uiActive_ = false;
    inPlaceSite_->OnUIDeactivate(FALSE);
  }
  DestroyWindow(window_);
  // The default window procedure has cleared this already, but a window from an overridden
  // CreateControlWindow may not have.
  window_ = nullptr;
  if (inPlaceSite_) inPlaceSite_->OnInPlaceDeactivate();
  inPlaceSite_.Reset();
  return S_OK;
}

HRESULT ControlWindow::SetRects(const RECT* position) {
  if (position == nullptr) return E_POINTER;
  if (window_) {
    MoveWindow(window_, position->left, position->top, position->right - position->left,
               position->bottom - position->top, TRUE);
  }
  return S_OK;
}

void ControlWindow::Draw(HDC dc, const RECTL* bounds) {
  RECT area{};
  // Without bounds the client area is used, and without a window the rectangle stays empty.
  if (bounds) area = RECT{bounds->left, bounds->top, bounds->right, bounds->bottom};
  else if (window_) GetClientRect(window_, &area);
  OnDraw(dc, area);
}

LRESULT ControlWindow::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* control = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (control == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  // CreateWindowExW has not returned yet; setting the handle now lets OnMessage use Window()
  // during WM_CREATE.
  if (message == WM_NCCREATE) control->window_ = hwnd;
  LRESULT result = 0;
  // Returning true skips everything below, including the clearing of the handle at WM_NCDESTROY.
  if (control->OnMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(hwnd, &paint);
      RECT client{};
      GetClientRect(hwnd, &client);
      control->OnDraw(dc, client);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the control draws all of its window
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      if (control->window_ == hwnd) control->window_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace com
