// The members that size the side panel and its thumbnails, and find where a control of the
// control's user interface sits on the screen.
#include <algorithm>
#include <string>

#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "foundation/Settings.h"
#include "platform/kernel/utf16_path.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "view/DisplayOptionKeys.h"

namespace OXU {

namespace {

constexpr int kClosingPanelWidth = 4;
constexpr int kMinThumbnailSize = 20;
constexpr int kMaxThumbnailSize = 700;

DLString Decimal(int value) { return DLString(kernel::FromUtf8(std::to_string(value)).c_str()); }

}  // namespace

HRESULT COrlixXView::get_TabbedPanelWidth(INT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  if (panelContainer) {
    *result = panelContainer->GetThickness();
    return S_OK;
  }
  CSettings* settings = DisplaySettings();
  *result = settings != nullptr ? settings->GetInt(DisplayOption::kSection, DisplayOption::kPanelWidth) : 0;
  return S_OK;
}

HRESULT COrlixXView::put_TabbedPanelWidth(INT value) {
  int width = value;
  if (value <= kClosingPanelWidth) {
    sidePanelShown = false;
    UpdateControlVisibility();
    LayoutChildWindows();
    // The width the panels open with again.
    width = CPanelContainerCtrl::kDefaultWidth;
  }
  RECT client{};
  if (panelContainer && Window() != nullptr && GetClientRect(Window(), &client)) {
    width = std::min(width, static_cast<int>(client.right) - VisiblePanelToggleThickness());
    if (width > 0) {
      panelContainer->SetWidth(width);
      LayoutChildWindows();
    }
  }
  if (CSettings* settings = DisplaySettings()) settings->SetInt(DisplayOption::kSection, DisplayOption::kPanelWidth, value);
  if (parameters) parameters->SetParameter(DLString(u"tabbedpanelwidth"), Decimal(value));
  return S_OK;
}

HRESULT COrlixXView::get_ThumbnailSize(INT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  CSettings* settings = DisplaySettings();
  *result = settings != nullptr ? settings->GetInt(DisplayOption::kSection, DisplayOption::kThumbnailSize) : 0;
  return S_OK;
}

HRESULT COrlixXView::put_ThumbnailSize(INT value) {
  StoreThumbnailSize(std::clamp(static_cast<int>(value), kMinThumbnailSize, kMaxThumbnailSize));
  if (panelContainer) panelContainer->Refresh();
  return S_OK;
}

void COrlixXView::StoreThumbnailSize(int size) {
  if (CSettings* settings = DisplaySettings()) settings->SetInt(DisplayOption::kSection, DisplayOption::kThumbnailSize, size);
  if (parameters) parameters->SetParameter(DLString(u"thumbnailsize"), Decimal(size));
}

HRESULT COrlixXView::GetCtrlScreenCoordinate(LONG ctrlID, LONG TargetPos, INT* pVal) {
  if (pVal == nullptr || TargetPos < 0 || TargetPos > 3) return S_OK;
  for (COXControlContainer* container : Containers()) {
    const COXControl* control = container->FindControl(ctrlID, true);
    if (control == nullptr || control->GetWindow() == nullptr) continue;
    RECT place{};
    GetWindowRect(control->GetWindow(), &place);
    const LONG sides[4] = {place.top, place.left, place.right, place.bottom};
    *pVal = static_cast<INT>(sides[TargetPos]);
    return S_OK;
  }
  return S_OK;
}

}  // namespace OXU
