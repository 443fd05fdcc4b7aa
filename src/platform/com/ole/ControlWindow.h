// The windowed half of a control: its client site, the child window it makes when activated in
// place (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN under the site's window), its
// extent, and the way messages of that window reach the control. WM_PAINT and IViewObject::Draw
// both end in OnDraw, so a control draws in one place.
#pragma once

#include "platform/com/ole/OleInterfaces.h"
#include "platform/win/WinTypes.h"

namespace com {

// The platform library's module, which owns the window classes of controls and hosts.
HINSTANCE PlatformInstance();

class ControlWindow {
 public:
  ControlWindow() = default;
  virtual ~ControlWindow();
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;

  // What the control draws into `bounds` of the device context.
  virtual void OnDraw(HDC dc, const RECT& bounds) = 0;
  // A message of the control's window; true when the control answered it with `result`.
  // WM_CREATE arrives here too, once the window is the control's.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // The window made at in-place activation, under `parent` at `where`: by default one of the
  // control class, whose messages reach OnMessage and OnDraw. A control whose window is of
  // another kind (a dialog) makes it here and answers its messages itself.
  virtual HWND CreateControlWindow(HWND parent, const RECT& where);

  HWND Window() const { return window_; }
  SIZEL& Extent() { return extent_; }
  IOleClientSite* Site() const { return site_.Get(); }

  HRESULT SetSite(IOleClientSite* site);
  // Makes the window under the in-place site's window and, for OLEIVERB_UIACTIVATE and
  // OLEIVERB_PRIMARY, gives it the focus. `position` overrides the site's rectangle.
  HRESULT ActivateInPlace(LONG verb, const RECT* position);
  HRESULT DeactivateInPlace();
  HRESULT SetRects(const RECT* position);
  void Draw(HDC dc, const RECTL* bounds);

 private:
  static LRESULT WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  ComPtr<IOleClientSite> site_;
  ComPtr<IOleInPlaceSite> inPlaceSite_;
  HWND window_ = nullptr;
  SIZEL extent_{2540, 2540};  // one inch, in HIMETRIC
  bool uiActive_ = false;
};

}  // namespace com
