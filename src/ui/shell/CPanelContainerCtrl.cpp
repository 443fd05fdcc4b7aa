/*
 * Builds a strip of tabs over six panel slots and keeps at most one panel in view. A tab click
 * only asks the owner to display a panel. SelectPanel stores the index, brings the owner's shown
 * state into line and calls Refresh, which works out visibility, tab selection and layout from
 * currentPanel_ and the owner's state. A slot is null when its panel could not be made, so code
 * that walks the slots tests for that.
 */
#include "ui/shell/CPanelContainerCtrl.h"

#include "ui/shell/CBookmarkPanel.h"
#include "ui/shell/COXTab.h"
#include "ui/shell/CThumbnailPanel.h"
#include "ui/shell/CVerifyPanel.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU {
namespace {

// Ties a panel to its tab: the command whose state decides whether the panel may show, the tab's
// item and customisation ids, and the resource ids of its icon and tooltip.
struct PanelRecord {
  int32_t command;
  int32_t tabItem;
  int32_t customisationId;
  int32_t icon;
  int32_t tooltip;
};
// By panel index; a tab's item id is also its icon's PNG id.
constexpr PanelRecord kPanels[CPanelContainerCtrl::kPanelCount] = {
    {183, 2834, 300, 2834, 195},   {116, 2837, 600, 2837, 193},  {251, 2835, 400, 2835, 192},
    {235, 2836, 500, 2836, 194},   {264, 2833, 700, 2833, 3263}, {297, 3654, 2400, 3654, 3655},
};
// The tabs from left to right.
constexpr int kTabOrder[] = {CPanelContainerCtrl::kThumbnails, CPanelContainerCtrl::kBookmarks,
                             CPanelContainerCtrl::kChangemarks, CPanelContainerCtrl::kVerify,
                             CPanelContainerCtrl::kTakeoff,     CPanelContainerCtrl::kCheckviews};
constexpr int32_t kUnavailableCommand = 2;
constexpr int kClosingWidth = 4;

bool IsPanel(int panel) { return panel >= 0 && panel < CPanelContainerCtrl::kPanelCount; }

}  // namespace

int32_t CPanelContainerCtrl::PanelCommand(int panel) { return IsPanel(panel) ? kPanels[panel].command : 0; }

int32_t CPanelContainerCtrl::PanelCustomisationId(int panel) {
  return IsPanel(panel) ? kPanels[panel].customisationId : -1;
}

CPanelContainerCtrl::CPanelContainerCtrl(HWND parent, IContainerOwner* containerOwner, IPanelOwner* owner,
                                         IThumbnailPanelOwner* thumbnailOwner, IBookmarkPanelOwner* bookmarkOwner,
                                         IVerifyPanelOwner* verifyOwner)
    : COXDialogBar(parent, containerOwner, kTemplate), containerOwner_(containerOwner),
      owner_(owner),
      thumbnailOwner_(thumbnailOwner),
      bookmarkOwner_(bookmarkOwner),
      verifyOwner_(verifyOwner) {
  const int stored = owner_ != nullptr ? owner_->GetTabbedPanelWidth() : 0;
  // A stored width of 4 or less, or no owner at all, gives the default of 212; 5 is kept as it is.
  width_ = stored > kClosingWidth ? stored : kDefaultWidth;
  // Called here and not left to the base constructor, because virtual calls made while the window
  // is created reach this class's overrides only from here, when the owner pointers are set too.
  CreateBarWindow(parent);
}

// Once the base destructor runs, virtual calls no longer reach these overrides, so the clean-up
// has to start here.
CPanelContainerCtrl::~CPanelContainerCtrl() {
  DestroyControls();
  DestroyChildContainers();
}

void CPanelContainerCtrl::DestroyControls() {
  COXDialogBar::DestroyControls();
  // The strip belongs to the base since AdoptControl, so this borrowed pointer must not outlive
  // the base's controls.
  tabs_ = nullptr;
}

// The base's list holds plain pointers, so it is emptied before the panels they point to are
// destroyed. The slots remain, as null.
void CPanelContainerCtrl::DestroyChildContainers() {
  // The panels are owned here, not by the base's list.
  childContainers_.clear();
  for (std::unique_ptr<COXDialogBar>& panel : panels_) panel.reset();
}

