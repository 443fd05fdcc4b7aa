// The base of every owner-drawn widget: it takes over an item of a dialog template, keeps the
// widget's hover, pressed, checked, enabled and shown state and tells its container about hovers,
// clicks and focus. A widget lives in one container, which owns and deletes it.
#pragma once

#include <vector>

#include <cstdint>

#include "foundation/DLString.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/Win.h"

namespace OXU {

class COXControlContainer;
class CColorRasterImageDC;
class COXGdiPlusBitmap;

// The private message that asks a window for its customisation id.
constexpr UINT kMessageGetOxid = WM_USER + 126;

class COXControl {
 public:
  // Subclasses `window` when one is given and gives it `controlId`.
  COXControl(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid);
  virtual ~COXControl();
  COXControl(const COXControl&) = delete;
  COXControl& operator=(const COXControl&) = delete;

  // The widget of a subclassed window; none once the window was destroyed or given back.
  static COXControl* FromWindow(HWND window);

  HWND GetWindow() const { return window_; }
  COXControlContainer* GetContainer() const { return container_; }
  int32_t GetOxid() const { return oxid_; }
  // A widget that stands for different items in turn (a pop-out's buttons) takes each one's id.
  void SetOxid(int32_t oxid) { oxid_ = oxid; }
  int32_t GetControlId() const;

  virtual void SetVisible(int flag);
  virtual void Enable(int flag);
  virtual void UpdateState() {}
  virtual void Redraw();
  virtual void UpdateLayout() {}
  virtual int IsChecked() const { return checked_; }
  virtual void SetChecked(int flag) { checked_ = flag; }

  // Drawing: the container's plain background under the widget, then the widget itself, composed
  // off screen and copied once, onto the widget's window or into the container's back buffer.
  virtual void CopyBackground(CColorRasterImageDC& image);
  virtual void PaintInto(HWND containerWindow, HDC dc);
  virtual void RedrawNow();
  virtual void Draw(HDC) {}
  // A skin picture stretched over the rectangle with its `edge` columns at each side kept.
  void DrawThreePart(REAL x, REAL y, REAL width, REAL height, const COXGdiPlusBitmap& picture, GpGraphics* graphics,
                     int edge, const GpImageAttributes* attributes = nullptr);
  virtual void SetFont(const DLString& face, int32_t pointSize);
  // A picture of a kind ("png", "icon" or "bmp") from the shell's resources; one that does not
  // load (missing, damaged, too large, or an unknown kind) leaves the holder empty and is
  // reported to the container.
  bool LoadPicture(COXGdiPlusBitmap& picture, int32_t id, const DLString& kind = DLString(u"png")) const;
  const DLString& FontFace() const { return fontFace_; }
  int32_t FontPointSize() const { return fontPointSize_; }
  // The size the text needs in the widget's bold font: measured width + 8 and height, in whole
  // pixels; 0 by 0 for no text.
  SIZE MeasureText(const DLString& text) const;
  // The widest and the tallest of the texts in the same font, measured with one context.
  SIZE MeasureWidest(const std::vector<DLString>& texts) const;
  void GetRect(RECT& rect) const;
  SIZE ClientSize() const;

  // Tooltips also name the widget for assistive tools.
  virtual void SetTooltipFromResource(int32_t stringId, bool asWindowText, int maxWidth);
  virtual void SetTooltip(const DLString& text, bool asWindowText, int maxWidth);
  const DLString& TooltipText() const { return tooltipText_; }
  int32_t TooltipStringId() const { return tooltipStringId_; }
  virtual HRESULT SetAccName(const DLString& text);
  virtual HRESULT AppendAccName(const DLString& text);
  virtual HRESULT SetAccDescription(const DLString& text);
  virtual HRESULT SetAccRole(int32_t role);
  // A password field never publishes its text: its value stays empty.
  virtual HRESULT SetAccValue(const DLString& text);
  virtual HRESULT SetAccState(int32_t state);
  virtual DLString GetAccName() const;

  // The container's text colour and dark flag: the dark variant of skin pictures is used.
  void SetColors(COLORREF text, bool dark) {
    textColor_ = text;
    themeVariant_ = dark ? 1 : 0;
  }
  COLORREF TextColor() const { return textColor_; }
  bool UsesDarkVariant() const { return themeVariant_ != 0; }

  bool IsShown() const { return shown_ != 0; }
  bool IsEnabled() const { return enabled_ != 0; }
  bool IsHot() const { return hot_ != 0; }
  bool IsPressed() const { return pressed_ != 0; }
  bool IsPaintedByContainer() const { return paintedByContainer_ != 0; }
  // The window has the keyboard focus and the widget shows a focus frame for it.
  bool ShowsFocusFrame() const;

  int32_t zone = 0;
  int32_t leadingMargin = 1;
  int32_t trailingMargin = 1;
  int32_t commandId = 0;
  int32_t toolId = -1;
  int32_t standardHeight = 22;
  bool external = false;
  int32_t focusFrame = 1;

 protected:
  // The widget's own messages; `handled` starts true. Unhandled messages go to the item's
  // previous procedure.
  virtual LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam);

  virtual void OnMouseMove();
  virtual void OnMouseLeave();
  virtual void OnLButtonDown();
  virtual void OnLButtonUp();
  // Gives the window back to its previous procedure; the widget forgets its window.
  void Unsubclass();
  // Begins and ends painting without drawing: the container draws the widget.
  LRESULT ValidatePaint();
  // Sets the window to that size without moving it.
  void Resize(int width, int height);

  int32_t paintedByContainer_ = 0;
  int32_t hot_ = 0;
  int32_t pressed_ = 0;
  int32_t checked_ = 0;
  int32_t shown_ = 1;
  int32_t enabled_ = 1;
  COLORREF textColor_ = 0;
  int32_t themeVariant_ = 1;
  DLString fontFace_{u"Arial"};
  int32_t fontPointSize_ = 10;
  DLString tooltipText_;
  int32_t tooltipStringId_ = 0;
  // Between WM_SETFOCUS and WM_KILLFOCUS (the focus may not have moved yet when either comes).
  bool focused_ = false;

 private:
  void TakeContainerFont();

  static LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  COXControlContainer* container_;
  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;
  int32_t oxid_;
};

}  // namespace OXU
