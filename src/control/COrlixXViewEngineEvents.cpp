// Engine events: the engine's NotifyEvent becomes the private message WM_USER+101 to the
// control window, handled there once the engine has returned.
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "platform/win/Win.h"

namespace OXU {

namespace {

constexpr int kMarkupsChanged = 1;
constexpr int kPageChanged = 2;
constexpr int kRedrawWanted = 6;
constexpr int kEditModeOn = 11;
constexpr int kEditModeOff = 12;
constexpr int kMarkupModified = 29;

}  // namespace

int COrlixXView::NotifyEvent(int code, intptr_t parameter) {
  if (Window() == nullptr) return 0;
  const bool sent = code == kMarkupsChanged || code == kEditModeOn || code == kEditModeOff ||
                    (code == kMarkupModified && batchMarkupRunning);
  if (sent) return static_cast<int>(SendMessageW(Window(), kEngineEventMessage, code, parameter));
  return PostMessageW(Window(), kEngineEventMessage, code, parameter);
}

LRESULT COrlixXView::OnEngineEvent(UINT, WPARAM code, LPARAM, BOOL&) {
  switch (static_cast<int>(code)) {
    case kPageChanged:
      if (documentOpen) viewEvents.Fire_QivEvent(kPageChanged);
      break;
    case kRedrawWanted:
      if (documentDrawingWnd) InvalidateRect(documentDrawingWnd->GetHwnd(), nullptr, FALSE);
      break;
    default:
      break;
  }
  return 0;
}

void COrlixXView::NotifyListener(int) {}

}  // namespace OXU
