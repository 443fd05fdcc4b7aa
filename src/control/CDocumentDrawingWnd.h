// The window that shows the document: a child of the control window over the document area.
// It paints the current view of the control's triad and passes the user's pointer, wheel and
// keys to the controller: arrows scroll (view commands 9 to 12), plus and minus zoom (13 and
// 14), Page Up and Page Down turn the page, End and Home go to the last and first page, and
// Alt+B steps the background colour.
#pragma once

#include "platform/win/WindowImpl.h"

namespace OXU {

class COrlixXView;
class ZODController;

// The view command of a key (the controller's command codes), or 0 for a key without one.
int ViewCommandForKey(UINT virtualKey);

class CDocumentDrawingWnd : public oxu::win::WindowImpl {
 public:
  // Creates the window under `parent`, hidden; GetHwnd() is null when that failed.
  CDocumentDrawingWnd(HWND parent, COrlixXView* control);
  ~CDocumentDrawingWnd() override;

  HWND GetHwnd() const { return hwnd(); }
  // The control opened or closed its document.
  void OnDocumentLoaded();
  void OnDocumentClosed();
  // The view asked to be drawn again: at once, or while it animates, when the next frame is
  // due. Frames wait for the clock, so an animation moves with it (on a display in real time,
  // in a headless host as the host moves its clock) and the queue runs empty between frames.
  void Redraw();
  // Whether the open document forbids screen captures, as the control last found it.
  void SetCaptureRestricted(bool restricted) { captureRestricted_ = restricted; }
  bool IsCaptureRestricted() const { return captureRestricted_; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD mapId) override;

 private:
  // The controller of the open document; null while none is open.
  ZODController* Controller() const;
  void OnPaint();
  void OnButton(UINT message, int x, int y);
  // True when the key was one of the window's.
  bool OnKey(UINT virtualKey, bool down);
  // A key pressed with Alt; true when it was one of the window's.
  bool OnSystemKey(UINT virtualKey);

  COrlixXView* control_;
  bool captureRestricted_ = false;
  // The frame timer runs.
  bool framePending_ = false;
};

}  // namespace OXU