void CPanelContainerCtrl::OnBarDestroyed() {
  DestroyControls();
  DestroyChildContainers();
}

COXDialogBar* CPanelContainerCtrl::GetPanel(int panel) const { return IsPanel(panel) ? panels_[panel].get() : nullptr; }

void CPanelContainerCtrl::CreateControls() {
  CreateTabs();
  CreatePanels();
}

void CPanelContainerCtrl::CreateTabs() {
  HWND item = GetDlgItem(GetHwnd(), kTabStripItem);
  // Without the strip tabs_ stays null; the panels are still made and LayoutPanels gives them the
  // full height.
  if (item == nullptr) return;
  auto tabs = std::make_unique<COXTab>(this, item);
  for (int panel : kTabOrder) {
    const PanelRecord& record = kPanels[panel];
    // The panel index goes in as the tab's tool id, so selection and clicks do not depend on the
    // order on screen: bookmarks are the second tab but panel 3.
    tabs->AddTab(record.tabItem, record.customisationId, record.icon, record.tooltip, panel, record.command);
  }
  // Taken before the move below, which leaves the unique_ptr empty.
  tabs_ = tabs.get();
  AdoptControl(std::move(tabs));
  ApplyColors();
  ApplyTheme();
}

void CPanelContainerCtrl::CreatePanels() {
  // This control has the thumbnails, the verification, the bookmarks and, from its owner, the
  // changemarks, the takeoff and the checkviews. A panel whose window cannot be made is absent.
  Adopt(kThumbnails, std::make_unique<CThumbnailPanel>(GetHwnd(), containerOwner_, thumbnailOwner_));
  Adopt(kVerify, std::make_unique<CVerifyPanel>(GetHwnd(), containerOwner_, verifyOwner_));
  Adopt(kBookmarks, std::make_unique<CBookmarkPanel>(GetHwnd(), containerOwner_, bookmarkOwner_));
  if (owner_ == nullptr) return;
  Adopt(kChangemarks, owner_->CreateChangemarkPanel(GetHwnd()));
  Adopt(kCheckviews, owner_->CreateCheckviewPanel(GetHwnd()));
  Adopt(kTakeoff, owner_->CreateTakeoffPanel(GetHwnd()));
}

// Takes a panel into its slot only if it has a window; otherwise the object is destroyed on return
// and the slot stays null. An adopted panel starts hidden until ShowActivePanel picks it.
void CPanelContainerCtrl::Adopt(int panel, std::unique_ptr<COXDialogBar> created) {
  if (created == nullptr || created->GetHwnd() == nullptr) return;
  ShowWindow(created->GetHwnd(), SW_HIDE);
  AddChildContainer(created.get());
  panels_[panel] = std::move(created);
}

CThumbnailPanel* CPanelContainerCtrl::GetThumbnailPanel() const {
  // The cast relies on CreatePanels, which fills this slot with no other type. The same holds for
  // the two getters below.
  return static_cast<CThumbnailPanel*>(panels_[kThumbnails].get());
}

CBookmarkPanel* CPanelContainerCtrl::GetBookmarkPanel() const {
  return static_cast<CBookmarkPanel*>(panels_[kBookmarks].get());
}

CVerifyPanel* CPanelContainerCtrl::GetVerifyPanel() const {
  return static_cast<CVerifyPanel*>(panels_[kVerify].get());
}

void CPanelContainerCtrl::OnDocumentLoaded() {
  for (const std::unique_ptr<COXDialogBar>& panel : panels_)
    if (panel != nullptr) panel->OnDocumentLoaded();
}

void CPanelContainerCtrl::OnDocumentClosed() {
  // The three panels made by this class are told of the closing through their own types; after
  // that each panel present, these three included, resets its view.
  if (CThumbnailPanel* thumbnails = GetThumbnailPanel()) thumbnails->OnDocumentClosed();
  if (CBookmarkPanel* bookmarks = GetBookmarkPanel()) bookmarks->OnDocumentClosed();
  if (CVerifyPanel* verify = GetVerifyPanel()) verify->OnDocumentClosed();
  for (const std::unique_ptr<COXDialogBar>& panel : panels_)
    if (panel != nullptr) panel->OnViewReset();
}

