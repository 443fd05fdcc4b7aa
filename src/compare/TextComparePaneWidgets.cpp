#include "compare/TextComparePaneWidgets.h"

#include "compare/CTCUserInterface.h"
#include "compare/ZODTextCompareManager.h"

namespace OXU {

namespace {

constexpr const char16_t* kDrawAreaClass = u"CTextCompareDrawAreaControl";

}  // namespace

void RegisterTextCompareWindowClass(const char16_t* name, WNDPROC procedure, UINT style, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

HCURSOR TextCompareCursorFor(int hoverKind, HCURSOR toolCursor) {
  switch (hoverKind) {
    case kHitNothing: return LoadCursorW(nullptr, IDC_IBEAM);
    case kHitDifference:
    case kHitAlignMarker:
    case kHitPaneMarker: return LoadCursorW(nullptr, IDC_HAND);
    case kHitLeftMargin:
    case kHitMarkerRow: return LoadCursorW(nullptr, IDC_ARROW);
    case kHitDragScroll: return toolCursor;
    default: return nullptr;
  }
}

HWND CreateTextCompareDrawArea(HWND parent, const char16_t* name, int controlId) {
  RegisterTextCompareWindowClass(kDrawAreaClass, DefWindowProcW, CS_DBLCLKS, nullptr);
  return CreateWindowExW(0, kDrawAreaClass, name, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), nullptr, nullptr);
}

TextComparePaneWidget::TextComparePaneWidget(ITextComparePaneOwner* owner, HWND window, int32_t controlId, int side)
    : COXControl(nullptr, window, controlId, controlId), owner_(owner), side_(side) {}

TextComparePaneWidget::~TextComparePaneWidget() { ReleaseOwnCapture(); }

CTCUserInterface* TextComparePaneWidget::Panes() const {
  ZODTextCompareManager* manager = owner_ ? owner_->GetCompareManager() : nullptr;
  return manager ? manager->GetUserInterface() : nullptr;
}

void TextComparePaneWidget::UpdateCursor() const {
  CTCUserInterface* panes = Panes();
  if (!panes) return;
  if (HCURSOR cursor = TextCompareCursorFor(panes->GetHoverKind(), owner_->GetToolCursor())) SetCursor(cursor);
}

void TextComparePaneWidget::TrackLeave() const {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetWindow();
  track.dwHoverTime = HOVER_DEFAULT;
  TrackMouseEvent(&track);
}

void TextComparePaneWidget::TakeCapture() const { SetCapture(GetWindow()); }

void TextComparePaneWidget::ReleaseOwnCapture() const {
  if (GetWindow() && GetCapture() == GetWindow()) ReleaseCapture();
}

TextComparePaneWidget::Pointer TextComparePaneWidget::PointerOf(LPARAM lParam) const {
  const int32_t x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  CTCUserInterface* panes = Panes();
  return {panes, x, y, panes && x >= 0 && y >= 0};
}

LRESULT TextComparePaneWidget::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(GetWindow(), &ps);
      RECT client;
      GetClientRect(GetWindow(), &client);
      if (CTCUserInterface* panes = Panes()) PaintArea(*panes, dc, client);
      EndPaint(GetWindow(), &ps);
      return 0;
    }
    case WM_MOUSELEAVE:
      if (CTCUserInterface* panes = Panes()) panes->OnMouseLeave();
      return 0;
    case WM_DESTROY:
      ReleaseOwnCapture();
      break;
    default:
      break;
  }
  return COXControl::ProcessMessage(message, wParam, lParam, handled);
}

// ---- the document pane ----

void COXTextCompareDocArea::OnKey(UINT message, WPARAM key) {
  CTCUserInterface* panes = Panes();
  const bool modified = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0;
  if (!panes || modified) {
    if (owner_) owner_->HandleKeystroke(message, key);
    return;
  }
  // Only key presses scroll: the characters typed (WM_CHAR) share the numbers of the page and
  // arrow keys ('!' is Page Up's 0x21) and must not move the panes.
  if (message != WM_KEYDOWN) return;
  switch (key) {
    case VK_PRIOR: panes->PageUp(side_); break;
    case VK_NEXT: panes->PageDown(side_); break;
    case VK_UP: panes->LineUp(side_); break;
    case VK_DOWN: panes->LineDown(side_); break;
    case VK_LEFT: panes->ScrollLeft(); break;
    case VK_RIGHT: panes->ScrollRight(); break;
    default: break;
  }
}

