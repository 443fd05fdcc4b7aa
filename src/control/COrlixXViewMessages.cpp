// The control window's message map and the frame it paints around the document.
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Win.h"

namespace OXU {

bool COrlixXView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  BOOL handled = TRUE;
  switch (message) {
    case WM_CREATE:
      result = OnCreate();
      return true;
    case WM_DESTROY:
      OnDestroy();
      initialised = false;
      result = 0;
      return true;
    case WM_SIZE:
      if (initialised) LayoutChildWindows();
      result = 0;
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case kEngineEventMessage:
      result = OnEngineEvent(message, wParam, lParam, handled);
      return true;
    default:
      return false;
  }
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
    SetBkColor(dc, 0x808080);
  }
}

}  // namespace OXU
