// The about panel in place of the document, and the information bar's busy animation while the
// control takes its parameters.
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/ZODSplashCtrl.h"

namespace OXU {

void COrlixXView::ShowSplash() {
  if (splashShown || !splashPanel || !documentDrawingWnd) return;
  ShowWindow(documentDrawingWnd->GetHwnd(), SW_HIDE);
  splashShown = true;
  const HWND splash = splashPanel->GetHwnd();
  ShowWindow(splash, SW_SHOW);
  splashPanel->Refresh();
  SetFocus(splash);
  activeFocusWindow = splash;
}

void COrlixXView::HideSplash() {
  if (!splashShown || !splashPanel || !documentDrawingWnd) return;
  splashShown = false;
  ShowWindow(splashPanel->GetHwnd(), SW_HIDE);
  const HWND drawing = documentDrawingWnd->GetHwnd();
  ShowWindow(drawing, SW_SHOW);
  SetFocus(drawing);
  activeFocusWindow = drawing;
}

void COrlixXView::StartBusyAnimation() {
  if (!infoBar) return;
  ShowWindow(infoBar->GetHwnd(), SW_SHOWNA);
  infoBar->SetBusy(true);
  infoBar->StartBusyAnimation();
  LayoutChildWindows();
  UpdateWindow(infoBar->GetHwnd());
}

// Also what the triad manager asks before it prompts for a password: the animation stops and
// the bars take their places again.
void COrlixXView::StopBusyAnimation() {
  if (!infoBar) return;
  infoBar->SetBusy(false);
  infoBar->StopBusyAnimation();
  UpdateControlVisibility();
}

}  // namespace OXU