void CPanelContainerCtrl::OnMarkupClosed() {
  for (const std::unique_ptr<COXDialogBar>& panel : panels_)
    if (panel != nullptr) panel->OnMarkupClosed();
}

// Gives all panels the same rectangle, hidden ones too, so a panel already has its place when it
// is shown. In a client area of 212 by 600 with the strip visible, that is y 34 and height 566;
// without the strip, y 0 and height 600.
void CPanelContainerCtrl::LayoutPanels() {
  const SIZE client = ClientSize(GetHwnd());
  int top = 0;
  if (tabs_ != nullptr && tabs_->GetWindow() != nullptr) {
    MoveWindow(tabs_->GetWindow(), 0, 0, client.cx, kTabStripHeight, TRUE);
    tabs_->UpdateLayout();
    // IsWindowVisible is also false while a parent window is hidden, so a layout done then leaves
    // no room for the strip.
    if (IsWindowVisible(tabs_->GetWindow())) top = kTabStripHeight;
  }
  for (const std::unique_ptr<COXDialogBar>& panel : panels_)
    if (panel != nullptr && panel->GetHwnd() != nullptr)
      MoveWindow(panel->GetHwnd(), 0, top, client.cx, client.cy - top, TRUE);
}

// An index outside the six leaves currentPanel_ alone, so the last panel is still the current one
// when the panels open again.
void CPanelContainerCtrl::SelectPanel(int panel) {
  bool shown = false;
  if (IsPanel(panel)) {
    currentPanel_ = panel;
    shown = true;
  }
  // The owner is told only of a real change; Refresh runs either way, since the panel may have
  // changed while the container stayed open.
  if (owner_ != nullptr && owner_->ArePanelsShown() != shown) owner_->ShowPanelContainer(shown);
  Refresh();
}

// The slot must not be null, which ShowActivePanel checks first. A panel may show only if its
// command is available and its own hidden bit is clear.
bool CPanelContainerCtrl::MayShow(int panel) const {
  int32_t state = 0;
  GetCommandState(kPanels[panel].command, state);
  return state != kUnavailableCommand && (GetCtrlState(panels_[panel]->GetCtrlId()) & kCtrlHiddenBit) == 0;
}

void CPanelContainerCtrl::ShowActivePanel() {
  for (int panel = 0; panel < kPanelCount; ++panel) {
    if (panels_[panel] == nullptr || panels_[panel]->GetHwnd() == nullptr) continue;
    // If the current panel is absent or may not show, no other takes its place and the area under
    // the tabs stays empty.
    const bool show = panel == currentPanel_ && MayShow(panel);
    ShowWindow(panels_[panel]->GetHwnd(), show ? SW_SHOW : SW_HIDE);
  }
}

void CPanelContainerCtrl::Refresh() {
  if (owner_ == nullptr || !owner_->ArePanelsShown()) {
    // Hides the panel windows as well as the container, and returns before any layout.
    for (const std::unique_ptr<COXDialogBar>& panel : panels_)
      if (panel != nullptr && panel->GetHwnd() != nullptr) ShowWindow(panel->GetHwnd(), SW_HIDE);
    ShowWindow(GetHwnd(), SW_HIDE);
    return;
  }
  UpdateControlStates();
  ShowActivePanel();
  if (tabs_ != nullptr) {
    tabs_->SelectTabByTool(currentPanel_);
    InvalidateRect(GetHwnd(), nullptr, TRUE);
  }
  LayoutPanels();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  // InvalidateRect only marks the area as out of date; UpdateWindow has it painted now instead of
  // when the message queue runs empty.
  UpdateWindow(GetHwnd());
}

void CPanelContainerCtrl::OnControlClicked(int32_t controlId) {
  if (tabs_ == nullptr || owner_ == nullptr) return;
  // An id that belongs to no tab is ignored. The tool id passed on is the panel index given to
  // AddTab.
  if (COXSimpleButton* tab = tabs_->FindTab(controlId)) owner_->SetDisplayPanel(tab->toolId, true);
}

bool CPanelContainerCtrl::HandleBarMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_NCCALCSIZE) return false;
  // Answering without changing the proposed rectangle makes the client area fill the whole window,
  // so no room is set aside for a frame.
  result = wParam != 0 ? 0x300 : 0;
  return true;
}

}  // namespace OXU
