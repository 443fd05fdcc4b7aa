// The window that shows the document: a child of the control window over the document area.
// It paints the current view of the control's triad and passes the user's input to the
// controller.
#pragma once

#include "platform/win/WindowImpl.h"

namespace OXU {

class COrlixXView;

class CDocumentDrawingWnd : public oxu::win::WindowImpl {
 public:
  // Creates the window under `parent`, hidden; GetHwnd() is null when that failed.
  CDocumentDrawingWnd(HWND parent, COrlixXView* control);
  ~CDocumentDrawingWnd() override;

  HWND GetHwnd() const { return hwnd(); }
  // The control opened or closed its document.
  void OnDocumentLoaded();
  void OnDocumentClosed();

  BOOL ProcessWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD mapId) override;

 private:
  void OnPaint();

  COrlixXView* control_;
};

}  // namespace OXU
