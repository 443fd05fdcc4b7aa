#include "control/CDocumentDrawingWnd.h"

#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "platform/gdi/Gdi.h"

namespace OXU {

CDocumentDrawingWnd::CDocumentDrawingWnd(HWND parent, COrlixXView* control) : control_(control) {
  Create(parent, RECT{0, 0, 0, 0}, u"", WS_CHILD | WS_CLIPSIBLINGS);
}

CDocumentDrawingWnd::~CDocumentDrawingWnd() {
  if (hwnd()) DestroyWindow(hwnd());
}

void CDocumentDrawingWnd::OnDocumentLoaded() { InvalidateRect(hwnd(), nullptr, FALSE); }

void CDocumentDrawingWnd::OnDocumentClosed() { InvalidateRect(hwnd(), nullptr, FALSE); }

BOOL CDocumentDrawingWnd::ProcessWindowMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT& result, DWORD mapId) {
  if (mapId != 0) return FALSE;
  switch (message) {
    case WM_PAINT:
      OnPaint();
      result = 0;
      return TRUE;
    case WM_ERASEBKGND:
      result = 1;  // the view fills the window
      return TRUE;
    default:
      return FALSE;
  }
}

void CDocumentDrawingWnd::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd(), &paint);
  RECT client{};
  GetClientRect(hwnd(), &client);
  ZODRedlineableView* view = control_->IsDocumentLoaded() ? control_->triadManager->GetView() : nullptr;
  if (view != nullptr) {
    view->Draw(dc, client);
  } else {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  }
  EndPaint(hwnd(), &paint);
}

}  // namespace OXU