LRESULT COXTextCompareDocArea::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const auto [panes, x, y, act] = PointerOf(lParam);
  switch (message) {
    case WM_MOUSEMOVE:
      TrackLeave();
      if (act) panes->OnMouseMove(side_, x, y);
      UpdateCursor();
      return 0;
    case WM_LBUTTONDOWN:
      if (act) {
        SetFocus(GetWindow());
        TakeCapture();
        panes->OnMouseDown(side_, x, y);
      }
      if (owner_) owner_->SetActiveSide(side_);
      UpdateCursor();
      return 0;
    case WM_LBUTTONUP:
      if (act) {
        panes->OnMouseUp(side_, x, y);
        ReleaseOwnCapture();
      }
      if (owner_) owner_->RefreshPanes();
      UpdateCursor();
      return 0;
    case WM_LBUTTONDBLCLK:
      if (act && panes->GetSelectionPane() != 0) panes->SelectWord();
      if (owner_) owner_->SetActiveSide(side_);
      UpdateCursor();
      return 0;
    case WM_RBUTTONDOWN:
      if (act) {
        SetFocus(GetWindow());
        TakeCapture();
        panes->StartDragScroll(side_, x, y);
      }
      UpdateCursor();
      return 0;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
      if (panes) {
        panes->OnMouseMove(side_, x, y);
        panes->EndDragScroll();
        if (x <= 0 || y <= 0) panes->OnMouseLeave();
        ReleaseOwnCapture();
      }
      UpdateCursor();
      return 0;
    case WM_MOUSEWHEEL:
      if (panes) {
        if (GET_WHEEL_DELTA_WPARAM(wParam) < 0) panes->WheelDown(side_);
        else panes->WheelUp(side_);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
      OnKey(message, wParam);
      return 0;
    case WM_KILLFOCUS:
      if (panes) panes->NotifyPaneChanged(side_);
      break;
    case WM_SIZE:
      return 0;
    default:
      break;
  }
  return TextComparePaneWidget::ProcessMessage(message, wParam, lParam, handled);
}

void COXTextCompareDocArea::PaintArea(CTCUserInterface& panes, HDC dc, const RECT& client) {
  panes.PaintTextPane(side_, dc, &client);
}

// ---- the align strip ----

LRESULT COXTextCompareAlignArea::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const auto [panes, x, y, act] = PointerOf(lParam);
  switch (message) {
    case WM_MOUSEMOVE:
      TrackLeave();
      if (act) panes->HitTest(0, x, y);
      UpdateCursor();
      return 0;
    case WM_LBUTTONDOWN:
      if (act) {
        TakeCapture();
        panes->OnAlignAreaMouseDown(x, y);
      }
      UpdateCursor();
      return 0;
    case WM_LBUTTONUP:
      if (act) ReleaseOwnCapture();
      if (owner_) owner_->RefreshPanes();
      UpdateCursor();
      return 0;
    default:
      break;
  }
  return TextComparePaneWidget::ProcessMessage(message, wParam, lParam, handled);
}

void COXTextCompareAlignArea::PaintArea(CTCUserInterface& panes, HDC dc, const RECT& client) {
  panes.PaintAlignArea(dc, &client);
}

// ---- the legend ----

LRESULT COXTextCompareLegendArea::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  const auto [panes, x, y, act] = PointerOf(lParam);
  switch (message) {
    case WM_MOUSEMOVE:
      TrackLeave();
      if (act) panes->OnMouseMove(side_, x, y);
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      return 0;
    case WM_LBUTTONDOWN:
      if (act) {
        SetFocus(GetWindow());
        TakeCapture();
        panes->ScrollFromLegend(side_, y, kPadding);
      }
      return 0;
    case WM_LBUTTONUP:
      if (act) {
        panes->OnMouseUp(side_, x, y);
        ReleaseOwnCapture();
      }
      return 0;
    default:
      break;
  }
  return TextComparePaneWidget::ProcessMessage(message, wParam, lParam, handled);
}

void COXTextCompareLegendArea::PaintArea(CTCUserInterface& panes, HDC dc, const RECT& client) {
  panes.PaintLegend(side_, dc, &client, kPadding);
}

}  // namespace OXU
