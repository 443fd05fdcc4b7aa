/*
 * Shows the panel's active grid and turns window messages into hover marks, tooltips and calls on
 * the panel. Loading runs in a loop: Draw records whether thumbnails are still missing,
 * ContinueLoading renders the next one and asks for a redraw, and that drawing sets the flag
 * again. The panel pointer is used without a check, so it must be valid for the widget's whole
 * life.
 */
#include "ui/shell/COXThumbnailArea.h"

#include "platform/win/dialogs/Dialogs.h"

#include "ui/shell/COXControlContainer.h"
#include "ui/shell/CThumbnailPanel.h"
#include "view/CThumbnailManager.h"

namespace OXU {

COXThumbnailArea::COXThumbnailArea(CThumbnailPanel* panel, HWND window)
    : COXControl(panel, window, kControlId, kControlId), panel_(panel) {
  paintedByContainer_ = 1;
  const SIZE size = ClientSize();
  Resize(size.cx, size.cy);
}

// Null while the owner is busy or no grid is active, so callers test the result each time.
CThumbnailManager* COXThumbnailArea::ActiveGrid() const {
  return panel_->IsOwnerBusy() ? nullptr : panel_->GetActiveGrid();
}

void COXThumbnailArea::ContinueLoading() {
  CThumbnailManager* grid = ActiveGrid();
  if (!moreToLoad_ || grid == nullptr) return;
  const SIZE size = ClientSize();
  grid->RenderNextVisible(size.cx, size.cy);
  // Cleared before the redraw, because Draw may set it again; clearing it afterwards could lose
  // that answer and stop the loading.
  moreToLoad_ = false;
  // The drawing tells whether any visible thumbnail is still to come.
  Redraw();
}

void COXThumbnailArea::UpdateAccName() {
  DLString name(u"Thumbnail Area ");
  // Asks the panel directly, so the selected page is named even while the owner is busy.
  if (CThumbnailManager* grid = panel_->GetActiveGrid(); grid != nullptr && grid->HasSelection())
    name += grid->GetThumbnail(grid->GetSelectedIndex()).GetPageName();
  SetAccName(name);
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, GetWindow(), OBJID_CLIENT, CHILDID_SELF);
}

void COXThumbnailArea::SetTooltip(const DLString& text, bool, int maxWidth) {
  tooltipText_ = text;
  if (GetContainer() != nullptr) GetContainer()->AddTooltip(GetWindow(), text, maxWidth);
}

void COXThumbnailArea::Draw(HDC dc) {
  CThumbnailManager* grid = ActiveGrid();
  if (!panel_->IsShowing() || grid == nullptr) return;
  const SIZE size = ClientSize();
  moreToLoad_ = grid->Draw(dc, size.cx, size.cy);
}

void COXThumbnailArea::OnPointerMove(int x, int y) {
  // Windows sends one WM_MOUSELEAVE per request, so tracking is requested once and again after
  // each leave. A failed request is retried on the next move.
  if (!tracking_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetWindow();
    tracking_ = TrackMouseEvent(&track) != FALSE;
  }
  CThumbnailManager* grid = ActiveGrid();
  if (grid == nullptr) return;
  int index = -1;
  if (x < 0 || y < 0 || !grid->HitTest(index, x, y)) {
    if (TooltipText().GetLength() > 0) SetTooltip(DLString(), false, -1);
    grid->ClearHover();
  } else {
    if (panel_->IsAnimationEnabled()) grid->SetHover(index);
    const DLString& name = grid->GetThumbnail(index).GetPageName();
    // The tooltip is replaced when the name differs from the one shown, or when an unnamed page
    // follows a named one, and not on every move.
    if (name.GetLength() > 0 ? name.Compare(TooltipText().GetData()) != 0 : TooltipText().GetLength() > 0)
      SetTooltip(name, false, -1);
  }
  Redraw();
}

void COXThumbnailArea::OnPointerLeave() {
  tracking_ = false;
  if (CThumbnailManager* grid = ActiveGrid()) grid->ClearHover();
  Redraw();
}

LRESULT COXThumbnailArea::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_GETDLGCODE: return wParam == VK_RETURN ? DLGC_WANTALLKEYS : DLGC_WANTARROWS;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
      BeginPaint(GetWindow(), &paint);
      RedrawNow();
      EndPaint(GetWindow(), &paint);
      return 1;
    }
    case WM_MOUSEWHEEL: return SendMessageW(panel_->GetHwnd(), message, wParam, lParam);
    case WM_CHAR:
    case WM_SIZE: return 0;
    case WM_KEYDOWN:
      // The panel handles the key first because it may change the selection that the new name is
      // read from.
      panel_->OnControlKey(kControlId, static_cast<UINT>(wParam));
      UpdateAccName();
      return 0;
    case WM_SETFOCUS:
      UpdateAccName();
      panel_->NotifyOwner(GetWindow());
      Redraw();
      return 0;
    case WM_MOUSEMOVE:
      OnPointerMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSELEAVE:
      OnPointerLeave();
      return 0;
    case WM_LBUTTONDOWN:
      pressed_ = 1;
      SetFocus(GetWindow());
      SendMessageW(panel_->GetHwnd(), message, wParam, lParam);
      Redraw();
      return 0;
    case WM_LBUTTONDBLCLK:
      SendMessageW(panel_->GetHwnd(), message, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      // A release is passed on when its press was recorded here. A double-click records none, so
      // the release that follows it is not forwarded.
      if (pressed_) {
        pressed_ = 0;
        SendMessageW(panel_->GetHwnd(), message, wParam, lParam);
      }
      Redraw();
      return 0;
    default: return COXControl::ProcessMessage(message, wParam, lParam, handled);
  }
}

}  // namespace OXU
