// The side panels and the bar beside them: opening and closing them, the panel that shows, the
// width the bar's drag gives them, and the panel remembered for the next start.
#include <algorithm>

#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "foundation/Settings.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CPanelToggleCtrl.h"
#include "ui/shell/CVerifyPanel.h"
#include "view/DisplayOptionKeys.h"

namespace OXU {
namespace {

// The command states that refuse a panel.
constexpr int kCommandUnavailable = 2;
constexpr int kCommandWithheld = 5;
// The value the next start reads for no panel, and for panels 0 to 5.
constexpr int32_t kNoSidePanel = 1;
// The index is the panel number and the entry its stored value: panel 1 is kept as 4, panel 3 as
// 3. No entry equals kNoSidePanel, so a stored 1 never matches a panel.
constexpr int32_t kSidePanelValues[CPanelContainerCtrl::kPanelCount] = {2, 4, 5, 3, 6, 7};

}  // namespace

// With show 0 the panelID plays no part: -1, meaning no panel, is selected and command 0 is the
// one looked up. A refusal by the customisation also answers S_OK, so a caller learns the outcome
// only from GetDisplayPanel.
HRESULT COrlixXView::SetDisplayPanel(LONG panelID, LONG show) {
  const int panel = show != 0 ? static_cast<int>(panelID) : -1;
  const int32_t command = show != 0 ? CPanelContainerCtrl::PanelCommand(panel) : 0;
  if (customization) {
    const int state = customization->GetCommandState(command);
    if (state == kCommandUnavailable || state == kCommandWithheld) return S_OK;
    if (customization->IsCtrlHidden(CPanelContainerCtrl::PanelCustomisationId(panel))) return S_OK;
  }
  if (panelContainer) panelContainer->SelectPanel(panel);
  return S_OK;
}

HRESULT COrlixXView::GetDisplayPanel(LONG panelID, LONG* pVal) {
  // The container can still have a current panel while the side panels are hidden, so both are
  // tested and a hidden panel answers 0.
  if (pVal == nullptr) return E_POINTER;
  *pVal = panelContainer && sidePanelShown && panelContainer->GetCurrentPanel() == panelID ? 1 : 0;
  return S_OK;
}

void COrlixXView::ShowPanelContainer(bool shown) {
  if (sidePanelShown == shown) return;
  // The flag changes before visibility and layout are worked out again; an unchanged state has
  // already returned, which spares both.
  sidePanelShown = shown;
  UpdateControlVisibility();
  LayoutChildWindows();
}

// False means that there is no verify panel to take the kind. Nothing here opens the panel.
bool COrlixXView::SelectVerifyPanelItem(int kind) {
  CVerifyPanel* panel = panelContainer ? panelContainer->GetVerifyPanel() : nullptr;
  if (panel == nullptr) return false;
  panel->SetTarget(kind);
  return true;
}

void COrlixXView::ToggleDisplayPanel(int panel) {
  if (OpenDocumentController() == nullptr) return;
  // Starts at 0 and is filled by GetDisplayPanel; the opposite state is then asked for, so a panel
  // that is not the current one is opened rather than closed.
  LONG shown = 0;
  GetDisplayPanel(panel, &shown);
  SetDisplayPanel(panel, shown != 0 ? 0 : 1);
}

void COrlixXView::SetTabbedPanelWidthFromCursor() {
  RECT client{};
  POINT cursor{};
  if (Window() == nullptr || !GetClientRect(Window(), &client) || !GetCursorPos(&cursor)) return;
  // The cursor comes in screen coordinates and the client rectangle does not, so it is converted
  // first. The width runs from the cursor to the right edge: in a client 1000 wide, x 700 gives
  // 300. With a toggle 20 thick, x -50 gives 1050, cut to 980; a cursor past the right edge gives
  // 0.
  ScreenToClient(Window(), &cursor);
  put_TabbedPanelWidth(std::min(static_cast<int>(client.right) - VisiblePanelToggleThickness(),
                                std::max(0, static_cast<int>(client.right - cursor.x))));
}

int COrlixXView::VisiblePanelToggleThickness() const {
  const HWND toggle = panelToggle ? panelToggle->GetHwnd() : nullptr;
  // Reads the toggle's own style bit, which stays set while a parent window is hidden;
  // IsWindowVisible would answer false then.
  const bool shown = toggle != nullptr && (GetWindowLongPtrW(toggle, GWL_STYLE) & WS_VISIBLE) != 0;
  return shown ? panelToggle->GetThickness() : 0;
}

void COrlixXView::StoreSidePanelSetting() {
  CSettings* settings = DisplaySettings();
  if (!panelContainer || settings == nullptr) return;
  if (!sidePanelShown) {
    settings->SetInt(DisplayOption::kSection, DisplayOption::kSidePanel, kNoSidePanel);
    return;
  }
  const int panel = panelContainer->GetCurrentPanel();
  // The range check guards the table index. A current panel outside it, such as -1, leaves the
  // earlier setting as it was.
  if (panel >= 0 && panel < CPanelContainerCtrl::kPanelCount)
    settings->SetInt(DisplayOption::kSection, DisplayOption::kSidePanel, kSidePanelValues[panel]);
}

void COrlixXView::ShowStartupSidePanel() {
  // These host parameters come before any remembered panel: the flag, or either text holding
  // something other than the void mark, ends the start-up choice here.
  if (!parameters || parameters->GetValue(u"autoloadchangemarkpanel").flag) return;
  if (!parameters->GetValue(u"autoloadchangemark").text.EqualsNoCase(u"<|void|>") ||
      !parameters->GetValue(u"autoloadcheckview").text.EqualsNoCase(u"<|void|>"))
    return;
  constexpr int kStoredPanel = 0, kChangemarksHidden = 1;
  int choice = parameters->GetValue(u"paneltodisplay").number;
  if (choice == kChangemarksHidden) {
    // Show 0 makes the panel named here irrelevant; the call selects no panel.
    SetDisplayPanel(CPanelContainerCtrl::kChangemarks, 0);
    return;
  }
  if (choice == kStoredPanel) {
    CSettings* settings = DisplaySettings();
    if (settings == nullptr) return;
    choice = settings->GetInt(DisplayOption::kSection, DisplayOption::kSidePanel);
  }
  // The choices name the panels as the stored setting does.
  for (int panel = 0; panel < CPanelContainerCtrl::kPanelCount; ++panel)
    if (kSidePanelValues[panel] == choice) SetDisplayPanel(panel, 1);
}

}  // namespace OXU
