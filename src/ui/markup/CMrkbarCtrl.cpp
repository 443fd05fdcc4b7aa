/*
 * Runs a column of tool buttons in which the members of a tray share one place, and a pop-out
 * window that offers the whole tray. A click, on the bar or handed on by the pop-out, sets the
 * owner's mouse tool; UpdateToolButtons reads the current tool back and brings the matching button
 * forward. The trays, childContainers_ and lastActivated_ hold plain pointers, so they must be
 * emptied when the controls or the pop-out go. Refresh keeps a fixed order: current tool,
 * customisation pass, trays, layout, pop-out.
 */
#include "ui/markup/CMrkbarCtrl.h"

#include <algorithm>

#include "ui/markup/CTrayCtrl.h"
#include "ui/shell/COXTBButton.h"

namespace OXU {

void CToolTrayPos::Add(COXControl* member) {
  if (member != nullptr && !Contains(member->GetControlId())) members_.push_back(member);
}

// This only hides: the chosen member's own visibility is left as it is. An id outside the tray
// would hide every member and keep the old current one, so callers should pass a member's id.
void CToolTrayPos::Select(int32_t dialogId) {
  for (COXControl* member : members_) {
    if (member->GetControlId() == dialogId) current_ = member;
    else member->SetVisible(0);
  }
}

bool CToolTrayPos::Contains(int32_t dialogId) const {
  return std::any_of(members_.begin(), members_.end(),
                     [dialogId](const COXControl* member) { return member->GetControlId() == dialogId; });
}

void CToolTrayPos::Revalidate() {
  if (current_ != nullptr && current_->IsShown()) {
    Select(current_->GetControlId());
    return;
  }
  const auto last = std::find_if(members_.rbegin(), members_.rend(), [](const COXControl* member) { return member->IsShown(); });
  if (last != members_.rend()) Select((*last)->GetControlId());
}

namespace {

// The markup-editing permission that the controller keeps for its callers.
constexpr int32_t kMarkupEditingCommand = 193;
// The signature button's pictures while signatures are made on the spot, and otherwise.
constexpr int32_t kAdHocSignatureImages[2] = {3743, 3676};
constexpr int32_t kStoredSignatureImages[2] = {3753, 3752};
// The pop-out stands two pixels above the button it belongs to.
constexpr int kPopOutRise = 2;

// Screen coordinates become the parent's client coordinates, which MoveWindow expects for a child
// window; the count of 2 maps both corners of the rectangle.
RECT ClientRectIn(HWND window, HWND parent) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

CMrkbarCtrl::CMrkbarCtrl(HWND parent, IContainerOwner* containerOwner, IMarkupToolsBarOwner* owner)
    : CLeftColumnBar(parent, containerOwner, kTemplate), containerOwner_(containerOwner), owner_(owner) {
  CreateBarWindow(parent);
}

CMrkbarCtrl::~CMrkbarCtrl() {
  DestroyControls();
  // The list belongs to the base class and outlives popOut_, which it points to; emptying it here
  // keeps a dead pointer out of the base destructor's reach.
  childContainers_.clear();
}

void CMrkbarCtrl::CreateControls() {
  CreateToolButtons();
  LayoutBar();
  // The pop-out is the control's child beside the bar, reached by the bar's customisation pass.
  popOut_ = std::make_unique<CTrayCtrl>(parentWindow_, containerOwner_, this);
  // A pop-out without a window is dropped, so a null popOut_ means that trays cannot be opened
  // while the bar itself goes on working.
  if (popOut_->GetHwnd() == nullptr) {
    popOut_.reset();
    return;
  }
  ShowWindow(popOut_->GetHwnd(), SW_HIDE);
  AddChildContainer(popOut_.get());
}

void CMrkbarCtrl::OnBarDestroyed() {
  lastActivated_ = nullptr;
  DestroyControls();
  childContainers_.clear();
  popOut_.reset();
}

void CMrkbarCtrl::DestroyControls() {
  // The trays do not own their members: once the base has destroyed the controls, empty trays
  // replace the stale pointers.
  COXDialogBar::DestroyControls();
  for (CToolTrayPos& tray : trays_) tray = CToolTrayPos();
  lastActivated_ = nullptr;
}

// The cast is unchecked and relies on the bar's controls being the COXTBButton objects that
// AddToolButton makes. A null from the lookup stays null.
COXTBButton* CMrkbarCtrl::Button(int32_t dialogId) const {
  return static_cast<COXTBButton*>(FindControlByDlgId(dialogId));
}

CToolTrayPos* CMrkbarCtrl::FindTray(int32_t dialogId) {
  for (CToolTrayPos& tray : trays_)
    if (tray.Contains(dialogId)) return &tray;
  return nullptr;
}

const CToolTrayPos* CMrkbarCtrl::TrayOf(int32_t dialogId) const {
  return const_cast<CMrkbarCtrl*>(this)->FindTray(dialogId);
}

void CMrkbarCtrl::Activate(COXControl* button) { lastActivated_ = button; }

void CMrkbarCtrl::OnControlHover(int32_t controlId) { ShowTray(controlId); }

// Fills and places the pop-out but does not show it; OnControlDropDown does that. Hovering
// therefore prepares a hidden pop-out, or switches an open one to the tray under the pointer. A
// button outside the trays closes it.
void CMrkbarCtrl::ShowTray(int32_t dialogId) {
  COXControl* button = FindControlByDlgId(dialogId);
  CToolTrayPos* tray = FindTray(dialogId);
  if (button == nullptr || tray == nullptr || !popOut_) {
    HidePopup();
    return;
  }
  std::vector<CTrayItem> items;
  for (const COXControl* member : tray->Members()) {
    const auto* tool = static_cast<const COXTBButton*>(member);
    const int32_t image = tool->UsesDarkVariant() ? tool->PictureIds().second : tool->PictureIds().first;
    items.push_back(CTrayItem{image, tool->TooltipStringId(), tool->GetControlId(), tool->commandId, tool->GetOxid()});
  }
  popOut_->LoadItems(items);
  popOut_->FocusItem(dialogId);
  NotifyOwner(popOut_->GetHwnd());
  const RECT bar = ClientRectIn(GetHwnd(), parentWindow_);
  const RECT place = ClientRectIn(button->GetWindow(), parentWindow_);
  // With the button's top at 120 the pop-out is placed at 118, its left edge on the bar's right
  // edge.
  MoveWindow(popOut_->GetHwnd(), bar.right, place.top - kPopOutRise, popOut_->GetRequiredExtent(), CTrayCtrl::kHeight,
             TRUE);
  InvalidateRect(popOut_->GetHwnd(), nullptr, TRUE);
}

void CMrkbarCtrl::OnControlClicked(int32_t controlId) {
  COXControl* button = FindControlByDlgId(controlId);
  if (button == nullptr || owner_ == nullptr) return;
  switch (controlId) {
    case kPicture:
      owner_->SetMouseTool(owner_->PrepareImageTool() ? kPictureTool : kSelectTool);
      break;
    case kStamp:
      owner_->SetMouseTool(owner_->PrepareStampTool() ? kStampTool : kSelectTool);
      break;
    case kSignature:
      StartSignatureTool();
      break;
    default:
      owner_->SetMouseTool(button->toolId);
      break;
  }
  // This must come before HidePopup, which gives the focus to lastActivated_.
  Activate(button);
  HidePopup();
}

// A signature type that cannot be used refuses the tool; the date always can.
void CMrkbarCtrl::StartSignatureTool() {
  owner_->SetMouseTool(kSignatureTool);
  // The tool is read back to learn whether the owner took it; the item type is changed to the date
  // only when it did not.
  if (CurrentTool() == kSignatureTool) return;
  owner_->SetParameter(u"signatureitemtype", u"date");
  owner_->SetMouseTool(kSignatureTool);
}

void CMrkbarCtrl::OnControlDropDown(int32_t controlId) {
  SetFocus(GetHwnd());
  if (owner_ != nullptr) owner_->RedrawDocumentWindow();
  if (!popOut_) return;
  if (IsWindowVisible(popOut_->GetHwnd())) {
    HidePopup();
    return;
  }
  ShowTray(controlId);
  if (COXControl* button = FindControlByDlgId(controlId); button != nullptr && button->GetWindow() != nullptr) {
    // The focus goes to the bar's button first and moves on to the pop-out's matching item once
    // that window is showing.
    SetFocus(button->GetWindow());
    Activate(button);
    NotifyOwner(button->GetWindow());
  }
  ShowWindow(popOut_->GetHwnd(), SW_SHOW);
  // Its buttons were hidden with it; shown now, the pass shows them too.
  popOut_->Refresh();
  popOut_->FocusItem(controlId);
  NotifyOwner(popOut_->GetHwnd());
}

void CMrkbarCtrl::OnControlKey(int32_t, UINT key) {
  if (key == VK_ESCAPE) HidePopup();
}

void CMrkbarCtrl::HidePopup() {
  // Hovering and clicking can lead here with nothing open; returning keeps them from moving the
  // focus.
  if (!popOut_ || !IsWindowVisible(popOut_->GetHwnd())) return;
  ShowWindow(popOut_->GetHwnd(), SW_HIDE);
  if (lastActivated_ != nullptr && lastActivated_->GetWindow() != nullptr) SetFocus(lastActivated_->GetWindow());
  NotifyOwner(lastActivated_ != nullptr ? lastActivated_->GetWindow() : GetHwnd());
}

int CMrkbarCtrl::CurrentTool() const { return GetCurrentMouseTool(); }

void CMrkbarCtrl::UpdateToolButtons() {
  const int tool = CurrentTool();
  for (COXControl* control : controls_) {
    control->SetChecked(0);
    if (control->toolId != tool) continue;
    control->SetChecked(1);
    CToolTrayPos* tray = FindTray(control->GetControlId());
    // With tool 15 the line tray changes from 2724 to 2731. Select does not show the new member,
    // so Refresh runs the customisation pass after this.
    if (tray != nullptr && tray->Current() != control) tray->Select(control->GetControlId());
  }
}

bool CMrkbarCtrl::IsChosen() const {
  return owner_ != nullptr && (owner_->IsMarkupEditLoaded() || owner_->IsStampTemplateLoaded()) &&
         owner_->GetMarkupToolBarType() == 0;
}

void CMrkbarCtrl::Refresh() {
  if (owner_ == nullptr) return;
  if (!IsChosen()) ShowWindow(GetHwnd(), SW_HIDE);
  if (owner_->HasMarkupController()) owner_->SetMarkupEditingPermitted(owner_->IsCommandAvailable(kMarkupEditingCommand));
  UpdateToolButtons();
  UpdateControlStates();
  // The customisation pass may show several members of one tray, so each tray is cut back to a
  // single member before the column is laid out.
  for (int index : {kChangemarkTray, kStampTray, kCloudTray, kSketchTray, kLineTray, kShapeTray, kTextMarkupTray})
    trays_[static_cast<size_t>(index)].Revalidate();
  LayoutBar();
  if (popOut_) popOut_->Refresh();
  InvalidateRect(GetHwnd(), nullptr, TRUE);
  UpdateWindow(GetHwnd());
}

void CMrkbarCtrl::UpdateControl(int32_t controlId) {
  // On a raster document any of the three text ids below disables all four text tools,
  // kStrikethrough included.
  switch (controlId) {
    case kStrikeout:
    case kHighlightText:
    case kUnderlineText:
      DisableTextMarkupTools();
      break;
    case kSignature:
      UpdateSignatureButtonImage();
      break;
    default:
      break;
  }
}

// A raster image has no text to strike out, highlight or underline.
void CMrkbarCtrl::DisableTextMarkupTools() {
  if (owner_ == nullptr || !owner_->HasMarkupController() || !owner_->IsRasterDocument()) return;
  for (int32_t item : {kStrikeout, kStrikethrough, kHighlightText, kUnderlineText})
    if (COXControl* button = FindControlByDlgId(item)) button->Enable(0);
}

void CMrkbarCtrl::UpdateSignatureButtonImage() {
  COXTBButton* button = Button(kSignature);
  if (button == nullptr || owner_ == nullptr || !owner_->HasMarkupController()) return;
  const bool adHoc = owner_->GetAdHocSignatureCreation();
  const int32_t* wanted = adHoc ? kAdHocSignatureImages : kStoredSignatureImages;
  const int32_t* other = adHoc ? kStoredSignatureImages : kAdHocSignatureImages;
  // Only the exact opposite pair is swapped: in ad hoc mode 3753 and 3752 become 3743 and 3676.
  // Other pictures stay, and a second call changes nothing.
  if (button->PictureIds().first == other[0] && button->PictureIds().second == other[1])
    button->SetImages(wanted[0], wanted[1], u"png");
}

// A raster image's changemark tray offers no text changemark.
void CMrkbarCtrl::OnDocumentLoaded() {
  if (owner_ == nullptr || !owner_->HasMarkupController() || !owner_->IsRasterDocument()) return;
  const COXControl* current = trays_[kChangemarkTray].Current();
  if (current == nullptr) return;
  const int32_t id = current->GetControlId();
  if (id == kChangemarkHighlightText || id == kChangemarkStrikethroughText) trays_[kChangemarkTray].Select(kChangemark);
}

}  // namespace OXU
